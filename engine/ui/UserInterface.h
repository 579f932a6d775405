#pragma once
// The user interface: the canvases of the scene, their layout, the pointer's routing to their
// elements, and the draw lists the renderer draws last.
//
// Each frame: the first canvas to run its frame hook lays every canvas out and routes the
// pointer events of the frame (so handlers run among the frame hooks, never inside an engine
// service phase); then, in the Render phase (after the late-frame hooks, before the renderer),
// the interface lays out again and builds one draw list per canvas. Nothing here needs a
// device: headless runs and tests get the same layout, events and lists.
//
// The renderer finds the service with Engine::FindService<UserInterfaceService>() (never
// UserInterface(), which would add a service while the engine is walking them), uploads the
// dirty textures of resources().textures(), and draws drawLists().
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/EngineService.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiResources.h"

namespace engine {

class Canvas;
class SceneObject;
class Transform;
class UiMeshWriter;

class UserInterfaceService : public EngineService {
 public:
  // After the camera and audio, before the renderer.
  static constexpr int kOrder = 900;
  static constexpr glm::ivec2 kDefaultScreenSize{540, 960};

  UserInterfaceService();
  int order() const override { return kOrder; }
  void Render() override;

  // The window's size in pixels, set by the window code; sizes below one pixel count as one.
  glm::ivec2 screenSize() const { return screenSize_; }
  void SetScreenSize(glm::ivec2 pixels);

  UiResources& resources() { return resources_; }
  // One list per enabled root canvas, lowest sort order first.
  const std::vector<UiDrawList>& drawLists() const { return drawLists_; }
  // A run that never draws (headless) can leave the lists unbuilt; the layout and hit targets
  // are made all the same. On unless turned off.
  void SetDrawListsWanted(bool wanted) { drawListsWanted_ = wanted; }

  // Lays out every canvas now and answers the topmost hit target at a screen point.
  SceneObject* Raycast(glm::vec2 screen);
  // Lays out every canvas now (hit targets included).
  void UpdateLayout();
  // The frame's pointer events, once per frame (the canvases' frame hooks call it).
  void RouteFrameEvents();
  const PointerRouter& pointer() const { return router_; }

  void Register(Canvas& canvas) { canvases_.Add(canvas); }
  void Unregister(Canvas& canvas) { canvases_.Remove(canvas); }

 private:
  struct HitTarget {
    Ref<SceneObject> object;
    Affine2D screenToLocal;
    UiRect rect;
    std::optional<UiRect> clip;
  };
  struct CanvasTargets {
    int sortOrder;
    std::vector<HitTarget> targets;  // draw order
  };
  struct WalkState {
    Affine2D placement;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<UiRect> clip;
    UiRect rect;  // the object's own rectangle: what its children are laid out in
  };

  void LayOut(bool buildDrawLists);
  void Visit(Transform& transform, const WalkState& parent, bool isCanvas,
             std::vector<HitTarget>& targets, UiMeshWriter* writer);
  SceneObject* HitTest(glm::vec2 screen) const;
  std::vector<Canvas*> CanvasesInSortOrder() const;

  glm::ivec2 screenSize_ = kDefaultScreenSize;
  UiResources resources_;
  ComponentRegistry<Canvas> canvases_;
  std::vector<CanvasTargets> hitTargets_;  // highest sort order first
  std::vector<UiDrawList> drawLists_;
  bool drawListsWanted_ = true;
  PointerRouter router_;
  long long routedFrame_ = -1;
};

// The current engine's user interface (added on first use).
UserInterfaceService& UserInterface();

}  // namespace engine
