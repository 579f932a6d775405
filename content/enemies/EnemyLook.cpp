/*
 * Builds units and chests from simple meshes and animates the units' walk in code.
 * MakeUnitLookParts turns a document row into meshes and materials, and BuildUnitModel hangs them
 * on a root. Face, feature, flash and ice sit below the body node and follow its bob and lean,
 * while the feet and the aim point sit on the root. UnitRig::Pose takes the speed from the agent
 * and sets each part to its rest place plus an offset, so it needs Bind to have recorded those
 * places first and small errors don't add up.
 */
#include "content/enemies/EnemyLook.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "content/DataChecks.h"
#include "content/ModelParts.h"
#include "content/SandboxLook.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/effects/ColorGradient.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/RenderGroup.h"

namespace content {
namespace {

using engine::MaterialPtr;
using engine::Mesh;
using engine::MeshHandle;
using engine::SceneObject;

// Height at which the body starts above the ground. The collider in EnemiesBuilder.cpp uses the
// same 0.12.
constexpr float kFootHeight = 0.12f;
constexpr glm::vec4 kPupil{0.1f, 0.07f, 0.14f, 1.0f};
constexpr glm::vec4 kTeeth{1.0f, 0.98f, 0.92f, 1.0f};

MaterialPtr Solid(const std::string& name, const glm::vec4& color) {
  return std::make_shared<engine::Material>(SolidMaterial(name, color));
}

SceneObject& Part(const std::string& name, SceneObject& parent, MeshHandle mesh,
                  MaterialPtr material, const glm::vec3& position,
                  const glm::vec3& scale = glm::vec3(1.0f), const glm::vec3& euler = {}) {
  SceneObject& part = Node(name, parent, position);
  part.transform().SetLocalScale(scale);
  part.transform().SetLocalEulerAngles(euler);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  // Units of one kind share this material object, so recolouring it through one unit would
  // recolour the others.
  renderer.SetSharedMaterial(std::move(material));
  return part;
}

// Scales the colour only; alpha stays as it was.
glm::vec4 Darker(glm::vec4 color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// Body meshes are made at the kind's own size; only the round body is a scaled sphere.
MeshHandle BodyMesh(const UnitLookData& look, float grow) {
  // grow widens the mesh itself, which is how the non-sphere kinds get their slightly larger
  // shell.
  const glm::vec3 size = look.size * grow;
  if (look.body == "box") return Mesh::RoundedBox(size, 0.2f * std::min(size.x, size.y));
  // A capsule is at least as tall as it is wide: width 1 and height 0.6 give a height of 1.
  if (look.body == "capsule") return Mesh::Capsule(size.x / 2, std::max(size.y, size.x), 20);
  if (look.body == "cylinder") return Mesh::Cylinder(size.x / 2, size.y, 20);
  if (look.body == "cone") return Mesh::Cone(size.x / 2, size.y, 20);
  // One metre across, so the scale from BodyScale is directly the size in metres. This is also the
  // fallback, which "sphere" relies on.
  return Mesh::Sphere(0.5f, 20);
}

// Goes with BodyMesh and must be applied to its meshes. Only the sphere takes grow here, since the
// other kinds already carry it in the mesh. A cone 1 wide and 0.8 deep gets a z scale of 0.8,
// while a box is made with its depth and needs none.
glm::vec3 BodyScale(const UnitLookData& look, float grow) {
  if (look.body == "sphere") return look.size * grow;
  // The round kinds are lathed about y; their depth follows the width ratio.
  if (look.body != "box") return {1.0f, 1.0f, look.size.z / look.size.x};
  return glm::vec3(1.0f);
}

// How far the body's front surface stands out at a point of the face (x across, y up from the
// body's centre), so face parts sit on it.
float FrontDepth(const UnitLookData& look, float x, float y) {
  const glm::vec3 half = look.size / 2.0f;
  if (look.body == "box") return half.z;
  if (look.body == "sphere") {
    // Solves the ellipsoid's equation for z. On a 1 x 1 x 1 body the point (0.2, 0.12) gives 1 -
    // 0.16 - 0.058 = 0.782, and 0.5 * sqrt(0.782) = 0.44. The floor of 0.05 keeps the root real
    // for points outside the outline.
    const float inside = 1.0f - (x * x) / (half.x * half.x) - (y * y) / (half.y * half.y);
    return half.z * std::sqrt(std::max(inside, 0.05f));
  }
  float radius = half.x;
  // A cone's radius shrinks evenly from the full half width at its base (y = -height / 2) towards
  // the tip. At y = -0.02 of the height the factor is 0.52. The lower clamp keeps the division
  // below away from zero.
  if (look.body == "cone") radius = half.x * std::clamp(0.5f - y / look.size.y, 0.1f, 1.0f);
  // Held under 1 so a point beyond the side still gets a real depth instead of the root of a
  // negative number.
  const float across = std::min(std::abs(x) / radius, 0.95f);
  // Depth of the circular cross-section at this x, squashed by the same depth ratio that BodyScale
  // puts on the mesh.
  return radius * std::sqrt(1.0f - across * across) * (look.size.z / look.size.x);
}

// Positions are relative to the body's centre, and +z is the front. Eyes and mouth take their
// depth from FrontDepth, so they sit on whichever body shape was chosen.
void BuildFace(const UnitLookParts& parts, SceneObject& body) {
  const UnitLookData& look = parts.look;
  // The smaller of width and height, so eyes stay in proportion on bodies that are very wide or
  // very tall.
  const float unit = std::min(look.size.x, look.size.y);
  // A cone narrows upwards, so its eyes sit lower and closer together than on the other bodies.
  const float eyeY = look.body == "cone" ? -0.02f * look.size.y : 0.12f * look.size.y;
  const float spread = (look.body == "cone" ? 0.14f : 0.2f) * look.size.x;
  const float eyeRadius = (look.eyes == 1 ? 0.2f : 0.14f) * unit;
  const MeshHandle eyeMesh = Mesh::Sphere(eyeRadius, 14);
  const MeshHandle pupilMesh = Mesh::Sphere(eyeRadius * 0.55f, 10);
  for (int i = 0; i < look.eyes; ++i) {
    const float x = look.eyes == 1 ? 0.0f : (i == 0 ? -spread : spread);
    // Sinks the eye's centre by 0.35 of its radius. Flattened to 0.7 in depth, it still stands
    // 0.35 of a radius out of the surface.
    const float z = FrontDepth(look, x, eyeY) - eyeRadius * 0.35f;
    SceneObject& eye = Part("Eye", body, eyeMesh, parts.eye, {x, eyeY, z}, {1.0f, 1.0f, 0.7f});
    // A child of the eye, so it is flattened with it: its front reaches 1.35 * 0.7 = 0.945 radii
    // from the eye's centre, past the eye's own 0.7.
    Part("Pupil", eye, pupilMesh, parts.pupil, {0.0f, -0.1f * eyeRadius, 0.8f * eyeRadius});
    // Mirrors the brow's tilt between the two eyes. A single eye counts as the right side, but its
    // brow is kept level.
    const float side = x < 0 ? -1.0f : 1.0f;
    if (look.mood == "angry" || look.mood == "frown") {
      const float tilt = (look.mood == "angry" ? -22.0f : 16.0f) * side;
      Part("Brow", body, Mesh::Box({eyeRadius * 2.2f, eyeRadius * 0.45f, eyeRadius * 0.5f}),
           parts.pupil, {x, eyeY + eyeRadius * 1.25f, z + eyeRadius * 0.3f}, glm::vec3(1.0f),
           {0.0f, 0.0f, look.eyes == 1 ? 0.0f : tilt});
    } else if (look.mood == "sleepy") {
      // A lid of the body's colour over the top half of the eye.
      Part("Lid", eye, Mesh::Sphere(eyeRadius * 1.08f, 12), parts.body,
           {0.0f, eyeRadius * 0.45f, 0.05f * eyeRadius}, {1.0f, 0.6f, 1.0f});
    }
  }
  const float mouthY = look.body == "cone" ? -0.22f * look.size.y : -0.14f * look.size.y;
  const float mouthZ = FrontDepth(look, 0.0f, mouthY);
  // A share of the body's width chosen by mood, cut to 0.6 on a cone. On a body 1 wide a grin is
  // 0.42, or 0.25 on a cone.
  const float width = (look.mood == "grin"    ? 0.42f
                       : look.mood == "frown" ? 0.2f
                                              : 0.3f) *
                      (look.body == "cone" ? 0.6f : 1.0f) * look.size.x;
  SceneObject& mouth = Part(
      "Mouth", body, Mesh::Sphere(0.5f, 12), parts.pupil, {0.0f, mouthY, mouthZ - 0.02f},
      {width, (look.mood == "smile" || look.mood == "grin" ? 0.12f : 0.06f) * look.size.y, 0.08f});
  if (look.mood == "grin") {
    // Sized in shares of the mouth, because the mouth's scale applies to its children: 0.8 of a
    // mouth 0.42 wide is 0.34.
    Part("Teeth", mouth, Mesh::Box({0.8f, 0.35f, 0.5f}), Solid("Teeth", kTeeth),
         {0.0f, 0.22f, 0.35f});
  }
}

// Adds at most one ornament. "none" matches no branch, so such a body is left bare.
void BuildFeature(const UnitLookParts& parts, SceneObject& body) {
  const UnitLookData& look = parts.look;
  // The body node is at the body's centre, so its top is half the height up.
  const float top = look.size.y / 2.0f;
  const float w = look.size.x;
  if (look.feature == "leaf") {
    const MeshHandle leaf = Mesh::Sphere(0.5f, 10);
    Part("Stem", body, Mesh::Cylinder(0.03f * w, 0.2f, 6), parts.accent, {0, top + 0.08f, 0});
    for (float side : {-1.0f, 1.0f}) {
      Part("Leaf", body, leaf, parts.accent, {side * 0.12f * w, top + 0.18f, 0},
           {0.28f * w, 0.06f, 0.14f * w}, {0, 0, side * 25.0f});
    }
  } else if (look.feature == "flame") {
    Part("Flame", body, Mesh::Cone(0.22f * w, 0.5f, 12), parts.accent, {0, top + 0.15f, -0.05f});
    Part("Core", body, Mesh::Cone(0.11f * w, 0.3f, 10), parts.eye, {0, top + 0.08f, 0.02f});
  } else if (look.feature == "antennae") {
    const MeshHandle stalk = Mesh::Cylinder(0.025f, 0.4f, 6);
    const MeshHandle tip = Mesh::Sphere(0.07f, 10);
    for (float side : {-1.0f, 1.0f}) {
      SceneObject& antenna =
          Part("Antenna", body, stalk, parts.accent, {side * 0.16f * w, top + 0.12f, 0},
               glm::vec3(1.0f), {0, 0, -side * 18.0f});
      // Hangs on the stalk and so follows its tilt. The stalk is 0.4 long and ends 0.2 from its
      // centre; 0.22 puts the ball on that end.
      Part("Tip", antenna, tip, parts.accent, {0, 0.22f, 0});
    }
  } else if (look.feature == "spikes") {
    const MeshHandle spike = Mesh::Cone(0.1f * w, 0.32f, 8);
    // Lowers the front and back spikes by 0.12 to follow a crown that falls away. On a cone the
    // three stay level.
    const float ridge = look.body == "cone" ? 0.0f : 0.12f;
    // Runs from back to front: i of -1, 0 and 1 sets the spikes 0.2 of the width apart, the outer
    // two leaning 25 degrees in opposite directions.
    for (int i = -1; i <= 1; ++i) {
      Part("Spike", body, spike, parts.accent, {0, top + 0.05f - std::abs(i) * ridge, i * 0.2f * w},
           glm::vec3(1.0f), {i * -25.0f, 0, 0});
    }
  } else if (look.feature == "horns") {
    const MeshHandle horn = Mesh::Cone(0.08f * w, 0.34f, 10);
    for (float side : {-1.0f, 1.0f}) {
      Part("Horn", body, horn, parts.accent, {side * 0.28f * w, top + 0.02f, 0.05f},
           glm::vec3(1.0f), {0, 0, -side * 30.0f});
    }
  } else if (look.feature == "ears") {
    const MeshHandle ear = Mesh::Sphere(0.5f, 10);
    for (float side : {-1.0f, 1.0f}) {
      Part("Ear", body, ear, parts.accent, {side * 0.36f * w, top - 0.02f, 0},
           {0.22f * w, 0.3f, 0.08f}, {0, 0, -side * 20.0f});
    }
  }
}

void BuildFrozenLook(const UnitLookParts& parts, SceneObject& frozen) {
  const UnitLookData& look = parts.look;
  // The 1.12 takes effect only on a sphere; the other kinds' shell mesh is already made 1.08 times
  // larger. Either way the ice encloses the body.
  Part("Ice", frozen, parts.shellMesh, parts.frozen, {}, BodyScale(look, 1.12f));
  const MeshHandle shard = Mesh::Cone(0.09f, 0.34f, 6);
  const float top = look.size.y / 2.0f;
  // Each row holds x as a share of the width, height above the top in metres, and the turn about z
  // in degrees.
  const float shards[][3] = {{-0.22f, 0.02f, 20.0f}, {0.05f, 0.1f, -8.0f}, {0.25f, 0.0f, -26.0f}};
  for (const auto& s : shards) {
    Part("Shard", frozen, shard, parts.ice, {s[0] * look.size.x, top + s[1], 0.05f},
         glm::vec3(1.0f), {0, 0, s[2]});
  }
}

// Each kind's motion: body bob and sway, foot swing and lift, as shares of the body height.
struct Gait {
  float bob;
  float roll;   // degrees
  float pitch;  // degrees, leaning into the walk
  float swing;
  float lift;
  bool together;  // both feet leave the ground at once
};

// A hop has no swing or roll, and its body rises further (0.28 of the height) than its feet (0.2).
Gait GaitOf(WalkStyle style) {
  switch (style) {
    case WalkStyle::Waddle:
      return {0.05f, 12.0f, 3.0f, 0.16f, 0.06f, false};
    case WalkStyle::March:
      return {0.04f, 3.0f, 8.0f, 0.24f, 0.14f, false};
    case WalkStyle::Hop:
      return {0.28f, 0.0f, 6.0f, 0.0f, 0.2f, true};
    case WalkStyle::Stomp:
      return {0.09f, 7.0f, 5.0f, 0.14f, 0.1f, false};
  }
  // Reached only by a value outside the enum; a gait of zeros then leaves the walk without motion.
  return {};
}

// A unit standing in a gathered crowd holds its feet and lean still: writing the same place
// again would only mark the part and everything below it moved.
void PlaceIfMoved(engine::Transform& part, const glm::vec3& position) {
  // An exact comparison is enough, because a foot with no walk in its pose is computed to the very
  // same place each time.
  if (part.localPosition() != position) part.SetLocalPosition(position);
}

void TurnIfTurned(engine::Transform& part, const glm::quat& rotation) {
  if (part.localRotation() != rotation) part.SetLocalRotation(rotation);
}

// EulerToQuat({pitch, 0, roll}) written out, the pitch given by its half-angle cosine and
// sine: the product of the two axis turns is already of unit length.
glm::quat PitchThenRoll(float pitchCos, float pitchSin, float rollDegrees) {
  const float half = glm::radians(rollDegrees) * 0.5f;
  const float rollCos = std::cos(half);
  const float rollSin = std::sin(half);
  // The pitch turn times the roll turn, with w first as glm's constructor takes it. The minus in y
  // comes from i * k = -j. With no roll this reduces to (pitchCos, pitchSin, 0, 0).
  return glm::quat(pitchCos * rollCos, pitchSin * rollCos, -pitchSin * rollSin, pitchCos * rollSin);
}

// The watched part, unless it has been destroyed (its memory lasts until the world lets it go,
// and then the watch lets go too).
engine::Transform* Held(const engine::TransformWatch& watch) {
  engine::Transform* part = watch.watched();
  return part && !part->sceneObject().IsDestroyed() ? part : nullptr;
}

// Keeps an angle within one turn; a step is at most a few turns (an off-screen rest).
float WrapTurn(float radians) {
  // Without wrapping, a phase that kept growing would lose float precision and the steps would
  // turn jerky. 7.0 becomes 0.717, which has the same sine and cosine. The inputs only grow, so
  // negative angles need no care.
  return radians < glm::two_pi<float>() ? radians : std::fmod(radians, glm::two_pi<float>());
}

// Below this the walk's share of the pose is settled to none, so standing units stop moving.
constexpr float kStandingBlend = 1e-3f;

}  // namespace

// "waddle" is the fallback and has no test of its own.
WalkStyle ParseWalkStyle(const std::string& name) {
  if (name == "march") return WalkStyle::March;
  if (name == "hop") return WalkStyle::Hop;
  if (name == "stomp") return WalkStyle::Stomp;
  return WalkStyle::Waddle;
}

// Looks up the three parts once and records where they rest. If one is missing it records nothing
// and answers false, so the next Pose tries again.
bool UnitRig::Bind() {
  engine::SceneObject* const bodyObject = body.get();
  engine::SceneObject* const leftObject = leftFoot.get();
  engine::SceneObject* const rightObject = rightFoot.get();
  if (!bodyObject || !leftObject || !rightObject) return false;
  bodyObject->transform().AddWatch(bodyPart_);
  leftObject->transform().AddWatch(leftPart_);
  rightObject->transform().AddWatch(rightPart_);
  // Has to be read before the first pose moves anything, because later poses add their offsets to
  // these values.
  bodyRest_ = bodyObject->transform().localPosition();
  leftRest_ = leftObject->transform().localPosition();
  rightRest_ = rightObject->transform().localPosition();
  rested_ = true;
  return true;
}

void UnitRig::Pose(engine::Animator& /*animator*/, float deltaTime) {
  if (!rested_ && !Bind()) return;
  engine::Transform* const bodyPlace = Held(bodyPart_);
  engine::Transform* const leftPlace = Held(leftPart_);
  engine::Transform* const rightPlace = Held(rightPart_);
  // With any part gone the whole pose is skipped, so the others stay where they were last put.
  if (!bodyPlace || !leftPlace || !rightPlace) return;
  const engine::NavigationAgent* const walker = agent.get();
  // A missing or disabled agent counts as standing still, so the walk blends out instead of
  // stopping in mid-step.
  const glm::vec3 velocity = walker && walker->enabled() ? walker->velocity() : glm::vec3(0.0f);
  // Vertical movement is left out: climbing or falling doesn't make the feet step faster.
  const float speed = glm::length(glm::vec2(velocity.x, velocity.z));
  // The walk shows in full from 1.5 metres per second; at 0.75 it is half strength.
  const float target = std::clamp(speed / 1.5f, 0.0f, 1.0f);
  // Eases towards the target. The cap at 1 matters for the long steps between rare poses: 0.2
  // seconds would give a factor of 1.6 and overshoot.
  walkBlend_ += (target - walkBlend_) * std::min(1.0f, deltaTime * 8.0f);
  // The easing only creeps towards zero, so the last trace is cut off; otherwise feet and lean
  // would be rewritten for units that already look still.
  if (walkBlend_ < kStandingBlend) walkBlend_ = 0.0f;
  // Two steps make one cycle, so the feet keep pace with the ground covered.
  phase_ = WrapTurn(phase_ + deltaTime * speed * stride * glm::pi<float>());
  // At 2.4 radians per second one breath takes about 2.6 seconds.
  breath_ = WrapTurn(breath_ + deltaTime * 2.4f);

  const Gait gait = GaitOf(style);
  // The sign tells whose step it is: positive lifts the left foot, negative the right. With a
  // stride of 2, one metre walked adds 2 * pi to the phase, one full cycle.
  const float s = std::sin(phase_);
  // The absolute value makes the body rise once per step, so twice in a cycle.
  const float bob = gait.bob * height * std::abs(s) * walkBlend_;
  // Fades out as the walk fades in, so a unit at full walk has no breathing added to its bob.
  const float breathe = 0.02f * height * std::sin(breath_) * (1.0f - walkBlend_);
  PlaceIfMoved(*bodyPlace, bodyRest_ + glm::vec3(0.0f, bob + breathe, 0.0f));
  // The lean only changes while the walk blends in or out; a walking crowd keeps its own.
  if (walkBlend_ != leanBlend_) {
    const float half = glm::radians(gait.pitch * walkBlend_) * 0.5f;
    leanCos_ = std::cos(half);
    leanSin_ = std::sin(half);
    leanBlend_ = walkBlend_;
  }
  // Cosine for the sway against sine for the feet: the body leans furthest when both feet are down
  // and is upright when a foot is at its highest.
  TurnIfTurned(*bodyPlace,
               PitchThenRoll(leanCos_, leanSin_, gait.roll * std::cos(phase_) * walkBlend_));

  const float lift = gait.lift * height * walkBlend_;
  const float swing = gait.swing * height * walkBlend_;
  if (gait.together) {
    const glm::vec3 up(0.0f, std::abs(s) * lift, 0.0f);
    PlaceIfMoved(*leftPlace, leftRest_ + up);
    PlaceIfMoved(*rightPlace, rightRest_ + up);
  } else {
    // Each foot is raised only during its own half of the cycle, and the two swing in opposite
    // directions along z. For a waddling unit of height 1 at full walk, s = 1 puts the left foot
    // 0.06 up and 0.16 forward and the right foot on the ground 0.16 back.
    PlaceIfMoved(*leftPlace, leftRest_ + glm::vec3(0.0f, std::max(0.0f, s) * lift, s * swing));
    PlaceIfMoved(*rightPlace, rightRest_ + glm::vec3(0.0f, std::max(0.0f, -s) * lift, -s * swing));
  }
}

// Gathers what units of one kind have in common, so that making another unit needs no new body
// mesh, shell or colour parsing.
UnitLookParts MakeUnitLookParts(const UnitLookData& look, const UnitCommonData& common) {
  UnitLookParts parts;
  parts.look = look;
  parts.walk = ParseWalkStyle(look.walk);
  parts.color = ParseColor(look.color);
  parts.bodyMesh = BodyMesh(look, 1.0f);
  // A sphere's shell can be the same mesh, because BodyScale enlarges it. The other kinds need a
  // mesh of their own, made 8 percent larger, or the flash would coincide with the body's surface.
  parts.shellMesh = look.body == "sphere" ? parts.bodyMesh : BodyMesh(look, 1.08f);
  parts.body = Solid(look.name, parts.color);
  parts.accent = Solid(look.name + " accent", ParseColor(look.accent));
  parts.eye = Solid(look.name + " eye", ParseColor(look.eye));
  parts.pupil = Solid(look.name + " pupil", kPupil);
  parts.flash = Solid("Hit flash", ParseColor(common.flashColor));
  parts.frozen = Solid("Frozen", ParseColor(common.frozenColor));
  parts.ice = Solid("Ice", ParseColor(common.iceColor));
  return parts;
}

UnitModel BuildUnitModel(const UnitLookParts& parts, SceneObject& root) {
  const UnitLookData& look = parts.look;
  UnitModel model;
  // A body 1 metre tall has its centre at 0.12 + 0.5 = 0.62.
  const float centre = kFootHeight + look.size.y / 2.0f;
  SceneObject& body = Node("Body", root, {0.0f, centre, 0.0f});
  model.body = &body;
  // The visible shape is a child of its own, so its scale doesn't stretch the face, ornaments,
  // flash and ice that hang on the body node.
  Part("Shape", body, parts.bodyMesh, parts.body, {}, BodyScale(look, 1.0f));
  BuildFace(parts, body);
  BuildFeature(parts, body);
  // Where the body rests, not under it: the rig's bob is a look, and aim must not depend on
  // whether (or how lately) the unit was posed.
  model.hitPos = &Node("HitPos", root, {0.0f, centre, 0.0f});

  SceneObject& flash = Node("DamageMesh", body, {});
  Part("Flash", flash, parts.shellMesh, parts.flash, {}, BodyScale(look, 1.05f));
  // Flash and ice are built in advance and switched off; the unit's behaviour receives both nodes
  // through the model.
  flash.SetActive(false);
  model.damageMesh = &flash;
  SceneObject& frozen = Node("FrozenMesh", body, {});
  BuildFrozenLook(parts, frozen);
  frozen.SetActive(false);
  model.frozenMesh = &frozen;

  const MeshHandle foot = Mesh::Sphere(0.5f, 12);
  // Scales a sphere one metre across, so these are metres. A foot 0.16 tall placed at 0.08 just
  // touches the ground.
  const glm::vec3 footScale{0.26f * look.size.x, 0.16f, 0.34f * look.size.z};
  const float footX = 0.24f * look.size.x;
  // Feet hang on the root, not the body, so they stay down while the body bobs and sways.
  model.leftFoot = &Part("LeftFoot", root, foot, parts.accent, {-footX, 0.08f, 0.04f}, footScale);
  model.rightFoot = &Part("RightFoot", root, foot, parts.accent, {footX, 0.08f, 0.04f}, footScale);
  // Off screen the whole unit is skipped at once; the sphere is roomy enough for the ice
  // shell, the horns and spikes and a hop at full height.
  auto& group = root.AddComponent<engine::RenderGroup>();
  group.center = {0.0f, centre, 0.0f};
  // For a 1 x 1 x 1 body this is 1.13 + 0.3 + 0.4 = 1.83. The middle term covers the hop, which
  // lifts the body by 0.28 of its height.
  group.radius = 0.65f * glm::length(look.size) + 0.3f * look.size.y + 0.4f;
  group.Adopt();
  return model;
}

void BuildDeathEffect(SceneObject& holder, const glm::vec4& color, const UnitCommonData& common) {
  auto& burst = holder.AddComponent<engine::ParticleEffect>();
  burst.looping = false;
  // Nothing shows when the unit is made; the burst waits until it is played.
  burst.playOnAwake = false;
  burst.duration = 0.6f;
  burst.emissionRate = 0.0f;
  // With the emission rate at zero, all the pieces come from this one burst at the start.
  burst.bursts = {{0.0f, common.deathParticles}};
  burst.startLifetime = {common.deathLifetime.x, common.deathLifetime.y};
  burst.startSpeed = {common.deathSpeed.x, common.deathSpeed.y};
  burst.startSize = {0.14f, 0.32f};
  burst.startColor = color;
  burst.gravityModifier = 1.2f;
  // In world space the pieces keep flying from where they were thrown, whatever the unit's object
  // does afterwards.
  burst.simulationSpace = engine::ParticleSimulationSpace::World;
  burst.shape = {engine::ParticleShape::Kind::Sphere, 0.35f, 0.0f};
  burst.sizeOverLifetime = engine::Curve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.0f, 0.0f}});
  burst.colorOverLifetime =
      engine::ColorGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  // Room for two bursts, and never under 8: a count of 30 gives 60, and 3 gives 8.
  burst.maxParticles = std::max(common.deathParticles * 2, 8);

  // A white puff under the pieces, so a death reads even in a crowd of the same colour.
  SceneObject& puffHolder = Node("Puff", holder, {});
  auto& puff = puffHolder.AddComponent<engine::ParticleEffect>();
  puff.looping = false;
  puff.playOnAwake = false;
  puff.duration = 0.4f;
  puff.emissionRate = 0.0f;
  puff.bursts = {{0.0f, 6}};
  puff.startLifetime = {0.25f, 0.4f};
  puff.startSpeed = {0.8f, 1.6f};
  puff.startSize = {0.6f, 0.9f};
  puff.startColor = {1.0f, 1.0f, 1.0f, 0.8f};
  puff.simulationSpace = engine::ParticleSimulationSpace::World;
  puff.shape = {engine::ParticleShape::Kind::Sphere, 0.2f, 0.0f};
  puff.colorOverLifetime =
      engine::ColorGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  puff.maxParticles = 12;
}

