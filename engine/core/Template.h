#pragma once
// A template: a named factory that builds a fresh object with its components and their
// designer values. Copies (Instantiate, pools) are built through it, never by cloning a live
// object, so every copy starts from the same state.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class SceneObject;
class Transform;

class Template {
 public:
  using Build = std::function<void(SceneObject& root)>;

  Template() = default;
  Template(std::string name, Build build)
      : name_(std::move(name)), build_(std::make_shared<Build>(std::move(build))) {}

  const std::string& name() const { return name_; }
  bool IsEmpty() const { return !build_ || !*build_; }
  explicit operator bool() const { return !IsEmpty(); }

  // Builds a copy named after the template. Its hooks run once the whole copy is built.
  SceneObject& Instantiate(Transform* parent = nullptr) const;
  SceneObject& Instantiate(const glm::vec3& position, const glm::quat& rotation,
                           Transform* parent = nullptr) const;

  bool operator==(const Template& other) const { return build_ == other.build_; }

 private:
  std::string name_;
  std::shared_ptr<Build> build_;
};

// A template whose root carries the component T: Instantiate answers that component.
template <class T>
class TemplateOf {
 public:
  TemplateOf() = default;
  explicit TemplateOf(Template base) : base_(std::move(base)) {}

  const Template& base() const { return base_; }
  const std::string& name() const { return base_.name(); }
  bool IsEmpty() const { return base_.IsEmpty(); }
  explicit operator bool() const { return !IsEmpty(); }

  T* Instantiate(Transform* parent = nullptr) const;

 private:
  Template base_;
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine::detail {
void DiscardMismatchedCopy(SceneObject& copy, const std::string& templateName);
}

// A copy whose root lacks T is a content mistake: it is destroyed (with a log line) rather
// than left in the scene for nobody to use.
template <class T>
T* engine::TemplateOf<T>::Instantiate(Transform* parent) const {
  if (IsEmpty()) return nullptr;
  SceneObject& copy = base_.Instantiate(parent);
  if (T* component = copy.template GetComponent<T>()) return component;
  detail::DiscardMismatchedCopy(copy, base_.name());
  return nullptr;
}
