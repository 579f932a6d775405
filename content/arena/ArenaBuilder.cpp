/*
 * Assembles the arena object of a stage from the stage's theme and the loaded tuning. BuildArena
 * adds the view checker, then the ground with its plane and props, then the navigation mesh, which
 * takes its obstacle parent and layer from the ground handler and is told of new props through the
 * handler's event. The ground picture is painted in code and kept by an engine service, so arenas
 * with the same two colours share one texture.
 */
#include "content/arena/ArenaBuilder.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "content/arena/ArenaData.h"
#include "content/arena/PropModels.h"
#include "content/enemies/EnemiesBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineService.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "foundations/Helpers/GameLayers.h"
#include "stage/ArenaNavMesh.h"
#include "stage/FOVAreaChecker.h"
#include "stage/GroundHandler.h"

namespace content {
namespace {

using engine::SceneObject;

// Two squares of each ground colour per picture, with a darker seam and scattered flecks, so
// the ground visibly slides under the player however plain the theme's colours are.
class ArenaGroundTextures : public engine::EngineService {
 public:
  static constexpr int kSize = 128;

  // Paint reads nothing of the theme but these two colours, so they are enough as a key. If Paint
  // comes to use another theme value, Key must include it, or themes that differ only there would
  // share the first one's picture.
  engine::TextureHandle For(const StageTheme& theme) {
    const Key key{Pack(theme.ground), Pack(theme.groundDetail)};
    const auto found = made_.find(key);
    if (found != made_.end()) return found->second;
    const engine::TextureHandle handle = engine::RenderScene().CreateTexture(Paint(theme));
    made_.emplace(key, handle);
    return handle;
  }

 private:
  using Key = std::pair<uint32_t, uint32_t>;

  static uint32_t Pack(const glm::vec4& color) {
    // The clamp keeps a channel from spilling into its neighbour's byte, and adding 0.5 rounds to
    // nearest: 0.5 becomes 127.5 + 0.5 = 128.
    const glm::uvec4 bytes(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
    return bytes.r << 24 | bytes.g << 16 | bytes.b << 8 | bytes.a;
  }
  // A cheap fixed hash: the same flecks every time, no draw on the game's generator.
  static uint32_t Hash(uint32_t x, uint32_t y) {
    // Unsigned arithmetic wraps by definition, so the large products are well defined; signed
    // integers would overflow here.
    uint32_t h = x * 374761393u + y * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
  }
  static engine::RgbaImage Paint(const StageTheme& theme) {
    constexpr int kCell = kSize / 2;
    constexpr int kSeam = 2;
    engine::RgbaImage image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        // With cells of 64 pixels, (70, 10) lies in cell (1, 0), whose odd sum picks groundDetail.
        // Two cells each way make a full period, so the checker carries on unbroken where the
        // picture repeats.
        const bool light = ((x / kCell) + (y / kCell)) % 2 == 0;
        glm::vec3 color(light ? theme.ground : theme.groundDetail);
        // Only the first two columns and rows of a cell are darkened, so neighbouring squares
        // share one seam of 2 pixels, not two side by side.
        const bool seam = x % kCell < kSeam || y % kCell < kSeam;
        if (seam) color *= 0.9f;
        // About one pixel in 97 is lightened and another one in 97 darkened, roughly 170 of each
        // in the 16,384 pixels.
        const uint32_t fleck = Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y)) % 97;
        if (fleck == 0) color = glm::mix(color, glm::vec3(1.0f), 0.25f);
        if (fleck == 1) color *= 0.85f;
        uint8_t* pixel = image.At(x, y);
        for (int c = 0; c < 3; ++c) {
          pixel[c] = static_cast<uint8_t>(glm::clamp(color[c], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
        pixel[3] = 255;
      }
    }
    return image;
  }

