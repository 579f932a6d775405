#include "content/stage/StageData.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "content/DataChecks.h"
#include "content/audio/GameSounds.h"
#include "engine/assets/EmbeddedFiles.h"
#include "engine/core/Log.h"
#include "engine/json/Records.h"
#include "engine/json/TolerantParser.h"

namespace content {
namespace {

using engine::json::ConversionError;

// --- the documents as written ---

using KeyRecord = CurveKeyRecord;

struct StageRecord {
  std::string name, ground, groundDetail, sky, accent, sun;
  float sunIntensity = 0;
  int propSet = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("name", name);
    field("ground", ground);
    field("groundDetail", groundDetail);
    field("sky", sky);
    field("accent", accent);
    field("sun", sun);
    field("sunIntensity", sunIntensity);
    field("propSet", propSet);
  }
};

struct StagesRecord {
  int levelCountOfGame = 0;
  std::vector<StageRecord> stages;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("levelCountOfGame", levelCountOfGame);
    field("stages", stages);
  }
};

struct CameraRecord {
  float fieldOfView = 0;
  glm::vec3 followOffset{0.0f};
  float inGameShakeAmplitude = 0, inGameShakeFrequency = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("fieldOfView", fieldOfView);
    field("followOffset", followOffset);
    field("inGameShakeAmplitude", inGameShakeAmplitude);
    field("inGameShakeFrequency", inGameShakeFrequency);
  }
};

struct JoystickRecord {
  float handleRange = 0, deadZone = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("handleRange", handleRange);
    field("deadZone", deadZone);
  }
};

struct HandRecord {
  bool swayActive = false;
  float intensity = 0, smooth = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("swayActive", swayActive);
    field("intensity", intensity);
    field("smooth", smooth);
  }
};

struct TuningRecord {
  std::vector<float> enemyHPMultiplierByLevel;
  CameraRecord camera;
  JoystickRecord joystick;
  HandRecord hand;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("enemyHPMultiplierByLevel", enemyHPMultiplierByLevel);
    field("camera", camera);
    field("joystick", joystick);
    field("hand", hand);
  }
};

struct GradientRecord {
  std::string topLeft, topRight, bottomLeft, bottomRight;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("topLeft", topLeft);
    field("topRight", topRight);
    field("bottomLeft", bottomLeft);
    field("bottomRight", bottomRight);
  }
};

struct StyleRecord {
  std::string type, name, color, holder;
  bool useGradient = false, randomizeMove = false, doesShake = false;
  GradientRecord gradient;
  float duration = 0, shakeSharpness = 0, shakeIntensity = 0, stackOffset = 0, fontSize = 0;
  glm::vec2 screenAnchor{0.5f};
  std::vector<KeyRecord> moveCurve;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("type", type);
    field("name", name);
    field("color", color);
    field("useGradient", useGradient);
    field("gradient", gradient);
    field("duration", duration);
    field("randomizeMove", randomizeMove);
    field("doesShake", doesShake);
    field("shakeSharpness", shakeSharpness);
    field("shakeIntensity", shakeIntensity);
    field("stackOffset", stackOffset);
    field("fontSize", fontSize);
    field("holder", holder);
    field("screenAnchor", screenAnchor);
    field("moveCurve", moveCurve);
  }
};

struct StylesRecord {
  std::vector<StyleRecord> styles;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("styles", styles);
  }
};

struct CurrencyRecord {
  std::string name, type, spriteColor, icon;
  glm::vec2 iconSize{0.0f};
  float multiplier = 0;
  bool counter = false, pieces = false;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("name", name);
    field("type", type);
    field("iconSize", iconSize);
    field("spriteColor", spriteColor);
    field("icon", icon);
    field("multiplier", multiplier);
    field("counter", counter);
    field("pieces", pieces);
  }
};

struct PieceRecord {
  float radius = 0, mass = 0, drag = 0;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("radius", radius);
    field("mass", mass);
    field("drag", drag);
  }
};

