/*
 * Looks cards up by table index with a bounds check; SetCard uses the same lookup, so a bad index
 * writes nothing.
 */
#include "economy/Cards/CardDB.h"

namespace Tarn::Cards {

Card* CardDB::GetCard(int id) {
  if (id < 0 || id >= CardCount()) return nullptr;
  return &cards[static_cast<size_t>(id)];
}

const Card* CardDB::GetCard(int id) const {
  if (id < 0 || id >= CardCount()) return nullptr;
  return &cards[static_cast<size_t>(id)];
}

void CardDB::SetCard(int id, const Card& card) {
  if (Card* slot = GetCard(id)) *slot = card;
}

}  // namespace Tarn::Cards
