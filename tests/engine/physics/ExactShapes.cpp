/*
 * Works out in closed form whether two spheres, capsules or oriented boxes overlap, and where a
 * ray or swept sphere first enters one of them. Overlap comes down to a squared distance against
 * squared radii, except for two boxes, which are tested on separating axes. A swept sphere is
 * treated as a ray against the shape grown by the cast radius, so the same ray helpers serve both
 * casts. Those helpers need a unit direction and an origin outside the shape, and CastAgainst
 * rules out a start on or in the shape by calling ShapesOverlap first.
 */
#include "tests/engine/physics/ExactShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace exact {

using engine::ShapeKind;
using engine::WorldShape;

namespace {

// Compared with squared lengths in the segment helpers, where 1e-12 stands for a length of 1e-6,
// but with single components where a segment or ray crosses box faces.
constexpr float kTiny = 1e-12f;

// The fallback covers a vector too short to normalise, such as the hit on a sphere of zero radius,
// where the division could give NaN.
glm::vec3 NormalOr(const glm::vec3& v, const glm::vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

// Projects p onto the line through a and b and clamps the parameter, so a point beyond an end is
// measured to that end. When a and b coincide, t stays 0 and the distance to a is returned.
float PointSegmentDistanceSquared(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  const float lengthSquared = glm::dot(ab, ab);
  const float t =
      lengthSquared > kTiny ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  const glm::vec3 offset = p - (a + ab * t);
  return glm::dot(offset, offset);
}

// Closest points of segments p1-q1 and p2-q2 (the classic clamped solution).
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
  const glm::vec3 d1 = q1 - p1;
  const glm::vec3 d2 = q2 - p2;
  const glm::vec3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  if (a <= kTiny && e <= kTiny) return glm::dot(r, r);
  float s = 0;
  float t = 0;
  // The first segment is a point here, and e must be above kTiny because two points have already
  // returned, so dividing by e is sound.
  if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denominator = a * e - b * b;
      // Parallel segments: any s will do, the clamping below finds the matching t.
      s = denominator > 1e-9f * a * e ? std::clamp((b * f - c * e) / denominator, 0.0f, 1.0f) : 0;
      // This t is the best one for the chosen s, but it may leave the second segment. It is then
      // pinned to the end it passed, and s is solved again for that end, since the old s belonged
      // to the unclamped t.
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const glm::vec3 offset = (p1 + d1 * s) - (p2 + d2 * t);
  return glm::dot(offset, offset);
}

// The conjugate undoes a rotation only for a unit quaternion, so box.rotation has to be
// normalised.
glm::vec3 ToBoxSpace(const WorldShape& box, const glm::vec3& point) {
  return glm::conjugate(box.rotation) * (point - box.center);
}

// Each axis adds only what sticks out past its face, so a point in or on the box gives 0. With
// half extents of 1, (3, 0.5, -2) sticks out by (2, 0, 1), a squared distance of 5.
float PointBoxDistanceSquared(const glm::vec3& local, const glm::vec3& halfExtents) {
  const glm::vec3 outside = glm::max(glm::abs(local) - halfExtents, glm::vec3(0.0f));
  return glm::dot(outside, outside);
}

// The squared distance along the segment is convex and quadratic between the parameters where
// the segment crosses a face plane, so the minimum of each piece is found in closed form.
float SegmentBoxDistanceSquared(const glm::vec3& p0, const glm::vec3& p1,
                                const glm::vec3& halfExtents) {
  const glm::vec3 e = p1 - p0;
  // Eight slots suffice: the two ends plus at most two face crossings on each of three axes.
  std::array<float, 8> cuts{0.0f, 1.0f};  // kept sorted
  int cutCount = 2;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(e[i]) < kTiny) continue;
    for (const float face : {-halfExtents[i], halfExtents[i]}) {
      const float t = (face - p0[i]) / e[i];
      if (!(t > 0 && t < 1)) continue;
      int at = cutCount++;
      // Two planes crossed at the same t, as at an edge, leave a piece of zero length, which does
      // no harm.
      for (; cuts[at - 1] > t; --at) cuts[at] = cuts[at - 1];  // cuts[0] is 0 < t
      cuts[at] = t;
    }
  }
  float best =
      std::min(PointBoxDistanceSquared(p0, halfExtents), PointBoxDistanceSquared(p1, halfExtents));
  for (int k = 0; k + 1 < cutCount; ++k) {
    const float t0 = cuts[k];
    const float t1 = cuts[k + 1];
    // No face plane is crossed within a piece, so its midpoint tells which faces the whole piece
    // lies beyond.
    const glm::vec3 middle = p0 + e * ((t0 + t1) * 0.5f);
    float numerator = 0;
    float denominator = 0;
    for (int i = 0; i < 3; ++i) {
      if (middle[i] > halfExtents[i]) {
        numerator += (p0[i] - halfExtents[i]) * e[i];
      } else if (middle[i] < -halfExtents[i]) {
        numerator += (p0[i] + halfExtents[i]) * e[i];
      } else {
        continue;
      }
      denominator += e[i] * e[i];
    }
    // The derivative of the squared distance vanishes at -numerator / denominator. With half
    // extents of 1 and a segment from (0, 3, 0) to (3, 0, 0), the cuts are 0, 1/3, 2/3 and 1; the
    // middle piece lies beyond +x and +y, giving -9 and 18, so t = 0.5 and a squared distance of
    // 0.5. A denominator near zero means the distance hardly changes along the piece, so its
    // midpoint will do.
    const float t =
        denominator > kTiny ? std::clamp(-numerator / denominator, t0, t1) : (t0 + t1) * 0.5f;
    best = std::min(best, PointBoxDistanceSquared(p0 + e * t, halfExtents));
  }
  return best;
}

