#pragma once
// The card collection's table, ordered from the most common to the rarest card (the draw
// position of the shop moves along it). Its name prefixes every stored key of the collection.
#include <string>
#include <vector>

#include "economy/Cards/Card.h"

namespace Tarn::Cards {

struct CardDB {
  std::vector<Card> cards;
  std::string _name;

  const std::string& Name() const { return _name; }
  int CardCount() const { return static_cast<int>(cards.size()); }
  // Null for an index outside the table.
  Card* GetCard(int id);
  const Card* GetCard(int id) const;
  // Indexes outside the table are ignored.
  void SetCard(int id, const Card& card);
};

}  // namespace Tarn::Cards
