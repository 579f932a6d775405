#pragma once
// Pieces of C++20 the C++ library of the web build's emscripten (3.1.6, libc++ 14) lacks:
// std::bit_cast and floating-point std::to_chars / std::from_chars. The web build includes
// this header into every unit (cmake/WebPlatform.cmake); <coroutine> comes from std/ beside it.
// The float texts match the desktop library's: shortest round trip, 'f' or 'e' by length.
#include <charconv>
#include <cstring>
#include <type_traits>

_LIBCPP_BEGIN_NAMESPACE_STD

#ifndef __cpp_lib_bit_cast
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
                is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}
#endif

to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value, chars_format format);
to_chars_result to_chars(char* first, char* last, double value, chars_format format);
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);

from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

_LIBCPP_END_NAMESPACE_STD