struct WalletRecord {
  std::vector<CurrencyRecord> currencies;
  std::vector<KeyRecord> outBack, inSine;
  glm::vec3 min3DCurrencyExplosionForce{0.0f}, max3DCurrencyExplosionForce{0.0f};
  PieceRecord piece;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("currencies", currencies);
    field("outBack", outBack);
    field("inSine", inSine);
    field("min3DCurrencyExplosionForce", min3DCurrencyExplosionForce);
    field("max3DCurrencyExplosionForce", max3DCurrencyExplosionForce);
    field("piece", piece);
  }
};

struct InfoRecord {
  std::string label, description;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("label", label);
    field("description", description);
  }
};

struct InfosRecord {
  std::vector<InfoRecord> infos;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("infos", infos);
  }
};

struct SoundRecord {
  std::string name, clip;
  float volume = 0, pitch = 0;
  bool loop = false;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("name", name);
    field("clip", clip);
    field("volume", volume);
    field("pitch", pitch);
    field("loop", loop);
  }
};

struct SoundsRecord {
  std::vector<SoundRecord> sounds;
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("sounds", sounds);
  }
};

// --- reading ---

// Parses and converts one document; every failure becomes one DataError naming the file.
template <class Result, class Record, class Convert>
Result Read(std::string_view text, std::string_view fileName, Convert convert) {
  try {
    const auto json = engine::json::ParseTolerant(text, fileName);
    return convert(engine::json::ToRecord<Record>(json));
  } catch (const engine::json::ParseError& error) {
    throw DataError(error.what());
  } catch (const ConversionError& error) {
    throw DataError(std::string(fileName) + ": " + error.what());
  }
}

std::string Member(std::string_view list, size_t index, std::string_view name) {
  return std::string(list) + "[" + std::to_string(index) + "]." + std::string(name);
}

using content::ReadColor;

void ReadColor(const std::string& text, const std::string& path, glm::vec3& out) {
  glm::vec4 color(out, 1.0f);
  ReadColor(text, path, color);
  out = glm::vec3(color);
}

float PositiveOr(float value, float fallback) {
  return value > 0 ? value : fallback;
}

template <class Enum, size_t N>
Enum NamedValue(const std::string& text, const std::string& path,
                const std::pair<Enum, std::string_view> (&names)[N]) {
  for (const auto& [value, name] : names) {
    if (name == text) return value;
  }
  std::string known;
  for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.second);
  throw ConversionError(path, "\"" + text + "\" is not one of " + known);
}

constexpr std::pair<Message::Type, std::string_view> kMessageTypes[] = {
    {Message::Type::Damage, "Damage"},
    {Message::Type::Stack, "Stack"},
    {Message::Type::Income, "Income"},
    {Message::Type::Info, "Info"},
};
constexpr std::pair<MessageHolder, std::string_view> kHolders[] = {
    {MessageHolder::World, "world"},
    {MessageHolder::Screen, "screen"},
};
constexpr std::pair<CurrencyTypes, std::string_view> kCurrencyTypes[] = {
    {CurrencyTypes::Coins, "Coins"},
    {CurrencyTypes::Character1, "Character1"},
    {CurrencyTypes::Character2, "Character2"},
};

engine::SpriteShape ShapeNamed(const std::string& text, const std::string& path) {
  for (int i = 0; i < engine::kSpriteShapeCount; ++i) {
    const auto shape = static_cast<engine::SpriteShape>(i);
    if (engine::SpriteShapeName(shape) == text) return shape;
  }
  throw ConversionError(path, "\"" + text + "\" is not a built-in picture");
}

StageLook ToLook(const StageRecord& record, size_t index) {
  StageLook look;
  look.name = record.name;
  ReadColor(record.ground, Member("stages", index, "ground"), look.theme.ground);
  ReadColor(record.groundDetail, Member("stages", index, "groundDetail"), look.theme.groundDetail);
  ReadColor(record.sky, Member("stages", index, "sky"), look.theme.sky);
  ReadColor(record.accent, Member("stages", index, "accent"), look.theme.accent);
  ReadColor(record.sun, Member("stages", index, "sun"), look.sunColor);
  look.sunIntensity = PositiveOr(record.sunIntensity, look.sunIntensity);
  if (record.propSet < 0) {
    throw ConversionError(Member("stages", index, "propSet"), "must not be negative");
  }
  look.theme.propSet = record.propSet;
  return look;
}

