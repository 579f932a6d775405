/*
 * Keeps the arena going around a moving player. OnStarted places the first props; after that each
 * onMove event recentres the plane, scrolls its texture and checks whether a prop or a chest is
 * due. Both kinds draw their spot through DrawSpotOutsideView but measure travel from separate
 * stored positions. The view comes from FOVAreaChecker, and without it nothing is placed, though
 * the plane still follows the player.
 */
#include "stage/GroundHandler.h"

#include <array>
#include <string>

#include <glm/common.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/effects/Material.h"
#include "foundations/Helpers/ArrayExtensions.h"
#include "foundations/Helpers/VectorExtensions.h"
#include "stage/FOVAreaChecker.h"

namespace {

namespace vec = Tarn::Helpers::VectorExtensions;

// A plane without a mesh is taken to be this wide.
constexpr glm::vec2 kFallbackPlaneSize{10.0f, 10.0f};

}  // namespace

void GroundHandler::OnStarted() {
  movement_ = MovementHandler::instance;
  if (movement_) {
    // The listener captures this, so its id is kept for OnDestroyed to remove it.
    moveListener_ = movement_->onMove.AddListener([this] {
      UpdatePlane();
      UpdateProps();
      UpdateChests();
    });
  } else {
    engine::Log::Warning("GroundHandler: no player movement to follow; the arena stands still");
  }
  // Must precede SetProps, whose random spots are drawn from the camera's corners.
  if (FOVAreaChecker::instance) FOVAreaChecker::instance->PoseCameraFromRig();
  UpdatePlane();
  SetProps();
}

void GroundHandler::OnDestroyed() {
  if (movement_) movement_->onMove.RemoveListener(moveListener_);
}

glm::vec2 GroundHandler::WorldFixedTextureOffset(glm::vec3 planePosition, glm::vec2 planeSize,
                                                 glm::vec2 textureScale) {
  // The plane maps u along +x and v along -z; shifting the offset by the plane's travel in
  // texture repeats cancels the travel. Whole repeats are dropped so long runs keep precision.
  const glm::vec2 repeats{planePosition.x * textureScale.x / planeSize.x,
                          -planePosition.z * textureScale.y / planeSize.y};
  // With a plane 10 wide and a texture scale of 2, standing at x = 12.5 is 2.5 repeats and leaves
  // an offset of 0.5. Negative travel also lands in 0..1: -0.25 becomes 0.75, the same place in a
  // repeating texture.
  return glm::fract(repeats);
}

glm::vec2 GroundHandler::PlaneSize() const {
  if (!planeRenderer || !planeRenderer->mesh() || !plane) return kFallbackPlaneSize;
  // Mesh size times world scale gives world units, the same units as the plane's travel.
  const glm::vec3 size = planeRenderer->mesh()->size() * plane->transform().lossyScale();
  return {size.x, size.z};
}

void GroundHandler::UpdatePlane() {
  if (!plane || !movement_) return;
  const glm::vec3 player = movement_->PlayerPosition();
  engine::Transform& planeTransform = plane->transform();
  // Only x and z follow the player; the plane keeps its own height.
  planeTransform.SetPosition({player.x, planeTransform.position().y, player.z});
  if (!planeRenderer) return;
  engine::MaterialPtr material = planeRenderer->material();
  if (!material) return;
  const std::string_view texture = engine::Material::kMainTextureProperty;
  // Reads the position set above, so the offset matches this very move; an older position would
  // make the ground slip.
  material->SetTextureOffset(texture,
                             WorldFixedTextureOffset(planeTransform.position(), PlaneSize(),
                                                     material->GetTextureScale(texture)));
}

glm::vec3 GroundHandler::ViewCentre() const {
  return FOVAreaChecker::instance ? FOVAreaChecker::instance->Center().position()
                                  : transform().position();
}

float GroundHandler::TravelSince(glm::vec3 from) const {
  return vec::Distance2D(from, ViewCentre());
}

