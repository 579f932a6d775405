/*
 * Carries components through their life and keeps the object tree consistent while hooks run. A
 * component is registered, gets OnCreated and OnEnabled (held back while a construction scope is
 * open), waits in the start queue, then joins the per-frame hook lists. Destruction marks things
 * dead at once but leaves them in the lists until Compact, which waits for hook walks to end.
 * Hooks may create, enable or destroy anything, so loops run over copied or swapped-out lists and
 * test the state again after each hook.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A hook that throws is logged and skipped, as a player would rather lose one behaviour's
// frame than the whole game.
template <class Call>
void Guard(Component& component, const char* hookName, Call&& call) {
  // Callers set their state flags before coming here, so a hook that throws leaves the component
  // in the same state as one that returned.
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error(component.sceneObject().name() + ": " + hookName + " failed: " + error.what());
  } catch (...) {
    Log::Error(component.sceneObject().name() + ": " + hookName + " failed");
  }
}

}  // namespace

World::~World() {
  // Only roots are destroyed here, since each takes its children along. The copy keeps the loop
  // valid if an OnDestroyed hook creates objects.
  for (const auto& object : std::vector(objects_)) {
    if (!object->IsDestroyed() && !object->transform().parent()) DestroyObjectNow(*object);
  }
}

SceneObject& World::CreateObject(std::string name, Transform* parent) {
  auto object = std::make_shared<SceneObject>(*this, std::move(name));
  SceneObject& created = *object;
  objects_.push_back(std::move(object));
  // The new object keeps its local pose, so it is placed relative to the parent instead of holding
  // its world pose.
  if (parent) created.transform().SetParent(parent, false);
  return created;
}

void World::Destroy(Object& object) {
  if (object.IsDestroyed() || object.destroyPending_) return;
  // The flag makes a second call in the same frame harmless. The queue holds weak references, so
  // waiting there doesn't keep an object alive.
  object.destroyPending_ = true;
  destroyQueue_.push_back(object.weak_from_this());
}

void World::DestroyImmediate(Object& object) {
  if (object.IsDestroyed()) return;
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    DestroyObjectNow(*sceneObject);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    DestroyComponentNow(*component);
  }
}

void World::MarkSurviveSceneLoads(SceneObject& object) {
  // Only whole trees survive a load, so a child is lifted to the root first.
  if (object.transform().parent()) object.transform().SetParent(nullptr, true);
  object.surviveSceneLoads_ = true;
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
  ++world_.constructionDepth_;
}

World::ConstructionScope::~ConstructionScope() {
  if (--world_.constructionDepth_ == 0) world_.EndConstruction();
}

void World::EndConstruction() {
  std::vector<Component*> queued;
  // Swapped out first, because a hook may open and close a scope of its own, which fills and
  // drains constructionQueue_ again.
  queued.swap(constructionQueue_);
  for (Component* component : queued) {
    // Destroyed or inactive components are dropped. One queued twice is harmless: the second pass
    // finds created_ and enabledHookDone_ already set.
    if (component->IsDestroyed() || !component->sceneObject().activeInHierarchy()) continue;
    if (!component->created_) {
      CallCreatedAndEnabled(*component);
    } else if (component->enabled_ && !component->enabledHookDone_) {
      CallEnabled(*component);
    }
  }
}

void World::Register(Component& component) {
  component.order_ = nextOrder_++;
  components_.push_back(&component);
}

void World::JoinHookLists(Component& component) {
  // Both conditions matter because this is called from two places: on enabling, when the component
  // may not have started, and on starting. An OnEnabled that disables its own component is also
  // caught here.
  if (component.IsDestroyed() || !component.started_ || !component.enabledHookDone_) return;
  for (HookList* list : {&fixedStepHooks_, &frameHooks_, &lateFrameHooks_}) list->Join(component);
}

bool World::walkingHooks() const {
  return fixedStepHooks_.walking() || frameHooks_.walking() || lateFrameHooks_.walking();
}

void World::CallCreatedAndEnabled(Component& component) {
  if (underConstruction()) {
    constructionQueue_.push_back(&component);
    return;
  }
  if (component.created_) return;
  // Set before the hook, so a call coming back in from OnCreated returns early instead of running
  // it twice.
  component.created_ = true;
  Guard(component, "OnCreated", [&] { component.OnCreated(); });
  // OnCreated may have destroyed the component or deactivated its object, and then OnEnabled must
  // not follow.
  if (component.IsDestroyed() || !component.sceneObject().activeInHierarchy()) return;
  if (component.enabled_) CallEnabled(component);
}

void World::CallEnabled(Component& component) {
  if (underConstruction()) {
    constructionQueue_.push_back(&component);
    return;
  }
  if (component.enabledHookDone_ || !component.created_) return;
  component.enabledHookDone_ = true;
  Guard(component, "OnEnabled", [&] { component.OnEnabled(); });
  // A first enabling only queues the start, and JoinHookLists then does nothing. For a component
  // that has already started it is the other way round.
  QueueStart(component);
  JoinHookLists(component);
}

void World::CallDisabled(Component& component) {
  // OnDisabled runs only to match an OnEnabled that was called, so destroying a component that was
  // never enabled skips it.
  if (!component.enabledHookDone_) return;
  component.enabledHookDone_ = false;
  Guard(component, "OnDisabled", [&] { component.OnDisabled(); });
}

void World::QueueStart(Component& component) {
  if (component.started_ || component.queuedForStart_) return;
  component.queuedForStart_ = true;
  startQueue_.push_back(&component);
}

void World::RunStartedHooks() {
  // Starting one component may enable others; they start in this same phase.
  while (!startQueue_.empty()) {
    std::vector<Component*> queue;
    queue.swap(startQueue_);
    for (Component* component : queue) {
      // Cleared even when the start is skipped, so a component disabled while waiting can be
      // queued again by its next enabling.
      component->queuedForStart_ = false;
      if (component->IsDestroyed() || component->started_ || !component->enabledHookDone_) continue;
      // Must come before JoinHookLists, which turns away components that have not started.
      component->started_ = true;
      JoinHookLists(*component);
      Guard(*component, "OnStarted", [&] { component->OnStarted(); });
    }
  }
}

template <class Hook>
void World::RunHooks(HookList& list, const char* hookName, Hook hook) {
  // Components made during the phase wait for the next one: they have not started yet.
  list.Walk(nextOrder_,
            [&](Component& component) { Guard(component, hookName, [&] { hook(component); }); });
}

void World::RunFixedStepHooks() {
  RunHooks(fixedStepHooks_, "OnFixedStep", [](Component& c) { c.OnFixedStep(); });
}

void World::RunFrameHooks() {
  RunHooks(frameHooks_, "OnFrame", [](Component& c) { c.OnFrame(); });
}

void World::RunLateFrameHooks() {
  RunHooks(lateFrameHooks_, "OnLateFrame", [](Component& c) { c.OnLateFrame(); });
}

void World::DestroyComponentNow(Component& component) {
  if (component.IsDestroyed()) return;
  component.StopAllRoutines();
  CallDisabled(component);
  // OnDestroyed is owed only to components whose OnCreated was called.
  if (component.created_) Guard(component, "OnDestroyed", [&] { component.OnDestroyed(); });
  component.MarkDestroyed();
  needsCompaction_ = true;
}

void World::DestroyObjectNow(SceneObject& object) {
  if (object.IsDestroyed()) return;
  if (object.activeInHierarchy()) object.DeactivateHooks();
  // Keep the object alive while its own hooks run, even if they drop the last reference.
  const auto keepAlive = object.shared_from_this();
  // Children go first, while the parent is still linked. The copy is needed because each child
  // erases itself from this list.
  for (Transform* child : std::vector(object.transform().children())) {
    DestroyObjectNow(child->sceneObject());
  }
  for (const auto& component : std::vector(object.components_)) DestroyComponentNow(*component);
  // Unlinking keeps a surviving parent from holding a pointer to a transform that is about to be
  // freed.
  if (Transform* parent = object.transform().parent()) {
    auto& siblings = parent->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object.transform()),
                   siblings.end());
    object.transform().parent_ = nullptr;
    object.transform().Changed();
  }
  object.MarkDestroyed();
  object.OutdateActivity();
  needsCompaction_ = true;
}

void World::ProcessDestruction() {
  // OnDestroyed may destroy more; keep going until the queue is dry.
  while (!destroyQueue_.empty()) {
    std::vector<std::weak_ptr<Object>> queue;
    // Destroy calls made by hooks land in the emptied destroyQueue_ and are handled by the next
    // turn of the outer loop.
    queue.swap(destroyQueue_);
    for (const auto& weak : queue) {
      if (auto object = weak.lock()) DestroyImmediate(*object);
    }
  }
  if (needsCompaction_) Compact();
}

void World::Compact() {
  // A scene loaded from inside a hook frees nothing until the walk is over.
  if (walkingHooks()) {
    // Left set so that a later ProcessDestruction tries again.
    needsCompaction_ = true;
    return;
  }
  needsCompaction_ = false;
  // The raw pointers go before the owning references below are released, or these lists would
  // point at freed components.
  std::erase_if(components_, [](Component* c) { return c->IsDestroyed(); });
  for (HookList* list : {&fixedStepHooks_, &frameHooks_, &lateFrameHooks_}) list->DropDestroyed();
  std::erase_if(startQueue_, [](Component* c) { return c->IsDestroyed(); });
  std::erase_if(constructionQueue_, [](Component* c) { return c->IsDestroyed(); });
  for (const auto& object : objects_) {
    if (!object->IsDestroyed()) {
      std::erase_if(object->components_, [](const auto& c) { return c->IsDestroyed(); });
    }
  }
  std::erase_if(objects_, [](const auto& object) { return object->IsDestroyed(); });
}

void World::DestroySceneObjects() {
  for (const auto& object : std::vector(objects_)) {
    // A child is skipped because its root decides for the whole tree: it is destroyed with that
    // root or survives with it.
    if (object->IsDestroyed() || object->transform().parent() || object->surviveSceneLoads_) {
      continue;
    }
    DestroyObjectNow(*object);
  }
  Compact();
}

std::vector<SceneObject*> World::Objects() const {
  std::vector<SceneObject*> alive;
  for (const auto& object : objects_) {
    if (!object->IsDestroyed()) alive.push_back(object.get());
  }
  return alive;
}

SceneObject* World::FindObject(std::string_view name) const {
  for (const auto& object : objects_) {
    // Destroyed objects can stay listed until Compact, hence the test. When names repeat, the
    // earliest created object wins.
    if (!object->IsDestroyed() && object->name() == name) return object.get();
  }
  return nullptr;
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(),
                                           [](const auto& o) { return !o->IsDestroyed(); }));
}

}  // namespace engine