MessageStyleData ToStyle(const StyleRecord& record, size_t index) {
  MessageStyleData style;
  style.type = NamedValue(record.type, Member("styles", index, "type"), kMessageTypes);
  style.name = record.name;
  ReadColor(record.color, Member("styles", index, "color"), style.color);
  style.useGradient = record.useGradient;
  const std::string gradient = Member("styles", index, "gradient.");
  ReadColor(record.gradient.topLeft, gradient + "topLeft", style.gradient.topLeft);
  ReadColor(record.gradient.topRight, gradient + "topRight", style.gradient.topRight);
  ReadColor(record.gradient.bottomLeft, gradient + "bottomLeft", style.gradient.bottomLeft);
  ReadColor(record.gradient.bottomRight, gradient + "bottomRight", style.gradient.bottomRight);
  style.duration = PositiveOr(record.duration, style.duration);
  style.randomizeMove = record.randomizeMove;
  style.doesShake = record.doesShake;
  style.shakeSharpness = PositiveOr(record.shakeSharpness, style.shakeSharpness);
  style.shakeIntensity = PositiveOr(record.shakeIntensity, style.shakeIntensity);
  style.stackOffset = record.stackOffset;
  style.fontSize = PositiveOr(record.fontSize, style.fontSize);
  if (!record.holder.empty()) {
    style.holder = NamedValue(record.holder, Member("styles", index, "holder"), kHolders);
  }
  style.screenAnchor = record.screenAnchor;
  ReadCurve(record.moveCurve, style.moveCurve);
  return style;
}

CurrencyData ToCurrency(const CurrencyRecord& record, size_t index) {
  CurrencyData currency;
  currency.type = NamedValue(record.type, Member("currencies", index, "type"), kCurrencyTypes);
  // The stored balance's key is the type's name, so a record without a name still saves right.
  currency.name = record.name.empty() ? CurrencyTypeName(currency.type) : record.name;
  if (record.iconSize.x > 0 && record.iconSize.y > 0) currency.iconSize = record.iconSize;
  ReadColor(record.spriteColor, Member("currencies", index, "spriteColor"), currency.spriteColor);
  if (!record.icon.empty()) {
    currency.icon = ShapeNamed(record.icon, Member("currencies", index, "icon"));
  }
  currency.multiplier = PositiveOr(record.multiplier, currency.multiplier);
  currency.counter = record.counter;
  currency.pieces = record.pieces;
  return currency;
}

bool IsKnownClip(const std::string& clip) {
  const auto& names = SoundNames();
  return std::find(names.begin(), names.end(), clip) != names.end();
}

WalletData DefaultWallet() {
  WalletData wallet;
  CurrencyData coins;
  coins.name = "Coins";
  coins.spriteColor = {1.0f, 0.82f, 0.2f, 1.0f};
  coins.counter = true;
  coins.pieces = true;
  wallet.currencies.push_back(coins);
  wallet.outBack = engine::Curve({{0, 0, 0, 3.5f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
  wallet.inSine = engine::Curve::ZeroToOne(0, 1.57f);
  return wallet;
}

std::vector<MessageStyleData> DefaultStyles() {
  std::vector<MessageStyleData> styles(4);
  const Message::Type types[] = {Message::Type::Damage, Message::Type::Stack, Message::Type::Income,
                                 Message::Type::Info};
  for (size_t i = 0; i < styles.size(); ++i) {
    styles[i].type = types[i];
    styles[i].holder = i == 0 ? MessageHolder::World : MessageHolder::Screen;
    styles[i].moveCurve = engine::Curve::Linear(0, 0, 1, i == 0 ? 1.0f : 100.0f);
  }
  return styles;
}

std::vector<SoundData> DefaultSounds() {
  std::vector<SoundData> sounds;
  for (const SoundNameMapping& mapping : GameSoundNames()) {
    SoundData sound;
    sound.name = std::string(mapping.soundName);
    sound.clip = std::string(mapping.clipName);
    sound.loop = sound.name.starts_with("backgroundMusic");
    sounds.push_back(sound);
  }
  return sounds;
}

template <class T, class Reader>
T LoadOr(std::string_view path, Reader read, T fallback) {
  const std::string fileName = "data/" + std::string(path);
  const std::optional<std::string_view> text = engine::FindEmbeddedFile(path);
  if (!text) {
    engine::Log::Error(fileName + ": not built into the game");
    return fallback;
  }
  try {
    return read(*text, fileName);
  } catch (const DataError& error) {
    engine::Log::Error(error.what());
    return fallback;
  }
}

}  // namespace

glm::vec4 ParseColor(std::string_view text) {
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
    throw std::invalid_argument("not a colour");
  }
  glm::vec4 color(1.0f);
  for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
    int value = 0;
    for (size_t digit = 0; digit < 2; ++digit) {
      const char c = text[1 + channel * 2 + digit];
      int nibble = 0;
      if (c >= '0' && c <= '9') {
        nibble = c - '0';
      } else if (c >= 'a' && c <= 'f') {
        nibble = c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        nibble = c - 'A' + 10;
      } else {
        throw std::invalid_argument("not a colour");
      }
      value = value * 16 + nibble;
    }
    color[static_cast<glm::length_t>(channel)] = static_cast<float>(value) / 255.0f;
  }
  return color;
}

