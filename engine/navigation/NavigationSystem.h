#pragma once
// The navigation service: the navmesh of the play area, the steering that walks every enabled
// navigation agent over it, and the queries game code asks directly (on the mesh? nearest mesh
// point? path corners?).
//
// The walkable area is set per scene with BuildNavMesh(); a scene load goes back to the
// default (a 200 x 200 rectangle around the origin, built when first needed), so scenes and
// tests that do not care still have ground to walk on. A rebuild costs milliseconds (see
// README.md): during play it is asked for with RequestNavMesh(), built on a worker thread and
// swapped in on a fixed step counted from the request.
//
// Each fixed step (after the fixed-step hooks, with the fixed step's length) the service reads
// the agents' settings, lets the steering move them, and writes their objects' positions (and
// yaw, when they turn) back. An agent's transform moved by anything else while it is enabled
// counts as a warp to that spot.
//
// Two steering backends serve the same agents: the horde (flow fields and grid separation,
// the default, made for hundreds to thousands of agents chasing a few points) and DetourCrowd
// (kept for comparison). SetBackend() moves every agent across where it stands.
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/EngineService.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

class NavMesh;
class NavigationAgent;
class SteeringBackend;
class Transform;
class WalkGrid;
struct SteeringAgent;

enum class NavigationBackend { Horde, DetourCrowd };

struct NavigationStats {
  int agentsOnMesh = 0;
  int agentsOffMesh = 0;  // enabled, but too far from the mesh to stand on it
  int flowFields = 0;
  long long flowFieldBuilds = 0;
  int navMeshBuilds = 0;
  double lastNavMeshBuildMilliseconds = 0;
  // What the last background build cost the main thread at its swap: waiting for a build not
  // done yet, then putting every agent on the new mesh.
  double lastSwapWaitMilliseconds = 0;
  double lastSwapMilliseconds = 0;
};

class NavigationSystem : public EngineService {
 public:
  // An agent joins the mesh at the nearest mesh point within this box around its position.
  static constexpr float kPlacementReach = 2.0f;

  NavigationSystem();
  ~NavigationSystem() override;

  int order() const override { return service_order::kNavigation; }
  void FixedStep() override;
  void BeforeSceneLoad() override;

  static NavMeshSettings DefaultSettings();
  // Builds the walkable area now and puts every agent back on it. Settings equal to the
  // current ones cost nothing. False (logged) when the settings cannot be built.
  bool BuildNavMesh(const NavMeshSettings& settings);
  // Moves the walkable rectangle (same size and obstacles) to be centred on `centre`.
  bool Recentre(const glm::vec2& centre);

  // Builds the walkable area on a worker thread, so no frame pays for it, and swaps it in at
  // the start of the navigation's kSwapSteps-th fixed step after the request, waiting there if
  // the build is not done yet: a seeded run swaps on the same step every time, and the agents
  // walk the old mesh until then. With no mesh yet for the scene, the first query or agent
  // that needs one takes the request early. False (nothing started) while another request is
  // pending.
  // One second of game time: far more than a build takes in a window run, and enough that a
  // headless run (a frame in a fraction of a millisecond, the worker maybe sharing its core)
  // seldom waits. The player, at most 7.5 m further on by then, is still well inside an arena
  // mesh that re-centres 20 m from the middle of its 90 m square.
  static constexpr int kSwapSteps = 50;
  bool RequestNavMesh(const NavMeshSettings& settings);
  bool navMeshRequestPending() const { return pending_ != nullptr; }
  // Whether the last request that was swapped in (or answered at once) built its mesh; a
  // refused one is logged and leaves the mesh as it was, and so does one dropped by a scene
  // load or a BuildNavMesh() before its swap.
  bool lastRequestSucceeded() const { return lastRequestSucceeded_; }
  // Off, requests are built on the main thread at their swap (same step, same mesh): what
  // happens anyway where no thread can start, as in the browser build.
  void SetBuildsOnWorker(bool onWorker) { buildsOnWorker_ = onWorker; }
  const NavMeshSettings& settings();

  void SetBackend(NavigationBackend backend);
  NavigationBackend backend() const { return backendKind_; }

  bool IsOnNavMesh(const glm::vec3& point);
  // The mesh point nearest `point`, no farther than `maxDistance` from it on any axis.
  std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float maxDistance);
  // Corners of the shortest path; false when there is none (a partial path still fills them).
  bool CalculatePath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);

  NavigationStats stats() const;

 private:
  friend class NavigationAgent;
  void Register(NavigationAgent& agent);
  void Unregister(NavigationAgent& agent);
  bool Warp(NavigationAgent& agent, const glm::vec3& position);

  struct PendingBuild;
  void EnsureMesh();
  void Rebuild(const NavMeshSettings& settings);
  // Makes `mesh` (and `grid`, built from it) the walkable area and puts every agent on it.
  void Adopt(std::unique_ptr<NavMesh> mesh, std::unique_ptr<WalkGrid> grid);
  void SwapInPendingBuild();
  void DropPendingBuild();
  std::unique_ptr<SteeringBackend> MakeBackend(NavigationBackend kind);
  void ReplaceAllAgents();
  std::optional<glm::vec3> MeshPointFor(const NavigationAgent& agent,
                                        const glm::vec3& objectPosition) const;
  void Place(NavigationAgent& agent);
  void JoinMesh(NavigationAgent& agent, const glm::vec3& meshPoint);
  void LeaveMesh(NavigationAgent& agent);
  void JoinOffMesh(NavigationAgent& agent);
  void LeaveOffMesh(NavigationAgent& agent);
  void RetryOffMeshAgents();
  // The agents and transforms this many places on are asked for while one is handled.
  static constexpr int kPrefetchAhead = 8;
  void Prefetch(size_t index) const;
  void ReadSettings(int index);
  void WriteAgents(float deltaTime);
  // Writes the agent's position, and its rotation too when `rotation` is given.
  void WriteTransform(NavigationAgent& agent, const SteeringAgent& steering,
                      const glm::quat* rotation = nullptr);
  // One step's turn and its cosine and sine, kept while the agents share an angular speed.
  struct TurnRate {
    float step = -1.0f;
    float cosine = 1.0f;
    float sine = 0.0f;
  };
  // Turns the agent's facing towards its heading: the yaw to write (held in turned_), or null
  // when there is none worth writing.
  const glm::quat* Turn(NavigationAgent& agent, const SteeringAgent& steering, float deltaTime,
                        TurnRate& rate);

  std::unique_ptr<NavMesh> mesh_;
  std::unique_ptr<WalkGrid> grid_;
  NavMeshSettings wanted_;
  bool meshCurrent_ = false;
  int meshBuilds_ = 0;
  NavigationBackend backendKind_ = NavigationBackend::Horde;
  std::vector<SteeringAgent> steering_;
  std::vector<NavigationAgent*> onMesh_;  // index for index with steering_
  std::vector<Transform*> transforms_;    // their transforms, the same way
  std::vector<NavigationAgent*> offMesh_;
  std::unique_ptr<SteeringBackend> backend_;
  std::unique_ptr<PendingBuild> pending_;
  long long fixedSteps_ = 0;
  bool lastRequestSucceeded_ = true;
  bool buildsOnWorker_ = true;
  double lastSwapWaitMilliseconds_ = 0;
  double lastSwapMilliseconds_ = 0;
  glm::quat turned_{1.0f, 0.0f, 0.0f, 0.0f};
};

// The current engine's navigation service (added on first use).
NavigationSystem& Navigation();

}  // namespace engine
