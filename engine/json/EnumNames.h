#pragma once
// The enumeration-name trait of engine/json/Records.h, declared on its own: the owner of an
// enumeration specialises it beside the enumeration without pulling in the JSON library.
//
//   namespace engine::json {
//   template <>
//   struct EnumNames<Side> {
//     static constexpr std::string_view typeName = "Side";
//     static constexpr std::array values{std::pair{Side::left, std::string_view("left")}, ...};
//   };
//   }

namespace engine::json {

template <class E>
struct EnumNames;

}  // namespace engine::json
