/*
 * Describes each picture as a signed distance function and samples it once per pixel to make an
 * image. The enum value indexes one static table of names, sizes, borders and distances, so the
 * table must keep the enum's order. Painting and the name, size and border queries read the same
 * entry and therefore agree. Coordinates are pixels with +y up, and the 128 px icons share the
 * centre kMiddle.
 */
#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/ui/SignedDistance.h"

namespace engine {
namespace {

using glm::vec2;
using namespace engine::sdf;
// Signed distance in pixels: negative inside the shape.
using Distance = std::function<float(vec2)>;

vec2 Polar(vec2 centre, float radius, float degrees) {
  const float radians = glm::radians(degrees);
  return centre + radius * vec2(std::cos(radians), std::sin(radians));
}

const vec2 kMiddle(64.0f, 64.0f);

float Speaker(vec2 p) {
  const float box = RoundedBox(p, {34, 64}, {12, 15}, 3);
  // Starts at x 40, inside the box that runs to 46, so the two parts join without a seam.
  const float cone = Polygon(p, {{40, 49}, {72, 26}, {72, 102}, {40, 79}});
  return Union(box, cone);
}

float SoundOn(vec2 p) {
  // 82 - p.x is negative to the right of x 82, so the intersection keeps only the ring's
  // right-hand arc.
  const float near = Intersect(Band(Circle(p, {70, 64}, 20), 5), 82 - p.x);
  const float far = Intersect(Band(Circle(p, {70, 64}, 40), 5), 86 - p.x);
  return Union(Speaker(p), Union(near, far));
}

float SoundOff(vec2 p) {
  const float cross = Union(Capsule(p, {86, 48}, {114, 80}, 5), Capsule(p, {86, 80}, {114, 48}, 5));
  return Union(Speaker(p), cross);
}

float Retry(vec2 p) {
  constexpr float kRadius = 38;
  constexpr float kGapFrom = 55;
  constexpr float kGapTo = 115;
  const float ring = Band(Circle(p, kMiddle, kRadius), 8);
  // The far corners lie at 120 so that the triangle's outer side, about 104 from the centre,
  // clears the ring's outer edge at 46 and the cut goes right through.
  const float wedge =
      Polygon(p, {kMiddle, Polar(kMiddle, 120, kGapFrom), Polar(kMiddle, 120, kGapTo)});
  // The head sits at the gap's clockwise end and points on around the circle, into the gap.
  const vec2 base = Polar(kMiddle, kRadius, kGapFrom);
  const vec2 radial = Polar({0, 0}, 1, kGapFrom);
  const vec2 along(-radial.y, radial.x);
  const float head =
      Polygon(p, {base - radial * 20.0f, base + along * 24.0f, base + radial * 20.0f});
  return Union(Subtract(ring, wedge), head);
}

float Star(vec2 p) {
  // Static because this runs for every pixel. The centre sits 4 lower since the top tip reaches 58
  // up but the bottom tips only about 47 down.
  static const std::vector<vec2> corners =
      StarCorners(kMiddle + vec2(0, -4), 58.0f, 24.0f, 5, 90.0f);
  return Polygon(p, corners);
}

float Heart(vec2 p) {
  const float lobes = Union(Circle(p, {44, 80}, 26), Circle(p, {84, 80}, 26));
  // The side corners lie just inside the lobes, whose edge at y 72 is near x 19.3 on the left, so
  // the outline runs on without a notch.
  const float point = Polygon(p, {{20.5f, 72}, {64, 18}, {107.5f, 72}, {64, 84}});
  return Union(lobes, point);
}

float Coin(vec2 p) {
  const float disc = Circle(p, kMiddle, 56);
  const float groove = Band(Circle(p, kMiddle, 44), 3.5f);
  const float mark = RoundedBox(p, kMiddle, {7, 22}, 3);
  return Subtract(Subtract(disc, groove), mark);
}

float Gear(vec2 p) {
  float gear = Circle(p, kMiddle, 40);
  constexpr int kTeeth = 8;
  for (int i = 0; i < kTeeth; ++i) {
    const float angle = glm::two_pi<float>() * i / kTeeth;
    const vec2 axis(std::cos(angle), std::sin(angle));
    // Turns p into the tooth's own frame, so one box along +x serves for each tooth. It starts at
    // 34, inside the disc of 40, and ends at 58.
    const vec2 local(glm::dot(p - kMiddle, axis), glm::dot(p - kMiddle, vec2(-axis.y, axis.x)));
    gear = Union(gear, RoundedBox(local, {46, 0}, {12, 10}, 3));
  }
  return Subtract(gear, Circle(p, kMiddle, 17));
}

struct ShapeInfo {
  std::string_view name;
  int width;
  int height;
  glm::vec4 border;
  Distance distance;
};

const ShapeInfo& Info(SpriteShape shape) {
  static const std::vector<ShapeInfo> shapes = {
      {"RoundedPanel", 96, 96, glm::vec4(34),
       [](vec2 p) {
         // The straight sides run through the centres of the outermost pixels, 0.5 from the
         // image's edge, which gives those pixels half coverage. The 32 px corners fit inside the
         // 34 px border, so slicing does not stretch them.
         return RoundedBox(p, {48, 48}, {47.5f, 47.5f}, 32);
       }},
      {"Circle", 128, 128, glm::vec4(0), [](vec2 p) { return Circle(p, kMiddle, 63); }},
      {"Ring", 128, 128, glm::vec4(0), [](vec2 p) { return Band(Circle(p, kMiddle, 57), 6); }},
      {"ToggleTrack", 128, 64, glm::vec4(32),
       [](vec2 p) {
         return RoundedBox(p, {64, 32}, {63.5f, 31.5f}, 31.5f);
       }},
      {"ToggleKnob", 64, 64, glm::vec4(0),
       [](vec2 p) {
         return Circle(p, {32, 32}, 31);
       }},
      {"SoundOn", 128, 128, glm::vec4(0), SoundOn},
      {"SoundOff", 128, 128, glm::vec4(0), SoundOff},
      {"Pause", 128, 128, glm::vec4(0),
       [](vec2 p) {
         return Union(RoundedBox(p, {44, 64}, {13, 42}, 6), RoundedBox(p, {84, 64}, {13, 42}, 6));
       }},
      {"Play", 128, 128, glm::vec4(0),
       [](vec2 p) {
         // Subtracting 4 grows the triangle by 4 pixels and rounds its corners.
         return Polygon(p, {{42, 28}, {42, 100}, {104, 64}}) - 4;
       }},
      {"Retry", 128, 128, glm::vec4(0), Retry},
      {"Arrow", 128, 128, glm::vec4(0),
       [](vec2 p) {
         return Union(RoundedBox(p, {48, 64}, {30, 11}, 4),
                      Polygon(p, {{66, 26}, {110, 64}, {66, 102}}));
       }},
      {"Star", 128, 128, glm::vec4(0), Star},
      {"Heart", 128, 128, glm::vec4(0), Heart},
      {"Coin", 128, 128, glm::vec4(0), Coin},
      {"Settings", 128, 128, glm::vec4(0), Gear},
      {"RoundedFrame", 96, 96, glm::vec4(34),
       [](vec2 p) {
         // The band's outer edge has a half size of 47.5 and corners of 33.5, which still fit the
         // 34 px border.
         return Band(RoundedBox(p, {48, 48}, {42.0f, 42.0f}, 28), 5.5f);
       }},
  };
  // at() throws for a value outside the table. The reference stays valid because the table is
  // static and const.
  return shapes.at(static_cast<size_t>(shape));
}

}  // namespace

RgbaImage PaintDistance(int width, int height, const Distance& distance) {
  RgbaImage image(width, height);
  for (int row = 0; row < height; ++row) {
    for (int x = 0; x < width; ++x) {
      // Samples the pixel's centre and flips the rows: row 0 of a 128 px image has y 127.5.
      const vec2 p(x + 0.5f, height - row - 0.5f);
      // A distance of 0 gives half coverage, -0.5 or less gives full and 0.5 or more gives none.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      uint8_t* pixel = image.At(x, row);
      // Transparent pixels are white too, so texture filtering does not pull dark colour into the
      // edges.
      pixel[0] = pixel[1] = pixel[2] = 255;
      pixel[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return image;
}

std::string_view SpriteShapeName(SpriteShape shape) {
  return Info(shape).name;
}

RgbaImage DrawSpriteShape(SpriteShape shape) {
  const ShapeInfo& info = Info(shape);
  return PaintDistance(info.width, info.height, info.distance);
}

glm::ivec2 SpriteShapeSize(SpriteShape shape) {
  const ShapeInfo& info = Info(shape);
  return {info.width, info.height};
}

glm::vec4 SpriteShapeBorder(SpriteShape shape) {
  return Info(shape).border;
}

}  // namespace engine
