#pragma once
// The stage controller: one per stage scene. It owns the flow of a run (start-up checks, tap to
// start, pause, the time-scale ramps of a skill choice, stage complete and fail, loading the
// next stage or retrying) and the pause panel's settings controls.
//
// Developer keys, only while `developerKeys` is on (the --developer-keys flag; a player's game
// never has them), are read every frame: C and F run the complete and fail sequences, Space and
// A call onAddCoinsKey / onSpawnCoinsKey. Content binds those two to the wallet
// (CurrenciesHandler::GetInstance()->UpdateCurrency(100, CurrencyTypes::Coins, false, false) and
// Spawn3DCurrency(100, CurrencyTypes::Coins, {0, 0, 0}, false)); unbound, the keys do nothing.
//
// Away and back: when the player leaves the game (focus lost, minimised, sent to the
// background) a running stage pauses with its panel showing and every sound is muted until
// they return; coming back leaves it paused. Escape, P and the gamepad's Start open and close
// the pause panel (not while a skill choice has stopped play: its own panel is up).
//
// A stored last played stage outside 1..levelCountOfGame (a damaged or edited save) opens
// stage 1, says so once and stores 1, instead of asking for a scene that does not exist.
#include <functional>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "presentation/AudioManager.h"

class InGameUI : public engine::Component {
 public:
  static InGameUI* instance;

  // --- set with the scene ---
  int levelCountOfGame = 1;
  engine::Ref<engine::SceneObject> levelIndicator;
  engine::Ref<engine::TextLabel> levelText;
  engine::Ref<engine::SceneObject> pausePanel;
  engine::Ref<engine::SceneObject> tapToStartPanel;
  engine::Ref<engine::SceneObject> levelCompletePanel;
  engine::Ref<engine::SceneObject> levelFailPanel;
  engine::Ref<engine::SceneObject> pauseButton;
  engine::Ref<engine::SceneObject> confettiRain;
  engine::Ref<engine::SceneObject> happyEmojisHolder;
  engine::Ref<engine::SceneObject> sadEmojisHolder;
  engine::Ref<engine::Slider> progressSlider;
  engine::Ref<engine::Slider> bossHPBar;
  engine::Ref<engine::Animator> transitionCircleAnim;
  engine::Ref<engine::Image> soundIcon;
  engine::SpritePtr soundOnSprite;
  engine::SpritePtr soundOffSprite;
  engine::Ref<engine::Slider> volumeSlider;
  engine::Ref<engine::Image> hapticHandleImage;
  engine::Ref<engine::Image> hapticFillImage;
  engine::Ref<engine::Image> notificationHandleImage;
  engine::Ref<engine::Image> notificationFillImage;
  engine::SpritePtr fillToggleOnSprite;
  engine::SpritePtr fillToggleOffSprite;
  engine::SpritePtr handleToggleOnSprite;
  engine::SpritePtr handleToggleOffSprite;
  // The canvas RescaleCanvas fits; when empty, the canvas this object sits on.
  engine::Ref<engine::Canvas> canvas;
  // Off only in preview scenes that show a stage's interface outside the stage order (for
  // screenshots): they must not be replaced by the stored stage at start-up.
  bool opensStoredScene = true;

  // Whether the developer keys work; off unless the program is started with --developer-keys.
  static bool developerKeys;
  // Developer keys Space and A; content binds them to the wallet.
  std::function<void()> onAddCoinsKey;
  std::function<void()> onSpawnCoinsKey;

  // --- run-time state ---
  bool levelStarted = false;
  bool levelFinished = false;
  bool levelPaused = false;
  bool isGameStopped = false;
  bool isLoading = false;
  bool hapticIsOn = false;
  int timescalePressCount = 0;
  engine::RoutineHandle timeEnum;
  engine::Ref<AudioManager> audioManager;

  bool IsGameActive() const {
    return levelStarted && !levelFinished && !levelPaused && !isGameStopped;
  }
  // Whether a stage is being played right now (false with no stage at all).
  static bool IsStageActive() { return instance && instance->IsGameActive(); }

  void StartLevel();
  void PauseGame();
  void ResumeGame();
  void ClosePausePanel();
  void StopGame(bool stopImmediate);
  void ContinueGame(bool continueImmediate);
  void LoadNextLevel();
  void RestartLevel();
  void IncreaseTimeScale();
  // Leaves the run for the start screen: the boot scene, which opens the stored stage.
  void QuitToStartScreen();
  // Whether the pause panel may open now.
  bool CanPause() const {
    return levelStarted && !levelFinished && !levelPaused && !isGameStopped && !isLoading;
  }

  // Routines for the caller to start (the player body, the boss): they hold this controller
  // weakly and end quietly if the stage is replaced meanwhile.
  engine::Routine WaitForGame(std::function<void()> act = {});
  engine::Routine LevelComplete();
  engine::Routine LevelFail();

  void HandleVolume();
  void ToggleHaptic();
  void ToggleNotification();
  // The pause panel's further settings (stored, see PlayerSettings).
  engine::Ref<engine::Slider> musicSlider;
  engine::Ref<engine::Image> shakeFillImage, shakeHandleImage;
  engine::Ref<engine::Image> damageNumbersFillImage, damageNumbersHandleImage;
  void HandleMusicVolume();
  void ToggleScreenShake();
  void ToggleDamageNumbers();

  static void SendCustomEvent(std::string_view eventName, int parameter);
  static void SendLevelEvents(int id);
  // Sets the time scale, and with it the physics step (0.02 s x scale).
  static void SetTimeScale(float scale);
  // The "STAGE {0}" label text.
  static std::string StageLabel(int displayedStage);

  static constexpr float kSoundOffBelow = 0.05f;
  static constexpr float kRampSeconds = 0.2f;

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  struct FinishLook {
    int analyticsId;
    engine::Ref<engine::SceneObject> emojis;
    engine::Ref<engine::SceneObject> confetti;  // empty for none
    engine::Ref<engine::SceneObject> panel;
  };
  static engine::Routine FinishEnum(engine::Ref<InGameUI> self, FinishLook look);
  static engine::Routine WaitForGameEnum(engine::Ref<InGameUI> self, std::function<void()> act);
  engine::Routine Load();
  engine::Routine Restart();
  engine::Routine ClosePausePanelLaterEnum();

  void OpenStoredScene();
  void RescaleCanvas();
  void HandleSoundandHapticStates();
  void ShowSoundIcon(float volume);
  void DrawToggle(const engine::Ref<engine::Image>& fill, const engine::Ref<engine::Image>& handle,
                  bool on) const;
  void StartTimeRamp(float from, float to);
  void BeginLoading();
  void PlayClick();
  void ReadDeveloperKeys();
  void FollowThePlayer();
  void FlipSetting(bool (*stored)(), void (*store)(bool), const engine::Ref<engine::Image>& fill,
                   const engine::Ref<engine::Image>& handle);
  engine::Routine QuitEnum();
  bool muted_ = false;
};
