/*
 * Paints the stage's small pictures in code from signed distances and serves them as sprites. A
 * request reaches the library, which creates one sprite per picture with a known size and a
 * function that paints on demand. That function picks a recipe, which lays shapes over each other
 * from back to front, so the order of the fills decides what is visible. Finished pixels are kept
 * for the process, while sprites belong to the engine's library.
 */
#include "content/stage/StageArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "content/DataChecks.h"
#include "content/stage/StageData.h"
#include "engine/core/Engine.h"
#include "engine/ui/RgbaImage.h"
#include "engine/ui/SignedDistance.h"
#include "engine/ui/UserInterface.h"

namespace content {
namespace {

using glm::vec2;
using namespace engine::sdf;
using glm::vec4;
// Signed distance in pixels (negative inside); picture rows run top-down, so +y is down.
using Distance = std::function<float(vec2)>;

// Scales the ellipse to a unit circle and back by the smaller radius. This is exact only along the
// short axis: with radii 30 and 15, a point 2 pixels beyond the long tip measures 1, so the
// smoothed edge is about twice as wide there.
float Ellipse(vec2 p, vec2 centre, vec2 radii) {
  return (glm::length((p - centre) / radii) - 1.0f) * std::min(radii.x, radii.y);
}

// A ring's part below (down > 0) or above (down < 0) its centre: smiles and frowns.
float Arc(vec2 p, vec2 centre, float radius, float halfThickness, float down) {
  // Taking the absolute distance turns the circle into a line on its rim, and the subtraction
  // gives that line its thickness.
  const float ring = std::abs(Circle(p, centre, radius)) - halfThickness;
  // The larger of two distances keeps only what lies in both shapes. Pass 1 or -1 for down, since
  // another size would scale the distance to the cut.
  return std::max(ring, (centre.y - p.y) * down);
}

// The half of a disc below its centre: open mouths.
float HalfDisc(vec2 p, vec2 centre, float radius) {
  return std::max(Circle(p, centre, radius), centre.y - p.y);
}

// Five points, the first straight up (rows run top-down).
float Star(vec2 p, vec2 centre, float radius) {
  // Asked for every pixel of a painting: the corners are worked out once per star.
  thread_local struct {
    vec2 centre{0.0f};
    // No real star has a negative radius, so the first call always computes the corners. Only the
    // latest star is remembered, one per thread.
    float radius = -1.0f;
    std::vector<vec2> corners;
  } last;
  if (last.radius != radius || last.centre != centre) {
    last.corners = StarCorners(centre, radius, radius * 0.45f, 5, -90.0f);
    last.centre = centre;
    last.radius = radius;
  }
  return Polygon(p, last.corners);
}

vec4 Hex(const char* text) {
  return ParseColor(text);
}

// The size of each picture, known before it is painted.
glm::ivec2 ArtSize(StageArt art) {
  // Both the painter and the sprite take their size from here, so the two agree. The faces use the
  // default, and their coordinates assume 256 by 256.
  switch (art) {
    case StageArt::HandPoint:
    case StageArt::HandFist:
      return {160, 200};
    case StageArt::ToggleFillOn:
    case StageArt::ToggleFillOff:
      return {180, 90};
    case StageArt::ToggleKnobOn:
    case StageArt::ToggleKnobOff:
      return {84, 84};
    case StageArt::FastForward:
      return {128, 96};
    default:
      return {256, 256};
  }
}

class Painter {
 public:
  explicit Painter(StageArt art) : image_(ArtSize(art).x, ArtSize(art).y) {}

