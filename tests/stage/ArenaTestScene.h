/*
 * Builds the scene that the stage tests share: a camera, a view checker, a player and, on request,
 * a ground handler. The base constructor sets up the first three, and AddGround adds the ground
 * whose start-up waits for the next frame. From then on tests drive the scene through MoveTo,
 * which shifts camera and player together, and read the result through Placed.
 */
#pragma once
// A small arena: a tilted portrait camera that the tests keep above the player, the view
// checker, a bare player movement (moved directly, no joystick) and a ground handler with one
// kind of round prop and a chest.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "enemies/ChestBehaviour.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/MovementHandler.h"
#include "stage/FOVAreaChecker.h"
#include "stage/GroundHandler.h"

namespace ArenaTest {

// Seen from the player this is about 21.6 m away, and the camera looks down at about 56 degrees
// (18 up over 12 back).
inline const glm::vec3 kCameraOffset{0.0f, 18.0f, -12.0f};

inline engine::Template RoundProp(float radius = 0.5f) {
  // The radius is captured by value, since the parameter is gone once this function has returned.
  return engine::Template("rock", [radius](engine::SceneObject& root) {
    root.SetLayer(GameLayers::kObstacle);
    root.AddComponent<engine::SphereCollider>().SetRadius(radius);
  });
}

inline engine::TemplateOf<Enemy::ChestBehaviour> Chest() {
  return engine::TemplateOf<Enemy::ChestBehaviour>(
      engine::Template("chest", [](engine::SceneObject& root) {
        root.SetLayer(GameLayers::kChest);
        root.AddComponent<engine::SphereCollider>();
        root.AddComponent<Enemy::ChestBehaviour>();
      }));
}

class ArenaTestBase : public ::testing::Test {
 protected:
  ArenaTestBase() {
    camera = &engine::CreateObject("camera").AddComponent<engine::Camera>();
    camera->SetAspect(9.0f / 16.0f);
    camera->fieldOfView = 50.0f;
    PlaceCamera(glm::vec3(0.0f));

    engine::SceneObject& checkerObject = engine::CreateObject("view");
    view = &checkerObject.AddComponent<FOVAreaChecker>();
    view->camToCheck = camera;
    // Left, top, right and bottom margins in viewport units: the widened view runs from -0.3 to
    // 1.3 across and from -0.2 to 1.2 up the screen.
    view->sideWidthOffsets = {0.3f, 0.2f, 0.3f, 0.2f};

    engine::SceneObject& body = engine::CreateObject("player");
    movement = &body.AddComponent<MovementHandler>();
    movement->player = &body;
    // Wide enough for the longest trip in the tests, which goes beyond 12 km.
    movement->playArea = 100000.0f;
    movement->ResetCorners();
  }

  // Adds the ground handler; its start-up (subscription and SetProps) runs with the next frame.
  GroundHandler& AddGround(int propCount) {
    engine::SceneObject& object = engine::CreateObject("ground");
    // Keeps the start-up of the new components back until the function ends, so that the handler
    // starts with its fields filled in. A caller can still change fields before it runs the next
    // frame.
    engine::World::ConstructionScope scope(object.world());
    plane = &engine::CreateObject("plane", &object.transform());
    auto& renderer = plane->AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Plane({60.0f, 60.0f}));
    auto material = std::make_shared<engine::Material>("ground");
    material->mainTextureScale = {6.0f, 6.0f};
    renderer.SetSharedMaterial(material);
    // The 60 m mesh becomes 120 m wide in the world. With 6 texture repeats across it, one repeat
    // covers 20 m.
    plane->transform().SetLocalScale({2.0f, 1.0f, 2.0f});
    plane->transform().SetPosition({0.0f, -0.01f, 0.0f});
    propsParent = &engine::CreateObject("props", &object.transform());

    GroundHandler& made = object.AddComponent<GroundHandler>();
    // After the template come the scale range and then the yaw range in degrees.
    made.props = {{RoundProp(), 0.8f, 1.4f, 0.0f, 360.0f}};
    made.plane = plane;
    made.planeRenderer = &renderer;
    made.propsParent = propsParent;
    made.propsSpawnDistance = 1.5f;
    made.newPropSpawnDistance = 3.0f;
    made.propCount = propCount;
    made.chest = Chest();
    ground = &made;
    return made;
  }

  void PlaceCamera(glm::vec3 player) {
    camera->transform().SetPosition(player + kCameraOffset);
    // Must follow the position, because the direction is worked out from where the camera stands.
    camera->transform().LookAt(player);
  }

  // One accepted player move with the camera kept above the player, as the stage's rig does.
  void MoveTo(glm::vec3 position) {
    // The camera goes first: the ground handler places props during MovePlayer, and has to test
    // them against the view at the new position.
    PlaceCamera(position);
    movement->MovePlayer(position, true);
  }

  // Looks at direct children of the latest props parent, so AddGround must have run. Spawned
  // objects are found by their template's name.
  std::vector<engine::SceneObject*> Placed(const char* name) const {
    std::vector<engine::SceneObject*> found;
    for (engine::Transform* child : propsParent->transform().children()) {
      if (child->sceneObject().name() == name) found.push_back(&child->sceneObject());
    }
    return found;
  }

  engine::Engine engine;
  engine::Camera* camera = nullptr;
  FOVAreaChecker* view = nullptr;
  MovementHandler* movement = nullptr;
  GroundHandler* ground = nullptr;
  engine::SceneObject* plane = nullptr;
  engine::SceneObject* propsParent = nullptr;
};

}  // namespace ArenaTest
