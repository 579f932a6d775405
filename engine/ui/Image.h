#pragma once
// An image: a sprite (or plain colour when it has none) tinted by its colour, drawn whole
// (simple), nine-sliced (corners kept, edges and middle stretched: rounded panels of any
// size) or filled (a part of it, as a bar or a clock hand sweeps it: timers, health bars).
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where filling starts, by method: horizontal left 0 / right 1; vertical bottom 0 / top 1;
// radial bottom 0, right 1, top 2, left 3.
namespace fill_origin {
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kBottom = 0;
constexpr int kTop = 1;
constexpr int kRadialBottom = 0;
constexpr int kRadialRight = 1;
constexpr int kRadialTop = 2;
constexpr int kRadialLeft = 3;
}  // namespace fill_origin

class Image : public Graphic {
 public:
  SpritePtr sprite;
  // Drawn instead of `sprite` while set: a button's pressed and disabled pictures.
  SpritePtr overrideSprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = fill_origin::kRadialBottom;
  bool fillClockwise = true;
  // Sliced: whether the middle is drawn (off for frames).
  bool fillCenter = true;
  // Simple and filled: keep the sprite's proportions, centred in the rectangle.
  bool preserveAspect = false;
  // Sliced: a larger value draws the corners smaller.
  float pixelsPerUnitMultiplier = 1.0f;

  // 0..1; values outside are clamped.
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Draw(UiMeshWriter& writer, const UiRect& rect, UiResources& resources) override;

 private:
  void DrawSimple(UiMeshWriter& writer, const Sprite& sprite, const UiRect& rect);
  void DrawSliced(UiMeshWriter& writer, const Sprite& sprite, const UiRect& rect);
  void DrawLinearFill(UiMeshWriter& writer, const Sprite& sprite, const UiRect& rect);
  void DrawRadialFill(UiMeshWriter& writer, const Sprite& sprite, const UiRect& rect);
  UiRect AspectFitted(const Sprite& sprite, const UiRect& rect) const;

  float fillAmount_ = 1.0f;
};

}  // namespace engine
