/*
 * A switch maps each listed currency to fixed text; only unlisted values reach the numeric
 * fallback.
 */
#include "economy/CurrencyTypes.h"

std::string CurrencyTypeName(CurrencyTypes type) {
  switch (type) {
    case CurrencyTypes::Coins:
      return "Coins";
    case CurrencyTypes::Character1:
      return "Character1";
    case CurrencyTypes::Character2:
      return "Character2";
  }
  return std::to_string(static_cast<int32_t>(type));
}
