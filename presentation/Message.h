#pragma once
// One look-and-motion style of floating text. A style copies its text template for every
// message, pops it in, drifts and fades it, and has the message manager destroy it once its
// `duration` (scaled time) is over. Copies are not pooled: they are few and short-lived.
//
// Stack texts pile up instead of drifting: each new one pushes the older ones still alive up
// above `stackHolder`, one `stackOffset` apart.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"

class Message {
 public:
  enum class Type : int32_t { Damage = 0, Stack = 1, Income = 2, Info = 3 };

  virtual ~Message() = default;

  Type type = Type::Damage;
  std::string name;
  glm::vec4 color{1.0f};
  bool useGradient = false;
  float duration = 0.7f;
  bool randomizeMove = false;
  engine::VertexGradient gradient;
  engine::TemplateOf<engine::TextLabel> text;
  engine::Ref<engine::SceneObject> textHolder;
  engine::Curve moveCurve;
  engine::SpritePtr icon;
  bool doesShake = false;
  float shakeSharpness = 10;
  float shakeIntensity = 0.75f;
  engine::Ref<engine::SceneObject> stackHolder;
  float stackOffset = 0;

  // The stack texts still alive, oldest first; dead entries go at the next stack text.
  static std::vector<engine::Ref<engine::SceneObject>> stack;

  const std::string& Name() const { return name; }

  // `parent` is only read during the call. A type outside the enumeration shows nothing.
  virtual void ShowMessage(const std::string& message, std::optional<glm::vec3> pos = std::nullopt,
                           std::optional<glm::vec4> color = std::nullopt,
                           std::optional<engine::VertexGradient> gradient = std::nullopt,
                           engine::SpritePtr icon = nullptr, std::optional<float> scale = 1.0f,
                           engine::Transform* parent = nullptr,
                           std::optional<glm::vec3> lookAt = std::nullopt);

  // A popped-in copy of the text template with text, colour, place, facing and gradient set;
  // null when the template is missing or its root has no text label.
  engine::TextLabel* SetClone(const std::string& message, std::optional<glm::vec3> pos,
                              std::optional<glm::vec4> color,
                              std::optional<engine::VertexGradient> gradient,
                              std::optional<float> scale, engine::Transform* parent, bool isLucky,
                              std::optional<glm::vec3> lookAt);

  void InfoMessage(const std::string& message, std::optional<glm::vec3> pos,
                   std::optional<glm::vec4> color, std::optional<engine::VertexGradient> gradient,
                   engine::SpritePtr icon, std::optional<float> scale, engine::Transform* parent,
                   std::optional<glm::vec3> lookAt);
  void DamageMessage(const std::string& message, std::optional<glm::vec3> pos,
                     std::optional<glm::vec4> color, std::optional<engine::VertexGradient> gradient,
                     engine::SpritePtr icon, std::optional<float> scale, engine::Transform* parent,
                     std::optional<glm::vec3> lookAt) {
    InfoMessage(message, pos, color, gradient, std::move(icon), scale, parent, lookAt);
  }
  void IncomeMessage(const std::string& message, std::optional<glm::vec3> pos,
                     std::optional<glm::vec4> color, std::optional<engine::VertexGradient> gradient,
                     engine::SpritePtr icon, std::optional<float> scale, engine::Transform* parent,
                     std::optional<glm::vec3> lookAt) {
    InfoMessage(message, pos, color, gradient, std::move(icon), scale, parent, lookAt);
  }
  void StackMessage(const std::string& message, std::optional<glm::vec4> color,
                    std::optional<engine::VertexGradient> gradient, engine::SpritePtr icon,
                    std::optional<float> scale, engine::Transform* parent,
                    std::optional<glm::vec3> lookAt);

 private:
  void RestackAbove(float height);
  // Static so that a copy outliving its style (the manager went first) never reads a dead one.
  static engine::Routine LuckyPopEnum(engine::Ref<engine::TextLabel> copy, glm::vec3 targetScale,
                                      bool local, engine::Curve moveCurve);
};
