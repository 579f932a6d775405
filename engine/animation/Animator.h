#pragma once
// The animator: named bool, float and trigger parameters that game code sets, and a rig from
// content that reads them to pose the bones once per frame (run, idle, punch wind-up).
//
// The animation service calls the rig in its Animate phase: after the frame hooks and the
// routines, before the late-frame hooks, so late-frame code sees this frame's pose. The rig is
// given the frame's scaled time multiplied by the animator's playback `speed`; a disabled
// animator (or one on an inactive object) poses nothing.
//
// A crowd's rigs are most of a frame's posing, and off screen nobody sees them: an animator
// with an `offscreenInterval` above 1 whose object was out of the main camera's view when last
// posed is posed only every that many frames, given the time gathered since. Only rigs whose
// pose is a look (nothing the game reads hangs below the posed parts) may be set so.
//
// Near the view's edge a crowd is seen, but nobody looks at one unit's feet there: an animator
// with an `edgeInterval` above 1 whose object was in the outer part of the view when last posed
// (beyond kEdgeShare of the way from the view's centre to its edges) is posed every that many
// frames. The same rule as off screen holds: only for rigs whose pose is a look.
//
// Parameters spring into being when first set; reading one that was never set answers false,
// 0 or "not set". A trigger stays set until the rig consumes it or game code resets it.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AnimationService;
class Animator;
struct ViewInfo;

// Content's procedural poser for one animator.
class AnimationRig {
 public:
  virtual ~AnimationRig() = default;
  // `deltaTime` is this frame's scaled time times the animator's speed (0 while paused).
  virtual void Pose(Animator& animator, float deltaTime) = 0;
};

class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  // Playback speed: scales the time the rig is given.
  float speed = 1.0f;
  // Off screen, pose every this many frames (1: every frame).
  int offscreenInterval = 1;
  // Near the view's edge, pose every this many frames (1: every frame).
  int edgeInterval = 1;
  // How far round the object's position its posed parts reach, for the view test.
  float viewRadius = 1.0f;

  // Where the outer part of the view begins, as a share of the way from its centre to its
  // edges (measured on the screen, round the centre).
  static constexpr float kEdgeShare = 0.6f;

  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  // True once per SetTrigger: answers whether the trigger was set and clears it.
  bool ConsumeTrigger(std::string_view name);

  void SetRig(std::unique_ptr<AnimationRig> rig) { rig_ = std::move(rig); }
  template <class R, class... Args>
  R& EmplaceRig(Args&&... args) {
    auto rig = std::make_unique<R>(std::forward<Args>(args)...);
    R& result = *rig;
    rig_ = std::move(rig);
    return result;
  }
  AnimationRig* rig() const { return rig_.get(); }

  // Runs the rig for a frame of `frameDeltaTime` scaled seconds (the service's call).
  void Pose(float frameDeltaTime);

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  enum class Kind { Bool, Float, Trigger };
  struct Parameter {
    std::string name;
    Kind kind;
    float value;  // bools and triggers hold 0 or 1
  };
  // A handful of parameters per animator: a flat list beats a map for lookups.
  const Parameter* Find(std::string_view name, Kind kind) const;
  Parameter& FindOrAdd(std::string_view name, Kind kind);

  friend class AnimationService;
  void RunRig(float deltaTime);
  // Frames until the next pose as seen from `view`: 1 in the middle of the view, else the
  // animator's edge or off-screen interval.
  int PoseInterval(const ViewInfo& view) const;

  std::vector<Parameter> parameters_;
  std::unique_ptr<AnimationRig> rig_;
  // Spreads the off-screen poses of a crowd armed in one frame over the interval's frames;
  // counted by the service as animators are enabled, so it is the same in every run.
  unsigned serial_ = 0;
  // Kept by the service while the animator rests off screen (slot -1: it poses every frame).
  int restSlot_ = -1;
  size_t restIndex_ = 0;
  double posedAt_ = 0.0;  // the service's clock at its last pose
};

}  // namespace engine
