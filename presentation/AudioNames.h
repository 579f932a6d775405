#pragma once
// Names of the game's sounds that code asks for.
#include <string_view>

namespace AudioNames {
constexpr std::string_view backgroundMusic = "backgroundMusic";
constexpr std::string_view growUp = "growUp";
constexpr std::string_view levelComplete = "levelComplete";
constexpr std::string_view pickup = "pickup";
constexpr std::string_view wrongDoor = "wrongDoor";
}  // namespace AudioNames
