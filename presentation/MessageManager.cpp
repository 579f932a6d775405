#include "presentation/MessageManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "foundations/Helpers/NumberExtensions.h"
#include "persistence/PlayerSettings.h"

MessageManager* MessageManager::Instance = nullptr;

void MessageManager::OnCreated() {
  Instance = this;
}

void MessageManager::OnDestroyed() {
  if (Instance == this) Instance = nullptr;
}

void MessageManager::ShowMessage(const std::string& message, Message::Type messageType,
                                 std::optional<std::string> name, std::optional<glm::vec3> pos,
                                 std::optional<glm::vec4> color,
                                 std::optional<engine::VertexGradient> gradient,
                                 engine::SpritePtr icon, std::optional<float> scale,
                                 engine::Transform* parent, bool lookAtCam) {
  if (messageType == Message::Type::Damage && !PlayerSettings::GetDamageNumbers()) return;
  Message* style = nullptr;
  for (const auto& candidate : messages) {
    if (!candidate || candidate->type != messageType) continue;
    if (name && candidate->Name() != *name) continue;
    style = candidate.get();
    break;
  }
  if (!style) {
    std::string what = "No message style of type ";
    what += std::to_string(static_cast<int32_t>(messageType));
    if (name) what += " named '" + *name + "'";
    throw std::logic_error(what);
  }
  // Without a camera there is nothing to face; the text keeps the template's turn.
  std::optional<glm::vec3> lookAt;
  if (lookAtCam && cam) lookAt = cam->transform().position();
  style->ShowMessage(message, pos, color, gradient, std::move(icon), scale, parent, lookAt);
}

void MessageManager::StartRemoval(engine::Component& copy, float seconds) {
  engine::Component& owner = Instance ? static_cast<engine::Component&>(*Instance) : copy;
  owner.StartRoutine(RemoveEnum(&copy.sceneObject(), seconds));
}

engine::Routine MessageManager::RemoveEnum(engine::Ref<engine::SceneObject> copy, float seconds) {
  co_await engine::WaitSeconds{seconds};
  if (copy) engine::Destroy(*copy);
}

std::string MessageManager::NotEnuoghCurrencyMessage(const std::string& currency) {
  return "Not enuogh " + currency + "!";
}

// Texts are built front to back. Putting a literal in front of a temporary string inlines
// its insert-at-0, whose length GCC 12 at -O2 cannot bound, and it warns (-Wstringop-overflow)
// of a copy that no input can cause; appending never takes that path.
std::string MessageManager::XPMessage(int32_t xp) {
  std::string text = "+";
  text += std::to_string(xp);
  text += "xp";
  return text;
}

std::string MessageManager::StatMessage(float value) {
  if (!std::isfinite(value)) return {};
  return Tarn::Helpers::NumberExtensions::ToUnitString(value);
}

std::string MessageManager::DamageMessage(float damage) {
  return StatMessage(damage * 10.0f);
}

std::string MessageManager::DamageYearMessage(const std::string& damage) {
  return "-" + damage + " years";
}

std::string MessageManager::IncomeMessage(const std::string& income) {
  return "+" + income;
}
