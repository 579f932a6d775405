/*
 * Tests a float whose reads pass through a chain of adapters, each a pairing of an owner object
 * with one of its methods. Get starts from the base value and lets the adapters change a running
 * copy in turn, so the stored Value stays as it was. Adapters are removed by equality, which lets
 * the tests build a fresh equal one instead of keeping the first. The later tests cover removal
 * during a read, JSON records and owners that the engine has destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/json/Records.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"

namespace {

using AdaptiveVariables::AdaptiveFloat;
using Adapter = AdaptiveFloat::Adapter;

// Two operations on one owner let the tests vary the operation while the owner stays the same.
// AddOne ignores the factor.
struct Multiplier {
  float factor = 2;
  void Multiply(float& value) { value *= factor; }
  void AddOne(float& value) { value += 1; }
};

// Discards whatever earlier adapters produced, so its place in the chain decides what survives.
struct Overwriter {
  float level = 7;
  void Overwrite(float& value) { value = level; }
};

struct BaseSkill {
  void Halve(float& value) { value /= 2; }
};
struct DerivedSkill : BaseSkill {};

TEST(AdaptiveFloatTest, ReadsItsBaseValueWithoutAdapters) {
  AdaptiveFloat speed(5);
  EXPECT_EQ(speed.Get(), 5);
  // Reads through the implicit conversion to float.
  const float read = speed;
  EXPECT_EQ(read, 5);
  speed.Set(8);
  EXPECT_EQ(speed.Get(), 8);
}

TEST(AdaptiveFloatTest, AdaptersRunInRegistrationOrderEachSeeingThePreviousResult) {
  Multiplier doubler;
  Overwriter level;
  struct Case {
    const char* name;
    Adapter first;
    Adapter second;
    float expected;
  };
  // From a base of 5: (5 + 1) x 2 = 12, 5 x 2 + 1 = 11, 7 whatever came before, and 7 x 2 = 14.
  // Swapping a pair changes its result, so a wrong order cannot pass unnoticed.
  const Case cases[] = {
      {"add then multiply", Adapter(&doubler, &Multiplier::AddOne),
       Adapter(&doubler, &Multiplier::Multiply), 12},
      {"multiply then add", Adapter(&doubler, &Multiplier::Multiply),
       Adapter(&doubler, &Multiplier::AddOne), 11},
      {"multiply then overwrite", Adapter(&doubler, &Multiplier::Multiply),
       Adapter(&level, &Overwriter::Overwrite), 7},
      {"overwrite then multiply", Adapter(&level, &Overwriter::Overwrite),
       Adapter(&doubler, &Multiplier::Multiply), 14},
  };
  for (const Case& c : cases) {
    AdaptiveFloat value(5);
    value.AddAdapter(c.first);
    value.AddAdapter(c.second);
    EXPECT_EQ(value.Get(), c.expected) << c.name;
    EXPECT_EQ(value.Value, 5) << c.name;
  }
}

TEST(AdaptiveFloatTest, TheSameAdapterAddedTwiceAppliesTwiceAndOneRemovalLeavesOne) {
  Multiplier doubler;
  AdaptiveFloat value(5);
  value.AddAdapter(Adapter(&doubler, &Multiplier::Multiply));
  value.AddAdapter(Adapter(&doubler, &Multiplier::Multiply));
  EXPECT_EQ(value.Get(), 20);
  // A newly built adapter matches by owner and operation and takes out a single entry, so the
  // result drops from 5 x 2 x 2 to 5 x 2.
  value.RemoveAdapter(Adapter(&doubler, &Multiplier::Multiply));
  EXPECT_EQ(value.Get(), 10);
  EXPECT_EQ(value.adapters().size(), 1u);
  value.RemoveAdapter(Adapter(&doubler, &Multiplier::Multiply));
  EXPECT_TRUE(value.adapters().empty());
  EXPECT_EQ(value.Get(), 5);
}

TEST(AdaptiveFloatTest, RemovalTakesTheLastEqualAdapterOutOfTheChain) {
  Multiplier doubler;
  AdaptiveFloat value(5);
  value.AddAdapter(Adapter(&doubler, &Multiplier::Multiply));
  value.AddAdapter(Adapter(&doubler, &Multiplier::AddOne));
  value.AddAdapter(Adapter(&doubler, &Multiplier::Multiply));
  value.RemoveAdapter(Adapter(&doubler, &Multiplier::Multiply));
  EXPECT_EQ(value.Get(), 11);  // (5 x 2) + 1; removing the first would give (5 + 1) x 2
}

TEST(AdaptiveFloatTest, AdaptersAreEqualOnlyForTheSameOwnerAndTheSameOperation) {
  Multiplier one;
  Multiplier other;
  DerivedSkill skill;
  EXPECT_EQ(Adapter(&one, &Multiplier::Multiply), Adapter(&one, &Multiplier::Multiply));
  EXPECT_FALSE(Adapter(&one, &Multiplier::Multiply) == Adapter(&one, &Multiplier::AddOne));
  EXPECT_FALSE(Adapter(&one, &Multiplier::Multiply) == Adapter(&other, &Multiplier::Multiply));
  // Halve is inherited, so naming it through either class gives the same member pointer, and the
  // adapters must compare equal.
  EXPECT_EQ(Adapter(&skill, &DerivedSkill::Halve), Adapter(&skill, &BaseSkill::Halve));
}

TEST(AdaptiveFloatTest, RemovingAnAdapterThatWasNeverAddedLeavesTheChainAlone) {
  Multiplier doubler;
  Multiplier stranger;
  AdaptiveFloat value(5);
  value.AddAdapter(Adapter(&doubler, &Multiplier::Multiply));
  // Two near misses: the right owner with another operation, then the right operation on another
  // owner. Neither may remove the doubler.
  value.RemoveAdapter(Adapter(&doubler, &Multiplier::AddOne));
  value.RemoveAdapter(Adapter(&stranger, &Multiplier::Multiply));
  EXPECT_EQ(value.adapters().size(), 1u);
  EXPECT_EQ(value.Get(), 10);
}

TEST(AdaptiveFloatTest, ToStringShowsTheBaseValueNotTheAdaptedOne) {
  Multiplier quadrupler{4};
  AdaptiveFloat value(2.5f);
  value.AddAdapter(Adapter(&quadrupler, &Multiplier::Multiply));
  EXPECT_EQ(value.Get(), 10);
  EXPECT_EQ(value.ToString(), "2.5");
  value.Set(3);
  EXPECT_EQ(value.ToString(), "3");
}

// An owner that withdraws its change the first time it is asked.
struct OneShot {
  // Must point at the value that holds this adapter, since Apply removes itself from that chain.
  AdaptiveFloat* value = nullptr;
  void Apply(float& read) {
    read += 100;
    value->RemoveAdapter(Adapter(this, &OneShot::Apply));
  }
};

TEST(AdaptiveFloatTest, AnAdapterMayRemoveItselfWhileAReadRuns) {
  AdaptiveFloat value(1);
  OneShot shot{&value};
  Multiplier doubler;
  value.AddAdapter(Adapter(&shot, &OneShot::Apply));
  value.AddAdapter(Adapter(&doubler, &Multiplier::Multiply));
  EXPECT_EQ(value.Get(), 101);  // the chain shrank under the read, so the doubler was skipped
  // With the one-shot gone, only the doubler is left: 1 x 2.
  EXPECT_EQ(value.Get(), 2);
}

TEST(AdaptiveFloatTest, OnlyItsBaseValueIsDesignerData) {
  const auto value =
      engine::json::ToRecord<AdaptiveFloat>(engine::json::Json::parse(R"({"value":3.5})"));
  // The key is read in lower case here but written back as "Value", and the adapter chain does not
  // appear in the record.
  EXPECT_EQ(value.Value, 3.5f);
  EXPECT_TRUE(value.adapters().empty());
  EXPECT_EQ(engine::json::WriteCompact(engine::json::FromRecord(value)), R"({"Value":3.5})");
}

// An engine component, unlike the plain owners above, so the engine controls its lifetime and the
// adapter can notice that it is gone.
class SpeedBoost : public engine::Component {
 public:
  void ChangeSpeedBoost(float& value) { value *= 1.5f; }
};

TEST(AdaptiveFloatTest, AnAdapterWhoseComponentWasDestroyedNoLongerApplies) {
  engine::Engine engine;
  SpeedBoost& boost = engine::CreateObject("skill").AddComponent<SpeedBoost>();
  AdaptiveFloat speed(4);
  speed.AddAdapter(Adapter(&boost, &SpeedBoost::ChangeSpeedBoost));
  EXPECT_EQ(speed.Get(), 6);
  // The last use of `boost`; the reference must not be touched after this. The adapter is left in
  // place, yet the read falls from 4 x 1.5 = 6 back to 4.
  engine::DestroyImmediate(boost.sceneObject());
  engine.RunFrame(1.0 / 60);  // frees the destroyed component
  EXPECT_EQ(speed.Get(), 4);
}

}  // namespace
