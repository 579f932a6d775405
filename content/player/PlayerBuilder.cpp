/*
 * Builds the player from primitive meshes and wires its components together. MakePlayerTemplate
 * wraps BuildCharacter, which adds the gameplay components to the root, fills them from the
 * design, then builds the body, arms, marker points and effects and stores pointers to them in
 * those components. The bones must exist before the arms and the animator's rig are made, since
 * both are given them. BuildPlayer instantiates the template and then connects what belongs to the
 * stage: joystick, camera follower and health bar. The nodes form a tree from root to model to
 * torso, so a position given for a part is relative to its parent.
 */
#include "content/player/PlayerBuilder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "content/ModelParts.h"
#include "content/audio/GameSounds.h"
#include "content/player/HeadBar.h"
#include "content/player/PlayerRig.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UserInterface.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/MovementHandler.h"
#include "player/PlayerArm.h"
#include "player/PlayerAttackHandler.h"
#include "player/PlayerBehaviour.h"
#include "player/PunchSoundHandler.h"

namespace content {
namespace {

using engine::Mesh;
using engine::SceneObject;

// Body proportions (world units; the ground is y = 0).
constexpr float kHipHeight = 0.55f;
// The two lengths add up to 0.68, so a hand hanging straight down sits 0.04 above the torso's
// pivot, or 0.59 above the ground.
constexpr float kUpperArmLength = 0.32f;
constexpr float kForearmLength = 0.36f;
// The torso's pivot is at hip height, so the shoulder ends up at 0.55 + 0.72 = 1.27 above the
// ground.
const glm::vec3 kShoulder{0.5f, 0.72f, 0.0f};  // on the torso, mirrored for the left
const glm::vec3 kNeck{0.0f, 0.95f, 0.0f};      // on the torso
constexpr float kHeadRadius = 0.36f;
constexpr float kSegmentRadius = 0.12f;
constexpr float kSegmentLength = 0.4f;
constexpr float kGloveRadius = 0.24f;
// Health bar, in canvas units.
const glm::vec2 kBarSize{170.0f, 30.0f};
const glm::vec3 kBarOverHead{0.0f, 0.55f, 0.0f};

// One character's materials, shared between its parts: changing one, such as the suit, recolours
// every part that uses it.
struct Palette {
  engine::MaterialPtr suit, suitShade, skin, glove, band, ink, white, arrow, arrowDisc, flash;
};

// The name serves as a label; colour is the one property set, so the rest stay at the material's
// defaults.
engine::MaterialPtr Solid(const std::string& name, glm::vec4 color) {
  auto material = std::make_shared<engine::Material>(name);
  material->color = color;
  return material;
}

// The disc takes the arrow's colour at 40% of its alpha, so an arrow alpha of 1 gives 0.4. It
// works on a copy, which leaves the arrow's own alpha alone.
Palette MakePalette(const PlayerLookColors& look) {
  glm::vec4 disc = look.arrow;
  disc.a *= 0.4f;
  return {Solid("Player Suit", look.suit),     Solid("Player Suit Shade", look.suitShade),
          Solid("Player Skin", look.skin),     Solid("Player Glove", look.glove),
          Solid("Player Band", look.band),     Solid("Player Ink", look.ink),
          Solid("Player White", {1, 1, 1, 1}), Solid("Player Arrow", look.arrow),
          Solid("Player Arrow Disc", disc),    Solid("Player Flash", look.flash)};
}

// Puts the mesh on a new child node. Position, rotation and scale are relative to the parent, so
// posing a bone carries its parts along.
SceneObject& Part(const std::string& name, SceneObject& parent, engine::MeshHandle mesh,
                  const engine::MaterialPtr& material, glm::vec3 localPosition,
                  glm::quat localRotation = glm::quat(1, 0, 0, 0),
                  glm::vec3 localScale = glm::vec3(1.0f)) {
  SceneObject& part = Node(name, parent, localPosition);
  part.transform().SetLocalRotation(localRotation);
  part.transform().SetLocalScale(localScale);
  auto& renderer = part.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  renderer.SetSharedMaterial(material);
  return part;
}

// The axis must have unit length, as glm::angleAxis does not normalise it; the callers pass plain
// x or z axes.
glm::quat Around(glm::vec3 axis, float degrees) {
  return glm::angleAxis(glm::radians(degrees), axis);
}

void BuildFace(SceneObject& head, const Palette& colors) {
  const float centre = 0.28f;
  Part("Head", head, Mesh::Sphere(kHeadRadius), colors.skin, {0, centre, 0});
  Part("Headband", head, Mesh::Cylinder(kHeadRadius + 0.015f, 0.1f), colors.band,
       {0, centre + 0.1f, 0});
  Part("Headband Knot", head, Mesh::Sphere(0.08f), colors.band, {0, centre + 0.1f, -0.37f});
  Part("Hair Tuft", head, Mesh::Cone(0.14f, 0.26f), colors.ink, {0, centre + 0.4f, -0.04f},
       Around({1, 0, 0}, -15.0f));
  // Side is -1 for the left and 1 for the right; multiplying x by it mirrors the features.
  for (float side : {-1.0f, 1.0f}) {
    Part("Eye", head, Mesh::Sphere(0.085f), colors.white, {side * 0.13f, centre + 0.03f, 0.29f});
    // The pupil's front reaches 0.365 + 0.045 = 0.41, past the eye's 0.29 + 0.085 = 0.375, so it
    // shows instead of sinking into the white.
    Part("Pupil", head, Mesh::Sphere(0.045f), colors.ink, {side * 0.13f, centre + 0.03f, 0.365f});
    // Turning by side * 12 degrees lifts the outer end of both brows and lowers the inner one.
    Part("Brow", head, Mesh::Box({0.13f, 0.03f, 0.04f}), colors.ink,
         {side * 0.13f, centre + 0.14f, 0.32f}, Around({0, 0, 1}, side * 12.0f));
    Part("Ear", head, Mesh::Sphere(0.08f), colors.skin, {side * 0.35f, centre, 0.0f});
  }
  Part("Mouth", head, Mesh::Box({0.14f, 0.035f, 0.04f}), colors.ink, {0, centre - 0.15f, 0.33f});
}

// Plain pointers into the scene tree, which owns the nodes. BuildArm and the animator's rig are
// given the same four bones.
struct ArmParts {
  SceneObject* shoulder;
  SceneObject* upperArm;
  SceneObject* forearm;
  SceneObject* hand;
};

// The animated skeleton of one arm: each bone's -y runs along its limb.
ArmParts BuildArmBones(SceneObject& torso, float side, const Palette& colors) {
  ArmParts arm;
  const glm::vec3 at{side * kShoulder.x, kShoulder.y, kShoulder.z};
  arm.shoulder = &Node(side > 0 ? "Right Shoulder" : "Left Shoulder", torso, at);
  Part("Shoulder Pad", *arm.shoulder, Mesh::Sphere(0.21f), colors.suitShade, {0, 0, 0});
  // Shares the shoulder's position but is a node of its own, so its rotation leaves the shoulder
  // pad where it is.
  arm.upperArm = &Node("Upper Arm", *arm.shoulder, {0, 0, 0});
  arm.forearm = &Node("Forearm", *arm.upperArm, {0, -kUpperArmLength, 0});
  arm.hand = &Node("Hand", *arm.forearm, {0, -kForearmLength, 0});
  return arm;
}

// Builds the visible arm as a chain of separate segments. They are children of the model, not of
// the bones, so they do not inherit the bones' motion; PlayerArm receives both the bones and the
// segments.
PlayerArm& BuildArm(SceneObject& model, const ArmParts& bones, bool isRight,
                    const PlayerDesign& design, const Palette& colors) {
  auto& arm = bones.shoulder->AddComponent<PlayerArm>();
  arm.isRight = isRight;
  arm.sholderBone = bones.shoulder;
  arm.armBone = bones.upperArm;
  arm.forearmBone = bones.forearm;
  arm.handBone = bones.hand;
  arm.angle = design.armAngle;
  arm._scale = design.armScale;
  arm.moveCurve = design.armMoveCurve;
  const std::string prefix = isRight ? "Right Arm " : "Left Arm ";
  const int count = design.segmentCount;
  for (int i = 0; i < count; ++i) {
    SceneObject& segment = Node(prefix + std::to_string(i), model, {0, 0, 0});
    // The last segment becomes the fist and the earlier ones are capsules. With five segments, 0
    // and 1 are sleeve, 2 and 3 bare skin and 4 the glove; with one, there is just the glove.
    if (i + 1 < count) {
      auto& renderer = segment.AddComponent<engine::MeshRenderer>();
      renderer.SetMesh(Mesh::Capsule(kSegmentRadius, kSegmentLength));
      renderer.SetSharedMaterial(i < 2 ? colors.suit : colors.skin);
    } else {
      // The fist: a boxing glove with its cuff behind it (the chain runs along +y).
      Part("Glove", segment, Mesh::Sphere(kGloveRadius), colors.glove, {0, 0.04f, 0}, {},
           {1.05f, 0.95f, 1.0f});
      // The sign flips with the arm, so the two thumbs mirror each other.
      Part("Thumb", segment, Mesh::Sphere(0.08f), colors.glove,
           {(isRight ? -1.0f : 1.0f) * 0.15f, 0.0f, 0.09f});
      Part("Cuff", segment, Mesh::Cylinder(0.14f, 0.12f), colors.white, {0, -0.17f, 0});
    }
    // Segments are added in order from the shoulder end to the fist, so the glove is the last
    // entry.
    arm.armBones.push_back(&segment);
  }
  return arm;
}

// The leg's pivot is at the hip and its parts hang below, so rotating the node swings thigh and
// shoe together. The shoe's centre comes to 0.55 - 0.5 = 0.05 above the ground.
void BuildLegs(SceneObject& model, const Palette& colors, PlayerBones& bones) {
  for (float side : {-1.0f, 1.0f}) {
    SceneObject& leg =
        Node(side > 0 ? "Right Leg" : "Left Leg", model, {side * 0.2f, kHipHeight, 0});
    Part("Thigh", leg, Mesh::Capsule(0.15f, 0.56f), colors.suitShade, {0, -0.26f, 0});
    Part("Shoe", leg, Mesh::RoundedBox({0.24f, 0.14f, 0.36f}, 0.06f), colors.ink,
         {0, -0.5f, 0.06f});
    (side > 0 ? bones.rightLeg : bones.leftLeg) = &leg;
  }
}

SceneObject& BuildTorso(SceneObject& model, const Palette& colors) {
  SceneObject& torso = Node("Torso", model, {0, kHipHeight, 0});
  Part("Body", torso, Mesh::Capsule(0.42f, 1.15f), colors.suit, {0, 0.3f, 0});
  // A radius of 0.435 against the body's 0.42 makes the belt stand 0.015 proud, which keeps it
  // visible.
  Part("Belt", torso, Mesh::Cylinder(0.435f, 0.12f), colors.band, {0, 0.02f, 0});
  // A quarter turn about x points the cylinder's axis along z, so its round face shows on the
  // chest.
  Part("Emblem", torso, Mesh::Cylinder(0.15f, 0.04f), colors.band, {0, 0.5f, 0.41f},
       Around({1, 0, 0}, 90.0f));
  Part("Back Stripe", torso, Mesh::Box({0.12f, 0.6f, 0.04f}), colors.band, {0, 0.45f, -0.41f});
  return torso;
}

// The hit flash: a red shell over the body and head, shown for a moment per hit.
SceneObject& BuildFlash(SceneObject& torso, const Palette& colors) {
  // Both shells are 0.05 larger in radius than what they cover: 0.47 over 0.42 and 0.41 over 0.36.
  // The head shell's 0.28 repeats the head centre in BuildFace, so the two must change together.
  SceneObject& flash = Node("Hit Flash", torso, {0, 0, 0});
  Part("Flash Body", flash, Mesh::Capsule(0.47f, 1.3f), colors.flash, {0, 0.3f, 0});
  Part("Flash Head", flash, Mesh::Sphere(kHeadRadius + 0.05f), colors.flash,
       kNeck + glm::vec3(0, 0.28f, 0));
  flash.SetActive(false);
  return flash;
}

// Flat on the ground, pointing +z; the root's scale makes the disc the contact radius.
SceneObject& BuildArrow(SceneObject& root, const Palette& colors) {
  // Raised 0.03 so that the flat shapes do not flicker against the ground plane.
  SceneObject& arrow = Node("Direction Arrow", root, {0, 0.03f, 0});
  Part("Contact Disc", arrow, Mesh::Cylinder(1.0f, 0.01f), colors.arrowDisc, {0, 0, 0});
  // The quarter turn lays the cone's tip towards +z. Scale applies before rotation, so the 0.12 on
  // local z flattens the cone vertically once it lies down.
  Part("Arrow Head", arrow, Mesh::Cone(0.42f, 0.6f), colors.arrow, {0, 0.01f, 1.35f},
       Around({1, 0, 0}, 90.0f), {1.0f, 1.0f, 0.12f});
  return arrow;
}

// Shared settings of a one-shot effect: no steady emission, just `count` particles at time zero,
// and it waits to be played. The gradient stays white and varies alpha alone, from 1 to 0.85 at
// 60% of the lifetime and then to 0. Callers set shape, speed, lifetime and size.
engine::ParticleEffect& Burst(SceneObject& parent, const std::string& name, glm::vec4 color,
                              int count) {
  SceneObject& object = Node(name, parent, {0, 0, 0});
  auto& effect = object.AddComponent<engine::ParticleEffect>();
  effect.playOnAwake = false;
  effect.looping = false;
  effect.duration = 0.3f;
  effect.emissionRate = 0.0f;
  effect.bursts = {{0.0f, count}};
  effect.colorOverLifetime =
      engine::ColorGradient({{0.0f, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0.85f}}, {1.0f, {1, 1, 1, 0}}});
  effect.startColor = color;
  return effect;
}

void BuildHealFX(SceneObject& root, glm::vec4 color, PlayerBehaviour& body) {
  engine::ParticleEffect& heal = Burst(root, "Heal FX", color, 26);
  heal.transform().SetLocalPosition({0, 0.2f, 0});
  // Turns the effect's forward axis straight up so the cone rises. The up hint is +z because the
  // usual +y would be parallel to the new forward and leave the rotation undefined.
  heal.transform().SetLocalRotation(engine::LookRotation({0, 1, 0}, {0, 0, 1}));
  heal.shape = {engine::ParticleShape::Kind::Cone, 0.6f, 12.0f};
  heal.startSpeed = {1.5f, 2.6f};
  heal.startLifetime = {0.6f, 0.9f};
  heal.startSize = {0.14f, 0.28f};
  body.healFX = &heal;
}

// Uses one effect per colour, three of 16 particles each, so a full burst is 48 particles. All
// three have to be played together to get the mix.
void BuildPowFX(SceneObject& root, PlayerAttackHandler& attack) {
  const glm::vec4 colors[] = {
      {1.0f, 0.86f, 0.25f, 1}, {1.0f, 1.0f, 1.0f, 1}, {1.0f, 0.55f, 0.2f, 1}};
  int index = 0;
  for (const glm::vec4& color : colors) {
    engine::ParticleEffect& pow = Burst(root, "Pow FX " + std::to_string(index++), color, 16);
    // In world space, particles already emitted stay where the punch landed while the player runs
    // on.
    pow.simulationSpace = engine::ParticleSimulationSpace::World;
    pow.shape = {engine::ParticleShape::Kind::Sphere, 0.15f, 0.0f};
    pow.startSpeed = {3.0f, 6.5f};
    pow.startLifetime = {0.18f, 0.32f};
    pow.startSize = {0.3f, 0.55f};
    attack.powFX.push_back(&pow);
  }
}

// Copies the tuning values into the components and builds no objects. Fields with a Value member
// are set through it; the others are assigned directly.
void ApplyDesign(const PlayerDesign& design, PlayerBehaviour& body, MovementHandler& movement,
                 PlayerAttackHandler& attack, PunchSoundHandler& sound) {
  body.maxHP.Value = design.maxHP;
  body.hpRegen.Value = design.hpRegen;
  body.collectableSense.Value = design.collectableSense;
  body.takeDamageDistance = design.takeDamageDistance;
  body.takeDamageDelay = design.takeDamageDelay;
  body.collectXPCurve = design.collectXPCurve;
  movement.speed.Value = design.speed;
  movement.obstacleSense = design.obstacleSense;
  movement.rotationLerpSpeed = design.rotationLerpSpeed;
  movement.playArea = design.playArea;
  attack.attackRange.Value = design.attackRange;
  attack.attackDamage.Value = design.attackDamage;
  attack.attackSpeed.Value = design.attackSpeed;
  attack.punchAnimDelay = design.punchAnimDelay;
  attack.punchVolume = design.punchVolume;
  attack.targetMoveCurve = design.targetMoveCurve;
  attack.shakeCurve = design.shakeCurve;
  sound.volumeMultiplier = design.punchVolumeMultiplier;
  for (const std::string& name : design.punchClips) {
    // An unknown clip name is logged and skipped, so the list never receives a null clip and the
    // other sounds still load.
    if (engine::AudioClipPtr clip = SoundClip(name)) {
      sound.audioSources.push_back(std::move(clip));
    } else {
      engine::Log::Warning("data/player/player.json: punchSound.clips: no sound \"" + name + "\"");
    }
  }
}

void BuildCharacter(SceneObject& root, const PlayerDesign& design) {
  const Palette colors = MakePalette(design.look);
  root.SetLayer(GameLayers::kPlayer);
  auto& collider = root.AddComponent<engine::CapsuleCollider>();
  collider.SetRadius(0.45f);
  collider.SetHeight(2.0f);
  // Half the height of 2, so the capsule's lower end rests on the ground at the root's pivot.
  collider.SetCenter({0, 1.0f, 0});
  root.AddComponent<engine::BlobShadow>().radius = 0.75f;

  auto& body = root.AddComponent<PlayerBehaviour>();
  auto& movement = root.AddComponent<MovementHandler>();
  auto& attack = root.AddComponent<PlayerAttackHandler>();
  auto& sound = root.AddComponent<PunchSoundHandler>();
  ApplyDesign(design, body, movement, attack, sound);
  movement.player = &root;
  attack.player = &root;

  // Body, limbs and arm segments go under this node, while collider, markers and arrow belong to
  // the root and are not moved by posing the model.
  SceneObject& model = Node("Model", root, {0, 0, 0});
  PlayerBones bones;
  bones.hipHeight = kHipHeight;
  SceneObject& torso = BuildTorso(model, colors);
  bones.torso = &torso;
  SceneObject& head = Node("Head Bone", torso, kNeck);
  BuildFace(head, colors);
  bones.head = &head;
  BuildLegs(model, colors, bones);
  // The bones of both arms come first because the rig needs the complete skeleton; the visible
  // chains are then built from the same bones.
  const ArmParts right = BuildArmBones(torso, 1.0f, colors);
  const ArmParts left = BuildArmBones(torso, -1.0f, colors);
  bones.rightArm = {right.shoulder, right.upperArm, right.forearm, right.hand};
  bones.leftArm = {left.shoulder, left.upperArm, left.forearm, left.hand};
  attack.rightArm = &BuildArm(model, right, true, design, colors);
  attack.leftArm = &BuildArm(model, left, false, design, colors);

  auto& animator = model.AddComponent<engine::Animator>();
  // The rig gets the same punch delay as the attack handler, so the animation and the attack are
  // timed from one value.
  animator.EmplaceRig<PlayerRig>(bones, design.punchAnimDelay);
  // A first pose before the first frame, so nothing is drawn in the bind pose.
  animator.Pose(0.0f);
  body.anim = &animator;
  body.damageMesh = &BuildFlash(torso, colors);
  // These three markers hang from the root rather than the torso, so body sway does not shift
  // them. They sit 1.2 to 1.3 above the ground, the attack and fire points 0.45 and 0.7 ahead.
  body.hitPos = &Node("Hit Pos", root, {0, 1.2f, 0});
  body.attackPos = &Node("Attack Pos", root, {0, 1.2f, 0.45f});
  body.firePos = &Node("Fire Pos", root, {0, 1.3f, 0.7f});

  movement.dirArrow = &BuildArrow(root, colors);
  // Follows the body, so an air punch stays in front of a running player.
  attack.dummyTarget = &Node("Dummy Target", root, {0, 0, design.attackRange});
  BuildHealFX(root, design.look.heal, body);
  BuildPowFX(root, attack);
}

// A slider on the stage canvas, drawn beneath everything else on it; hidden until the stage
// is active (PlayerBehaviour shows it).
void BuildHealthBar(StageContext& stage, PlayerBehaviour& body, const PlayerLookColors& look) {
  // Without a canvas no bar is made, and the player's hpBar and hpBarHolder are left as they were.
  if (!stage.canvas) return;
  engine::RectTransform& canvasRect = stage.canvas->rectTransform();
  engine::RectTransform& holder = engine::CreateUiElement("Player HP Bar", &canvasRect.transform());
  holder.transform().SetSiblingIndex(0);
  // Anchored at the canvas centre because HeadBar writes an anchored position measured from there;
  // another anchor would shift the bar.
  holder.Place({0.5f, 0.5f}, {0, 0}, kBarSize);
  const engine::SpritePtr pill =
      engine::UserInterface().resources().BuiltinSprite(engine::SpriteShape::ToggleTrack);
  auto& back = holder.sceneObject().AddComponent<engine::Image>();
  back.sprite = pill;
  back.type = engine::ImageType::Sliced;
  back.color = look.hpBack;
  engine::RectTransform& fill = engine::CreateUiElement("Fill", &holder.transform());
  // A margin of 3 on each side leaves a 164 by 24 fill inside the 170 by 30 back, which shows as a
  // border.
  fill.Stretch({3, 3, 3, 3});
  auto& fillImage = fill.sceneObject().AddComponent<engine::Image>();
  fillImage.sprite = pill;
  fillImage.type = engine::ImageType::Sliced;
  fillImage.color = look.hpFill;
  fillImage.raycastTarget = false;
  // Neither image takes pointer hits, so a touch on the bar reaches whatever lies behind it.
  back.raycastTarget = false;
  auto& slider = holder.sceneObject().AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  slider.SetInteractable(false);
  // Starts full without telling listeners, since this is setup and not a change of health.
  slider.SetValueWithoutNotify(1.0f);

  auto& follow = holder.sceneObject().AddComponent<HeadBar>();
  follow.anchor = &body.sceneObject();
  // Comes to 2.7 above the player's pivot, measured from the root, so the bar does not bob with
  // the animated head.
  follow.offset = glm::vec3(0.0f, 2.15f, 0.0f) + kBarOverHead;
  follow.canvas = stage.canvas;
  follow.bar = &holder;

  body.hpBar = &slider;
  body.hpBarHolder = &holder.sceneObject();
  holder.sceneObject().SetActive(false);
}

}  // namespace