// Separating axes of two oriented boxes: 3 + 3 face normals and 9 edge cross products.
bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
  const glm::mat3 axesA = glm::mat3_cast(a.rotation);
  const glm::mat3 axesB = glm::mat3_cast(b.rotation);
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(axesA[i], axesB[j]);
      // The epsilon keeps near-parallel edges from making a null cross axis look separating.
      absR[i][j] = std::abs(r[i][j]) + 1e-6f;
    }
  }
  const glm::vec3 d = b.center - a.center;
  // The centre offset is expressed along a's axes, so the tests below need only r and the half
  // extents, not the corners.
  const float t[3] = {glm::dot(d, axesA[0]), glm::dot(d, axesA[1]), glm::dot(d, axesA[2])};
  const glm::vec3& ea = a.halfExtents;
  const glm::vec3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    // The comparison is strict, so boxes that just touch count as overlapping.
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float distance = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(distance) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      // The axis here is the cross product of a's axis i and b's axis j. It is not normalised, but
      // distance and extents carry the same scale, so the comparison holds. Extents along i of a
      // and j of b are perpendicular to it and drop out.
      const float distance = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(distance) > ra + rb) return false;
    }
  }
  return true;
}

// --- entry of a ray whose origin lies outside the shape -----------------------------------------

void KeepNearer(std::optional<ShapeEntry>& best, const std::optional<ShapeEntry>& candidate) {
  // On a tie the earlier entry stays, and an empty candidate changes nothing, so callers can pass
  // in misses unchecked.
  if (candidate && (!best || candidate->distance < best->distance)) best = candidate;
}

// Solves for the nearer root with a leading coefficient of 1, which is why the direction must be
// unit. From the origin along +z to a sphere of radius 1 at (0, 0, 10), b = -10 and the
// discriminant is 100 - 99 = 1, so t = 9.
std::optional<ShapeEntry> RaySphere(const glm::vec3& origin, const glm::vec3& direction,
                                    const glm::vec3& center, float radius, float maxDistance) {
  const glm::vec3 m = origin - center;
  const float b = glm::dot(m, direction);
  if (b > 0) return std::nullopt;  // heading away
  const float discriminant = b * b - (glm::dot(m, m) - radius * radius);
  if (discriminant < 0) return std::nullopt;
  const float t = std::max(0.0f, -b - std::sqrt(discriminant));
  if (t > maxDistance) return std::nullopt;
  return ShapeEntry{t, NormalOr(m + direction * t, -direction)};
}

