/*
 * Keeps agents in two groups, those standing on the mesh and those too far from it, and each fixed
 * step turns their settings into steering input and the steering's results into transforms. The
 * on-mesh group lives in three parallel arrays, steering_, onMesh_ and transforms_, indexed by the
 * agent's slot_, so joining and leaving must change them together and tell the backend. New meshes
 * are built aside, at once or through a pending request, and both ways end in Adopt, which places
 * the agents anew. Mesh queries call EnsureMesh first, because a scene load only marks the old
 * mesh stale.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <numbers>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/CrowdSteering.h"
#include "engine/navigation/HordeSteering.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/SteeringBackend.h"
#include "engine/navigation/WalkGrid.h"
#include "engine/threads/WorkerThreads.h"

namespace engine {
namespace {

// cos(0.5 degrees)
constexpr float kFacingTolerance = 0.99996192f;

// Negative, infinite and NaN values become 0, so a bad setting makes an agent stand still instead
// of spreading NaN through the steering.
float NonNegative(float value) {
  return std::isfinite(value) && value > 0.0f ? value : 0.0f;
}

// A pure yaw that turns +z onto the unit (x, z) direction `facing`, without trigonometry:
// half-angle identities from the direction's own cosine (z) and sine (x).
glm::quat YawFacing(const glm::vec2& facing) {
  // Facing (1, 0) gives 0.707 for both halves, a yaw of 90 degrees. The max() keeps a component
  // that rounding pushed just past 1 from putting a negative number under the root.
  const float halfCos = std::sqrt(std::max(0.0f, 0.5f * (1.0f + facing.y)));
  float halfSin = std::sqrt(std::max(0.0f, 0.5f * (1.0f - facing.y)));
  // The root loses the sign of the angle; x brings it back, so (-1, 0) becomes -90 degrees.
  if (facing.x < 0.0f) halfSin = -halfSin;
  return glm::quat(halfCos, 0.0f, halfSin, 0.0f);
}

// Where the object stands. A root's local position is its world position, read without
// bringing its world pose up to date (the service's own write outdated it).
glm::vec3 ObjectPosition(const Transform& transform) {
  return transform.parent() ? transform.position() : transform.localPosition();
}

}  // namespace

// The backend works on steering_, which therefore has to be declared before backend_ in the class.
// No mesh is built here; the first EnsureMesh does that.
NavigationSystem::NavigationSystem()
    : mesh_(std::make_unique<NavMesh>()),
      grid_(std::make_unique<WalkGrid>()),
      wanted_(DefaultSettings()),
      backend_(MakeBackend(NavigationBackend::Horde)) {}

// A build on its way. A null mesh in the result means the settings were refused.
struct NavigationSystem::PendingBuild {
  struct Result {
    std::unique_ptr<NavMesh> mesh;
    std::unique_ptr<WalkGrid> grid;
  };
  std::future<Result> result;
  // Compared with fixedSteps_, not with clock time, so the swap does not depend on how fast the
  // build ran.
  long long swapAtStep = 0;
};

NavigationSystem::~NavigationSystem() {
  DropPendingBuild();
  // Agents outliving the service (they should not) must not call back into it.
  for (NavigationAgent* agent : onMesh_) agent->system_ = nullptr;
  for (NavigationAgent* agent : offMesh_) agent->system_ = nullptr;
}

NavMeshSettings NavigationSystem::DefaultSettings() {
  return NavMeshSettings{};
}

std::unique_ptr<SteeringBackend> NavigationSystem::MakeBackend(NavigationBackend kind) {
  if (kind == NavigationBackend::DetourCrowd) return std::make_unique<CrowdSteering>(steering_);
  return std::make_unique<HordeSteering>(steering_);
}

bool NavigationSystem::BuildNavMesh(const NavMeshSettings& settings) {
  // What is asked for now wins over a request still on its way.
  DropPendingBuild();
  // After a scene load the old mesh is still held, only marked stale. If the new scene wants the
  // same area, it is declared current again without a build and the agents keep their places.
  if (mesh_->built() && settings == mesh_->settings()) {
    wanted_ = settings;
    meshCurrent_ = true;
    return true;
  }
  // Built aside, so a refused build leaves the current mesh (and its agents) as they were.
  auto fresh = std::make_unique<NavMesh>();
  if (!fresh->Build(settings)) return false;
  auto grid = std::make_unique<WalkGrid>();
  grid->Build(*fresh);
  Adopt(std::move(fresh), std::move(grid));
  return true;
}

// Both members must be replaced before ReplaceAllAgents, which resets the backend with them and
// looks up each agent's place on the new mesh.
void NavigationSystem::Adopt(std::unique_ptr<NavMesh> mesh, std::unique_ptr<WalkGrid> grid) {
  wanted_ = mesh->settings();
  mesh_ = std::move(mesh);
  grid_ = std::move(grid);
  meshCurrent_ = true;
  ++meshBuilds_;
  ReplaceAllAgents();
}

// True means the request was accepted, not that its mesh was built; lastRequestSucceeded() tells
// that after the swap.
bool NavigationSystem::RequestNavMesh(const NavMeshSettings& settings) {
  if (pending_) return false;
  // A stale mesh with equal settings does not count here, so such a request still goes through the
  // pending path.
  if (meshCurrent_ && settings == mesh_->settings()) {
    lastRequestSucceeded_ = true;
    return true;
  }
  pending_ = std::make_unique<PendingBuild>();
  // Asked for when fixedSteps_ is 120, the swap comes in the step that raises it to 170.
  pending_->swapAtStep = fixedSteps_ + kSwapSteps;
  // The worker reads only its own copy of the settings and makes objects nobody else sees.
  const auto build = [settings] {
    PendingBuild::Result built;
    auto mesh = std::make_unique<NavMesh>();
    // Both pointers are still null here, which the swap reads as a failed build.
    if (!mesh->Build(settings)) return built;
    built.grid = std::make_unique<WalkGrid>();
    built.grid->Build(*mesh);
    built.mesh = std::move(mesh);
    return built;
  };
  if (!buildsOnWorker_ || !WorkerThreadsAvailable()) {
    // Deferred work runs inside get(), on the thread that makes the swap.
    pending_->result = std::async(std::launch::deferred, build);
    return true;
  }
  try {
    pending_->result = std::async(std::launch::async, build);
  } catch (const std::system_error&) {
    // No thread could start: the build runs at the swap instead.
    pending_->result = std::async(std::launch::deferred, build);
  }
  return true;
}

void NavigationSystem::SwapInPendingBuild() {
  const auto started = std::chrono::steady_clock::now();
  // Blocks until the worker is done, or runs a deferred build right here, so the measured wait
  // then contains the whole build.
  PendingBuild::Result built = pending_->result.get();
  const auto ready = std::chrono::steady_clock::now();
  // get() has emptied the future, so the request must go now; it cannot be swapped in twice.
  pending_.reset();
  lastRequestSucceeded_ = built.mesh != nullptr;
  if (built.mesh) Adopt(std::move(built.mesh), std::move(built.grid));
  using Milliseconds = std::chrono::duration<double, std::milli>;
  lastSwapWaitMilliseconds_ = Milliseconds(ready - started).count();
  // Counted from the start, so this includes the wait above as well as placing the agents.
  lastSwapMilliseconds_ = Milliseconds(std::chrono::steady_clock::now() - started).count();
}

void NavigationSystem::DropPendingBuild() {
  if (!pending_) return;
  // A worker's future waits for its build as it goes; a deferred build never runs.
  pending_.reset();
  lastRequestSucceeded_ = false;
}

// Builds at once on the calling thread. With the default area and centre (20, 0), half is (100,
// 100) and the rectangle becomes (-80, -100) to (120, 100); obstacles keep their world positions.
bool NavigationSystem::Recentre(const glm::vec2& centre) {
  EnsureMesh();
  NavMeshSettings moved = mesh_->settings();
  const glm::vec2 half = 0.5f * (moved.max - moved.min);
  moved.min = centre - half;
  moved.max = centre + half;
  return BuildNavMesh(moved);
}

// The reference points into the current mesh, so copy it if it must outlive a rebuild.
const NavMeshSettings& NavigationSystem::settings() {
  EnsureMesh();
  return mesh_->settings();
}

// Tries the pending request, then wanted_, then the default area. The request has to come first
// because BuildNavMesh drops whatever is pending.
void NavigationSystem::EnsureMesh() {
  if (meshCurrent_) return;
  // A scene's first area, asked for in the background, is taken early when something needs a
  // mesh before its swap step: that moment is as fixed in a seeded run as the step.
  if (pending_) SwapInPendingBuild();
  // Still false if the request was refused; the area in wanted_ is then tried.
  if (meshCurrent_) return;
  if (!BuildNavMesh(wanted_)) {
    Log::Error("navigation: falling back to the default walkable area");
    BuildNavMesh(DefaultSettings());
  }
}

// The old mesh stays in place and is only marked stale, so a scene that never navigates pays for
// no build.
void NavigationSystem::BeforeSceneLoad() {
  DropPendingBuild();
  // Each scene sets its own walkable area; one that does not gets the default again.
  wanted_ = DefaultSettings();
  meshCurrent_ = false;
}

// The mesh is made current first, since the new backend is reset with it. Agents off the mesh are
// unknown to either backend and need no move.
void NavigationSystem::SetBackend(NavigationBackend kind) {
  if (kind == backendKind_) return;
  EnsureMesh();
  backendKind_ = kind;
  backend_.reset();
  backend_ = MakeBackend(kind);
  backend_->Reset(*mesh_, *grid_);
  // The new backend starts empty, so each slot is announced in index order. Positions are kept,
  // while velocities from the old backend are cleared.
  for (size_t i = 0; i < steering_.size(); ++i) {
    backend_->Added(static_cast<int>(i));
    steering_[i].velocity = glm::vec3(0.0f);
  }
}

void NavigationSystem::ReplaceAllAgents() {
  // A copy, because the lists are cleared before the agents are placed again. Each agent may
  // change group, depending on what the new mesh has near its object.
  std::vector<NavigationAgent*> everyone = onMesh_;
  everyone.insert(everyone.end(), offMesh_.begin(), offMesh_.end());
  for (NavigationAgent* agent : everyone) {
    agent->membership_ = NavigationAgent::Membership::None;
    agent->slot_ = -1;
  }
  onMesh_.clear();
  transforms_.clear();
  offMesh_.clear();
  steering_.clear();
  // Stands in for a Removing call per agent, and must come before Place, which adds them again one
  // by one.
  backend_->Reset(*mesh_, *grid_);
  for (NavigationAgent* agent : everyone) Place(*agent);
}

bool NavigationSystem::IsOnNavMesh(const glm::vec3& point) {
  EnsureMesh();
  return mesh_->IsOnMesh(point);
}

std::optional<glm::vec3> NavigationSystem::SamplePosition(const glm::vec3& point,
                                                          float maxDistance) {
  EnsureMesh();
  // Written as a negation so that NaN is refused along with negative distances.
  if (!(maxDistance >= 0.0f)) return std::nullopt;
  return mesh_->Nearest(point, glm::vec3(maxDistance));
}

bool NavigationSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                     std::vector<glm::vec3>& corners) {
  EnsureMesh();
  return mesh_->FindPath(from, to, corners);
}

NavigationStats NavigationSystem::stats() const {
  NavigationStats stats;
  stats.agentsOnMesh = static_cast<int>(onMesh_.size());
  stats.agentsOffMesh = static_cast<int>(offMesh_.size());
  stats.flowFields = backend_->flowFieldCount();
  stats.flowFieldBuilds = backend_->flowFieldBuilds();
  stats.navMeshBuilds = meshBuilds_;
  stats.lastNavMeshBuildMilliseconds = mesh_->lastBuildMilliseconds();
  stats.lastSwapWaitMilliseconds = lastSwapWaitMilliseconds_;
  stats.lastSwapMilliseconds = lastSwapMilliseconds_;
  return stats;
}

// --- agents joining and leaving ---

void NavigationSystem::Register(NavigationAgent& agent) {
  // An agent already in one of the lists is left alone; a second entry would break the slot
  // bookkeeping.
  if (agent.membership_ != NavigationAgent::Membership::None) return;
  agent.system_ = this;
  // The agent is in neither list yet, so a mesh swapped in here does not place it; the call to
  // Place below does, once.
  EnsureMesh();
  const glm::vec3 forward = agent.transform().forward();
  const glm::vec2 flat(forward.x, forward.z);
  // An object looking straight up or down has no usable horizontal direction and starts out facing
  // +z.
  agent.facing_ = glm::length(flat) > 1e-4f ? glm::normalize(flat) : glm::vec2(0.0f, 1.0f);
  agent.writtenFacing_ = agent.facing_;
  Place(agent);
}

void NavigationSystem::Unregister(NavigationAgent& agent) {
  // LeaveMesh sets the membership to None, so the second test cannot fire for the same agent.
  if (agent.membership_ == NavigationAgent::Membership::OnMesh) LeaveMesh(agent);
  if (agent.membership_ == NavigationAgent::Membership::OffMesh) LeaveOffMesh(agent);
  agent.system_ = nullptr;
}

std::optional<glm::vec3> NavigationSystem::MeshPointFor(const NavigationAgent& agent,
                                                        const glm::vec3& objectPosition) const {
  // The search starts from the agent's foot: with baseOffset 1 an object at height 1 looks for the
  // mesh around height 0.
  const glm::vec3 surfacePoint = objectPosition - glm::vec3(0.0f, agent.baseOffset, 0.0f);
  return mesh_->Nearest(surfacePoint, glm::vec3(kPlacementReach));
}

// The agent must be in neither list when this is called.
void NavigationSystem::Place(NavigationAgent& agent) {
  const glm::vec3 objectPosition = agent.transform().position();
  if (const auto point = MeshPointFor(agent, objectPosition)) {
    JoinMesh(agent, *point);
  } else {
    JoinOffMesh(agent);
  }
}

// The order matters: the arrays are filled first so slot_ is valid, settings are read before the
// backend hears of the agent, and the transform is written last, which snaps the object to the
// mesh.
void NavigationSystem::JoinMesh(NavigationAgent& agent, const glm::vec3& meshPoint) {
  SteeringAgent joined;
  joined.position = meshPoint;
  steering_.push_back(joined);
  onMesh_.push_back(&agent);
  transforms_.push_back(&agent.transform());
  agent.slot_ = static_cast<int>(onMesh_.size()) - 1;
  agent.membership_ = NavigationAgent::Membership::OnMesh;
  agent.velocity_ = glm::vec3(0.0f);
  ReadSettings(agent.slot_);
  backend_->Added(agent.slot_);
  WriteTransform(agent, steering_.back());
}

// Fills the hole with the last entry instead of shifting the rest. With five agents and slot 1
// leaving, the agent in slot 4 moves to slot 1 and its slot_ follows. The backend is told first,
// while the leaving entry is still intact.
void NavigationSystem::LeaveMesh(NavigationAgent& agent) {
  const size_t index = static_cast<size_t>(agent.slot_);
  backend_->Removing(agent.slot_);
  steering_[index] = steering_.back();
  steering_.pop_back();
  onMesh_[index] = onMesh_.back();
  onMesh_[index]->slot_ = static_cast<int>(index);
  onMesh_.pop_back();
  transforms_[index] = transforms_.back();
  transforms_.pop_back();
  agent.membership_ = NavigationAgent::Membership::None;
  // Must come after the move above: when the leaving agent is the last one, that code has just
  // written its own index back into slot_.
  agent.slot_ = -1;
  agent.velocity_ = glm::vec3(0.0f);
}

void NavigationSystem::JoinOffMesh(NavigationAgent& agent) {
  offMesh_.push_back(&agent);
  agent.slot_ = static_cast<int>(offMesh_.size()) - 1;
  agent.membership_ = NavigationAgent::Membership::OffMesh;
  agent.velocity_ = glm::vec3(0.0f);
  // The reference for RetryOffMeshAgents, which searches again only once the object has moved from
  // here.
  agent.lastWritten_ = agent.transform().position();
}

void NavigationSystem::LeaveOffMesh(NavigationAgent& agent) {
  const size_t index = static_cast<size_t>(agent.slot_);
  offMesh_[index] = offMesh_.back();
  offMesh_[index]->slot_ = static_cast<int>(index);
  offMesh_.pop_back();
  agent.membership_ = NavigationAgent::Membership::None;
  agent.slot_ = -1;
}

bool NavigationSystem::Warp(NavigationAgent& agent, const glm::vec3& position) {
  EnsureMesh();
  const auto point = MeshPointFor(agent, position);
  // Refused before anything has changed, so a failed warp leaves agent and object where they were.
  if (!point) return false;
  switch (agent.membership_) {
    case NavigationAgent::Membership::OnMesh: {
      SteeringAgent& steering = steering_[static_cast<size_t>(agent.slot_)];
      steering.position = *point;
      // The position was changed behind the backend's back, so it has to be told.
      backend_->Teleported(agent.slot_);
      agent.velocity_ = glm::vec3(0.0f);
      WriteTransform(agent, steering);
      break;
    }
    case NavigationAgent::Membership::OffMesh:
      LeaveOffMesh(agent);
      JoinMesh(agent, *point);
      break;
    case NavigationAgent::Membership::None:
      // A disabled agent has no slot; only its object moves, and it joins from there when enabled.
      agent.transform().SetPosition(*point + glm::vec3(0.0f, agent.baseOffset, 0.0f));
      break;
  }
  return true;
}

// --- the fixed step ---

void NavigationSystem::FixedStep() {
  // Counted even without agents, so a requested mesh is still swapped in on its step.
  ++fixedSteps_;
  if (pending_ && fixedSteps_ >= pending_->swapAtStep) SwapInPendingBuild();
  // Without agents there is nothing to steer, and a stale mesh is not rebuilt just for the step.
  if (onMesh_.empty() && offMesh_.empty()) return;
  EnsureMesh();
  const float deltaTime = Time().fixedDeltaTime();
  if (deltaTime <= 0.0f) return;
  // Done before the loop below, so an agent that finds the mesh again already walks in this step.
  RetryOffMeshAgents();
  // Backwards, because an agent moved off the mesh swaps the last one into its slot.
  for (int i = static_cast<int>(onMesh_.size()) - 1; i >= 0; --i) {
    if (i >= kPrefetchAhead) Prefetch(static_cast<size_t>(i - kPrefetchAhead));
    NavigationAgent& agent = *onMesh_[static_cast<size_t>(i)];
    const glm::vec3 objectPosition = ObjectPosition(*transforms_[static_cast<size_t>(i)]);
    // An exact comparison works because WriteTransform stores the position as it reads back. A
    // parent that moved also makes it differ.
    if (objectPosition != agent.lastWritten_) {
      // Somebody else moved the object: the agent goes on from there.
      const auto point = MeshPointFor(agent, objectPosition);
      if (!point) {
        LeaveMesh(agent);
        JoinOffMesh(agent);
        // Slot i now holds an agent this loop has already handled, or no longer exists.
        continue;
      }
      steering_[static_cast<size_t>(i)].position = *point;
      backend_->Teleported(i);
    }
    ReadSettings(i);
  }
  // Runs only after every slot has its new settings and position, so agents react to each other's
  // state from the same step.
  backend_->Step(deltaTime);
  WriteAgents(deltaTime);
}

void NavigationSystem::RetryOffMeshAgents() {
  // Backwards for the same reason as in FixedStep: leaving swaps the last, already visited agent
  // into slot i.
  for (int i = static_cast<int>(offMesh_.size()) - 1; i >= 0; --i) {
    NavigationAgent& agent = *offMesh_[static_cast<size_t>(i)];
    const glm::vec3 objectPosition = agent.transform().position();
    if (objectPosition == agent.lastWritten_) continue;
    // Remembered even if the search fails, so an object that stays put costs one search and not
    // one per step.
    agent.lastWritten_ = objectPosition;
    if (const auto point = MeshPointFor(agent, objectPosition)) {
      LeaveOffMesh(agent);
      JoinMesh(agent, *point);
    }
  }
}

void NavigationSystem::Prefetch(size_t index) const {
  PrefetchObject(onMesh_[index]);
  PrefetchObject(transforms_[index]);
}

// Copies only what game code may change; position and velocity in the entry belong to the steering
// and are left alone.
void NavigationSystem::ReadSettings(int index) {
  const NavigationAgent& agent = *onMesh_[static_cast<size_t>(index)];
  SteeringAgent& steering = steering_[static_cast<size_t>(index)];
  steering.speed = NonNegative(agent.speed);
  steering.radius = NonNegative(agent.radius);
  steering.stoppingDistance = NonNegative(agent.stoppingDistance);
  steering.hasDestination = agent.hasDestination_;
  steering.destination = agent.destination_;
}

void NavigationSystem::WriteTransform(NavigationAgent& agent, const SteeringAgent& steering,
                                      const glm::quat* rotation) {
  const glm::vec3 objectPosition = steering.position + glm::vec3(0.0f, agent.baseOffset, 0.0f);
  // Needs a valid on-mesh slot_, so it may only be called once the agent has joined.
  Transform& transform = *transforms_[static_cast<size_t>(agent.slot_)];
  if (rotation) {
    transform.SetPositionAndRotation(objectPosition, *rotation);
  } else {
    transform.SetPosition(objectPosition);
  }
  // Through a parent the position does not read back bit for bit; remember what reads back.
  agent.lastWritten_ = transform.parent() ? transform.position() : objectPosition;
}

void NavigationSystem::WriteAgents(float deltaTime) {
  // Starts with a step of -1, which no real step equals, so the first turning agent computes the
  // cosine and sine.
  TurnRate rate;
  for (size_t i = 0; i < onMesh_.size(); ++i) {
    if (i + kPrefetchAhead < onMesh_.size()) Prefetch(i + kPrefetchAhead);
    NavigationAgent& agent = *onMesh_[i];
    const SteeringAgent& steering = steering_[i];
    agent.velocity_ = steering.velocity;
    // Turn may return a pointer to turned_, which the next agent overwrites, so the rotation is
    // used at once.
    WriteTransform(agent, steering, Turn(agent, steering, deltaTime, rate));
  }
}

const glm::quat* NavigationSystem::Turn(NavigationAgent& agent, const SteeringAgent& steering,
                                        float deltaTime, TurnRate& rate) {
  if (!agent.updateRotation) return nullptr;
  // Jostling in a packed crowd is not walking; only a real stride turns the agent.
  const glm::vec2 heading(steering.heading.x, steering.heading.z);
  const float pace = glm::length(heading);
  // At speed 3.5 the threshold is 0.875; for slow agents, below speed 0.2, the floor of 0.05
  // applies. It also keeps the division below away from zero.
  if (pace < std::max(0.05f, 0.25f * steering.speed)) return nullptr;
  const glm::vec2 wanted = heading / pace;
  glm::vec2 facing = agent.facing_;
  // At 360 degrees per second and a step of 0.02 s this is 7.2 degrees, about 0.126 radians.
  const float step = glm::radians(NonNegative(agent.angularSpeed)) * deltaTime;
  if (step != rate.step) {
    rate.step = step;
    rate.cosine = std::cos(step);
    rate.sine = std::sin(step);
  }
  // The dot product of two unit vectors is the cosine of the angle between them, so a larger value
  // than rate.cosine means the target lies within this step. From half a turn upwards any
  // direction is in reach, and the cosine could no longer be compared this way.
  if (step >= std::numbers::pi_v<float> || glm::dot(facing, wanted) >= rate.cosine) {
    facing = wanted;
  } else {
    // The sign of the cross product picks the shorter way round. Facing (0, 1) and wanting (1, 0)
    // gives -1, so the rotation below yields (sine, cosine), a turn towards +x. A target exactly
    // behind takes +1.
    const float side = facing.x * wanted.y - facing.y * wanted.x >= 0.0f ? 1.0f : -1.0f;
    // Normalized so rounding errors do not add up over many steps.
    facing = glm::normalize(glm::vec2(facing.x * rate.cosine - side * facing.y * rate.sine,
                                      side * facing.x * rate.sine + facing.y * rate.cosine));
  }
  // Stored even when nothing is written below, so slow turns add up until they differ from
  // writtenFacing_ by more than half a degree.
  agent.facing_ = facing;
  // Turns of a fraction of a degree are not worth a transform write.
  if (glm::dot(facing, agent.writtenFacing_) > kFacingTolerance) return nullptr;
  agent.writtenFacing_ = facing;
  // Kept in a member so the returned pointer stays valid after the call.
  turned_ = YawFacing(facing);
  return &turned_;
}

NavigationSystem& Navigation() {
  return Engine::Current().ServiceOrAdd<NavigationSystem>();
}

}  // namespace engine
