/*
 * Turns a call to ShowMessage into a short-lived copy of the style's text template. The type picks
 * one of two paths, and both begin with SetClone, which makes, places and pops in the copy. The
 * info path, shared by damage and income texts, then fades and drifts it, while the stack path
 * lifts the older texts and adds the new one to the pile. The motion runs on after the call
 * returns, and MessageManager gets the delay after which the copy is to be removed.
 */
#include "presentation/Message.h"

#include <algorithm>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "foundations/AsyncOperands/AsyncEffector.h"
#include "foundations/AsyncOperands/TransformExtensions.h"
#include "foundations/AsyncOperands/UIExtensions.h"
#include "presentation/MessageManager.h"

// One pile serves all styles, but each restack uses the holder and offset of the style that shows
// the new text.
std::vector<engine::Ref<engine::SceneObject>> Message::stack;

namespace {

using AsyncOperands::AsyncEffector;
using AsyncOperands::LerpCurves;

constexpr float kPopSeconds = 0.1f;
constexpr float kFadeSeconds = 0.2f;
constexpr float kShakeSeconds = 0.2f;
constexpr float kStackMoveSeconds = 0.1f;
constexpr float kStackFadeDelay = 1.0f;
constexpr glm::vec4 kTransparentBlack{0.0f};

std::shared_ptr<AsyncEffector> Effector(LerpCurves curves, float delay = 0,
                                        std::optional<engine::Curve> curve = std::nullopt) {
  return std::make_shared<AsyncEffector>(curves, delay, 0, AsyncOperands::TimeSteps::Frame,
                                         std::move(curve));
}

// A style without a drift curve drifts linearly instead of not at all.
float Ease(const engine::Curve& curve, float t) {
  return curve.IsEmpty() ? std::clamp(t, 0.0f, 1.0f) : curve.Evaluate(t);
}

void SetInnerIcon(engine::TextLabel& copy, const engine::SpritePtr& sprite) {
  // A template without an image among its children simply shows no icon.
  if (auto* image = copy.sceneObject().GetComponentInChildren<engine::Image>()) {
    image->sprite = sprite;
  }
}

}  // namespace

void Message::ShowMessage(const std::string& message, std::optional<glm::vec3> pos,
                          std::optional<glm::vec4> color,
                          std::optional<engine::VertexGradient> gradient, engine::SpritePtr icon,
                          std::optional<float> scale, engine::Transform* parent,
                          std::optional<glm::vec3> lookAt) {
  // The style's gradient stands in here for a missing one; SetClone repeats the fallback because
  // it can also be called directly.
  if (!gradient) gradient = this->gradient;
  switch (type) {
    case Type::Stack:
      // Stack texts take no position: pos is dropped on this path.
      StackMessage(message, color, gradient, std::move(icon), scale, parent, lookAt);
      break;
    case Type::Damage:
      DamageMessage(message, pos, color, gradient, std::move(icon), scale, parent, lookAt);
      break;
    case Type::Income:
      IncomeMessage(message, pos, color, gradient, std::move(icon), scale, parent, lookAt);
      break;
    case Type::Info:
      InfoMessage(message, pos, color, gradient, std::move(icon), scale, parent, lookAt);
      break;
  }
}

engine::TextLabel* Message::SetClone(const std::string& message, std::optional<glm::vec3> pos,
                                     std::optional<glm::vec4> color,
                                     std::optional<engine::VertexGradient> gradient,
                                     std::optional<float> scale, engine::Transform* parent,
                                     bool isLucky, std::optional<glm::vec3> lookAt) {
  engine::Transform* holder = textHolder ? &textHolder->transform() : nullptr;
  engine::TextLabel* copy = text.Instantiate(parent ? parent : holder);
  if (!copy) {
    engine::Log::Warning("Message style '" + name + "' has no text template to show '" + message +
                         "'");
    return nullptr;
  }
  engine::Transform& transform = copy->transform();
  // The template's scale must be read before it is set to zero below, or the pop would end at
  // zero. A template scale of 2 with scale 1.5 pops to 3.
  const glm::vec3 targetScale = transform.localScale() * scale.value_or(1.0f);
  transform.SetLocalScale(glm::vec3(0.0f));
  if (isLucky) {
    // The routine is started on the copy because a Message is not a component and has no routines
    // of its own.
    copy->StartRoutine(LuckyPopEnum(copy, targetScale, parent != nullptr, moveCurve));
  } else {
    AsyncOperands::AsyncScale(transform, targetScale, kPopSeconds, Effector(LerpCurves::OutBack));
  }
  copy->text = message;
  copy->color = color.value_or(this->color);
  if (pos) {
    transform.SetPosition(*pos);
  } else if (holder) {
    // Without a pos the copy goes to textHolder's place even when it hangs under another parent;
    // with neither, it stays where it was instantiated.
    transform.SetPosition(holder->position());
  }
  if (lookAt) {
    const glm::vec3 away = transform.position() - *lookAt;
    // The direction runs from lookAt to the text. When the two coincide there is no direction to
    // turn to, so the rotation is left alone.
    if (glm::dot(away, away) > 0.0f) transform.SetRotation(engine::LookRotation(away));
  }
  if (useGradient) {
    copy->enableGradient = true;
    copy->colorGradient = gradient.value_or(this->gradient);
  }
  return copy;
}

