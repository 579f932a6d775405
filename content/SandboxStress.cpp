/*
 * Builds a crowded scene from a sun, a camera, a ground and two loops of small moving shapes.
 * BuildStressScene makes the objects and hands the moving ones to a single StressSwarm, whose
 * OnFrame then places them from the clock and the home spot stored for them. Meshes and materials
 * come from small tables of looks and are shared between objects, so a larger crowd needs no more
 * of either.
 */
#include "content/SandboxStress.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/SandboxLook.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"

namespace content {
namespace {

// Every member wanders around its home spot, as a horde closing in would keep moving.
class StressSwarm : public engine::Component {
 public:
  // Filled by position in BuildStressScene, so the order of the fields matters. A radius of 0
  // leaves out the circling, as for the pickups; phase keeps neighbours from moving in step.
  struct Member {
    engine::Ref<engine::SceneObject> object;
    glm::vec3 home;
    float phase;
    float radius;
    bool bobs;
  };
  std::vector<Member> members;

 protected:
  void OnFrame() override {
    const auto t = static_cast<float>(engine::Time().time());
    for (const Member& member : members) {
      if (!member.object) continue;
      // The position is worked out afresh from home and the time, not added to the last one, so
      // members don't drift. At 1.3 radians a second a circle takes about 4.8 seconds.
      const float angle = t * 1.3f + member.phase;
      glm::vec3 position =
          member.home + glm::vec3(std::cos(angle), 0.0f, std::sin(angle)) * member.radius;
      if (member.bobs) position.y += 0.15f * std::sin(t * 3.0f + member.phase);
      member.object->transform().SetPosition(position);
      // Unlike the position, the turn adds up from frame to frame, hence the scaling by deltaTime.
      if (member.bobs)
        member.object->transform().Rotate({0.0f, 90.0f * engine::Time().deltaTime(), 0.0f});
    }
  }
};

struct Look {
  engine::MeshHandle mesh;
  engine::MaterialPtr material;
  float lift;  // half the height, so the shape stands on the ground
};

std::vector<Look> EnemyLooks() {
  using engine::Mesh;
  const engine::MeshHandle meshes[] = {Mesh::Capsule(0.28f, 0.9f, 12), Mesh::Sphere(0.32f, 12),
                                       Mesh::RoundedBox({0.55f, 0.55f, 0.55f}, 0.12f, 2),
                                       Mesh::Cone(0.32f, 0.8f, 12)};
  // Runs parallel to meshes: the capsule 0.9 high is lifted 0.45, the box of 0.55 by 0.275. A
  // changed mesh size needs its lift changed too.
  const float lifts[] = {0.45f, 0.32f, 0.275f, 0.4f};
  const glm::vec4 colors[] = {palette::kPink, palette::kPurple, palette::kOrange};
  std::vector<Look> looks;
  for (int m = 0; m < 4; ++m) {
    for (int c = 0; c < 3; ++c) {
      const std::string name = "Enemy " + std::to_string(m * 3 + c);
      looks.push_back({meshes[m],
                       std::make_shared<engine::Material>(SolidMaterial(name, colors[c])),
                       lifts[m]});
    }
  }
  return looks;
}

}  // namespace

void BuildStressScene() {
  engine::SceneObject& sun = engine::CreateObject("Sun");
  sun.transform().SetRotation(engine::LookRotation({-0.4f, -0.85f, 0.45f}));
  sun.AddComponent<engine::DirectionalLight>();

  engine::SceneObject& camera = engine::CreateObject("Main Camera");
  camera.transform().SetPosition({0.0f, 40.0f, -26.0f});
  camera.transform().LookAt({0.0f, 0.0f, 3.0f});
  camera.AddComponent<engine::Camera>().fieldOfView = 55.0f;

  engine::SceneObject& ground = engine::CreateObject("Ground");
  auto& groundRenderer = ground.AddComponent<engine::MeshRenderer>();
  groundRenderer.SetMesh(engine::Mesh::Plane({120.0f, 120.0f}));
  groundRenderer.SetSharedMaterial(std::make_shared<engine::Material>(GroundMaterial(30.0f)));

  auto& swarm = engine::CreateObject("Swarm").AddComponent<StressSwarm>();
  // The fixed seed repeats the layout from run to run, so measurements can be compared.
  engine::RandomGenerator random(2024);
  const auto spot = [&random] {
    return glm::vec3(random.Range(-11.0f, 11.0f), 0.0f, random.Range(-10.0f, 20.0f));
  };
  const std::vector<Look> enemies = EnemyLooks();
  for (int i = 0; i < kStressEnemyCount; ++i) {
    // 2,000 enemies over 12 looks make 166 full rounds and 8 more, so the first 8 looks appear 167
    // times.
    const Look& look = enemies[static_cast<size_t>(i) % enemies.size()];
    engine::SceneObject& enemy = engine::CreateObject("Enemy");
    auto& renderer = enemy.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(look.mesh);
    renderer.SetSharedMaterial(look.material);
    enemy.AddComponent<engine::BlobShadow>().radius = 0.4f;
    swarm.members.push_back({&enemy, spot() + glm::vec3(0, look.lift, 0), random.Range(0.0f, 6.28f),
                             random.Range(0.2f, 0.8f), false});
  }
  // Here lift also leaves room for the bob of 0.15: the gem's centre sinks no lower than 0.35 -
  // 0.15 = 0.2.
  const Look pickups[] = {
      {engine::Mesh::Cone(0.16f, 0.3f, 8),
       std::make_shared<engine::Material>(SolidMaterial("Gem", palette::kTeal)), 0.35f},
      {engine::Mesh::Cylinder(0.18f, 0.06f, 12),
       std::make_shared<engine::Material>(SolidMaterial("Coin", palette::kYellow)), 0.3f},
  };
  for (int i = 0; i < kStressPickupCount; ++i) {
    const Look& look = pickups[i % 2];
    engine::SceneObject& pickup = engine::CreateObject("Pickup");
    // Odd pickups are coins, tipped by 90 degrees to stand on edge; OnFrame turns them on from
    // this rotation.
    pickup.transform().SetLocalEulerAngles({i % 2 ? 90.0f : 0.0f, 0.0f, 0.0f});
    auto& renderer = pickup.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(look.mesh);
    renderer.SetSharedMaterial(look.material);
    swarm.members.push_back(
        {&pickup, spot() + glm::vec3(0, look.lift, 0), random.Range(0.0f, 6.28f), 0.0f, true});
  }
}

}  // namespace content