  // Paints the shape over what is there, with one pixel of smoothing across its edge.
  void Fill(const Distance& distance, vec4 color) {
    for (int y = 0; y < image_.height; ++y) {
      for (int x = 0; x < image_.width; ++x) {
        // Sampled at the pixel's centre: distance 0 gives half coverage, -0.5 or less gives full,
        // and 0.5 or more gives none.
        const float coverage = std::clamp(
            0.5f - distance(vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 0.0f,
            1.0f);
        // Besides saving work, this keeps Blend from dividing by zero on a pixel that is still
        // empty; for the same reason a colour needs some alpha of its own.
        if (coverage <= 0.0f) continue;
        Blend(image_.At(x, y), color, coverage * color.a);
      }
    }
  }

  engine::RgbaImage& image() { return image_; }

 private:
  // Lays the colour over the pixel with alpha stored separately from colour, hence the division by
  // the resulting alpha. Half-transparent white on an empty pixel stays pure white at alpha 128,
  // so soft outer edges do not darken.
  static void Blend(uint8_t* pixel, vec4 color, float alpha) {
    const float below = pixel[3] / 255.0f;
    const float out = alpha + below * (1.0f - alpha);
    for (int c = 0; c < 3; ++c) {
      const float mixed = (color[c] * alpha + pixel[c] / 255.0f * below * (1.0f - alpha)) / out;
      pixel[c] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    pixel[3] = static_cast<uint8_t>(std::lround(out * 255.0f));
  }

  engine::RgbaImage image_;
};

const vec2 kCentre{128.0f, 128.0f};
const vec2 kLeftEye{90.0f, 106.0f};
const vec2 kRightEye{166.0f, 106.0f};

void PaintFace(Painter& paint, vec4 rim, vec4 face) {
  paint.Fill([](vec2 p) { return Circle(p, kCentre, 120.0f); }, rim);
  // The face is smaller and sits 5 pixels higher than the rim disc, which leaves a rim of 4 pixels
  // at the top and 14 at the bottom.
  paint.Fill([](vec2 p) { return Circle(p, kCentre + vec2(0, -5), 111.0f); }, face);
  paint.Fill(
      [](vec2 p) {
        return Ellipse(p, {86.0f, 52.0f}, {30.0f, 15.0f});
      },
      vec4(1, 1, 1, 0.45f));
}

void PaintCheeks(Painter& paint) {
  const vec4 blush = Hex("#FF7A8A80");
  paint.Fill([](vec2 p) { return Ellipse(p, {62.0f, 150.0f}, {20.0f, 13.0f}); }, blush);
  paint.Fill([](vec2 p) { return Ellipse(p, {194.0f, 150.0f}, {20.0f, 13.0f}); }, blush);
}

void PaintOvalEyes(Painter& paint, vec4 ink) {
  for (vec2 eye : {kLeftEye, kRightEye}) {
    paint.Fill([eye](vec2 p) { return Ellipse(p, eye, {14.0f, 21.0f}); }, ink);
    // The glint is shifted the same way in both eyes, not mirrored, as if lit from one side.
    paint.Fill([eye](vec2 p) { return Circle(p, eye + vec2(-4, -8), 5.0f); }, vec4(1));
  }
}

void PaintOpenMouth(Painter& paint, vec2 centre, float radius) {
  paint.Fill([centre, radius](vec2 p) { return HalfDisc(p, centre, radius); }, Hex("#7A2430"));
  paint.Fill(
      [centre, radius](vec2 p) {
        // The tongue is a lower disc cut by a mouth 3 pixels smaller, so a dark border remains
        // along the curve.
        return std::max(Circle(p, centre + vec2(0, radius * 0.75f), radius * 0.55f),
                        HalfDisc(p, centre, radius - 3.0f));
      },
      Hex("#FF6F7D"));
  // The teeth come last, because they must cover the top of the tongue.
  paint.Fill(
      [centre, radius](vec2 p) {
        return RoundedBox(p, centre + vec2(0, 7), {radius * 0.7f, 7.0f}, 3.0f);
      },
      vec4(1));
}

engine::RgbaImage Emoji(StageArt art) {
  Painter paint(art);
  const vec4 ink = Hex("#3A2A3E");
  const bool happy =
      art == StageArt::HappySmile || art == StageArt::HappyStarEyes || art == StageArt::HappyLaugh;
  if (happy) {
    PaintFace(paint, Hex("#F2A23A"), Hex("#FFD84A"));
  } else {
    PaintFace(paint, Hex("#6E8FD8"), Hex("#A9C3FF"));
  }
  switch (art) {
    case StageArt::HappySmile:
      PaintCheeks(paint);
      PaintOvalEyes(paint, ink);
      paint.Fill([](vec2 p) { return Arc(p, {128.0f, 140.0f}, 50.0f, 8.0f, 1.0f); }, ink);
      break;
    case StageArt::HappyStarEyes:
      for (vec2 eye : {kLeftEye, kRightEye}) {
        // Subtracting 2 grows the star by 2 pixels.
        paint.Fill([eye](vec2 p) { return Star(p, eye, 30.0f) - 2.0f; }, Hex("#FF4D5E"));
      }
      PaintOpenMouth(paint, {128.0f, 150.0f}, 50.0f);
      break;
    case StageArt::HappyLaugh:
      PaintCheeks(paint);
      for (vec2 eye : {kLeftEye, kRightEye}) {
        // The upper half of a ring set 10 pixels below the eye's middle makes a closed, laughing
        // eye.
        paint.Fill([eye](vec2 p) { return Arc(p, eye + vec2(0, 10), 20.0f, 6.0f, -1.0f); }, ink);
      }
      PaintOpenMouth(paint, {128.0f, 142.0f}, 62.0f);
      break;
    case StageArt::SadFrown:
      PaintOvalEyes(paint, ink);
      paint.Fill([](vec2 p) { return Capsule(p, {66, 70}, {106, 80}, 6.0f); }, ink);
      paint.Fill([](vec2 p) { return Capsule(p, {190, 70}, {150, 80}, 6.0f); }, ink);
      // The ring's centre lies low on the face, so its upper half peaks at y 161 and bends down at
      // both ends.
      paint.Fill([](vec2 p) { return Arc(p, {128.0f, 205.0f}, 44.0f, 8.0f, -1.0f); }, ink);
      break;
    case StageArt::SadCrying:
      for (vec2 eye : {kLeftEye, kRightEye}) {
        paint.Fill([eye](vec2 p) { return Arc(p, eye - vec2(0, 8), 18.0f, 6.0f, 1.0f); }, ink);
        const vec2 tear = eye + vec2(0, 44);
        paint.Fill(
            [tear](vec2 p) {
              // The smaller distance joins two shapes: a round drop and a thin trail above it.
              return std::min(Circle(p, tear, 13.0f),
                              Capsule(p, tear - vec2(0, 22), tear - vec2(0, 4), 5.0f));
            },
            Hex("#4FB4FF"));
      }
      paint.Fill(
          [](vec2 p) {
            return std::max(Ellipse(p, {128.0f, 190.0f}, {34.0f, 24.0f}), 190.0f - p.y - 24.0f);
          },
          Hex("#7A2430"));
      break;
    case StageArt::SadDizzy:
      for (vec2 eye : {kLeftEye, kRightEye}) {
        paint.Fill(
            [eye](vec2 p) {
              return std::min(Capsule(p, eye - vec2(16), eye + vec2(16), 6.0f),
                              Capsule(p, eye + vec2(-16, 16), eye + vec2(16, -16), 6.0f));
            },
            ink);
      }
      // A ring instead of an arc: 14 pixels thick around a radius of 20, for a round open mouth.
      paint.Fill([](vec2 p) { return std::abs(Circle(p, {128, 180}, 20.0f)) - 7.0f; }, ink);
      break;
    default:
      break;
  }
  // The painter is finished here, so its pixels are moved out; returning the reference as it is
  // would copy them.
  return std::move(paint.image());
}

// A cartoon pointing hand (finger up), white with a dark outline; the fist folds the finger.
engine::RgbaImage Hand(bool fist) {
  Painter paint(fist ? StageArt::HandFist : StageArt::HandPoint);
  // One joined distance for palm, fingers and thumb, so that the outline runs around the whole
  // hand and not around each part.
  const Distance shape = [fist](vec2 p) {
    float d = RoundedBox(p, {84, 138}, {50, 46}, 26.0f);
    // The pointing finger's round tip reaches y 10, and y 3 with the outline, which still fits the
    // picture.
    const float fingerTop = fist ? 86.0f : 26.0f;
    d = std::min(d, Capsule(p, {60, fingerTop}, {60, 120}, 16.0f));
    for (int i = 0; i < 3; ++i) {
      const float x = 90.0f + 22.0f * static_cast<float>(i);
      d = std::min(d, Capsule(p, {x, 98}, {x, 120}, 13.0f));
    }
    d = std::min(d, Capsule(p, {34, 140}, {22, 118}, 14.0f));
    return d;
  };
  // The same shape grown by 7 pixels goes down first; the white hand on top then leaves only a
  // dark border.
  paint.Fill([shape](vec2 p) { return shape(p) - 7.0f; }, Hex("#2E2440"));
  paint.Fill(shape, Hex("#FFFFFF"));
  paint.Fill([](vec2 p) { return RoundedBox(p, {84, 166}, {38, 10}, 8.0f); }, Hex("#E4DEF0"));
  return std::move(paint.image());
}

engine::RgbaImage TogglePill(StageArt art, vec4 color) {
  Painter paint(art);
  paint.Fill([](vec2 p) { return Capsule(p, {45, 45}, {135, 45}, 44.0f); }, color);
  paint.Fill(
      [](vec2 p) {
        // Adding 18 shrinks the capsule from radius 30 to 12, leaving a narrow shine above the
        // pill's middle.
        return Capsule(p, {45, 38}, {135, 38}, 30.0f) + 18.0f;
      },
      vec4(1, 1, 1, 0.18f));
  return std::move(paint.image());
}

engine::RgbaImage ToggleKnob(StageArt art, vec4 mark) {
  Painter paint(art);
  // The shadow is 2 pixels larger and 4 lower than the knob, so 6 pixels show below it and 2
  // above.
  paint.Fill([](vec2 p) { return Circle(p, {42, 45}, 38.0f); }, vec4(0, 0, 0, 0.18f));
  paint.Fill([](vec2 p) { return Circle(p, {42, 41}, 36.0f); }, vec4(1));
  paint.Fill([](vec2 p) { return Circle(p, {42, 41}, 11.0f); }, mark);
  return std::move(paint.image());
}

engine::RgbaImage FastForward() {
  Painter paint(StageArt::FastForward);
  for (float x : {14.0f, 62.0f}) {
    paint.Fill(
        [x](vec2 p) {
          // Each triangle has its tip at x + 52 on the middle row, and its right side retreats
          // 1.05 pixels per row. At 44 rows from the middle it is down to x + 5.8.
          const float slope = std::abs(p.y - 48.0f) * 1.05f;
          // The largest of the three distances keeps what lies right of the back edge, left of the
          // slanted sides and within the height. The triangles span 14 to 66 and 62 to 114, so
          // they overlap slightly.
          return std::max({x - p.x, p.x - (x + 52.0f) + slope, std::abs(p.y - 48.0f) - 44.0f});
        },
        vec4(1));
  }
  return std::move(paint.image());
}

engine::RgbaImage Paint(StageArt art) {
  switch (art) {
    case StageArt::HandPoint:
      return Hand(false);
    case StageArt::HandFist:
      return Hand(true);
    case StageArt::ToggleFillOn:
      return TogglePill(art, Hex("#46C86A"));
    case StageArt::ToggleFillOff:
      return TogglePill(art, Hex("#C5C3D4"));
    case StageArt::ToggleKnobOn:
      return ToggleKnob(art, Hex("#46C86A"));
    case StageArt::ToggleKnobOff:
      return ToggleKnob(art, Hex("#C5C3D4"));
    case StageArt::FastForward:
      return FastForward();
    default:
      return Emoji(art);
  }
}

// Sizes both caches by the last enumerator. A picture added after FastForward would index past
// their ends unless this line changes too.
constexpr int kArtCount = static_cast<int>(StageArt::FastForward) + 1;

// Pictures are plain data and the same every run: painted once per process.
const engine::RgbaImage& Painted(StageArt art) {
  static std::array<std::unique_ptr<engine::RgbaImage>, kArtCount> painted;
  auto& image = painted[static_cast<size_t>(art)];
  if (!image) image = std::make_unique<engine::RgbaImage>(Paint(art));
  // An entry is not replaced once made, so the reference stays valid for later callers.
  return *image;
}

// Owned by the engine, so pictures never outlive the atlas that holds them. A picture is painted
// when the interface is first drawn, so a run without a screen never paints one.
class StageArtLibrary : public engine::EngineService {
 public:
  engine::SpritePtr Get(StageArt art) {
    engine::SpritePtr& sprite = sprites_[static_cast<size_t>(art)];
    if (!sprite) {
      // The size is given now and the pixels later, so the function captures the picture's value;
      // a reference to the parameter would be dangling by then.
      sprite = engine::UserInterface().resources().CreateSprite(
          "stage art " + std::to_string(static_cast<int>(art)), ArtSize(art),
          [art] { return Painted(art); });
    }
    return sprite;
  }

 private:
  std::array<engine::SpritePtr, kArtCount> sprites_{};
};

}  // namespace

engine::SpritePtr StageSprite(StageArt art) {
  // The first request adds the library to the current engine, and later ones find it there.
  return engine::Engine::Current().ServiceOrAdd<StageArtLibrary>().Get(art);
}

}  // namespace content
