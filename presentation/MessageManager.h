#pragma once
// The floating-text manager: holds the message styles and shows a text in the first style of
// the asked type (and name). It also runs the removal of every copy, so a copy goes on time
// even when whatever it was parented to stops its routines.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "presentation/Message.h"

class MessageManager : public engine::Component {
 public:
  static MessageManager* Instance;

  engine::Ref<engine::Camera> cam;
  // Styles are shared so that a derived style keeps its own ShowMessage.
  std::vector<std::shared_ptr<Message>> messages;

  static inline const std::string timesUp = "TIME IS UP!";
  static inline const std::string inventoryFullMessage = "INVENTORY IS FULL!";
  static inline const std::string missMessage = "MISS!";
  static inline const std::string criticalMessage = "CRITICAL!";
  static inline const std::string luckyMessage = "Lucky!";
  static inline const std::string stageClear = "Stage Clear!";
  static inline const std::string playerDead = "YOU ARE DEAD!";
  static inline const std::string dailyLimitReached = "DAILY LIMIT REACHED";
  static inline const std::string PVPFailed = "YOU LOST IN PvP";
  static inline const std::string Stunned = "STUNNED!";

  // Throws std::logic_error when no style has the type (and the name, when one is given).
  // With lookAtCam the text faces away from `cam`, so it reads right way round to it.
  void ShowMessage(const std::string& message, Message::Type messageType,
                   std::optional<std::string> name = std::nullopt,
                   std::optional<glm::vec3> pos = std::nullopt,
                   std::optional<glm::vec4> color = std::nullopt,
                   std::optional<engine::VertexGradient> gradient = std::nullopt,
                   engine::SpritePtr icon = nullptr, std::optional<float> scale = 1.0f,
                   engine::Transform* parent = nullptr, bool lookAtCam = false);

  // Destroys `copy` after `seconds` of scaled time; on the manager when there is one, else on
  // the copy itself (a style used on its own still cleans up after itself).
  static void StartRemoval(engine::Component& copy, float seconds);
  static engine::Routine RemoveEnum(engine::Ref<engine::SceneObject> copy, float seconds);

  static std::string NotEnuoghCurrencyMessage(const std::string& currency);
  static std::string XPMessage(int32_t xp);
  // A value that is not a number (or is infinite) gives the empty text rather than "nan".
  static std::string StatMessage(float value);
  // Damage numbers read ten times the game's damage values.
  static std::string DamageMessage(float damage);
  static std::string DamageYearMessage(const std::string& damage);
  static std::string IncomeMessage(const std::string& income);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;
};
