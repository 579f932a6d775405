/*
 * Runs a stage's interface: it turns keys, window focus and button calls into pauses, time-scale
 * changes, end panels, scene loads and stored settings. Pausing, stopping, fast-forward and
 * loading all write the one engine-wide time scale, and waits in game time stand still while it is
 * 0, so the order of scale changes and waits matters throughout. The flags levelPaused,
 * isGameStopped and isLoading decide how a request is handled. Routines that can outlast this
 * object hold a Ref to it and test that after waiting.
 */
#include "stage/InGameUI.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/analytics/Analytics.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/haptics/Haptics.h"
#include "engine/input/InputService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UserInterface.h"
#include "foundations/AsyncOperands/AsyncEffector.h"
#include "foundations/AsyncOperands/AsyncVirtual.h"
#include "persistence/PlayerSettings.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/AudioManager.h"

InGameUI* InGameUI::instance = nullptr;
bool InGameUI::developerKeys = false;

namespace {

constexpr int kTargetFrameRate = 60;
constexpr int kFastForwardPresses = 5;
constexpr float kFastForwardScale = 3.0f;
constexpr float kLoadWaitRealSeconds = 0.5f;
constexpr float kRestartWaitSeconds = 1.0f;
constexpr float kFinishPanelDelaySeconds = 0.2f;
// Anchored positions: the handle moves 90 units sideways between off and on, at the same height.
const glm::vec2 kToggleHandleOn{45.0f, -5.4f};
const glm::vec2 kToggleHandleOff{-45.0f, -5.4f};

// Scene references may be empty; such an object is passed over.
void SetActiveIfAlive(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void SetOwnerActive(const engine::Ref<T>& component, bool active) {
  if (component) component->sceneObject().SetActive(active);
}

void SelectionHaptic() {
  engine::Haptics().Play(engine::HapticPattern::Selection);
}

// Hides every alternative, then shows one drawn uniformly.
void ShowOneChild(const engine::Ref<engine::SceneObject>& holder) {
  if (!holder) return;
  const std::vector<engine::Transform*> children = holder->transform().children();
  for (engine::Transform* child : children) child->sceneObject().SetActive(false);
  // Leaves before the draw, since there is no index to choose from.
  if (children.empty()) return;
  const int chosen = engine::Random::Range(0, static_cast<int>(children.size()));
  children[static_cast<size_t>(chosen)]->sceneObject().SetActive(true);
}

// A stored volume from an old or edited save may lie anywhere; the slider holds 0..1.
float UsableVolume(float stored) {
  // Tested before the clamp because std::clamp lets NaN through. NaN and infinity give full
  // volume, while 1.7 becomes 1 and -0.2 becomes 0.
  if (!std::isfinite(stored)) return 1.0f;
  return std::clamp(stored, 0.0f, 1.0f);
}

}  // namespace

std::string InGameUI::StageLabel(int displayedStage) {
  return "STAGE " + std::to_string(displayedStage);
}

// Needs no object, so StartTimeRamp can pass it as the callback of a ramp.
void InGameUI::SetTimeScale(float scale) {
  engine::Time().SetTimeScale(scale);
}

void InGameUI::OnCreated() {
  instance = this;
}

void InGameUI::OnDestroyed() {
  if (instance == this) instance = nullptr;
  // The mute sits in the audio service, so one set on loss of focus has to be lifted before this
  // object goes.
  if (muted_) engine::Audio().SetMuted(false);
}

void InGameUI::OnStarted() {
  engine::Time().SetTargetFrameRate(kTargetFrameRate);
  audioManager = AudioManager::instance;
  // The scale is engine-wide; one left over from earlier play, such as 0 from a pause, would
  // freeze the new stage.
  SetTimeScale(1);
  if (opensStoredScene) OpenStoredScene();
  if (levelText) levelText->text = StageLabel(SaveLoadManager::GetFakeLevel());
  RescaleCanvas();
  if (volumeSlider) {
    // Holds a Ref rather than this, so a slider event after the object is gone does nothing. The
    // listener is added before HandleSoundandHapticStates loads the stored volume, which lets that
    // change reach HandleVolume.
    volumeSlider->onValueChanged.AddListener([self = engine::Ref<InGameUI>(this)](float) {
      if (self) self->HandleVolume();
    });
  }
  HandleSoundandHapticStates();
  SendLevelEvents(0);
}

void InGameUI::OpenStoredScene() {
  int stored = SaveLoadManager::GetLastPlayedLevel();
  // Scene 0 is the start screen that QuitEnum loads, so it is refused just like an index past the
  // last stage.
  if (stored < 1 || stored > levelCountOfGame) {
    engine::Log::Warning("stored stage " + std::to_string(stored) + " is not one of 1.." +
                         std::to_string(levelCountOfGame) + "; opening stage 1");
    stored = 1;
    // Stored at once, so the stage that opens does not find the damaged value again.
    SaveLoadManager::SetLastPlayedLevel(stored);
  }
  // Skips the load when the stored stage is already open; otherwise a stage that opens the stored
  // scene would load itself again on each start.
  if (stored != engine::Scenes().activeSceneIndex()) engine::Scenes().LoadScene(stored);
}

void InGameUI::RescaleCanvas() {
  engine::Canvas* target =
      canvas ? canvas.get() : sceneObject().GetComponentInParent<engine::Canvas>();
  if (!target) return;
  const glm::ivec2 screen = engine::UserInterface().screenSize();
  // Height over width: 1080 by 1920 gives 1.78 and a reference width of 3000, while 1080 by 2400
  // gives 2.22 and 2560. The casts matter, as integer division would cut 1.78 down to 1.
  const float ratio = static_cast<float>(screen.y) / static_cast<float>(screen.x);
  if (ratio < 1.6f) {
    target->referenceResolution = {4100.0f, 1440.0f};
  } else if (ratio < 1.95f) {
    target->referenceResolution = {3000.0f, 1440.0f};
  } else {
    target->referenceResolution = {2560.0f, 1440.0f};
  }
}

void InGameUI::HandleSoundandHapticStates() {
  hapticIsOn = SaveLoadManager::GetHapticState();
  if (volumeSlider) {
    // Fires HandleVolume when the stored value differs from the slider's, storing it again.
    volumeSlider->SetValue(UsableVolume(SaveLoadManager::GetSoundVolume()));
    // Covers the case where the stored value equals the slider's: no change is reported then, and
    // the icon would not be set.
    ShowSoundIcon(volumeSlider->value());
  }
  engine::Haptics().SetHapticsEnabled(hapticIsOn);
  DrawToggle(hapticFillImage, hapticHandleImage, hapticIsOn);
  if (musicSlider) {
    // Set silently and before the listener is added, so opening a stage neither stores the music
    // volume again nor plays a haptic.
    musicSlider->SetValueWithoutNotify(PlayerSettings::GetMusicVolume());
    musicSlider->onValueChanged.AddListener([self = engine::Ref<InGameUI>(this)](float) {
      if (self) self->HandleMusicVolume();
    });
  }
  DrawToggle(shakeFillImage, shakeHandleImage, PlayerSettings::GetScreenShake());
  DrawToggle(damageNumbersFillImage, damageNumbersHandleImage, PlayerSettings::GetDamageNumbers());
}

void InGameUI::ShowSoundIcon(float volume) {
  if (soundIcon) soundIcon->sprite = volume < kSoundOffBelow ? soundOffSprite : soundOnSprite;
}

void InGameUI::DrawToggle(const engine::Ref<engine::Image>& fill,
                          const engine::Ref<engine::Image>& handle, bool on) const {
  if (fill) fill->sprite = on ? fillToggleOnSprite : fillToggleOffSprite;
  if (!handle) return;
  handle->sprite = on ? handleToggleOnSprite : handleToggleOffSprite;
  engine::RectOf(handle->sceneObject())
      .SetAnchoredPosition(on ? kToggleHandleOn : kToggleHandleOff);
}

void InGameUI::OnFrame() {
  FollowThePlayer();
  if (developerKeys) ReadDeveloperKeys();
}

void InGameUI::FollowThePlayer() {
  engine::InputService& input = engine::Input();
  // muted_ should be the opposite of focus, so equal values mean the two are out of step. The
  // audio service is called only on that change, not on each frame.
  if (muted_ == input.hasFocus()) {
    muted_ = !input.hasFocus();
    engine::Audio().SetMuted(muted_);
  }
  // Losing focus pauses the game, but regaining it only lifts the mute; the player resumes by
  // hand.
  if (input.focusLostThisFrame() && CanPause()) PauseGame();
  const bool toggle = input.GetKeyDown(engine::Key::Escape) || input.GetKeyDown(engine::Key::P) ||
                      input.GetGamepadButtonDown(engine::GamepadButton::Start);
  if (!toggle) return;
  // While a scene loads, ResumeGame is kept out, as it would write the time scale and start a
  // panel routine in a stage about to close.
  if (levelPaused && !isLoading) {
    ResumeGame();
  } else if (CanPause()) {
    PauseGame();
  }
}

void InGameUI::ReadDeveloperKeys() {
  engine::InputService& input = engine::Input();
  if (input.GetKeyDown(engine::Key::C)) {
    // Hidden first, so that a repeated press shows the panel appearing again after the delay.
    SetActiveIfAlive(levelCompletePanel, false);
    StartRoutine(LevelComplete());
  }
  if (input.GetKeyDown(engine::Key::F)) {
    SetActiveIfAlive(levelFailPanel, false);
    StartRoutine(LevelFail());
  }
  // Calling an empty std::function throws, so both coin actions are tested before use.
  if (input.GetKeyDown(engine::Key::Space) && onAddCoinsKey) onAddCoinsKey();
  if (input.GetKeyDown(engine::Key::A) && onSpawnCoinsKey) onSpawnCoinsKey();
}

void InGameUI::PlayClick() {
  if (audioManager) audioManager->Play("buttonClick", 0, std::nullopt);
}

// --- flow ---

void InGameUI::StartLevel() {
  levelStarted = true;
  SetActiveIfAlive(tapToStartPanel, false);
}

void InGameUI::PauseGame() {
  levelPaused = true;
  SetActiveIfAlive(pausePanel, true);
  SelectionHaptic();
  PlayClick();
  SetTimeScale(0);
}

void InGameUI::ResumeGame() {
  levelPaused = false;
  // A stopped game must keep its time scale, and at scale 0 the delayed close would never finish
  // its wait, so the panel closes at once. Otherwise the scale returns to 1 before the routine
  // starts, because that routine waits in game time.
  if (isGameStopped) {
    ClosePausePanel();
  } else {
    SetTimeScale(1);
    StartRoutine(ClosePausePanelLaterEnum());
  }
  SelectionHaptic();
  PlayClick();
}

engine::Routine InGameUI::ClosePausePanelLaterEnum() {
  co_await engine::WaitSeconds{kRampSeconds};
  ClosePausePanel();
}

void InGameUI::ClosePausePanel() {
  SetActiveIfAlive(pausePanel, false);
}

void InGameUI::StartTimeRamp(float from, float to) {
  // The ramp runs on unscaled time; on scaled time a ramp that starts from 0 would never advance.
  auto effector = std::make_shared<AsyncOperands::AsyncEffector>(
      AsyncOperands::LerpCurves::Lineer, 0.0f, 0, AsyncOperands::TimeSteps::UnscaledTime);
  timeEnum = AsyncOperands::AsyncVirtual::Float(from, to, kRampSeconds, &InGameUI::SetTimeScale,
                                                std::move(effector));
}

void InGameUI::StopGame(bool stopImmediate) {
  // A ramp still running would go on writing its own values over the scale set below.
  if (timeEnum) AsyncOperands::GenericExtensions::KillAsync(*this, timeEnum);
  isGameStopped = true;
  if (stopImmediate) {
    SetTimeScale(0);
  } else {
    StartTimeRamp(1, 0);
  }
}

void InGameUI::ContinueGame(bool continueImmediate) {
  // Cuts off an unfinished stop ramp, which would otherwise pull the scale back towards 0.
  if (timeEnum) AsyncOperands::GenericExtensions::KillAsync(*this, timeEnum);
  isGameStopped = false;
  if (continueImmediate) {
    SetTimeScale(1);
  } else {
    StartTimeRamp(0, 1);
  }
}

void InGameUI::IncreaseTimeScale() {
  ++timescalePressCount;
  // The first four calls only count; the fifth sets the scale to 3 and starts the count over.
  if (timescalePressCount < kFastForwardPresses) return;
  SetTimeScale(kFastForwardScale);
  timescalePressCount = 0;
  SetActiveIfAlive(pausePanel, false);
}

engine::Routine InGameUI::WaitForGame(std::function<void()> act) {
  // Passes a Ref, so the routine can notice between frames that this object has gone.
  return WaitForGameEnum(engine::Ref<InGameUI>(this), std::move(act));
}

engine::Routine InGameUI::WaitForGameEnum(engine::Ref<InGameUI> self, std::function<void()> act) {
  // A frame loop rather than `co_await WaitUntil{...}`: GCC 12 destroys that braced temporary
  // twice when its condition owns heap state (a Ref capture), a use-after-free under ASan.
  while (self && !self->IsGameActive()) co_await engine::NextFrame{};
  // The loop also ends when the object is gone, and act must not run then. If the game is already
  // active the loop body is skipped and act runs without waiting for a frame.
  if (!self) co_return;
  if (act) act();
}

// --- stage end ---

engine::Routine InGameUI::LevelComplete() {
  // The 1 selects LevelCompleted in SendLevelEvents; LevelFail passes 2 for LevelFailed.
  return FinishEnum(engine::Ref<InGameUI>(this),
                    FinishLook{1, happyEmojisHolder, confettiRain, levelCompletePanel});
}

engine::Routine InGameUI::LevelFail() {
  // The empty third entry means no confetti; SetActiveIfAlive skips it.
  return FinishEnum(engine::Ref<InGameUI>(this),
                    FinishLook{2, sadEmojisHolder, {}, levelFailPanel});
}

// Both outcomes share this ending, and look carries what differs between them. The event, the
// emojis and the finished flag come at once, the panel only after the delay.
engine::Routine InGameUI::FinishEnum(engine::Ref<InGameUI> self, FinishLook look) {
  if (!self) co_return;
  SendLevelEvents(look.analyticsId);
  ShowOneChild(look.emojis);
  self->levelFinished = true;
  co_await engine::WaitSeconds{kFinishPanelDelaySeconds};
  // The stage may have closed during the wait, so self is tested again before its members are
  // read.
  if (!self) co_return;
  SetActiveIfAlive(self->pauseButton, false);
  SetActiveIfAlive(self->levelIndicator, false);
  SetOwnerActive(self->progressSlider, false);
  SetActiveIfAlive(look.confetti, true);
  SetActiveIfAlive(look.panel, true);
}

// --- loading ---

void InGameUI::LoadNextLevel() {
  // Drops a second request during a transition, which keeps the stored stage from advancing twice.
  if (isLoading) return;
  StartRoutine(Load());
}

void InGameUI::RestartLevel() {
  if (isLoading) return;
  StartRoutine(Restart());
}

void InGameUI::BeginLoading() {
  isLoading = true;
  // Needed before Restart's wait, which runs in game time and would never end if the player
  // restarts from a paused game.
  SetTimeScale(1);
  SelectionHaptic();
  PlayClick();
  if (transitionCircleAnim) transitionCircleAnim->SetBool("on", true);
}

engine::Routine InGameUI::Load() {
  BeginLoading();
  const int index = engine::Scenes().activeSceneIndex();
  // Wraps after the last stage: with 10 stages, 4 leads to 5 and 10 leads to 1.
  const int next = index == levelCountOfGame ? 1 : index + 1;
  {
    // The shown stage number and the scene to open belong together: a game killed during the
    // transition must come back with both advanced or neither.
    auto batch = SaveLoadManager::Batch();
    SaveLoadManager::IncreaseFakeLevel();
    SaveLoadManager::SetLastPlayedLevel(next);
  }
  // The inner scope has closed the batch by now, so it does not stay open across the wait. Real
  // seconds keep this delay independent of the time scale.
  co_await engine::WaitRealSeconds{kLoadWaitRealSeconds};
  engine::Scenes().LoadScene(next);
}

engine::Routine InGameUI::Restart() {
  BeginLoading();
  co_await engine::WaitSeconds{kRestartWaitSeconds};
  engine::Scenes().ReloadActiveScene();
}

void InGameUI::QuitToStartScreen() {
  if (isLoading) return;
  StartRoutine(QuitEnum());
}

engine::Routine InGameUI::QuitEnum() {
  BeginLoading();
  co_await engine::WaitRealSeconds{kLoadWaitRealSeconds};
  // No stage is stored on this path, so the last played one remains the one to open later.
  engine::Scenes().LoadScene(0);
}

// --- settings ---

void InGameUI::HandleVolume() {
  if (!volumeSlider) return;
  const float volume = volumeSlider->value();
  // ChangeVolume takes no value, so the new one is stored before that call.
  SaveLoadManager::SetSoundVolume(volume);
  ShowSoundIcon(volume);
  SelectionHaptic();
  if (audioManager) audioManager->ChangeVolume();
}

void InGameUI::ToggleHaptic() {
  // Flips the stored state rather than hapticIsOn, then brings the field into line with it.
  const bool on = !SaveLoadManager::GetHapticState();
  hapticIsOn = on;
  SaveLoadManager::SetHapticState(on);
  // Comes before SelectionHaptic, so the new state already governs that pulse.
  engine::Haptics().SetHapticsEnabled(on);
  DrawToggle(hapticFillImage, hapticHandleImage, on);
  SelectionHaptic();
  PlayClick();
}

void InGameUI::HandleMusicVolume() {
  if (!musicSlider) return;
  PlayerSettings::SetMusicVolume(musicSlider->value());
  SelectionHaptic();
  if (audioManager) audioManager->ChangeVolume();
}

void InGameUI::FlipSetting(bool (*stored)(), void (*store)(bool),
                           const engine::Ref<engine::Image>& fill,
                           const engine::Ref<engine::Image>& handle) {
  // The current state is read from storage on each press, so there is no separate copy here to
  // keep in step. The two function pointers must belong to the same setting.
  const bool on = !stored();
  store(on);
  DrawToggle(fill, handle, on);
  SelectionHaptic();
  PlayClick();
}

void InGameUI::ToggleScreenShake() {
  FlipSetting(PlayerSettings::GetScreenShake, PlayerSettings::SetScreenShake, shakeFillImage,
              shakeHandleImage);
}

void InGameUI::ToggleDamageNumbers() {
  FlipSetting(PlayerSettings::GetDamageNumbers, PlayerSettings::SetDamageNumbers,
              damageNumbersFillImage, damageNumbersHandleImage);
}

void InGameUI::ToggleNotification() {
  DrawToggle(notificationFillImage, notificationHandleImage, hapticIsOn);
  SelectionHaptic();
  PlayClick();
}

// --- analytics ---

void InGameUI::SendCustomEvent(std::string_view eventName, int parameter) {
  engine::Analytics().CustomEvent(eventName, parameter);
}

void InGameUI::SendLevelEvents(int id) {
  // Reports the number shown on the level label, not the scene index; the two can differ once the
  // stages start over at 1.
  const int stage = SaveLoadManager::GetFakeLevel();
  switch (id) {
    case 0:
      engine::Analytics().LevelStarted(stage);
      break;
    case 1:
      engine::Analytics().LevelCompleted(stage);
      break;
    case 2:
      engine::Analytics().LevelFailed(stage);
      break;
    // Other ids send nothing.
    default:
      break;
  }
}
