#pragma once
// A number with a base value and an ordered chain of adapters. Every read runs the base value
// through the chain, so skills and permanent upgrades can each raise, scale or replace a player
// value without knowing about one another, and withdraw their change again. Nothing is cached:
// the adapted value exists only while Get() runs.
//
//   speed.AddAdapter(Adapter(this, &SpeedBoost::ChangeSpeedBoost));
//   ...
//   speed.RemoveAdapter(Adapter(this, &SpeedBoost::ChangeSpeedBoost));  // finds the one above
//
// An adapter is bound to an owner object and one of its member operations (void(T&)); two
// adapters are equal when both are the same, so a freshly made adapter removes the one that
// was added earlier. When the owner is an engine object (a component, say) that has since been
// destroyed, its adapter no longer runs: an owner that is gone cannot change anything, and
// calling into it would read freed memory.
#include <charconv>
#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace AdaptiveVariables {

template <class T>
class AdaptiveBase {
 public:
  class Adapter {
   public:
    Adapter() = default;
    // `operation` may be declared by a base class of the owner.
    template <class Owner, class Declarer>
    Adapter(Owner* owner, void (Declarer::*operation)(T&))
        : binding_(std::make_shared<MemberBinding<Declarer>>(owner, operation, LifeOf(owner))) {
      static_assert(std::is_base_of_v<Declarer, Owner>, "the operation must be the owner's");
    }

    void operator()(T& value) const {
      if (binding_) binding_->Invoke(value);
    }
    bool operator==(const Adapter& other) const {
      if (!binding_ || !other.binding_) return binding_ == other.binding_;
      return binding_->Equals(*other.binding_);
    }

   private:
    using Life = std::weak_ptr<const engine::Object>;

    template <class Owner>
    static Life LifeOf(Owner* owner) {
      if constexpr (std::is_base_of_v<engine::Object, Owner>) {
        if (owner) return static_cast<const engine::Object*>(owner)->weak_from_this();
      }
      return {};
    }

    struct Binding {
      virtual ~Binding() = default;
      virtual void Invoke(T& value) const = 0;
      virtual bool Equals(const Binding& other) const = 0;
    };

    template <class Declarer>
    struct MemberBinding final : Binding {
      using Operation = void (Declarer::*)(T&);
      MemberBinding(Declarer* owner, Operation operation, Life life)
          : owner(owner), operation(operation), life(std::move(life)) {
        // Only an object the world holds can be watched; any other owner is trusted to
        // remove its adapter before it goes.
        watched = !this->life.expired();
      }
      void Invoke(T& value) const override {
        if (!owner || !OwnerAlive()) return;
        (owner->*operation)(value);
      }
      bool Equals(const Binding& other) const override {
        const auto* same = dynamic_cast<const MemberBinding*>(&other);
        return same && same->owner == owner && same->operation == operation;
      }
      bool OwnerAlive() const {
        if (!watched) return true;
        const auto alive = life.lock();
        return alive && !alive->IsDestroyed();
      }

      Declarer* owner;
      Operation operation;
      Life life;
      bool watched = false;
    };

    std::shared_ptr<const Binding> binding_;
  };

  AdaptiveBase() = default;
  explicit AdaptiveBase(T value) : Value(std::move(value)) {}

  // The base value; adapters are not involved in reading or writing it.
  T Value{};

  void Set(T value) { Value = std::move(value); }

  T Get() const {
    if (adapters_.empty()) return Value;
    T working = Value;
    // By index, holding a copy: an adapter may change the chain while the read runs.
    for (std::size_t i = 0; i < adapters_.size(); ++i) {
      const Adapter adapter = adapters_[i];
      adapter(working);
    }
    return working;
  }
  operator T() const { return Get(); }

  // Appends, also when an equal adapter is already in the chain.
  void AddAdapter(Adapter adapter) { adapters_.push_back(std::move(adapter)); }
  // Removes the last adapter that equals `adapter`; none equal, nothing happens.
  void RemoveAdapter(const Adapter& adapter) {
    for (std::size_t i = adapters_.size(); i-- > 0;) {
      if (adapters_[i] == adapter) {
        adapters_.erase(adapters_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  const std::vector<Adapter>& adapters() const { return adapters_; }

  // The base value's text, not the adapted one.
  std::string ToString() const {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      char text[64];
      const auto written = std::to_chars(text, text + sizeof(text), Value);
      return std::string(text, written.ptr);
    } else {
      std::ostringstream text;
      text << Value;
      return text.str();
    }
  }

  // Only the base value is designer data; adapters are registered at run time.
  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("Value", Value);
  }

 private:
  std::vector<Adapter> adapters_;
};

}  // namespace AdaptiveVariables