ChestLookParts MakeChestLookParts(const ChestData& chest) {
  ChestLookParts parts;
  parts.size = chest.size;
  parts.wood = Solid("Chest wood", ParseColor(chest.wood));
  parts.lid = Solid("Chest lid", ParseColor(chest.lid));
  parts.band = Solid("Chest band", ParseColor(chest.band));
  // Kept as a plain colour, not a material, because it only tints particles.
  parts.glint = ParseColor(chest.glint);
  return parts;
}

SceneObject& BuildChestModel(const ChestLookParts& parts, SceneObject& root) {
  const glm::vec3 size = parts.size;
  // Base and lid share the full height, 0.62 and 0.38 of it, so the closed chest is as tall as the
  // collider made from the same size.
  const float baseHeight = 0.62f * size.y;
  const float lidHeight = size.y - baseHeight;
  Part("Base", root, Mesh::Box({size.x, baseHeight, size.z}), parts.wood,
       {0.0f, baseHeight / 2.0f, 0.0f});
  Part("Lid", root, Mesh::RoundedBox({size.x * 1.04f, lidHeight, size.z * 1.04f}, 0.1f), parts.lid,
       {0.0f, baseHeight + lidHeight / 2.0f, 0.0f});
  // A little taller than the chest and deeper than the overhanging lid (1.08 against 1.04), so the
  // bands stand out from both instead of flickering in the same plane.
  const MeshHandle band = Mesh::Box({0.1f * size.x, size.y * 1.02f, size.z * 1.08f});
  for (float side : {-0.3f, 0.3f}) {
    Part("Band", root, band, parts.band, {side * size.x, size.y / 2.0f, 0.0f});
  }
  // Centred on the seam between base and lid. 0.54 of the depth is the bands' front face, so half
  // the lock's thickness stands out from it.
  Part("Lock", root, Mesh::RoundedBox({0.18f * size.x, 0.22f * size.y, 0.08f}, 0.03f), parts.band,
       {0.0f, baseHeight, size.z * 0.54f});

  SceneObject& glintHolder = Node("Glint", root, {0.0f, size.y + 0.1f, 0.0f});
  auto& glint = glintHolder.AddComponent<engine::ParticleEffect>();
  glint.looping = true;
  glint.playOnAwake = true;
  glint.duration = 1.0f;
  glint.emissionRate = 4.0f;
  glint.startLifetime = {0.5f, 0.9f};
  glint.startSpeed = {0.3f, 0.8f};
  glint.startSize = {0.08f, 0.18f};
  glint.startColor = parts.glint;
  glint.shape = {engine::ParticleShape::Kind::Sphere, 0.5f * size.x, 0.0f};
  glint.colorOverLifetime =
      engine::ColorGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  // Four particles a second living at most 0.9 seconds leave about four alive at once, so the cap
  // isn't reached.
  glint.maxParticles = 8;
  // Half the chest's height, the same point as the centre of its collider.
  return Node("HitPos", root, {0.0f, size.y / 2.0f, 0.0f});
}