// The side of a capsule, between its two cap centres.
std::optional<ShapeEntry> RayCylinderSide(const glm::vec3& origin, const glm::vec3& direction,
                                          const glm::vec3& a, const glm::vec3& b, float radius,
                                          float maxDistance) {
  const float length = glm::length(b - a);
  if (length < 1e-6f) return std::nullopt;
  const glm::vec3 axis = (b - a) / length;
  const glm::vec3 m = origin - a;
  // Dropping the parts along the axis leaves a ray against a circle. The remaining direction is
  // usually shorter than 1, so qa stays in the quadratic and t still measures distance along the
  // full direction.
  const glm::vec3 directionAcross = direction - axis * glm::dot(direction, axis);
  const glm::vec3 offsetAcross = m - axis * glm::dot(m, axis);
  const float qa = glm::dot(directionAcross, directionAcross);
  const float qb = glm::dot(offsetAcross, directionAcross);
  const float qc = glm::dot(offsetAcross, offsetAcross) - radius * radius;
  // Parallel to the axis, or already within its radius: only a cap can be entered.
  if (qa < kTiny || qc <= 0 || qb >= 0) return std::nullopt;
  const float discriminant = qb * qb - qa * qc;
  if (discriminant < 0) return std::nullopt;
  const float t = (-qb - std::sqrt(discriminant)) / qa;
  if (t > maxDistance) return std::nullopt;
  const glm::vec3 hit = m + direction * t;
  const float along = glm::dot(hit, axis);
  // Past either cap centre the endless cylinder is no longer the capsule's surface; the cap
  // spheres answer there.
  if (along < 0 || along > length) return std::nullopt;
  return ShapeEntry{t, NormalOr(hit - axis * along, -direction)};
}

std::optional<ShapeEntry> RayCapsule(const glm::vec3& origin, const glm::vec3& direction,
                                     const glm::vec3& a, const glm::vec3& b, float radius,
                                     float maxDistance) {
  std::optional<ShapeEntry> best = RaySphere(origin, direction, a, radius, maxDistance);
  KeepNearer(best, RaySphere(origin, direction, b, radius, maxDistance));
  KeepNearer(best, RayCylinderSide(origin, direction, a, b, radius, maxDistance));
  return best;
}

std::optional<ShapeEntry> RayBoxLocal(const glm::vec3& origin, const glm::vec3& direction,
                                      const glm::vec3& halfExtents, float maxDistance) {
  float enter = -std::numeric_limits<float>::max();
  float exit = std::numeric_limits<float>::max();
  glm::vec3 normal(0.0f);
  for (int i = 0; i < 3; ++i) {
    if (std::abs(direction[i]) < kTiny) {
      // A ray parallel to this pair of faces never crosses them, so it misses if it starts outside
      // them and is not limited by them otherwise.
      if (std::abs(origin[i]) > halfExtents[i]) return std::nullopt;
      continue;
    }
    const float t1 = (-halfExtents[i] - origin[i]) / direction[i];
    const float t2 = (halfExtents[i] - origin[i]) / direction[i];
    const float near = std::min(t1, t2);
    // The pair of faces entered last decides the face hit, and its normal points against the ray.
    // On a tie, as at an edge, the lower axis keeps the normal.
    if (near > enter) {
      enter = near;
      normal = glm::vec3(0.0f);
      normal[i] = direction[i] > 0 ? -1.0f : 1.0f;
    }
    exit = std::min(exit, std::max(t1, t2));
    if (enter > exit) return std::nullopt;
  }
  // A negative enter means that the ray starts inside the box or that the box lies behind it.
  if (enter < 0 || enter > maxDistance) return std::nullopt;
  return ShapeEntry{enter, normal};
}

