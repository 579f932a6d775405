#pragma once
// An array made storable, mainly so an array of arrays can be editor data: a table of
// SerializedArray<int> rows reads from [{"array":[1,2]},{"array":[3]}].
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Tarn::Helpers {

template <class T>
class SerializedArray {
 public:
  SerializedArray() = default;
  // `length` default elements.
  explicit SerializedArray(int length) : array(CheckedLength(length)) {}

  std::vector<T> array;

  int Length() const { return static_cast<int>(array.size()); }
  T& operator[](int index) { return array.at(static_cast<std::size_t>(index)); }
  const T& operator[](int index) const { return array.at(static_cast<std::size_t>(index)); }

  // The wrapped array itself.
  operator std::vector<T>&() { return array; }
  operator const std::vector<T>&() const { return array; }

  template <class Visitor>
  void VisitFields(Visitor&& field) {
    field("array", array);
  }

 private:
  static std::size_t CheckedLength(int length) {
    if (length < 0) throw std::out_of_range("SerializedArray: negative length");
    return static_cast<std::size_t>(length);
  }
};

}  // namespace Tarn::Helpers
