/*
 * Builds a boss out of primitive meshes and poses it each time the animator calls the rig.
 * BuildBossModel makes a scaled model node under the body, hangs torso, face, horns, spikes and
 * limbs on it, and stores the moving parts in a BossRig. BossRig::Pose then turns animator
 * triggers and the "run" flag into an action and two smoothed blends, and writes the local
 * rotations of those parts from them. The builder's rest positions and the rig's numbers have to
 * agree, the torso height above all.
 */
#include "content/boss/BossLook.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "content/ModelParts.h"
#include "content/SandboxLook.h"
#include "engine/core/Engine.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "foundations/Helpers/GameLayers.h"

namespace content {
namespace {

using engine::Mesh;
using engine::SceneObject;

constexpr glm::vec4 kPupil{0.08f, 0.05f, 0.1f, 1.0f};
constexpr glm::vec4 kBrow{0.12f, 0.08f, 0.14f, 1.0f};
constexpr glm::vec4 kTooth{1.0f, 0.98f, 0.92f, 1.0f};
constexpr glm::vec4 kHorn{0.98f, 0.93f, 0.8f, 1.0f};

// Scales red, green and blue and leaves alpha alone, so a translucent colour stays as translucent
// as it was.
glm::vec4 Darker(glm::vec4 color, float factor) {
  return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

// The sphere is both the "sphere" torso and the answer to a kind that none of the tests match, so
// a mesh comes back for any string.
engine::MeshHandle TorsoMesh(const std::string& kind) {
  if (kind == "box") return Mesh::RoundedBox({2.1f, 1.9f, 1.6f}, 0.35f);
  if (kind == "capsule") return Mesh::Capsule(0.95f, 2.3f);
  if (kind == "cylinder") return Mesh::Cylinder(1.0f, 1.9f, 10);
  return Mesh::Sphere(1.1f, 28);
}

void AddFace(SceneObject& torso, const BossLookData& look) {
  const glm::vec4 eye = ParseColor(look.eye);
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& white = Part("Eye", torso, Mesh::Sphere(0.24f), eye, {side * 0.38f, 0.5f, 0.88f});
    // The pupil is a child of the eye, so its small forward offset is measured from the eye and
    // not from the torso.
    Part("Pupil", white, Mesh::Sphere(0.11f), kPupil, {0.0f, 0.02f, 0.17f});
    // The brows slant down to the middle: the scowl that tells it from a friendly walker.
    SceneObject& brow =
        Part("Brow", torso, Mesh::Box({0.56f, 0.14f, 0.2f}), kBrow, {side * 0.38f, 0.8f, 0.86f});
    brow.transform().SetLocalEulerAngles({0.0f, 0.0f, side * 22.0f});
  }
  SceneObject& mouth =
      Part("Mouth", torso, Mesh::RoundedBox({0.8f, 0.2f, 0.14f}, 0.06f), kPupil, {0, 0.08f, 1.02f});
  for (float x : {-0.24f, 0.24f}) {
    SceneObject& tooth =
        Part("Tusk", mouth, Mesh::Cone(0.07f, 0.22f, 8), kTooth, {x, 0.08f, 0.04f});
    tooth.transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  }
}

void AddHornsAndSpikes(SceneObject& torso, const BossLookData& look) {
  const int horns = std::clamp(look.horns, 0, 4);
  for (int i = 0; i < horns; ++i) {
    // Even indices go left and odd ones right, two to a row. With four horns, i = 2 gives side -1,
    // row 1 and size 0.65, which places it at x -0.35, y 0.95, z -0.15: smaller, closer in and
    // further back than the first pair.
    const float side = (i % 2 == 0) ? -1.0f : 1.0f;
    const float row = static_cast<float>(i / 2);
    const float size = 1.0f - 0.35f * row;
    SceneObject& horn = Part("Horn", torso, Mesh::Cone(0.2f * size, 0.8f * size, 12), kHorn,
                             {side * (0.55f - 0.2f * row), 1.05f - 0.1f * row, 0.2f - 0.35f * row});
    horn.transform().SetLocalEulerAngles({-10.0f, 0.0f, side * -28.0f});
  }
  const glm::vec4 spike = Darker(ParseColor(look.body), 0.6f);
  const int spikes = std::clamp(look.spikes, 0, 6);
  for (int i = 0; i < spikes; ++i) {
    // Runs from 0 at the top spike to 1 at the lowest. Three spikes get 0, 0.5 and 1, so heights
    // 0.7, 0.15 and -0.4; a single spike is handled apart because spikes - 1 would divide by zero.
    const float along = spikes == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(spikes - 1);
    SceneObject& back = Part("Spike", torso, Mesh::Cone(0.18f, 0.55f, 10), spike,
                             {0.0f, 0.7f - along * 1.1f, -0.95f + along * 0.1f});
    back.transform().SetLocalEulerAngles({-70.0f, 0.0f, 0.0f});
  }
}

// Returns the shoulder node, which has no mesh of its own. Arm and fist hang below it, so rotating
// the node swings the whole arm from the shoulder. AddLeg does the same with the hip.
SceneObject& AddArm(SceneObject& model, const BossLookData& look, float side) {
  SceneObject& shoulder =
      Node(side < 0 ? "Left Arm" : "Right Arm", model, {side * 1.15f, 1.75f, 0});
  const glm::vec4 body = ParseColor(look.body);
  Part("Upper Arm", shoulder, Mesh::Capsule(0.26f, 1.0f), Darker(body, 0.85f), {0, -0.45f, 0});
  Part("Fist", shoulder, Mesh::RoundedBox({0.75f, 0.7f, 0.75f}, 0.22f), ParseColor(look.fist),
       {0.0f, -1.05f, 0.1f});
  return shoulder;
}

SceneObject& AddLeg(SceneObject& model, const BossLookData& look, float side) {
  SceneObject& hip = Node(side < 0 ? "Left Leg" : "Right Leg", model, {side * 0.5f, 0.7f, 0});
  const glm::vec4 body = Darker(ParseColor(look.body), 0.7f);
  Part("Leg", hip, Mesh::Cylinder(0.28f, 0.6f, 12), body, {0, -0.3f, 0});
  // Darkens a second time: the leg is at 0.7 of the body colour and the foot at 0.7 of that, about
  // 0.49.
  Part("Foot", hip, Mesh::RoundedBox({0.55f, 0.22f, 0.75f}, 0.08f), Darker(body, 0.7f),
       {0, -0.6f, 0.12f});
  return hip;
}

}  // namespace

BossModel BuildBossModel(const BossLookData& look, SceneObject& body) {
  BossModel parts;
  SceneObject& model = Node("Model", body, glm::vec3(0.0f));
  // The scale goes on the model node and not on the body, so whatever is attached directly to the
  // body has to multiply by look.scale itself.
  model.transform().SetLocalScale(glm::vec3(look.scale));
  model.SetLayer(GameLayers::kEnemy);
  auto& collider = model.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(look.colliderRadius);
  collider.SetHeight(2.6f);
  collider.SetCenter({0.0f, 1.3f, 0.0f});
  auto& shadow = model.AddComponent<engine::BlobShadow>();
  shadow.radius = 1.3f * look.scale;
  shadow.opacity = 0.55f;
  parts.model = &model;

  SceneObject& torso =
      Part("Torso", model, TorsoMesh(look.torso), ParseColor(look.body), {0.0f, 1.55f, 0.0f});
  Part("Belly", torso, Mesh::Sphere(0.7f), ParseColor(look.belly), {0.0f, -0.25f, 0.5f})
      .transform()
      .SetLocalScale({1.0f, 1.0f, 0.55f});
  AddFace(torso, look);
  AddHornsAndSpikes(torso, look);

  auto& animator = model.AddComponent<engine::Animator>();
  BossRig& rig = animator.EmplaceRig<BossRig>();
  // Pose moves just the parts stored here; it tests each reference before use, so a missing limb
  // is skipped.
  rig.torso = &torso;
  rig.leftArm = &AddArm(model, look, -1.0f);
  rig.rightArm = &AddArm(model, look, 1.0f);
  rig.leftLeg = &AddLeg(model, look, -1.0f);
  rig.rightLeg = &AddLeg(model, look, 1.0f);

  SceneObject& flash =
      Part("Hit Flash", model, Mesh::Sphere(1.35f), {1.0f, 1.0f, 1.0f, 0.55f}, {0.0f, 1.55f, 0.0f});
  // Starts hidden; the caller gets it as damageMesh.
  flash.SetActive(false);
  parts.damageMesh = &flash;
  // Both points hang on the unscaled body, hence the factors. At scale 2 the hit point sits at
  // height 3.1 and the fire point at height 5.8, 0.8 forward.
  parts.hitPos = &Node("Hit Point", body, {0.0f, 1.55f * look.scale, 0.0f});
  parts.firePos = &Node("Fire Point", body, {0.0f, 2.9f * look.scale, 0.4f * look.scale});
  return parts;
}

// Reads the triggers first, then advances the action and the blends, then writes the pose, so a
// new trigger already shows in the same call.
void BossRig::Pose(engine::Animator& animator, float deltaTime) {
  clock_ += deltaTime;
  // The tests run in order and later ones overwrite earlier ones: if "attack1" and "idle" are both
  // set, the rig ends up idle. Only the slam resets actionTime_, because the dash has no time
  // limit and lasts until another trigger replaces it.
  if (animator.ConsumeTrigger("attack1")) {
    action_ = Action::Slam;
    actionTime_ = 0.0f;
  }
  if (animator.ConsumeTrigger("attack2")) action_ = Action::Dash;
  if (animator.ConsumeTrigger("idle")) action_ = Action::None;
  actionTime_ += deltaTime;
  // Ending the slam here keeps actionTime_ / kSlamSeconds below 1 in the arm curve further down.
  if (action_ == Action::Slam && actionTime_ >= kSlamSeconds) action_ = Action::None;

  const float runTarget = animator.GetBool("run") ? 1.0f : 0.0f;
  // Closes part of the gap on each call, about 13% at 60 frames a second. The cap at 1 stops a
  // long frame from overshooting the target.
  runBlend_ += (runTarget - runBlend_) * std::min(1.0f, deltaTime * 8.0f);
  const float leanTarget = action_ == Action::Dash ? 1.0f : 0.0f;
  lean_ += (leanTarget - lean_) * std::min(1.0f, deltaTime * 10.0f);

  // Taking the larger blend lets the legs run during a dash even when "run" is off.
  const float stride = std::sin(clock_ * 9.0f) * 32.0f * std::max(runBlend_, lean_);
  const float breathe = std::sin(clock_ * 2.2f) * 4.0f;
  float armSwing = stride;
  float armRaise = 0.0f;
  if (action_ == Action::Slam) {
    // Up over the head for the first half, then down hard.
    const float u = actionTime_ / kSlamSeconds;
    // Both branches meet at -160 degrees when u is 0.55; the second then swings through to +40 as
    // u nears 1.
    armRaise = u < 0.55f ? -160.0f * (u / 0.55f) : -160.0f + 200.0f * ((u - 0.55f) / 0.45f);
    armSwing = 0.0f;
  }
  const float armsBack = 55.0f * lean_;
  if (leftArm) leftArm->transform().SetLocalEulerAngles({armRaise + armSwing + armsBack, 0, -8});
  if (rightArm) rightArm->transform().SetLocalEulerAngles({armRaise - armSwing + armsBack, 0, 8});
  // Each leg gets the opposite sign to the arm on its side, as in a walk.
  if (leftLeg) leftLeg->transform().SetLocalEulerAngles({-stride, 0.0f, 0.0f});
  if (rightLeg) rightLeg->transform().SetLocalEulerAngles({stride, 0.0f, 0.0f});
  if (torso) {
    // The absolute value gives two bobs per stride cycle, one per step. The 1.55 below is the
    // torso's height in BuildBossModel; if they differ, the torso jumps on the first pose.
    const float bob = std::abs(std::sin(clock_ * 9.0f)) * 0.12f * runBlend_;
    torso->transform().SetLocalPosition({0.0f, 1.55f + bob, 0.0f});
    torso->transform().SetLocalEulerAngles({25.0f * lean_ + breathe * (1.0f - runBlend_), 0, 0});
  }
}

}  // namespace content
