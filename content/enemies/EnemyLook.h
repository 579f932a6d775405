#pragma once
// The looks of enemy units and chests, built from primitive meshes: each unit kind has its own
// body shape, size, colours, face and head feature; a white shell flashes over it while it is
// hit, an icy shell covers it while frozen, and it bursts into pieces of its colour when it
// dies. The chest is a banded wooden box with a glint of gold.
//
// UnitRig poses a unit from how fast its navigation agent really walks: the feet step and the
// body bobs and sways in the kind's walk (a waddle, a march, hops or a heavy stomp), the stride
// following the ground covered; standing, it only breathes. The animator's speed (slowed by a
// freeze, 0 while stunned) slows or stops the pose with it.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/enemies/EnemyData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TransformWatch.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/navigation/NavigationAgent.h"

namespace content {

enum class WalkStyle { Waddle, March, Hop, Stomp };
WalkStyle ParseWalkStyle(const std::string& name);

class UnitRig : public engine::AnimationRig {
 public:
  engine::Ref<engine::SceneObject> body;
  engine::Ref<engine::SceneObject> leftFoot;
  engine::Ref<engine::SceneObject> rightFoot;
  engine::Ref<engine::NavigationAgent> agent;
  WalkStyle style = WalkStyle::Waddle;
  float stride = 1.0f;  // steps per metre
  float height = 1.0f;  // of the body, for the size of the motion

  void Pose(engine::Animator& animator, float deltaTime) override;

  float walkBlend() const { return walkBlend_; }
  float phase() const { return phase_; }

 private:
  // Holds a posed part's transform for the rig and lets go of it when the part is freed: a
  // crowd in view is posed every frame, and this costs no weak reference's look-up.
  struct PartWatch : engine::TransformWatch {
    void WorldPoseOutdated() override {}
  };
  // Takes the parts' transforms and resting places on the first pose.
  bool Bind();

  PartWatch bodyPart_;
  PartWatch leftPart_;
  PartWatch rightPart_;
  bool rested_ = false;
  glm::vec3 bodyRest_{0.0f};
  glm::vec3 leftRest_{0.0f};
  glm::vec3 rightRest_{0.0f};
  float phase_ = 0.0f;
  float breath_ = 0.0f;
  float walkBlend_ = 0.0f;
  // The lean of the last pose (half-angle cosine and sine), kept while the blend holds.
  float leanBlend_ = -1.0f;
  float leanCos_ = 1.0f;
  float leanSin_ = 0.0f;
};

// Meshes and materials of one unit kind, made once and shared by every copy.
struct UnitLookParts {
  UnitLookData look;
  WalkStyle walk = WalkStyle::Waddle;
  engine::MeshHandle bodyMesh;
  engine::MeshHandle shellMesh;
  engine::MaterialPtr body;
  engine::MaterialPtr accent;
  engine::MaterialPtr eye;
  engine::MaterialPtr pupil;
  engine::MaterialPtr flash;
  engine::MaterialPtr frozen;
  engine::MaterialPtr ice;
  glm::vec4 color{1.0f};
};

UnitLookParts MakeUnitLookParts(const UnitLookData& look, const UnitCommonData& common);

struct UnitModel {
  engine::SceneObject* body = nullptr;
  engine::SceneObject* damageMesh = nullptr;
  engine::SceneObject* frozenMesh = nullptr;
  engine::SceneObject* hitPos = nullptr;
  engine::SceneObject* leftFoot = nullptr;
  engine::SceneObject* rightFoot = nullptr;
};

// Builds the model of one unit under `root` (whose pivot stands on the ground).
UnitModel BuildUnitModel(const UnitLookParts& parts, engine::SceneObject& root);

// The burst of a unit's death, in its colour; played by the unit, never on its own.
void BuildDeathEffect(engine::SceneObject& holder, const glm::vec4& color,
                      const UnitCommonData& common);

struct ChestLookParts {
  glm::vec3 size{1.0f};
  engine::MaterialPtr wood;
  engine::MaterialPtr lid;
  engine::MaterialPtr band;
  glm::vec4 glint{1.0f};
};

ChestLookParts MakeChestLookParts(const ChestData& chest);
// Builds the chest's model under `root`; answers the object punches aim at.
engine::SceneObject& BuildChestModel(const ChestLookParts& parts, engine::SceneObject& root);
// The gold-and-splinters burst of a chest that breaks open.
void BuildChestOpenEffect(engine::SceneObject& holder, const ChestLookParts& parts);

}  // namespace content
