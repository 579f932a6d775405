#pragma once
// The short number labels of money, damage and stats: 1.5K, 2M, 1.0K.
//
// Below 1000 a value (and every negative one) is written as a whole number; larger values are divided by the power of
// 1000 of their band and written with one decimal. The money variants (signed integers) then
// drop a trailing ".0" and zeros (1K, 1.5K); the others keep the decimal (2.0K).
//
// A float quotient is first reduced to 7 significant digits and a double to 15, then rounded
// half away from zero, so 1050 reads 1.1K although 1.05 has no exact binary value (as a float
// it is 1.04999995). The decimal separator is always '.', whatever the locale of the machine,
// so a label never changes shape between devices. A value that rounds to zero has no sign.
#include <cstdint>
#include <string>

namespace Tarn::Helpers::NumberExtensions {

// Money: K, M, B, T, Q, S; trailing zeros and point trimmed (999,999 gives 1000K).
std::string ToUnitString(int64_t value);
// K, M, B; trimmed like the 64-bit variant, from a float quotient.
std::string ToUnitString(int32_t value);
// Damage and stats: K, M, B with the decimal kept (2000 gives 2.0K); the value is truncated to
// a whole number before it is divided. Values beyond the 32-bit range keep their magnitude.
std::string ToUnitString(float value);
// K, M, B with the decimal kept.
std::string ToUnitString(uint32_t value);
// K, M, B, T, A, and S from 10^18 on, with the decimal kept.
std::string ToUnitString(uint64_t value);

}  // namespace Tarn::Helpers::NumberExtensions
