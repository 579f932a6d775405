/*
 * Walks the object tree under each root canvas, passing placement, opacity, clipping and raycast
 * blocking from parent to child, and records hit targets and, when asked, draw lists. LayOut
 * refills these on every call, Visit does the recursive work, and HitTest only reads the stored
 * targets, so a layout has to come first. RouteFrameEvents lays out once and then feeds the
 * frame's pointer samples, release check and scrolling to the router. Render lays out again,
 * building draw lists if they are wanted.
 */
#include "engine/ui/UserInterface.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshWriter.h"
#include "engine/ui/UiPlacement.h"

namespace engine {
namespace {

// The axis-aligned box around a placed rectangle. All four corners count, because under rotation
// any of them may be the outermost: a 2x2 square turned 45 degrees gets a box about 2.83 wide.
UiRect ScreenBounds(const Affine2D& placement, const UiRect& rect) {
  const glm::vec2 corners[4] = {
      placement.Apply(rect.min), placement.Apply({rect.min.x, rect.max.y}),
      placement.Apply(rect.max), placement.Apply({rect.max.x, rect.min.y})};
  UiRect bounds{corners[0], corners[0]};
  for (const glm::vec2& corner : corners) {
    bounds.min = glm::min(bounds.min, corner);
    bounds.max = glm::max(bounds.max, corner);
  }
  return bounds;
}

// What dynamic_cast<UiPart*> answers, worked out once per component type: the cast compares
// type names on every call, and the walk asks it of every component of every object several
// times a frame. In a complete object of one type the UiPart sits at one fixed place, so the
// answer is an offset (or none). Main thread only, like every hook.
UiPart* AsUiPart(Component* component) {
  struct Answer {
    // Kept apart from the offset, because 0 is also a genuine offset for a type whose UiPart sits
    // at its start.
    bool isPart;
    std::ptrdiff_t offset;
  };
  thread_local std::unordered_map<const std::type_info*, Answer> answers;
  const std::type_info* type = &typeid(*component);
  auto found = answers.find(type);
  if (found == answers.end()) {
    UiPart* part = dynamic_cast<UiPart*>(component);
    const std::ptrdiff_t offset =
        part ? reinterpret_cast<char*>(part) - reinterpret_cast<char*>(component) : 0;
    found = answers.emplace(type, Answer{part != nullptr, offset}).first;
  }
  if (!found->second.isPart) return nullptr;
  return reinterpret_cast<UiPart*>(reinterpret_cast<char*>(component) + found->second.offset);
}

// The interface parts of one object, found in one pass over its components.
struct ObjectParts {
  RectTransform* rect = nullptr;
  CanvasGroup* group = nullptr;
  bool masks = false;
  Graphic* graphics[4] = {};
  int graphicCount = 0;
};

// The first live rect and the first enabled group win. A disabled graphic, group or mask has no
// effect, but a rect is taken whether enabled or not. Graphics keep component order, and those
// past the fourth are left out.
ObjectParts PartsOf(const SceneObject& object) {
  ObjectParts parts;
  for (const auto& component : object.components()) {
    UiPart* part = AsUiPart(component.get());
    if (!part || part->IsDestroyed()) continue;
    switch (part->uiPartKind()) {
      case UiPartKind::Rect:
        if (!parts.rect) parts.rect = static_cast<RectTransform*>(part);
        break;
      case UiPartKind::Graphic:
        if (part->enabled() && parts.graphicCount < 4) {
          parts.graphics[parts.graphicCount++] = static_cast<Graphic*>(part);
        }
        break;
      case UiPartKind::Group:
        if (part->enabled() && !parts.group) parts.group = static_cast<CanvasGroup*>(part);
        break;
      case UiPartKind::Mask:
        parts.masks = parts.masks || part->enabled();
        break;
    }
  }
  return parts;
}

}  // namespace

UserInterfaceService::UserInterfaceService() {
  // Made now, while no service phase is running, so the input runs first in every frame.
  Input();
}

void UserInterfaceService::SetScreenSize(glm::ivec2 pixels) {
  screenSize_ = glm::max(pixels, glm::ivec2(1));
}

std::vector<Canvas*> UserInterfaceService::CanvasesInSortOrder() const {
  std::vector<Canvas*> canvases;
  canvases_.Scan([&canvases](Canvas& canvas) {
    if (canvas.isActiveAndEnabled() && canvas.isRootCanvas()) canvases.push_back(&canvas);
  });
  // Stability keeps canvases of equal sort order in scan order, so the sort itself never changes
  // which one lies on top.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void UserInterfaceService::LayOut(bool buildDrawLists) {
  const std::vector<Canvas*> canvases = CanvasesInSortOrder();
  // The lists and target tables keep their storage from frame to frame.
  hitTargets_.resize(canvases.size());
  // A layout-only pass leaves the lists of the last build as they were.
  if (buildDrawLists) drawLists_.resize(canvases.size());
  for (size_t i = 0; i < canvases.size(); ++i) {
    Canvas& canvas = *canvases[i];
    // Refreshed before the root state copies the placement, from which the placements of all
    // descendants are multiplied.
    canvas.UpdatePlacement();
    // Hit tests go from the top: the highest sort order, and the later of equal ones.
    CanvasTargets& targets = hitTargets_[canvases.size() - 1 - i];
    // With three canvases, the first one drawn (i = 0) uses slot 2 and the last one drawn uses
    // slot 0.
    targets.sortOrder = canvas.sortOrder;
    targets.targets.clear();
    WalkState root;
    root.placement = canvas.placement();
    if (!buildDrawLists) {
      Visit(canvas.transform(), root, true, targets.targets, nullptr);
      continue;
    }
    UiDrawList& list = drawLists_[i];
    list.Clear();
    list.canvasName = canvas.sceneObject().name();
    list.sortOrder = canvas.sortOrder;
    UiMeshWriter writer(list);
    Visit(canvas.transform(), root, true, targets.targets, &writer);
  }
}

// Handles one object, then its children with the state it produced, so a parent draws before its
// children and earlier siblings before later ones. An inactive or destroyed object drops its whole
// subtree. A null writer means layout and hit targets only.
void UserInterfaceService::Visit(Transform& transform, const WalkState& parent, bool isCanvas,
                                 std::vector<HitTarget>& targets, UiMeshWriter* writer) {
  SceneObject& object = transform.sceneObject();
  if (!object.activeSelf() || object.IsDestroyed()) return;
  const ObjectParts parts = PartsOf(object);
  // The canvas itself is left out: the root state holds no real parent rectangle, and LayOut has
  // already supplied its placement.
  if (parts.rect && !isCanvas) parts.rect->ApplyLayoutWithin(parent.rect);

  WalkState state = parent;
  if (!isCanvas) state.placement = parent.placement * LocalPlacement(transform);
  if (parts.group) {
    // Nested groups multiply: alpha 0.5 inside 0.5 gives 0.25, while a group that ignores its
    // parents starts again at its own 0.5. One group that does not block raycasts turns them off
    // for everything below it, until an ignoring group sets the value afresh.
    if (parts.group->ignoreParentGroups) {
      state.alpha = parts.group->alpha;
      state.blocksRaycasts = parts.group->blocksRaycasts;
    } else {
      state.alpha *= parts.group->alpha;
      state.blocksRaycasts = state.blocksRaycasts && parts.group->blocksRaycasts;
    }
  }
  // An object without a RectTransform hands its children a default UiRect, not the rectangle of
  // its own parent.
  const UiRect rect = !parts.rect ? UiRect{}
                      : isCanvas  ? parts.rect->rect()
                                  : parts.rect->RectWithin(parent.rect);
  state.rect = rect;
  // Clips are upright boxes in screen space, so a rotated mask clips to its bounding box, and
  // nested masks intersect. As this happens before the graphics are visited, a mask also clips the
  // graphics on its own object.
  if (parts.masks) {
    const UiRect bounds = ScreenBounds(state.placement, rect);
    state.clip = state.clip ? state.clip->Intersection(bounds) : bounds;
  }

  for (int i = 0; i < parts.graphicCount; ++i) {
    Graphic& graphic = *parts.graphics[i];
    // Invisible graphics are skipped for drawing only; the raycast check below does not look at
    // alpha, so they can still be hit.
    if (writer && state.alpha > 0 && graphic.drawColor().a > 0) {
      writer->SetPlacement(state.placement);
      writer->SetAlpha(state.alpha);
      writer->SetClip(state.clip);
      graphic.Draw(*writer, rect, resources_);
    }
    // HitTest needs the inverse to bring a screen point into local space. A placement scaled to
    // zero has none, so such a graphic takes no hits.
    if (graphic.raycastTarget && state.blocksRaycasts && state.placement.IsInvertible()) {
      targets.push_back({Ref<SceneObject>(&object), state.placement.Inverse(), rect, state.clip});
    }
  }
  for (Transform* child : transform.children()) {
    Visit(*child, state, false, targets, writer);
  }
}

SceneObject* UserInterfaceService::HitTest(glm::vec2 screen) const {
  for (const CanvasTargets& canvas : hitTargets_) {
    // Targets were stored in draw order, so going backwards meets the topmost first. The clip is
    // tested in screen space, the rectangle in the object's own space.
    for (auto target = canvas.targets.rbegin(); target != canvas.targets.rend(); ++target) {
      if (target->clip && !target->clip->Contains(screen)) continue;
      if (!target->rect.Contains(target->screenToLocal.Apply(screen))) continue;
      // The object may have gone or been switched off since the layout, for instance by an event
      // handler; the search then goes on to what lies beneath.
      if (SceneObject* object = target->object.get(); object && object->activeInHierarchy()) {
        return object;
      }
    }
  }
  return nullptr;
}

void UserInterfaceService::UpdateLayout() {
  LayOut(false);
}

SceneObject* UserInterfaceService::Raycast(glm::vec2 screen) {
  LayOut(false);
  return HitTest(screen);
}

void UserInterfaceService::RouteFrameEvents() {
  const long long frame = Time().frameCount();
  if (routedFrame_ == frame) return;
  // Marked before any handler runs, so a nested call from a handler returns at once instead of
  // routing the samples twice.
  routedFrame_ = frame;
  LayOut(false);
  const InputService& input = Input();
  const PointerRouter::HitTest hitTest = [this](glm::vec2 p) { return HitTest(p); };
  for (const PointerSample& sample : input.pointerSamples()) router_.Process(sample, hitTest);
  router_.ReleaseIfUp(input.pointerHeld(), input.pointerPosition(), hitTest);
  router_.Scroll(input.pointerPosition(), input.scrollDelta(), hitTest);
}

void UserInterfaceService::Render() {
  LayOut(drawListsWanted_);
}

UserInterfaceService& UserInterface() {
  return Engine::Current().ServiceOrAdd<UserInterfaceService>();
}

}  // namespace engine
