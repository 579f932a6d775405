#pragma once
// The stage scene's designer values, read from data/stage/*.json and data/audio/sounds.json
// (compiled into the binary). Colours are written "#RRGGBB" or "#RRGGBBAA"; curves as lists
// of keys {"t", "v", "in", "out"} (time, value, slopes in and out).
//
// Reading a document either gives the whole of it or throws DataError (content/DataError.h),
// whose message names the file and the member ("data/stage/stages.json: stages[2].ground:
// ..."). The Load* functions used by the scene builder log that message once as an error and
// fall back to the code defaults, so a broken file shows up plainly and never ends the program.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataError.h"
#include "content/stage/StageContext.h"
#include "economy/CurrencyTypes.h"
#include "engine/core/Curve.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/TextLabel.h"
#include "presentation/Message.h"

namespace content {

// --- data/stage/stages.json ---

struct StageLook {
  std::string name;
  StageTheme theme;
  glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 1.0f;
};

struct StagesData {
  int levelCountOfGame = 10;
  // One per stage scene, in scene order; there are levelCountOfGame of them.
  std::vector<StageLook> stages;

  // The look of stage `stageNumber` (1-based); the last one for a number past the table.
  const StageLook& Stage(int stageNumber) const;
};

// --- data/stage/stage.json ---

struct StageTuning {
  std::vector<float> enemyHPMultiplierByLevel{1.0f};
  float cameraFieldOfView = 50.0f;
  // Where the camera sits relative to the character it follows.
  glm::vec3 cameraFollowOffset{0.0f, 16.0f, -12.0f};
  float inGameShakeAmplitude = 0.0f;
  float inGameShakeFrequency = 1.0f;
  float joystickHandleRange = 1.0f;
  float joystickDeadZone = 0.05f;
  bool handSwayActive = true;
  float handIntensity = 1.0f;
  float handSmooth = 10.0f;
};

// --- data/stage/messages.json ---

enum class MessageHolder { World, Screen };

struct MessageStyleData {
  Message::Type type = Message::Type::Info;
  std::string name;
  glm::vec4 color{1.0f};
  bool useGradient = false;
  engine::VertexGradient gradient;
  float duration = 0.7f;
  bool randomizeMove = false;
  bool doesShake = false;
  float shakeSharpness = 10.0f;
  float shakeIntensity = 0.75f;
  float stackOffset = 0.0f;
  float fontSize = 48.0f;
  MessageHolder holder = MessageHolder::Screen;
  // Where a screen style's texts appear, as a fraction of the screen (0, 0 bottom-left).
  glm::vec2 screenAnchor{0.5f, 0.5f};
  engine::Curve moveCurve;
};

// --- data/stage/wallet.json ---

struct CurrencyData {
  std::string name;
  CurrencyTypes type = CurrencyTypes::Coins;
  glm::vec2 iconSize{64.0f};
  glm::vec4 spriteColor{1.0f};
  engine::SpriteShape icon = engine::SpriteShape::Coin;
  float multiplier = 1.0f;
  // Whether the head-up display shows a counter for it (and icons fly there).
  bool counter = false;
  // Whether it pops physical 3D pieces.
  bool pieces = false;
};

struct WalletData {
  std::vector<CurrencyData> currencies;
  engine::Curve outBack;
  engine::Curve inSine;
  glm::vec3 min3DCurrencyExplosionForce{-150.0f, 150.0f, -150.0f};
  glm::vec3 max3DCurrencyExplosionForce{150.0f, 450.0f, 150.0f};
  float pieceRadius = 0.35f;
  float pieceMass = 1.0f;
  float pieceDrag = 0.5f;
};

// --- data/stage/infoPanel.json ---

struct InfoData {
  std::string label;
  std::string description;
};

// --- data/audio/sounds.json ---

struct SoundData {
  std::string name;
  std::string clip;  // one of the synthesised clips (content/audio/GameSounds.h)
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
};

// Readers of one document's text; `fileName` labels the messages.
StagesData ReadStages(std::string_view text, std::string_view fileName);
StageTuning ReadStageTuning(std::string_view text, std::string_view fileName);
std::vector<MessageStyleData> ReadMessageStyles(std::string_view text, std::string_view fileName);
WalletData ReadWallet(std::string_view text, std::string_view fileName);
std::vector<InfoData> ReadInfos(std::string_view text, std::string_view fileName);
std::vector<SoundData> ReadSounds(std::string_view text, std::string_view fileName);

// The built-in documents, read once per process; a broken one is logged and gives defaults.
const StagesData& LoadStages();
const StageTuning& LoadStageTuning();
const std::vector<MessageStyleData>& LoadMessageStyles();
const WalletData& LoadWallet();
const std::vector<InfoData>& LoadInfos();
const std::vector<SoundData>& LoadSounds();

}  // namespace content
