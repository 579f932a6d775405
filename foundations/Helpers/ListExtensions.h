#pragma once
// Small list operations (lists are std::vector; a missing list is a null pointer).
//
// ContainsReference compares identity, never value: elements that point at objects (raw
// pointers, smart pointers, engine::Ref) match when they point at the same object; elements
// held by value match only the very element itself (same address).
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "foundations/Helpers/ArrayExtensions.h"

namespace Tarn::Helpers::ListExtensions {

template <class T>
T GetRandomElement(const std::vector<T>& list, int from = 0, int to = -1) {
  return ArrayExtensions::GetRandomElement(list, from, to);
}
template <class T>
T GetRandomElement(const std::vector<T>* list, int from = 0, int to = -1) {
  return ArrayExtensions::GetRandomElement(list, from, to);
}

namespace detail {

template <class T>
const void* IdentityOf(const T* element) {
  return element;
}
template <class T>
const void* IdentityOf(const std::shared_ptr<T>& element) {
  return element.get();
}
template <class T>
const void* IdentityOf(const std::unique_ptr<T>& element) {
  return element.get();
}
template <class T>
const void* IdentityOf(const engine::Ref<T>& element) {
  return element.identity();
}

template <class T>
inline constexpr bool kRefersToObject = requires(const T& element) {
  IdentityOf(element);
};

}  // namespace detail

template <class T>
bool ContainsReference(const std::vector<T>& list, const T& value) {
  for (const T& element : list) {
    if constexpr (detail::kRefersToObject<T>) {
      if (detail::IdentityOf(element) == detail::IdentityOf(value)) return true;
    } else {
      if (std::addressof(element) == std::addressof(value)) return true;
    }
  }
  return false;
}

}  // namespace Tarn::Helpers::ListExtensions