const StageLook& StagesData::Stage(int stageNumber) const {
  static const StageLook fallback;
  if (stages.empty()) return fallback;
  const int index = std::clamp(stageNumber - 1, 0, static_cast<int>(stages.size()) - 1);
  return stages[static_cast<size_t>(index)];
}

StagesData ReadStages(std::string_view text, std::string_view fileName) {
  return Read<StagesData, StagesRecord>(text, fileName, [](const StagesRecord& record) {
    if (record.levelCountOfGame < 1) {
      throw ConversionError("levelCountOfGame", "must be at least 1");
    }
    if (record.stages.size() != static_cast<size_t>(record.levelCountOfGame)) {
      throw ConversionError("stages", std::to_string(record.stages.size()) +
                                          " stages for a levelCountOfGame of " +
                                          std::to_string(record.levelCountOfGame));
    }
    StagesData data;
    data.levelCountOfGame = record.levelCountOfGame;
    for (size_t i = 0; i < record.stages.size(); ++i) {
      data.stages.push_back(ToLook(record.stages[i], i));
    }
    return data;
  });
}

StageTuning ReadStageTuning(std::string_view text, std::string_view fileName) {
  return Read<StageTuning, TuningRecord>(text, fileName, [](const TuningRecord& record) {
    StageTuning tuning;
    if (!record.enemyHPMultiplierByLevel.empty()) {
      tuning.enemyHPMultiplierByLevel = record.enemyHPMultiplierByLevel;
    }
    for (size_t i = 0; i < tuning.enemyHPMultiplierByLevel.size(); ++i) {
      if (!(tuning.enemyHPMultiplierByLevel[i] > 0)) {
        throw ConversionError("enemyHPMultiplierByLevel[" + std::to_string(i) + "]",
                              "must be above 0");
      }
    }
    tuning.cameraFieldOfView = PositiveOr(record.camera.fieldOfView, tuning.cameraFieldOfView);
    if (record.camera.followOffset != glm::vec3(0.0f)) {
      tuning.cameraFollowOffset = record.camera.followOffset;
    }
    tuning.inGameShakeAmplitude = record.camera.inGameShakeAmplitude;
    tuning.inGameShakeFrequency =
        PositiveOr(record.camera.inGameShakeFrequency, tuning.inGameShakeFrequency);
    tuning.joystickHandleRange = PositiveOr(record.joystick.handleRange, 1.0f);
    tuning.joystickDeadZone = record.joystick.deadZone;
    tuning.handSwayActive = record.hand.swayActive;
    tuning.handIntensity = PositiveOr(record.hand.intensity, tuning.handIntensity);
    tuning.handSmooth = PositiveOr(record.hand.smooth, tuning.handSmooth);
    return tuning;
  });
}

