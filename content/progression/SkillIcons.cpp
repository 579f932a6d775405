/*
 * Draws the skill icons from signed distance shapes and hands them out as sprites. The recipe
 * table ties each icon name to a colour and to either a paint function or a built-in picture.
 * SkillIconSprite looks up the recipe, reuses a cached sprite if it belongs to the current
 * interface, and otherwise makes a new one. ResolveSkillIcons stores the sprite and colour in
 * every skill of a database. Names without a recipe fall back to the star.
 */
#include "content/progression/SkillIcons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/SignedDistance.h"
#include "engine/ui/SpriteShapes.h"
#include "engine/ui/UserInterface.h"

namespace content {

namespace {

using glm::vec2;
using namespace engine::sdf;
// Signed distance in pixels (negative inside), y up, on a 128 px square.

constexpr int kIconSize = 128;

// Angles run anticlockwise from the right, as y points up: radius 40 at 90 degrees from the middle
// gives (64, 104).
vec2 Polar(vec2 centre, float radius, float degrees) {
  const float radians = glm::radians(degrees);
  return centre + radius * vec2(std::cos(radians), std::sin(radians));
}

// Half of kIconSize. The shapes below use fixed coordinates on the 128 px square, so a new icon
// size would not rescale them.
const vec2 kMiddle(64.0f, 64.0f);

float Fist(vec2 p) {
  float fist = RoundedBox(p, {64, 60}, {38, 30}, 14);
  // Four knuckles 19 px apart; the creases cut below lie halfway between them, such as 45.5
  // between 36 and 55.
  for (const float x : {36.0f, 55.0f, 74.0f, 93.0f}) fist = Union(fist, Circle(p, {x, 88}, 12));
  fist = Union(fist, RoundedBox(p, {60, 20}, {24, 16}, 6));
  // Creases between the fingers and above the thumb keep the silhouette a fist, not a blob.
  for (const float x : {45.5f, 64.5f, 83.5f})
    fist = Subtract(fist, Capsule(p, {x, 100}, {x, 76}, 2));
  // The cuts come after the unions, because a shape joined later would fill them again.
  return Subtract(fist, Capsule(p, {28, 62}, {84, 62}, 2.5f));
}

float Bolt(vec2 p) {
  return Polygon(p, {{78, 122}, {30, 58}, {60, 58}, {46, 6}, {100, 74}, {68, 74}, {88, 122}});
}

float Reach(vec2 p) {
  // The shaft ends inside both arrow heads, whose flat backs are at x = 40 and x = 88, so no gap
  // shows at the joints.
  const float shaft = Capsule(p, {30, 64}, {98, 64}, 8);
  const float left = Polygon(p, {{8, 64}, {40, 92}, {40, 36}});
  const float right = Polygon(p, {{120, 64}, {88, 36}, {88, 92}});
  return Union(shaft, Union(left, right));
}

float Chevron(vec2 p, float x) {
  // `x` is where both strokes start, and the tip lies 30 px to the right at mid height. Speed's
  // two chevrons therefore have their tips at 52 and 92.
  return Union(Capsule(p, {x, 100}, {x + 30, 64}, 9), Capsule(p, {x + 30, 64}, {x, 28}, 9));
}

float Speed(vec2 p) {
  return Union(Chevron(p, 22), Chevron(p, 62));
}

float Plus(vec2 p) {
  const float cross =
      Union(RoundedBox(p, kMiddle, {14, 40}, 5), RoundedBox(p, kMiddle, {40, 14}, 5));
  return Union(cross, Band(Circle(p, kMiddle, 56), 5));
}

float Magnet(vec2 p) {
  const vec2 centre(64, 64);
  // A ring between radii 22 and 50. On the left it spans x = 14 to 42, exactly the width of the
  // leg that stands on it.
  float bend = Subtract(Circle(p, centre, 50), Circle(p, centre, 22));
  // Taking the larger distance keeps only what is inside both shapes. Above the centre `p.y -
  // centre.y` is positive, which means outside, so just the lower half of the ring is left.
  bend = std::max(bend, p.y - centre.y);
  const float legs =
      Union(RoundedBox(p, {28, 90}, {14, 26}, 2), RoundedBox(p, {100, 90}, {14, 26}, 2));
  // A gap marks each pole's tip.
  const float poles = RoundedBox(p, {64, 98}, {60, 3}, 0);
  return Subtract(Union(bend, legs), poles);
}

float Burst(vec2 p) {
  std::vector<vec2> points;
  // Sixteen corners, 22.5 degrees apart, alternate between radius 60 and 30 and give eight spikes.
  for (int i = 0; i < 16; ++i)
    points.push_back(Polar(kMiddle, i % 2 == 0 ? 60.0f : 30.0f, 22.5f * i));
  return Subtract(Polygon(p, points), Circle(p, kMiddle, 14));
}

float Clock(vec2 p) {
  const float ring = Band(Circle(p, kMiddle, 50), 7);
  const float hands = Union(Capsule(p, kMiddle, {64, 100}, 6), Capsule(p, kMiddle, {90, 52}, 6));
  return Union(ring, Union(hands, Circle(p, kMiddle, 9)));
}

// --- the active skills' icons ---

float Glove(vec2 p) {
  const float fist = RoundedBox(p, {70, 72}, {34, 30}, 16);
  const float thumb = Capsule(p, {36, 62}, {46, 86}, 11);
  const float cuff = RoundedBox(p, {70, 30}, {26, 12}, 4);
  // Speed lines behind the glove.
  float lines = Capsule(p, {8, 96}, {26, 96}, 4);
  lines = Union(lines, Capsule(p, {4, 76}, {24, 76}, 4));
  return Union(Union(Subtract(fist, Capsule(p, {40, 60}, {100, 60}, 2.5f)), thumb),
               Union(Subtract(cuff, RoundedBox(p, {70, 44}, {30, 2}, 0)), lines));
}

float Digger(vec2 p) {
  const float fist = RoundedBox(p, {64, 74}, {30, 26}, 12);
  float ground = RoundedBox(p, {64, 40}, {58, 8}, 4);
  ground = Union(ground, Polygon(p, {{14, 48}, {30, 64}, {38, 48}}));
  ground = Union(ground, Polygon(p, {{90, 48}, {100, 66}, {114, 48}}));
  // The cut removes the fist below y = 54 while the slab's top is at 48, which leaves a 6 px gap
  // between them. The ground is joined afterwards so that the cut does not touch it.
  return Union(Subtract(fist, RoundedBox(p, {64, 48}, {40, 6}, 0)),
               Union(ground, Capsule(p, {20, 18}, {108, 18}, 6)));
}

float Chain(vec2 p) {
  const float first = Band(RoundedBox(p, {42, 80}, {26, 16}, 16), 6);
  const float second = Band(RoundedBox(p, {86, 48}, {26, 16}, 16), 6);
  return Union(Union(first, second), Capsule(p, {56, 70}, {72, 58}, 6));
}

float Meteor(vec2 p) {
  const float fist = Circle(p, {80, 46}, 30);
  float streaks = Capsule(p, {24, 118}, {60, 74}, 7);
  streaks = Union(streaks, Capsule(p, {54, 122}, {76, 88}, 5));
  streaks = Union(streaks, Capsule(p, {8, 96}, {44, 64}, 5));
  return Union(Subtract(fist, Capsule(p, {58, 46}, {104, 46}, 2.5f)), streaks);
}

float Ring(vec2 p) {
  float ring = Band(Circle(p, kMiddle, 40), 6);
  for (int i = 0; i < 3; ++i)
    ring = Union(ring, Circle(p, Polar(kMiddle, 40, 90 + 120.0f * i), 15));
  return Union(ring, Circle(p, kMiddle, 10));
}

float Worm(vec2 p) {
  float worm = Circle(p, {100, 84}, 16);
  const vec2 body[] = {{76, 66}, {56, 74}, {36, 58}, {20, 40}};
  // The body circles shrink from the head towards the tail, with radii 13, 11, 9 and 7.
  float size = 13;
  for (const vec2 centre : body) {
    worm = Union(worm, Circle(p, centre, size));
    size -= 2;
  }
  return Subtract(worm, Circle(p, {104, 90}, 4));
}

float Shield(vec2 p) {
  const float outline =
      Polygon(p, {{64, 120}, {112, 100}, {104, 44}, {64, 8}, {24, 44}, {16, 100}});
  const float inner = Polygon(p, {{64, 106}, {98, 92}, {92, 50}, {64, 24}, {36, 50}, {30, 92}});
  // Scaling the point by 1.8 about the middle draws the bolt 1.8 times smaller: its top at y = 122
  // lands near 96, inside the inner outline. Distances grow by the same factor, so the result is
  // divided by 1.8 to be in pixels again before it is joined with the rest.
  return Union(Subtract(outline, inner),
               Bolt({(p.x - 64) * 1.8f + 64, (p.y - 64) * 1.8f + 64}) / 1.8f);
}

float Flame(vec2 p) {
  const float outer = Union(Circle(p, {64, 44}, 34),
                            Polygon(p, {{30, 50}, {52, 124}, {64, 84}, {80, 112}, {98, 50}}));
  return Subtract(outer,
                  Union(Circle(p, {64, 40}, 16), Polygon(p, {{50, 44}, {64, 78}, {78, 44}})));
}

float Snow(vec2 p) {
  float flake = Circle(p, kMiddle, 10);
  // The first arm points straight up and the others follow every 60 degrees. Each forks 34 px out,
  // into two 16 px twigs at 45 degrees to the arm; the first arm's fork is at (64, 98).
  for (int i = 0; i < 6; ++i) {
    const float angle = 60.0f * i + 90.0f;
    flake = Union(flake, Capsule(p, kMiddle, Polar(kMiddle, 54, angle), 6));
    const vec2 fork = Polar(kMiddle, 34, angle);
    flake = Union(flake, Capsule(p, fork, Polar(fork, 16, angle + 45), 5));
    flake = Union(flake, Capsule(p, fork, Polar(fork, 16, angle - 45), 5));
  }
  return flake;
}

struct IconRecipe {
  std::string_view name;
  glm::vec4 colour;
  // Painted here, or one of the interface's built-in pictures.
  float (*paint)(vec2);
  // Read only when `paint` is null; recipes with a paint function leave it at its zero value.
  engine::SpriteShape builtin;
};

// Names must be unique, since the first match wins. The "star" entry has to stay: both lookups
// below use it as the fallback and do not test for null.
constexpr IconRecipe kRecipes[] = {
    {"fist", {0.95f, 0.36f, 0.30f, 1}, Fist, {}},
    {"bolt", {1.00f, 0.70f, 0.10f, 1}, Bolt, {}},
    {"reach", {0.26f, 0.62f, 0.98f, 1}, Reach, {}},
    {"boot", {0.20f, 0.78f, 0.70f, 1}, Speed, {}},
    {"heart", {0.92f, 0.25f, 0.42f, 1}, nullptr, engine::SpriteShape::Heart},
    {"plus", {0.36f, 0.80f, 0.34f, 1}, Plus, {}},
    {"magnet", {0.86f, 0.30f, 0.86f, 1}, Magnet, {}},
    {"star", {0.45f, 0.45f, 0.95f, 1}, nullptr, engine::SpriteShape::Star},
    {"coin", {0.96f, 0.66f, 0.05f, 1}, nullptr, engine::SpriteShape::Coin},
    {"burst", {1.00f, 0.45f, 0.15f, 1}, Burst, {}},
    {"clock", {0.30f, 0.70f, 0.90f, 1}, Clock, {}},
    {"glove", {0.95f, 0.30f, 0.24f, 1}, Glove, {}},
    {"digger", {0.72f, 0.47f, 0.29f, 1}, Digger, {}},
    {"chain", {0.22f, 0.78f, 0.98f, 1}, Chain, {}},
    {"meteor", {1.00f, 0.62f, 0.12f, 1}, Meteor, {}},
    {"ring", {0.98f, 0.78f, 0.16f, 1}, Ring, {}},
    {"worm", {0.38f, 0.80f, 0.27f, 1}, Worm, {}},
    {"shield", {0.40f, 0.66f, 1.00f, 1}, Shield, {}},
    {"flame", {1.00f, 0.38f, 0.12f, 1}, Flame, {}},
    {"snow", {0.50f, 0.85f, 1.00f, 1}, Snow, {}},
};

const IconRecipe* FindRecipe(std::string_view name) {
  for (const IconRecipe& recipe : kRecipes) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

// Sprites of the current engine's interface; a cached sprite whose texture is not in the
// current store belongs to an engine that is gone and is painted again.
std::map<std::string, engine::SpritePtr, std::less<>>& Cache() {
  // std::less<> lets find() take a string_view without building a string first.
  static std::map<std::string, engine::SpritePtr, std::less<>> cache;
  return cache;
}

bool BelongsToCurrentInterface(const engine::SpritePtr& sprite) {
  engine::UiResources& resources = engine::UserInterface().resources();
  // The id alone is not enough, as another store could know a different texture by it. The store
  // must hold this very texture, which the address comparison settles.
  return sprite && sprite->texture &&
         resources.textures().Find(sprite->textureId()) == sprite->texture.get();
}

engine::SpritePtr MakeSprite(const IconRecipe& recipe) {
  engine::UiResources& resources = engine::UserInterface().resources();
  if (!recipe.paint) return resources.BuiltinSprite(recipe.builtin);
  // The lambda copies just the function pointer, so it does not depend on the `recipe` reference
  // if it is called later.
  return resources.CreateSprite(
      "Skill Icon " + std::string(recipe.name), {kIconSize, kIconSize},
      [paint = recipe.paint] { return engine::PaintDistance(kIconSize, kIconSize, paint); });
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::vector<std::string_view> SkillIconNames() {
  std::vector<std::string_view> names;
  for (const IconRecipe& recipe : kRecipes) names.push_back(recipe.name);
  return names;
}

engine::SpritePtr SkillIconSprite(std::string_view iconName) {
  const IconRecipe* recipe = FindRecipe(iconName);
  if (!recipe) {
    engine::Log::Warning("skill icon \"" + std::string(iconName) +
                         "\" is not drawn; the star stands in");
    recipe = FindRecipe("star");
  }
  // The key is the recipe's name, not the requested one, so all unknown names share the star's
  // single entry.
  auto& cache = Cache();
  const auto cached = cache.find(recipe->name);
  if (cached != cache.end() && BelongsToCurrentInterface(cached->second)) return cached->second;
  engine::SpritePtr sprite = MakeSprite(*recipe);
  // Overwrites an entry left by an earlier interface, so the cache holds at most one sprite per
  // recipe.
  cache[std::string(recipe->name)] = sprite;
  return sprite;
}

// Falls back to the star's colour without a warning, since SkillIconSprite already logs one for
// the same name.
glm::vec4 SkillIconColour(std::string_view iconName) {
  const IconRecipe* recipe = FindRecipe(iconName);
  return recipe ? recipe->colour : FindRecipe("star")->colour;
}

// The database is const, but the skills it points to are written. The sprites belong to the
// current interface, so the call must be repeated when a new engine takes over. Units without a
// skill are skipped.
void ResolveSkillIcons(const Skills::SkillsDB& db) {
  for (const Skills::SkillsDB::DBSkillUnit& unit : db.skills) {
    if (!unit.skill) continue;
    unit.skill->icon = SkillIconSprite(unit.skill->iconName);
    unit.skill->iconColor = SkillIconColour(unit.skill->iconName);
  }
}

}  // namespace content