void Message::InfoMessage(const std::string& message, std::optional<glm::vec3> pos,
                          std::optional<glm::vec4> color,
                          std::optional<engine::VertexGradient> gradient, engine::SpritePtr icon,
                          std::optional<float> scale, engine::Transform* parent,
                          std::optional<glm::vec3> lookAt) {
  // A lucky text is known only by its wording, and it gets its own pop routine in SetClone.
  const bool isLucky = message == MessageManager::luckyMessage;
  engine::TextLabel* copy = SetClone(message, pos, color, gradient, scale, parent, isLucky, lookAt);
  if (!copy) return;
  engine::Transform& transform = copy->transform();

  // The fade is delayed so that it ends together with the duration: at 0.7 s it starts at 0.5 s
  // and lasts 0.2 s.
  AsyncOperands::AsyncColor(*copy, kTransparentBlack, kFadeSeconds,
                            Effector(LerpCurves::Lineer, duration - kFadeSeconds));

  glm::vec3 offset{0.0f, 1.0f, 0.0f};
  if (randomizeMove) {
    const float r1 = engine::Random::value();
    const float r2 = engine::Random::value();
    // Sideways by -0.5 to 0.5 and upwards by 0.5 to 1.5, so the text always rises: r1 = 0.2 and r2
    // = 0.9 give (-0.3, 1.4).
    offset = {r1 - 0.5f, r2 + 0.5f, 0.0f};
  }

  float driftDelay = 0;
  if (doesShake) {
    AsyncOperands::AsyncShake(transform, kShakeSeconds, shakeSharpness, shakeIntensity,
                              parent != nullptr);
    // Shake and drift work on the same transform, so the drift waits until the shake's time is
    // over.
    driftDelay = kShakeSeconds;
  }
  std::optional<engine::Curve> drift;
  // An empty curve is not passed on, which leaves the linear one in force.
  if (!moveCurve.IsEmpty()) drift = moveCurve;
  AsyncOperands::AsyncLocalMove(transform, transform.localPosition() + offset, duration,
                                Effector(LerpCurves::Lineer, driftDelay, drift));

  MessageManager::StartRemoval(*copy, duration);

  // The message's icon wins over the style's; with neither, the template's own sprite stays.
  if (icon || this->icon) SetInnerIcon(*copy, icon ? icon : this->icon);
}

void Message::StackMessage(const std::string& message, std::optional<glm::vec4> color,
                           std::optional<engine::VertexGradient> gradient, engine::SpritePtr icon,
                           std::optional<float> scale, engine::Transform* parent,
                           std::optional<glm::vec3> lookAt) {
  engine::TextLabel* copy =
      SetClone(message, std::nullopt, color, gradient, scale, parent, false, lookAt);
  if (!copy) return;
  // Done before the new text joins the pile, so only the older ones are moved up.
  RestackAbove(stackHolder ? stackHolder->transform().position().y : 0.0f);
  if (icon) SetInnerIcon(*copy, icon);
  stack.emplace_back(&copy->sceneObject());
  AsyncOperands::AsyncColor(*copy, kTransparentBlack, duration,
                            Effector(LerpCurves::Lineer, kStackFadeDelay));
  // The fade waits 1 s and then lasts the whole duration, so removal is due at its end: 1.7 s for
  // a duration of 0.7.
  MessageManager::StartRemoval(*copy, duration + kStackFadeDelay);
}

// Dead entries are dropped before any height is given out, so a text that died early leaves
// no gap in the pile.
void Message::RestackAbove(float height) {
  std::erase_if(stack, [](const engine::Ref<engine::SceneObject>& entry) { return !entry; });
  const size_t count = stack.size();
  for (size_t i = 0; i < count; ++i) {
    // The oldest text gets the highest place. With two older texts, height 100 and offset 30, the
    // first goes to 160 and the second to 130.
    const float y = height + stackOffset * static_cast<float>(count - i);
    AsyncOperands::AsyncMoveY(stack[i]->transform(), y, kStackMoveSeconds);
  }
}

engine::Routine Message::LuckyPopEnum(engine::Ref<engine::TextLabel> copy, glm::vec3 targetScale,
                                      bool local, engine::Curve moveCurve) {
  float t = 0;
  // The pop takes about 0.1 s. The copy may be destroyed during any wait, so it is checked again
  // before each use.
  while (t < 1 && copy) {
    t += engine::Time().deltaTime() * 10;
    // Squaring makes the growth start slowly: at t = 0.5 the text has a quarter of its size. The
    // cap stops a long frame from overshooting.
    copy->transform().SetLocalScale(targetScale * std::min(t * t, 1.0f));
    co_await engine::NextFrame{};
  }
  if (!copy) co_return;

  engine::Transform& start = copy->transform();
  // Under a parent the rise is kept in local space, so the text still moves along with that
  // parent.
  const glm::vec3 from = local ? start.localPosition() : start.position();
  const glm::vec3 to = from + glm::vec3(0.0f, 1.0f, 0.0f);
  const glm::vec4 keptColor = copy->color;
  float rise = 0;
  float fade = 0;
  while (rise < 1 && copy) {
    engine::Transform& transform = copy->transform();
    const float dt = engine::Time().deltaTime();
    // A rate of 1.43 completes the rise in about 0.7 s, whatever the style's duration.
    rise += dt * 1.43f;
    // The clamp keeps a curve that overshoots from carrying the text beyond its one-unit path.
    const glm::vec3 position = from + (to - from) * std::clamp(Ease(moveCurve, rise), 0.0f, 1.0f);
    if (local) {
      transform.SetLocalPosition(position);
    } else {
      transform.SetPosition(position);
    }
    if (rise > 0.7f) {
      fade += dt * 5;
      // The fade starts about 0.5 s into the rise and takes 0.2 s. It scales the colour kept from
      // the start, so the steps do not compound.
      copy->color = keptColor * (1.0f - std::clamp(fade, 0.0f, 1.0f));
    }
    co_await engine::NextFrame{};
  }
}
