#pragma once
// The endless arena: the ground plane follows the player while its texture stays fixed in the
// world, and props and chests appear just outside the camera's view as the view centre
// (FOVAreaChecker::Center) travels. Props and chests stay until the stage scene goes.
//
// Start-up (OnStarted, once the whole stage is built): subscribe UpdatePlane, UpdateProps and
// UpdateChests to MovementHandler::onMove, then SetProps.
//
// SetProps places propCount props at random free spots of the widened view, keeping
// startClearance clear around the view centre so the player never starts inside a prop.
// When no free position can be found - a spot is drawn at most kMaxDrawsPerProp times for each
// prop - the area counts as full: SetProps stops there with one warning that says how many of
// propCount it placed, rather than drawing forever. The run goes on with fewer props; later
// moves add more as the view reaches free ground.
//
// GetRandomPos draws from the box around the four widened view corners (FOVAreaChecker's
// space). UpdateProps / UpdateChests try one random spot per move once the view centre has
// travelled newPropSpawnDistance / chestSpawnDistance (horizontally) since the last placement;
// a spot inside the camera's view, outside the widened view or not free is given up for that
// move.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "enemies/ChestBehaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Event.h"
#include "foundations/Helpers/GameLayers.h"
#include "player/MovementHandler.h"

class GroundHandler : public engine::Component {
 public:
  // One kind of prop: its template, the uniform scale range and the yaw range in degrees.
  struct Prop {
    engine::Template prop;
    float minScale = 1.0f;
    float maxScale = 1.0f;
    float minRotation = 0.0f;
    float maxRotation = 360.0f;
  };

  static constexpr int kMaxDrawsPerProp = 64;

  // --- set with the scene ---
  std::vector<Prop> props;
  engine::Ref<engine::SceneObject> plane;
  // The plane's renderer; its material's "_MainTex" offset scrolls against the plane's travel.
  engine::Ref<engine::MeshRenderer> planeRenderer;
  engine::Ref<engine::SceneObject> propsParent;
  // Minimum clearance between props: the radius of the occupancy test.
  float propsSpawnDistance = 2.0f;
  // Travel of the view centre between two new props.
  float newPropSpawnDistance = 4.0f;
  engine::LayerMask propLayer = GameLayers::kObstacleMask;
  int propCount = 0;
  float startClearance = 3.0f;
  engine::TemplateOf<Enemy::ChestBehaviour> chest;
  float chestSpawnDistance = 50.0f;

  // --- run-time state: view-centre positions at the last prop and chest placement ---
  glm::vec3 lastPos{0.0f};
  glm::vec3 lastChestPos{0.0f};

  // Invoked with each prop placed (the navigation mesh takes new obstacles from it).
  engine::Event<engine::SceneObject&> onPropSpawned;

  void UpdatePlane();
  glm::vec3 GetRandomPos() const;
  bool IsPosValid(glm::vec3 pos) const;
  void SetProps();
  // Null when there is no prop kind to place.
  engine::SceneObject* SpawnProp(glm::vec3 pos);
  void UpdateProps();
  void UpdateChests();

  // The texture offset that keeps the ground's texture where it is in the world while the
  // plane stands at `planePosition`, for this engine's plane mapping (u along +x, v along -z,
  // one texture repeat per plane size / texture scale).
  static glm::vec2 WorldFixedTextureOffset(glm::vec3 planePosition, glm::vec2 planeSize,
                                           glm::vec2 textureScale);

 protected:
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  // Horizontal travel of the view centre since `from`.
  float TravelSince(glm::vec3 from) const;
  glm::vec3 ViewCentre() const;
  // A random spot of the widened view outside the camera's view that is free, if this one
  // draw finds it.
  bool DrawSpotOutsideView(glm::vec3& spot) const;
  glm::vec2 PlaneSize() const;

  engine::Ref<MovementHandler> movement_;
  engine::Event<>::ListenerId moveListener_ = 0;
};
