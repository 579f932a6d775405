#pragma once
// Small array operations. Arrays are std::vector; an array that may be missing altogether (the
// "empty reference" some callers hold) is passed as a pointer, and a null pointer is that empty
// reference. Every operation also takes the array directly.
//
// Indexes outside the array are a caller's mistake and throw std::out_of_range, leaving the
// array as it was, rather than quietly dropping or misplacing an element.
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace Tarn::Helpers::ArrayExtensions {

// Grows the array by one: `value` goes last for index -1, else at `index` (0 to the old length)
// with the elements from there on moved one place up.
template <class T>
void Add(std::vector<T>& array, std::type_identity_t<T> value, int index = -1) {
  if (index == -1) {
    array.push_back(std::move(value));
    return;
  }
  if (index < 0 || static_cast<std::size_t>(index) > array.size()) {
    throw std::out_of_range("ArrayExtensions::Add: index outside the array");
  }
  array.insert(array.begin() + index, std::move(value));
}
template <class T>
void Add(std::vector<T>* array, std::type_identity_t<T> value, int index = -1) {
  if (array) Add(*array, std::move(value), index);
}

// Shrinks the array by one, keeping the order of the rest. A one-element array is emptied
// whatever the index.
template <class T>
void Remove(std::vector<T>& array, int index) {
  if (array.empty()) return;
  if (array.size() == 1) {
    array.clear();
    return;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
    throw std::out_of_range("ArrayExtensions::Remove: index outside the array");
  }
  array.erase(array.begin() + index);
}
template <class T>
void Remove(std::vector<T>* array, int index) {
  if (array) Remove(*array, index);
}

// Does nothing unless both indexes are inside the array.
template <class T>
void Swap(std::vector<T>& array, int from, int to) {
  const auto inside = [&array](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < array.size();
  };
  if (!inside(from) || !inside(to)) return;
  using std::swap;
  swap(array[static_cast<std::size_t>(from)], array[static_cast<std::size_t>(to)]);
}

// The element at a random index in [from, to) (to = -1: the length); an empty range gives
// `from`. A missing or empty array gives the element type's zero value.
template <class T>
T GetRandomElement(const std::vector<T>& array, int from = 0, int to = -1) {
  if (array.empty()) return T{};
  const int end = to == -1 ? static_cast<int>(array.size()) : to;
  const int index = engine::Random::Range(from, end);
  if (index < 0 || static_cast<std::size_t>(index) >= array.size()) {
    throw std::out_of_range("GetRandomElement: range outside the array");
  }
  return array[static_cast<std::size_t>(index)];
}
template <class T>
T GetRandomElement(const std::vector<T>* array, int from = 0, int to = -1) {
  return array ? GetRandomElement(*array, from, to) : T{};
}

template <class T>
bool IsNullOrEmpty(const std::vector<T>& array) {
  return array.empty();
}
template <class T>
bool IsNullOrEmpty(const std::vector<T>* array) {
  return !array || array->empty();
}

}  // namespace Tarn::Helpers::ArrayExtensions
