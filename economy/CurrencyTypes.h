#pragma once
// The game's currencies. Their names are part of the save format (the stored balance's key is
// built from them), so a value's name never changes.
#include <cstdint>
#include <string>

enum class CurrencyTypes : int32_t { Coins = 0, Character1 = 1, Character2 = 2 };

// "Coins", "Character1", "Character2"; a value outside the enumeration is written as its number,
// so a stray value still reads and stores under a key of its own instead of crashing.
std::string CurrencyTypeName(CurrencyTypes type);