glm::vec3 GroundHandler::GetRandomPos() const {
  if (!FOVAreaChecker::instance) return ViewCentre();
  // The box around all four widened corners: under a tilted camera the far corners spread
  // wider than the near ones, and the box between only the top-left and bottom-right corners
  // would leave the far right of the view without props.
  const std::array<glm::vec3, 4> corners = FOVAreaChecker::instance->GetSpaceCorners();
  // Both bounds start from a real corner; starting from zero would pull the world origin into the
  // box.
  glm::vec3 low = corners[0];
  glm::vec3 high = corners[0];
  for (const glm::vec3& corner : corners) {
    low = glm::min(low, corner);
    high = glm::max(high, corner);
  }
  const float x = engine::Random::Range(low.x, high.x);
  const float z = engine::Random::Range(low.z, high.z);
  return {x, 0.0f, z};
}

bool GroundHandler::IsPosValid(glm::vec3 pos) const {
  // Anything on propLayer within this radius blocks the spot, not just props made here.
  return !engine::Physics().CheckSphere(pos, propsSpawnDistance, propLayer);
}

engine::SceneObject* GroundHandler::SpawnProp(glm::vec3 pos) {
  const Prop kind = Tarn::Helpers::ArrayExtensions::GetRandomElement(props);
  // A kind without a template creates nothing and raises no event.
  if (kind.prop.IsEmpty()) return nullptr;
  engine::Transform* parent = propsParent ? &propsParent->transform() : nullptr;
  engine::SceneObject& made = kind.prop.Instantiate(parent);
  engine::Transform& placed = made.transform();
  placed.SetPosition(pos);
  glm::vec3 euler = placed.eulerAngles();
  // Only the yaw is drawn; the other two angles stay as the new object has them.
  euler.y = engine::Random::Range(kind.minRotation, kind.maxRotation);
  placed.SetEulerAngles(euler);
  // One draw serves all three axes, so the prop keeps its proportions.
  placed.SetLocalScale(glm::vec3(engine::Random::Range(kind.minScale, kind.maxScale)));
  // Raised last, so listeners see the final position, rotation and scale.
  onPropSpawned.Invoke(made);
  return &made;
}

void GroundHandler::SetProps() {
  if (!FOVAreaChecker::instance) {
    if (propCount > 0) engine::Log::Warning("GroundHandler: no view to place props in");
    return;
  }
  const glm::vec3 start = ViewCentre();
  int placed = 0;
  for (; placed < propCount; ++placed) {
    bool found = false;
    for (int draw = 0; draw < kMaxDrawsPerProp && !found; ++draw) {
      const glm::vec3 pos = GetRandomPos();
      // The distance test comes first and spares the physics query for spots too close to the
      // start.
      found = vec::Distance2D(pos, start) >= startClearance && IsPosValid(pos);
      if (found) SpawnProp(pos);
    }
    if (!found) {
      // If the eleventh prop finds no spot, placed is 10 here.
      engine::Log::Warning("GroundHandler: no free spot left for props; placed " +
                           std::to_string(placed) + " of " + std::to_string(propCount));
      break;
    }
  }
  // The next prop is due newPropSpawnDistance from here; lastChestPos is not touched.
  lastPos = ViewCentre();
}

bool GroundHandler::DrawSpotOutsideView(glm::vec3& spot) const {
  spot = GetRandomPos();
  // Callers must have checked that the instance exists.
  const FOVAreaChecker& view = *FOVAreaChecker::instance;
  // The box that spots are drawn from reaches beyond the widened quadrilateral, hence the
  // IsInSpace test. The spot is overwritten even when the result is false.
  return !view.IsInFov(spot) && view.IsInSpace(spot) && IsPosValid(spot);
}

void GroundHandler::UpdateProps() {
  if (!FOVAreaChecker::instance || TravelSince(lastPos) < newPropSpawnDistance) return;
  glm::vec3 spot;
  // A failed draw leaves lastPos alone, so the next move tries again.
  if (!DrawSpotOutsideView(spot)) return;
  SpawnProp(spot);
  lastPos = ViewCentre();
}

void GroundHandler::UpdateChests() {
  if (!FOVAreaChecker::instance || TravelSince(lastChestPos) < chestSpawnDistance) return;
  glm::vec3 spot;
  if (!DrawSpotOutsideView(spot)) return;
  engine::Transform* parent = propsParent ? &propsParent->transform() : nullptr;
  if (Enemy::ChestBehaviour* made = chest.Instantiate(parent)) {
    made->transform().SetPosition(spot);
  }
  // Also reached when no chest was made, so the next try waits for the full distance.
  lastChestPos = ViewCentre();
}