std::vector<MessageStyleData> ReadMessageStyles(std::string_view text, std::string_view fileName) {
  return Read<std::vector<MessageStyleData>, StylesRecord>(
      text, fileName, [](const StylesRecord& record) {
        std::vector<MessageStyleData> styles;
        for (size_t i = 0; i < record.styles.size(); ++i) {
          styles.push_back(ToStyle(record.styles[i], i));
        }
        return styles;
      });
}

WalletData ReadWallet(std::string_view text, std::string_view fileName) {
  return Read<WalletData, WalletRecord>(text, fileName, [](const WalletRecord& record) {
    WalletData wallet = DefaultWallet();
    if (record.currencies.empty()) throw ConversionError("currencies", "lists no currency");
    wallet.currencies.clear();
    for (size_t i = 0; i < record.currencies.size(); ++i) {
      wallet.currencies.push_back(ToCurrency(record.currencies[i], i));
    }
    ReadCurve(record.outBack, wallet.outBack);
    ReadCurve(record.inSine, wallet.inSine);
    const glm::vec3& low = record.min3DCurrencyExplosionForce;
    const glm::vec3& high = record.max3DCurrencyExplosionForce;
    if (low != glm::vec3(0.0f) || high != glm::vec3(0.0f)) {
      if (glm::any(glm::greaterThan(low, high))) {
        throw ConversionError("min3DCurrencyExplosionForce",
                              "lies above max3DCurrencyExplosionForce");
      }
      wallet.min3DCurrencyExplosionForce = low;
      wallet.max3DCurrencyExplosionForce = high;
    }
    wallet.pieceRadius = PositiveOr(record.piece.radius, wallet.pieceRadius);
    wallet.pieceMass = PositiveOr(record.piece.mass, wallet.pieceMass);
    wallet.pieceDrag = std::max(record.piece.drag, 0.0f);
    return wallet;
  });
}

std::vector<InfoData> ReadInfos(std::string_view text, std::string_view fileName) {
  return Read<std::vector<InfoData>, InfosRecord>(text, fileName, [](const InfosRecord& record) {
    std::vector<InfoData> infos;
    for (const InfoRecord& info : record.infos) infos.push_back({info.label, info.description});
    return infos;
  });
}

std::vector<SoundData> ReadSounds(std::string_view text, std::string_view fileName) {
  return Read<std::vector<SoundData>, SoundsRecord>(text, fileName, [](const SoundsRecord& record) {
    std::vector<SoundData> sounds;
    for (size_t i = 0; i < record.sounds.size(); ++i) {
      const SoundRecord& entry = record.sounds[i];
      if (entry.name.empty()) throw ConversionError(Member("sounds", i, "name"), "is empty");
      if (!IsKnownClip(entry.clip)) {
        throw ConversionError(Member("sounds", i, "clip"),
                              "\"" + entry.clip + "\" is not a synthesised clip");
      }
      if (entry.volume < 0 || entry.volume > 1) {
        throw ConversionError(Member("sounds", i, "volume"), "must lie in 0..1");
      }
      sounds.push_back(
          {entry.name, entry.clip, entry.volume, PositiveOr(entry.pitch, 1.0f), entry.loop});
    }
    return sounds;
  });
}

const StagesData& LoadStages() {
  static const StagesData data = LoadOr("stage/stages.json", ReadStages, StagesData{});
  return data;
}

const StageTuning& LoadStageTuning() {
  static const StageTuning data = LoadOr("stage/stage.json", ReadStageTuning, StageTuning{});
  return data;
}

const std::vector<MessageStyleData>& LoadMessageStyles() {
  static const std::vector<MessageStyleData> data =
      LoadOr("stage/messages.json", ReadMessageStyles, DefaultStyles());
  return data;
}

const WalletData& LoadWallet() {
  static const WalletData data = LoadOr("stage/wallet.json", ReadWallet, DefaultWallet());
  return data;
}

const std::vector<InfoData>& LoadInfos() {
  static const std::vector<InfoData> data =
      LoadOr("stage/infoPanel.json", ReadInfos, std::vector<InfoData>{});
  return data;
}

const std::vector<SoundData>& LoadSounds() {
  static const std::vector<SoundData> data =
      LoadOr("audio/sounds.json", ReadSounds, DefaultSounds());
  return data;
}

}  // namespace content