void BuildChestOpenEffect(SceneObject& holder, const ChestLookParts& parts) {
  auto& gold = holder.AddComponent<engine::ParticleEffect>();
  gold.looping = false;
  gold.playOnAwake = false;
  gold.duration = 0.8f;
  gold.emissionRate = 0.0f;
  gold.bursts = {{0.0f, 26}};
  gold.startLifetime = {0.5f, 0.9f};
  gold.startSpeed = {4.0f, 8.0f};
  gold.startSize = {0.12f, 0.26f};
  // Takes its colour from the band material, so the burst matches the chest's metal trim.
  gold.startColor = parts.band->color;
  gold.gravityModifier = 1.5f;
  gold.simulationSpace = engine::ParticleSimulationSpace::World;
  gold.shape = {engine::ParticleShape::Kind::Hemisphere, 0.4f, 0.0f};
  gold.colorOverLifetime =
      engine::ColorGradient::Linear({1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f});
  gold.maxParticles = 40;
  // The effect's +z is its axis; turn it up.
  holder.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});

  // A child of the turned holder, so the splinters fly upwards too without a turn of their own.
  SceneObject& splinterHolder = Node("Splinters", holder, {});
  auto& splinters = splinterHolder.AddComponent<engine::ParticleEffect>();
  splinters.looping = false;
  splinters.playOnAwake = false;
  splinters.duration = 0.8f;
  splinters.emissionRate = 0.0f;
  splinters.bursts = {{0.0f, 14}};
  splinters.startLifetime = {0.4f, 0.8f};
  splinters.startSpeed = {3.0f, 6.0f};
  splinters.startSize = {0.15f, 0.3f};
  splinters.startColor = Darker(parts.wood->color, 0.9f);
  splinters.gravityModifier = 2.0f;
  splinters.simulationSpace = engine::ParticleSimulationSpace::World;
  splinters.shape = {engine::ParticleShape::Kind::Hemisphere, 0.5f, 0.0f};
  splinters.maxParticles = 20;
}

}  // namespace content
