#pragma once
// RECORD_FIELDS(a, b, c) writes a record's VisitFields (engine/json/Records.h) from its member
// names, so each member is named once and its JSON name is always the member's own:
//
//   struct GemLook {
//     std::string name;
//     float maxXP = 0;
//     RECORD_FIELDS(name, maxXP)
//   };
//
// A member whose JSON name differs keeps a hand-written VisitFields. This header includes
// nothing, so a record can be declared without pulling the JSON library into its includers.

#define RECORD_FIELDS(...)                                 \
  template <class Visitor>                                 \
  void VisitFields(Visitor&& field) {                      \
    RECORD_FIELDS_FOR_EACH(RECORD_FIELDS_ONE, __VA_ARGS__) \
  }

#define RECORD_FIELDS_ONE(member) field(#member, member);

// A preprocessor loop over the arguments (up to 256 of them).
#define RECORD_FIELDS_PARENS ()
#define RECORD_FIELDS_EXPAND(...) \
  RECORD_FIELDS_EXPAND3(RECORD_FIELDS_EXPAND3(RECORD_FIELDS_EXPAND3(__VA_ARGS__)))
#define RECORD_FIELDS_EXPAND3(...) \
  RECORD_FIELDS_EXPAND2(RECORD_FIELDS_EXPAND2(RECORD_FIELDS_EXPAND2(__VA_ARGS__)))
#define RECORD_FIELDS_EXPAND2(...) \
  RECORD_FIELDS_EXPAND1(RECORD_FIELDS_EXPAND1(RECORD_FIELDS_EXPAND1(__VA_ARGS__)))
#define RECORD_FIELDS_EXPAND1(...) __VA_ARGS__
#define RECORD_FIELDS_FOR_EACH(macro, ...) \
  __VA_OPT__(RECORD_FIELDS_EXPAND(RECORD_FIELDS_STEP(macro, __VA_ARGS__)))
#define RECORD_FIELDS_STEP(macro, first, ...) \
  macro(first) __VA_OPT__(RECORD_FIELDS_AGAIN RECORD_FIELDS_PARENS(macro, __VA_ARGS__))
#define RECORD_FIELDS_AGAIN() RECORD_FIELDS_STEP