// A box grown by `radius` is the union of the box grown along each axis alone and of capsules
// around its twelve edges; the first of them the ray enters is where it enters the whole.
std::optional<ShapeEntry> RayRoundedBoxLocal(const glm::vec3& origin, const glm::vec3& direction,
                                             const glm::vec3& halfExtents, float radius,
                                             float maxDistance) {
  std::optional<ShapeEntry> best;
  for (int i = 0; i < 3; ++i) {
    // Only one axis grows at a time, because growing all three together would give square edges
    // and corners that reach farther out than the radius.
    glm::vec3 grown = halfExtents;
    grown[i] += radius;
    KeepNearer(best, RayBoxLocal(origin, direction, grown, maxDistance));
  }
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    for (const float sj : {-1.0f, 1.0f}) {
      for (const float sk : {-1.0f, 1.0f}) {
        // Each edge runs along axis i, at one of four sign pairs on the other two axes. The
        // capsule's caps also round the corners, so these need no case of their own.
        glm::vec3 a(0.0f);
        a[j] = sj * halfExtents[j];
        a[k] = sk * halfExtents[k];
        glm::vec3 b = a;
        a[i] = -halfExtents[i];
        b[i] = halfExtents[i];
        KeepNearer(best, RayCapsule(origin, direction, a, b, radius, maxDistance));
      }
    }
  }
  return best;
}

}  // namespace

bool ShapesOverlap(const WorldShape& first, const WorldShape& second) {
  // Sorting by kind halves the pairs to handle, but relies on the enumerators running Sphere,
  // Capsule, Box: the Capsule case takes any other b for a box, and the Box case does not look at
  // b's kind.
  const bool ordered = first.kind <= second.kind;
  const WorldShape& a = ordered ? first : second;
  const WorldShape& b = ordered ? second : first;
  const float reach = a.radius + b.radius;
  switch (a.kind) {
    case ShapeKind::Sphere:
      switch (b.kind) {
        case ShapeKind::Sphere: {
          const glm::vec3 offset = a.center - b.center;
          return glm::dot(offset, offset) <= reach * reach;
        }
        case ShapeKind::Capsule:
          return PointSegmentDistanceSquared(a.center, b.capStart(), b.capEnd()) <= reach * reach;
        case ShapeKind::Box:
          return PointBoxDistanceSquared(ToBoxSpace(b, a.center), b.halfExtents) <=
                 a.radius * a.radius;
      }
      break;
    case ShapeKind::Capsule:
      if (b.kind == ShapeKind::Capsule) {
        return SegmentSegmentDistanceSquared(a.capStart(), a.capEnd(), b.capStart(), b.capEnd()) <=
               reach * reach;
      }
      return SegmentBoxDistanceSquared(ToBoxSpace(b, a.capStart()), ToBoxSpace(b, a.capEnd()),
                                       b.halfExtents) <= a.radius * a.radius;
    case ShapeKind::Box:
      return BoxesOverlap(a, b);
  }
  return false;
}

std::optional<ShapeEntry> CastAgainst(const WorldShape& shape, const glm::vec3& origin,
                                      const glm::vec3& direction, float castRadius,
                                      float maxDistance) {
  // Touching counts as overlap, so a cast that starts in contact returns nothing here.
  if (ShapesOverlap(shape, WorldShape::Sphere(origin, castRadius))) return std::nullopt;
  switch (shape.kind) {
    case ShapeKind::Sphere:
      return RaySphere(origin, direction, shape.center, shape.radius + castRadius, maxDistance);
    case ShapeKind::Capsule:
      return RayCapsule(origin, direction, shape.capStart(), shape.capEnd(),
                        shape.radius + castRadius, maxDistance);
    case ShapeKind::Box: {
      const glm::quat toBox = glm::conjugate(shape.rotation);
      const glm::vec3 localOrigin = toBox * (origin - shape.center);
      const glm::vec3 localDirection = toBox * direction;
      auto entry = castRadius > 0
                       ? RayRoundedBoxLocal(localOrigin, localDirection, shape.halfExtents,
                                            castRadius, maxDistance)
                       : RayBoxLocal(localOrigin, localDirection, shape.halfExtents, maxDistance);
      // Rotation keeps lengths, so the distance found in box space holds in the world and only the
      // normal has to be turned back.
      if (entry) entry->normal = shape.rotation * entry->normal;
      return entry;
    }
  }
  return std::nullopt;
}

}  // namespace exact
