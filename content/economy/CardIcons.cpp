/*
 * Draws the economy icons from signed distance functions and hands them out as cached sprites.
 * Each painter returns the distance from a point to its shape, composed with Union and Subtract;
 * kRecipes ties names to painters or to built-in shapes. CardIconSprite looks a name up there,
 * falls back to the star, and asks CachedSprite for the picture under a key made from the recipe's
 * name.
 */
#include "content/economy/CardIcons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "content/IconSprites.h"
#include "engine/core/Log.h"
#include "engine/ui/SignedDistance.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UserInterface.h"

namespace content {

namespace {

using glm::vec2;
using namespace engine::sdf;

// Signed distances in pixels (negative inside), y up, on the icon square.
const vec2 kMiddle(64.0f, 64.0f);

// Angles run counterclockwise from the right, with y up: 90 degrees is straight above the centre.
vec2 Polar(vec2 centre, float radius, float degrees) {
  const float radians = glm::radians(degrees);
  return centre + radius * vec2(std::cos(radians), std::sin(radians));
}

// Fist, thumb and cuff are joined first and the two creases cut last; a crease cut earlier would
// be filled again by a later union.
float Glove(vec2 p) {
  float glove = RoundedBox(p, {64, 70}, {36, 34}, 18);
  glove = Union(glove, Circle(p, {30, 62}, 15));
  glove = Union(glove, RoundedBox(p, {64, 24}, {28, 14}, 5));
  glove = Subtract(glove, Capsule(p, {40, 82}, {92, 82}, 2.5f));
  return Subtract(glove, Capsule(p, {36, 36}, {92, 36}, 3));
}

float Shield(vec2 p) {
  const float outer = Polygon(p, {{20, 110}, {108, 110}, {104, 56}, {64, 10}, {24, 56}});
  const float inner = Polygon(p, {{34, 98}, {94, 98}, {91, 58}, {64, 26}, {37, 58}});
  // The band follows the inner outline, so taking it away cuts a groove and leaves the centre
  // solid.
  return Subtract(outer, Band(inner, 3.5f));
}

float Gem(vec2 p) {
  const float stone = Polygon(p, {{36, 100}, {92, 100}, {116, 74}, {64, 14}, {12, 74}});
  const float facet =
      Union(Capsule(p, {12, 74}, {116, 74}, 2.5f), Capsule(p, {50, 74}, {64, 16}, 2));
  // The facet lines are cut out of the stone, so they show as gaps and not in a second colour.
  return Subtract(stone, Union(facet, Capsule(p, {78, 74}, {64, 16}, 2)));
}

float Hourglass(vec2 p) {
  const float caps =
      Union(RoundedBox(p, {64, 112}, {40, 7}, 3), RoundedBox(p, {64, 16}, {40, 7}, 3));
  const float glass = Union(Polygon(p, {{32, 104}, {96, 104}, {68, 64}, {60, 64}}),
                            Polygon(p, {{60, 64}, {68, 64}, {96, 24}, {32, 24}}));
  // The top bulb is emptied out; the sand has run into the lower one.
  const float emptied = Polygon(p, {{42, 98}, {86, 98}, {64, 70}});
  // The sand lies inside the lower bulb, which is already solid, so the union does not change the
  // outline there.
  const float sand = Polygon(p, {{42, 30}, {86, 30}, {64, 52}});
  return Union(caps, Union(Subtract(glass, emptied), sand));
}

float Drop(vec2 p) {
  const float body = Union(Circle(p, {64, 50}, 36), Polygon(p, {{64, 122}, {33, 66}, {95, 66}}));
  // The short slanted capsule is cut out as a highlight.
  return Subtract(body, Capsule(p, {48, 46}, {50, 62}, 6));
}

float Crown(vec2 p) {
  const float crown =
      Polygon(p, {{16, 30}, {112, 30}, {116, 96}, {88, 64}, {64, 108}, {40, 64}, {12, 96}});
  const float band = RoundedBox(p, {64, 24}, {48, 10}, 4);
  return Union(Subtract(crown, Circle(p, {64, 50}, 8)), band);
}

float Potion(vec2 p) {
  const float flask = Union(Circle(p, {64, 46}, 38), RoundedBox(p, {64, 94}, {14, 22}, 4));
  const float cork = RoundedBox(p, {64, 116}, {18, 7}, 3);
  return Union(Subtract(flask, Capsule(p, {34, 52}, {94, 52}, 3)), cork);
}

float Flame(vec2 p) {
  const float outer = Union(Circle(p, {64, 44}, 34), Polygon(p, {{64, 124}, {30, 50}, {98, 50}}));
  const float tongue = Union(Circle(p, {64, 36}, 15), Polygon(p, {{62, 84}, {49, 38}, {79, 38}}));
  // The inner flame is a hole that repeats the outer form, a circle with a pointed top, at a
  // smaller size.
  return Subtract(outer, tongue);
}

float Anvil(vec2 p) {
  float anvil = Polygon(p, {{8, 96}, {120, 96}, {112, 76}, {84, 70}, {44, 70}, {24, 82}});
  anvil = Union(anvil, RoundedBox(p, {64, 56}, {18, 16}, 3));
  return Union(anvil, RoundedBox(p, {64, 28}, {40, 10}, 4));
}

float Feather(vec2 p) {
  const float vane = Polygon(p, {{100, 118}, {82, 68}, {40, 20}, {30, 30}, {52, 80}});
  const float notch = Capsule(p, {60, 90}, {78, 84}, 3);
  return Union(Subtract(vane, notch), Capsule(p, {40, 20}, {16, 6}, 4));
}

float Bolt(vec2 p) {
  return Polygon(p, {{78, 122}, {30, 58}, {60, 58}, {46, 6}, {100, 74}, {68, 74}, {88, 122}});
}

float Gear(vec2 p) {
  float gear = Circle(p, kMiddle, 38);
  for (int i = 0; i < 8; ++i) {
    // Tooth centres lie 46 from the middle with radius 11, so each reaches from 35 to 57 and
    // overlaps the disc of radius 38. The hub is cut after the loop.
    const vec2 tooth = Polar(kMiddle, 46, 45.0f * i);
    gear = Union(gear, Circle(p, tooth, 11));
  }
  return Subtract(gear, Circle(p, kMiddle, 16));
}

float Snowflake(vec2 p) {
  // A huge distance is the neutral start for Union, which keeps the smaller value.
  float flake = 1e9f;
  for (int i = 0; i < 6; ++i) {
    const float angle = 60.0f * i + 90.0f;
    flake = Union(flake, Capsule(p, kMiddle, Polar(kMiddle, 54, angle), 6));
    // Side branches start 34 out along the arm and leave it at 45 degrees to either side.
    const vec2 branch = Polar(kMiddle, 34, angle);
    flake = Union(flake, Capsule(p, branch, Polar(branch, 16, angle + 45), 4.5f));
    flake = Union(flake, Capsule(p, branch, Polar(branch, 16, angle - 45), 4.5f));
  }
  return flake;
}

using Paint = float (*)(vec2);

struct IconRecipe {
  std::string_view name;
  // Painted here, or one of the interface's built-in pictures.
  Paint paint;
  // Read only when paint is null.
  engine::SpriteShape builtin;
};

constexpr IconRecipe kRecipes[] = {
    {"glove", Glove, {}},
    {"shield", Shield, {}},
    {"gem", Gem, {}},
    {"hourglass", Hourglass, {}},
    {"drop", Drop, {}},
    {"crown", Crown, {}},
    {"potion", Potion, {}},
    {"flame", Flame, {}},
    {"anvil", Anvil, {}},
    {"feather", Feather, {}},
    {"bolt", Bolt, {}},
    {"gear", Gear, {}},
    {"snowflake", Snowflake, {}},
    {"heart", nullptr, engine::SpriteShape::Heart},
    {"star", nullptr, engine::SpriteShape::Star},
    {"coin", nullptr, engine::SpriteShape::Coin},
};

// Returns null for a name that is not in the table; the caller has to handle it.
const IconRecipe* FindRecipe(std::string_view name) {
  for (const IconRecipe& recipe : kRecipes) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

}  // namespace

// In table order. The views point at string literals, so they stay valid after the call.
std::vector<std::string_view> CardIconNames() {
  std::vector<std::string_view> names;
  for (const IconRecipe& recipe : kRecipes) names.push_back(recipe.name);
  return names;
}

engine::SpritePtr CardIconSprite(std::string_view iconName) {
  const IconRecipe* recipe = FindRecipe(iconName);
  if (!recipe) {
    engine::Log::Warning("card icon \"" + std::string(iconName) +
                         "\" is not drawn; the star stands in");
    // The star must stay in kRecipes: this second lookup is dereferenced without another test.
    recipe = FindRecipe("star");
  }
  // The key uses the recipe's name and not the requested one, so all unknown names share the
  // star's sprite.
  const std::string name = "Card Icon " + std::string(recipe->name);
  return CachedSprite(name, [recipe, &name] {
    engine::UiResources& resources = engine::UserInterface().resources();
    // The painter's pointer is copied into the inner closure, so painting needs nothing from this
    // call.
    return recipe->paint
               ? resources.CreateSprite(name, {kIconSize, kIconSize},
                                        [paint = recipe->paint] { return PaintIcon(paint); })
               : resources.BuiltinSprite(recipe->builtin);
  });
}

}  // namespace content