engine::TemplateOf<PlayerBehaviour> MakePlayerTemplate(const PlayerDesign& design) {
  // The lambda captures the design by value, so the template can be instantiated after the
  // caller's reference is gone.
  return engine::TemplateOf<PlayerBehaviour>(
      engine::Template("Player", [design](SceneObject& root) { BuildCharacter(root, design); }));
}

void BuildPlayer(StageContext& stage) {
  const PlayerDesign& design = LoadPlayerDesign();
  PlayerBehaviour* body = MakePlayerTemplate(design).Instantiate();
  if (!body) return;
  // Used unchecked below: BuildCharacter adds a MovementHandler to every player it builds.
  MovementHandler* movement = body->sceneObject().GetComponent<MovementHandler>();
  // A separate object, not a child of the player, so the camera's target does not inherit the
  // player's rotation or scale.
  SceneObject& follower = engine::CreateObject("Player Follower");
  movement->positionFollower = &follower;
  movement->joystick = stage.joystick;
  if (stage.camera) {
    // A rig that already has a target keeps it; the follower is set just where none was chosen.
    if (auto* rig = stage.camera->GetComponent<engine::CameraRig>(); rig && !rig->followTarget) {
      rig->followTarget = &follower;
    }
  }
  BuildHealthBar(stage, *body, design.look);
}

}  // namespace content
