/*
 * Loads the economy's card, shop and stat tables, then feeds faulty JSON text to the card and shop
 * readers. Each refusal must be a DataError whose message begins with the file, the path to the
 * entry and the problem. The card cases go through CardsError, which turns the outcome into a
 * string that can be compared.
 */
#include "content/economy/EconomyData.h"

#include <gtest/gtest.h>

#include <string>

#include "content/DataError.h"
#include "content/economy/CardIcons.h"

namespace {

using content::DataError;

TEST(EconomyData, TheBuiltInTablesLoadWithTwentyFourCardsFromCommonToLegendary) {
  const content::CardsData& cards = content::LoadCardsData();
  // Asserted, not just expected, because front() and back() below need a list that is not empty.
  ASSERT_GE(cards.db.CardCount(), 24);
  EXPECT_EQ(cards.db.cards.front().Rarity(), Tarn::Cards::CardRarity::Common);
  EXPECT_EQ(cards.db.cards.back().Rarity(), Tarn::Cards::CardRarity::Legendary);
  EXPECT_EQ(content::LoadShopData().incrementals.size(), 3u);
  EXPECT_EQ(content::LoadStatsData().stats.size(), 3u);
}

// Wraps the given text in a card list and returns the refusal's message, or "no error" if it was
// accepted. The text may hold several cards separated by commas, which the rarity-order case
// relies on.
std::string CardsError(const std::string& card) {
  const std::string text = R"({"name": "T", "cards": [)" + card + "]}";
  try {
    content::ReadCardsData(text, "economy/cards.json", content::CardIconNames());
  } catch (const DataError& error) {
    return error.what();
  }
  return "no error";
}

TEST(EconomyData, ABadCardIsRefusedWithTheFileTheEntryAndTheProblem) {
  const std::string good =
      R"({"id": 0, "name": "A", "rarity": "Common", "statType": ["damage"], "damage": [1], "icon": "glove"})";
  // Shows that the plain card is valid, so each case below fails for the one thing it changes.
  EXPECT_EQ(CardsError(good), "no error");
  struct Case {
    std::string card;
    std::string message;
  };
  // The last case runs Common, Rare, Uncommon: the step up to Rare is allowed, and the step back
  // down is reported at cards[2], the later card of the pair.
  const Case cases[] = {
      {R"({"id": 3, "name": "A", "rarity": "Common", "statType": ["damage"], "damage": [1], "icon": "glove"})",
       "economy/cards.json: cards[0].id: must equal the card's place in the list (0)"},
      {R"({"id": 0, "name": "A", "rarity": "Mythic", "statType": ["damage"], "damage": [1], "icon": "glove"})",
       "economy/cards.json: cards[0].rarity: \"Mythic\" is not one of Common, Uncommon, Rare, "
       "Epic, Legendary"},
      {R"({"id": 0, "name": "A", "rarity": "Common", "statType": ["damage"], "icon": "glove"})",
       "economy/cards.json: cards[0].damage: needs a value per level"},
      {R"({"id": 0, "name": "A", "rarity": "Common", "statType": ["damage"], "damage": [1], "icon": "cat"})",
       "economy/cards.json: cards[0].icon: \"cat\""},
      {(good +
        R"(, {"id": 1, "name": "B", "rarity": "Rare", "statType": ["defence"], "defence": [1], "icon": "gem"},
                  {"id": 2, "name": "C", "rarity": "Uncommon", "statType": ["effect"], "effect": [1], "icon": "gem"})"),
       "economy/cards.json: cards[2].rarity: is more common than the card before it"},
  };
  for (const Case& c : cases) {
    // Only the beginning is compared, which lets a message go on, as the icon case does not spell
    // out what follows the rejected name.
    EXPECT_TRUE(CardsError(c.card).starts_with(c.message)) << CardsError(c.card);
  }
}

// HP stands where Damage belongs, so the very first entry is refused. Code elsewhere can then
// address upgrades by position, as the shop scene test does with UpgradeButton(0) to
// UpgradeButton(2).
TEST(EconomyData, TheUpgradesMustComeInTheirFixedOrder) {
  const std::string text =
      R"({"incrementals": [{"name": "HP"}, {"name": "Damage"}, {"name": "Income"}],
                               "cards": {}})";
  try {
    content::ReadShopData(text, "economy/shop.json");
    FAIL() << "accepted";
  } catch (const DataError& error) {
    EXPECT_TRUE(std::string(error.what())
                    .starts_with("economy/shop.json: incrementals[0].name: must be \"Damage\""))
        << error.what();
  }
}

}  // namespace