  std::map<Key, engine::TextureHandle> made_;
};

// Returns null when the stage has no camera object, and BuildView passes that on to the view
// checker.
engine::Camera* GameCamera(const StageContext& stage) {
  return stage.camera ? stage.camera->GetComponentInChildren<engine::Camera>() : nullptr;
}

FOVAreaChecker& BuildView(SceneObject& arena, const StageContext& stage,
                          const ArenaTuning& tuning) {
  auto& view = arena.AddComponent<FOVAreaChecker>();
  view.camToCheck = GameCamera(stage);
  view.sideWidthOffsets = tuning.sideWidthOffsets;
  view.groundHeight = tuning.groundHeight;
  return view;
}

SceneObject& BuildPlane(SceneObject& arena, const StageTheme& theme, const ArenaTuning& tuning) {
  SceneObject& plane = engine::CreateObject("Ground", &arena.transform());
  plane.SetLayer(GameLayers::kGround);
  plane.transform().SetPosition({0.0f, tuning.groundHeight, 0.0f});
  auto& renderer = plane.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(engine::Mesh::Plane({tuning.planeSize, tuning.planeSize}));
  engine::Material material("Ground");
  material.mainTexture = engine::Engine::Current().ServiceOrAdd<ArenaGroundTextures>().For(theme);
  // One picture holds two squares each way.
  const float repeats = tuning.planeSize / (2.0f * tuning.tileSize);
  // A planeSize of 160 and a tileSize of 4 give 160 / 8 = 20 repeats, which is 40 squares across.
  // ReadArenaTuning rejects a tileSize of zero, which keeps the division valid.
  material.mainTextureScale = {repeats, repeats};
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(std::move(material)));
  return plane;
}

std::vector<GroundHandler::Prop> PropsOf(const StageTheme& theme) {
  const std::vector<PropSet>& sets = LoadPropSets();
  // A propSet out of range falls back to the nearest set: with 3 sets, -2 gives 0 and 7 gives 2.
  // The lower bound must be applied before the cast, since a negative number would turn into a
  // huge size_t. Taking 1 from the size relies on ReadPropSets refusing an empty list.
  const size_t index = std::min(static_cast<size_t>(std::max(theme.propSet, 0)), sets.size() - 1);
  std::vector<GroundHandler::Prop> props;
  for (const PropEntry& entry : sets[index].props) {
    props.push_back({MakePropTemplate(entry), entry.minScale, entry.maxScale, entry.minRotation,
                     entry.maxRotation});
  }
  return props;
}

GroundHandler& BuildGround(SceneObject& arena, const StageTheme& theme, const ArenaTuning& tuning) {
  SceneObject& plane = BuildPlane(arena, theme, tuning);
  SceneObject& props = engine::CreateObject("Props", &arena.transform());
  auto& ground = arena.AddComponent<GroundHandler>();
  ground.props = PropsOf(theme);
  ground.plane = &plane;
  ground.planeRenderer = plane.GetComponent<engine::MeshRenderer>();
  ground.propsParent = &props;
  ground.propsSpawnDistance = tuning.propsSpawnDistance;
  ground.newPropSpawnDistance = tuning.newPropSpawnDistance;
  ground.propLayer = GameLayers::kObstacleMask;
  ground.propCount = tuning.propCount;
  ground.chestSpawnDistance = tuning.chestSpawnDistance;
  ground.startClearance = tuning.startClearance;
  ground.chest = ChestTemplate();
  return ground;
}

void BuildNavMesh(SceneObject& arena, GroundHandler& ground, const ArenaTuning& tuning) {
  auto& nav = arena.AddComponent<ArenaNavMesh>();
  nav.halfSize = tuning.navHalfSize;
  nav.recentreDistance = tuning.navRecentreDistance;
  nav.cellSize = tuning.navCellSize;
  nav.obstacleRefreshSeconds = tuning.navObstacleRefreshSeconds;
  nav.agentRadius = tuning.navAgentRadius;
  nav.groundHeight = tuning.groundHeight;
  nav.obstaclesParent = ground.propsParent;
  nav.obstacleLayer = ground.propLayer;
  // The listener is held by the ground handler's event, so it keeps a Ref and tests it on each
  // call instead of relying on the component still being there.
  engine::Ref<ArenaNavMesh> follower = &nav;
  ground.onPropSpawned.AddListener([follower](SceneObject&) {
    if (follower) follower->MarkObstaclesChanged();
  });
}

}  // namespace

void BuildArena(StageContext& stage) {
  const ArenaTuning& tuning = LoadArenaTuning();
  SceneObject& arena = engine::CreateObject("Arena");
  // The arena's hooks wait until all of it is in place.
  engine::World::ConstructionScope scope(arena.world());
  BuildView(arena, stage, tuning);
  // The ground handler starts before the navigation mesh, so the starting props are in its
  // first build.
  GroundHandler& ground = BuildGround(arena, stage.theme, tuning);
  // Reads propsParent and propLayer from the handler, so BuildGround must have filled them by now.
  BuildNavMesh(arena, ground, tuning);
}

}  // namespace content
