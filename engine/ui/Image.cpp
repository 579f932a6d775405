/*
 * Turns an image's settings into quads and triangles for the mesh writer. Draw picks the picture
 * and the routine for the image type; the simple, sliced and linear routines pair rectangles with
 * sprite fractions and hand them to SpritePart, while the radial one builds a fan of triangles
 * around the middle. Positions are in the element's local units, and the colour comes from
 * drawColor, so the tint is already in it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/ui/UiResources.h"

namespace engine {
namespace {

// A local rectangle showing the part of the sprite between two fractions (from its
// bottom-left).
void SpritePart(UiMeshWriter& writer, const Sprite& sprite, const UiRect& rect,
                glm::vec2 fractionMin, glm::vec2 fractionMax, const glm::vec4& color) {
  // Empty or inverted pieces write nothing, so a nine-slice with a zero border on one side simply
  // loses that row or column.
  if (rect.width() <= 0 || rect.height() <= 0) return;
  const glm::vec2 corners[4] = {
      rect.min, {rect.min.x, rect.max.y}, rect.max, {rect.max.x, rect.min.y}};
  const glm::vec2 uvs[4] = {sprite.UvAt(fractionMin), sprite.UvAt({fractionMin.x, fractionMax.y}),
                            sprite.UvAt(fractionMax), sprite.UvAt({fractionMax.x, fractionMin.y})};
  const glm::vec4 colors[4] = {color, color, color, color};
  writer.AddQuad(sprite.textureId(), corners, uvs, colors);
}

// The point where a ray from the middle of the square [-1, 1]^2 leaves it. Angles run in
// that square, so an eighth of a turn always ends in a corner, whatever the rectangle's shape.
glm::vec2 SquareEdge(float degrees) {
  const float radians = glm::radians(degrees);
  const glm::vec2 direction(std::cos(radians), std::sin(radians));
  // Dividing by the larger component brings it to 1 or -1: 30 degrees gives (0.87, 0.5), which
  // becomes (1, 0.58).
  return direction / std::max(std::abs(direction.x), std::abs(direction.y));
}

float PositiveModulo(float value, float modulus) {
  // fmod keeps the sign of its input: -135 by 360 stays -135, and adding the modulus makes it 225.
  const float result = std::fmod(value, modulus);
  return result < 0 ? result + modulus : result;
}

}  // namespace

void Image::SetFillAmount(float amount) {
  fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Draw(UiMeshWriter& writer, const UiRect& rect, UiResources& resources) {
  const SpritePtr& shown = overrideSprite ? overrideSprite : sprite;
  const Sprite& picture = shown ? *shown : resources.whiteSprite();
  switch (type) {
    case ImageType::Simple:
      DrawSimple(writer, picture, rect);
      break;
    case ImageType::Sliced:
      // Without a border there is nothing to slice. The DrawSimple fallback also honours
      // preserveAspect, which DrawSliced ignores.
      if (shown && shown->border != glm::vec4(0.0f)) {
        DrawSliced(writer, picture, rect);
      } else {
        DrawSimple(writer, picture, rect);
      }
      break;
    case ImageType::Filled:
      if (fillMethod == FillMethod::Radial360) {
        DrawRadialFill(writer, picture, rect);
      } else {
        DrawLinearFill(writer, picture, rect);
      }
      break;
  }
}

UiRect Image::AspectFitted(const Sprite& picture, const UiRect& rect) const {
  if (!preserveAspect || picture.pixelSize.x <= 0 || picture.pixelSize.y <= 0) return rect;
  const float spriteAspect = picture.pixelSize.x / picture.pixelSize.y;
  glm::vec2 size = rect.size();
  // A square sprite in a rectangle of 200 by 100 is cut to 100 by 100. The small floor keeps a
  // rectangle of zero height from dividing by zero.
  if (size.x / std::max(size.y, 1e-6f) > spriteAspect) {
    size.x = size.y * spriteAspect;
  } else {
    size.y = size.x / spriteAspect;
  }
  return UiRect::FromPositionSize(rect.center() - size * 0.5f, size);
}

void Image::DrawSimple(UiMeshWriter& writer, const Sprite& picture, const UiRect& rect) {
  SpritePart(writer, picture, AspectFitted(picture, rect), glm::vec2(0.0f), glm::vec2(1.0f),
             drawColor());
}

void Image::DrawSliced(UiMeshWriter& writer, const Sprite& picture, const UiRect& rect) {
  const float unitsPerPixel =
      1.0f / (picture.pixelsPerUnit * std::max(pixelsPerUnitMultiplier, 1e-6f));
  glm::vec4 border = picture.border * unitsPerPixel;  // left, bottom, right, top
  // Corners that do not fit shrink together, keeping their proportions.
  const float across = border.x + border.z;
  // Borders of 20 and 20 in a width of 30 add up to 40, so each is scaled by 30/40 to 15 and the
  // middle column closes to nothing.
  if (across > rect.width() && across > 0) {
    border.x *= rect.width() / across;
    border.z *= rect.width() / across;
  }
  const float upwards = border.y + border.w;
  if (upwards > rect.height() && upwards > 0) {
    border.y *= rect.height() / upwards;
    border.w *= rect.height() / upwards;
  }
  const float xs[4] = {rect.min.x, rect.min.x + border.x, rect.max.x - border.z, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + border.y, rect.max.y - border.w, rect.max.y};
  const glm::vec2 pixels = glm::max(picture.pixelSize, glm::vec2(1.0f));
  // The texture is cut at the unshrunk pixel borders, so a squeezed corner still shows its whole
  // picture.
  const float us[4] = {0, picture.border.x / pixels.x, 1 - picture.border.z / pixels.x, 1};
  const float vs[4] = {0, picture.border.y / pixels.y, 1 - picture.border.w / pixels.y, 1};
  const glm::vec4 color = drawColor();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (row == 1 && column == 1 && !fillCenter) continue;
      SpritePart(writer, picture, {{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}},
                 {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, color);
    }
  }
}

void Image::DrawLinearFill(UiMeshWriter& writer, const Sprite& picture, const UiRect& whole) {
  if (fillAmount_ <= 0) return;
  const UiRect rect = AspectFitted(picture, whole);
  const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
  // Origin 1 is the right (horizontal) or top (vertical) edge.
  const bool fromFar = fillOrigin == 1;
  UiRect part = rect;
  glm::vec2 fractionMin(0.0f);
  glm::vec2 fractionMax(1.0f);
  // Rectangle and texture are cut by the same fraction, so the picture is uncovered, not squeezed:
  // a width of 200 filled to 0.25 from the right keeps the last 50 units and fractions 0.75 to 1.
  const float length = rect.size()[axis] * fillAmount_;
  if (fromFar) {
    part.min[axis] = rect.max[axis] - length;
    fractionMin[axis] = 1 - fillAmount_;
  } else {
    part.max[axis] = rect.min[axis] + length;
    fractionMax[axis] = fillAmount_;
  }
  SpritePart(writer, picture, part, fractionMin, fractionMax, drawColor());
}

void Image::DrawRadialFill(UiMeshWriter& writer, const Sprite& picture, const UiRect& whole) {
  if (fillAmount_ <= 0) return;
  const UiRect rect = AspectFitted(picture, whole);
  static constexpr float kOriginAngles[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
  const float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
  const float direction = fillClockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * fillAmount_;

  // The swept part of the square's edge: where it starts, the corners passed, where it ends.
  struct EdgePoint {
    float into;  // degrees into the sweep
    glm::vec2 point;
  };
  // Room for the start, four corners and the end.
  EdgePoint edge[6];
  size_t count = 0;
  edge[count++] = {0.0f, SquareEdge(start)};
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // From the bottom (-90), clockwise, an amount of 0.25 sweeps 90 degrees. Corner 225 lies 45 in
    // and is kept, corner 135 lies 135 in and is dropped, so the fan has two triangles. The strict
    // comparisons keep out a corner that coincides with an end point.
    const float into = PositiveModulo((corner - start) * direction, 360.0f);
    if (into > 0 && into < sweep) edge[count++] = {into, SquareEdge(corner)};
  }
  edge[count++] = {sweep, SquareEdge(start + direction * sweep)};
  // A handful of points: a plain insertion sort by how far into the sweep they lie.
  for (size_t i = 1; i < count; ++i) {
    for (size_t j = i; j > 0 && edge[j].into < edge[j - 1].into; --j)
      std::swap(edge[j], edge[j - 1]);
  }

  auto toLocal = [&rect](glm::vec2 square) {
    return rect.min + (square + 1.0f) * 0.5f * rect.size();
  };
  auto toUv = [&picture](glm::vec2 square) { return picture.UvAt((square + 1.0f) * 0.5f); };
  const glm::vec4 color = drawColor();
  for (size_t i = 0; i + 1 < count; ++i) {
    const glm::vec2 square[3] = {glm::vec2(0.0f), edge[i].point, edge[i + 1].point};
    const glm::vec2 points[3] = {toLocal(square[0]), toLocal(square[1]), toLocal(square[2])};
    const glm::vec2 uvs[3] = {toUv(square[0]), toUv(square[1]), toUv(square[2])};
    writer.AddTriangle(picture.textureId(), points, uvs, color);
  }
}

}  // namespace engine
