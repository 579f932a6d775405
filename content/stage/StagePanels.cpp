/*
 * Builds the panels laid over the stage (start, pause, cleared, failed, info, error), the confetti
 * and the closing disc. Each builder creates its objects in code and, except for the error panel,
 * stores references to them in the InGameUI or InfoPanel it is given, which then shows, hides and
 * fills them. Control comes back the other way through button callbacks that hold a Ref to the
 * controller. The start panel is left active; the other panels and the confetti are switched off
 * once built. Siblings made later are drawn over earlier ones, so the order of creation matters.
 */
#include "content/stage/StagePanels.h"

#include <functional>
#include <utility>
#include <vector>

#include "content/stage/RunSummary.h"
#include "content/stage/StageArt.h"
#include "content/stage/StageMotion.h"
#include "content/stage/StageWidgets.h"
#include "engine/animation/Animator.h"
#include "engine/ui/PointerEventDispatcher.h"
#include "engine/ui/Slider.h"
#include "persistence/PlayerSettings.h"
#include "persistence/SaveLoadManager.h"
#include "presentation/PanelKeys.h"
#include "presentation/PressGuard.h"
#include "stage/CameraHandler.h"

namespace content {
namespace {

using namespace ui_palette;

constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr engine::VertexGradient kGoldText{{1.0f, 0.95f, 0.55f, 1.0f},
                                           {1.0f, 0.95f, 0.55f, 1.0f},
                                           {1.0f, 0.62f, 0.18f, 1.0f},
                                           {1.0f, 0.62f, 0.18f, 1.0f}};
constexpr engine::VertexGradient kInkText{{0.42f, 0.32f, 0.78f, 1.0f},
                                          {0.42f, 0.32f, 0.78f, 1.0f},
                                          {0.20f, 0.14f, 0.40f, 1.0f},
                                          {0.20f, 0.14f, 0.40f, 1.0f}};

// Calls into the stage controller while it lives; a control outliving it does nothing.
std::function<void()> OnFlow(InGameUI& ui, void (InGameUI::*action)()) {
  // The Ref is tested at the moment of the press, not when the button is built. Any InGameUI
  // method without arguments or result can be wired through here, which keeps raw controller
  // pointers out of the buttons.
  return [flow = engine::Ref<InGameUI>(&ui), action] {
    if (flow) (flow.get()->*action)();
  };
}

// A full-screen panel that dims what lies under it and keeps presses from reaching it; fresh
// on screen, it lets a moment pass before its buttons answer.
engine::RectTransform& DimmedPanel(const std::string& name, engine::RectTransform& design) {
  engine::RectTransform& panel = Stretched(name, design);
  // This full-size image is what takes the presses. Decorative images in these panels turn
  // raycastTarget off; doing so here would let a press through to the controls underneath.
  AddImage(panel, nullptr, kDim);
  panel.sceneObject().AddComponent<PressGuard>();
  return panel;
}

// A rounded card with a soft shadow.
engine::RectTransform& Card(engine::RectTransform& panel, glm::vec2 size, glm::vec2 at = {}) {
  // The shadow has to be made before the card, or it would be drawn over it. It is 12 units larger
  // each way and sits 16 lower: a 940 x 1500 card gets a 952 x 1512 shadow.
  engine::RectTransform& shadow =
      Element("Card Shadow", panel, kCentre, at + glm::vec2(0, -16), size + glm::vec2(12.0f));
  AddShape(shadow, engine::SpriteShape::RoundedPanel, {0.05f, 0.02f, 0.12f, 0.35f});
  engine::RectTransform& card = Element("Card", panel, kCentre, at, size);
  AddShape(card, engine::SpriteShape::RoundedPanel, kCard);
  return card;
}

// Hangs a gradient title from the card's top edge, so a negative y moves it down into the card.
// The label's width is taken from the card less 40 units, 900 for the 940-wide pause card, which
// means the card must have its final size before this is called. The label is returned so that a
// caller can keep it and fill in the text later, as the info panel does.
engine::TextLabel& Title(engine::RectTransform& card, const std::string& text, float y,
                         const engine::VertexGradient& gradient, float size = 96.0f) {
  engine::TextLabel& label = ShadowedLabel("Title", card, {0.5f, 1.0f}, {0.0f, y},
                                           {card.size().x - 40.0f, 130}, text, size, kWhite, 7.0f);
  label.enableGradient = true;
  label.colorGradient = gradient;
  return label;
}

// A ribbon across the top of a card, with the title on it.
void Ribbon(engine::RectTransform& card, const std::string& text, glm::vec4 color) {
  // The ribbon takes its width from the card, 828 units on a 900-wide one, and the title box is
  // slightly narrower at 810. The lip is added before the title so that the text is drawn over it.
  engine::RectTransform& ribbon =
      Element("Ribbon", card, {0.5f, 1.0f}, {0.0f, 0.0f}, {card.size().x * 0.92f, 150});
  AddShape(ribbon, engine::SpriteShape::RoundedPanel, color);
  engine::RectTransform& lip =
      Element("Ribbon Lip", ribbon, {0.5f, 0.0f}, {0.0f, 6.0f}, {card.size().x * 0.92f, 14});
  AddShape(lip, engine::SpriteShape::RoundedPanel, Darker(color, 0.25f));
  ShadowedLabel("Title", ribbon, kCentre, {0.0f, 6.0f}, {card.size().x * 0.9f, 130}, text, 76.0f,
                kWhite, 6.0f);
}

// Alternative faces; the stage controller shows one of them.
engine::RectTransform& EmojiHolder(const std::string& name, engine::RectTransform& card,
                                   glm::vec2 at, float size,
                                   std::initializer_list<StageArt> faces) {
  engine::RectTransform& holder = Element(name, card, kCentre, at, glm::vec2(size));
  // The faces are stacked in one place and all start active, so they overlap until one is picked.
  // The holder, not a single face, is what the controller is given, and it finds the faces as the
  // holder's children.
  for (StageArt face : faces) {
    engine::RectTransform& emoji = Stretched("Emoji", holder);
    AddImage(emoji, StageSprite(face), kWhite).preserveAspect = true;
    emoji.sceneObject().AddComponent<Pulse>().amount = 0.05f;
  }
  return holder;
}

// Drawn as `on` until the stage controller draws it.
engine::RectTransform& Toggle(const std::string& name, engine::RectTransform& card, float y,
                              bool on, engine::Ref<engine::Image>& fill,
                              engine::Ref<engine::Image>& handle, std::function<void()> onClick) {
  engine::RectTransform& caption =
      Element(name + " Caption", card, kCentre, {-160.0f, y}, {480, 90});
  AddLabel(caption, name, 50.0f, kInk, engine::TextAlignment::Left);
  engine::RectTransform& track = Element(name + " Toggle", card, kCentre, {270.0f, y}, {180, 90});
  engine::Image& fillImage =
      AddImage(track, StageSprite(on ? StageArt::ToggleFillOn : StageArt::ToggleFillOff), kWhite);
  // The knob sits 45 units right of the track's middle for on and 45 left for off. A redraw of the
  // switch has to move it as well as change the two pictures.
  engine::RectTransform& knob =
      Element("Handle", track, kCentre, {on ? 45.0f : -45.0f, -5.4f}, {84, 84});
  engine::Image& knobImage =
      AddImage(knob, StageSprite(on ? StageArt::ToggleKnobOn : StageArt::ToggleKnobOff), kWhite);
  // The knob lies over the track, which carries the button; if it took presses itself, they would
  // not land on the track's own image.
  knobImage.raycastTarget = false;
  auto& button = track.sceneObject().AddComponent<engine::Button>();
  // The button adds no look of its own, so the fill and knob pictures alone tell whether the
  // switch is on.
  button.transition = engine::SelectionTransition::None;
  button.onClick.AddListener(std::move(onClick));
  // These parameters are references to the controller's own fields. Filling them here is what lets
  // it redraw the switch after a press.
  fill = &fillImage;
  handle = &knobImage;
  return track;
}

// A caption, a speaker icon and a slider from 0 to 1 (full until start-up reads the store).
engine::Slider& VolumeRow(const std::string& name, engine::RectTransform& card, float y,
                          engine::Image*& icon) {
  engine::RectTransform& caption =
      Element(name + " Caption", card, kCentre, {-250.0f, y}, {300, 80});
  AddLabel(caption, name, 50.0f, kInk, engine::TextAlignment::Left);
  engine::RectTransform& iconRect = Element(name + " Icon", card, kCentre, {-60.0f, y}, {90, 90});
  engine::Image& image = AddImage(iconRect, Builtin(engine::SpriteShape::SoundOn), kInk);
  image.preserveAspect = true;
  image.raycastTarget = false;
  // Handed back through the reference so that the caller decides whether the controller needs this
  // icon; the pause panel keeps it for one of its two rows.
  icon = &image;

  engine::RectTransform& track = Element(name + " Slider", card, kCentre, {200.0f, y}, {380, 40});
  AddShape(track, engine::SpriteShape::ToggleTrack, kTrack);
  engine::RectTransform& fillArea = Stretched("Fill Area", track, glm::vec4(4.0f));
  engine::RectTransform& fill = Stretched("Fill", fillArea);
  AddShape(fill, engine::SpriteShape::ToggleTrack, {0.45f, 0.36f, 0.92f, 1.0f}).raycastTarget =
      false;
  // The handle moves within this area, which stops 30 units short of the track at both ends,
  // leaving 320 of the 380 units for its travel.
  engine::RectTransform& handleArea = Stretched("Handle Area", track, {30.0f, 0.0f, 30.0f, 0.0f});
  engine::RectTransform& handle = Element("Handle", handleArea, kCentre, {0, 0}, {78, 78});
  AddImage(handle, StageSprite(StageArt::ToggleKnobOn), kWhite).raycastTarget = false;
  auto& slider = track.sceneObject().AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.transition = engine::SelectionTransition::None;
  // Set without notice, so that this placeholder is not taken for a volume chosen by the player.
  slider.SetValueWithoutNotify(1.0f);
  return slider;
}

// Puts a small round button in the card's lower right corner, 78 units in from both edges. A press
// calls IncreaseTimeScale; how the speeds step and wrap is left to the controller.
void FastForwardControl(engine::RectTransform& card, InGameUI& ui) {
  ButtonLook look;
  look.color = {0.78f, 0.76f, 0.86f, 1.0f};
  look.icon = StageSprite(StageArt::FastForward);
  look.iconSize = 44;
  look.round = true;
  AddButton("Time Scale Button", card, {1.0f, 0.0f}, {-78.0f, 78.0f}, {88, 88}, look,
            OnFlow(ui, &InGameUI::IncreaseTimeScale));
}

// Shared by the failed and error panels, whose retry both restart the level. y is measured from
// the card's middle: the default of -320 suits the 900-high error card, whose lower edge is at
// -450, while the 1300-high failed card passes -500.
void AddRetryButton(const char* name, engine::RectTransform& card, InGameUI& ui,
                    float y = -320.0f) {
  ButtonLook retry;
  retry.color = kOrange;
  retry.caption = "RETRY";
  retry.captionSize = 68.0f;
  retry.icon = Builtin(engine::SpriteShape::Retry);
  AddButton(name, card, kCentre, {0.0f, y}, {560, 150}, retry, OnFlow(ui, &InGameUI::RestartLevel));
}

// The run's figures: a column of names, a column of values and the skills taken.
RunSummaryView& SummaryBlock(engine::RectTransform& card, float y, bool cleared) {
  engine::RectTransform& box = Element("Run Summary", card, kCentre, {0.0f, y}, {780, 300});
  AddShape(box, engine::SpriteShape::RoundedPanel, {0.42f, 0.32f, 0.78f, 0.10f}).raycastTarget =
      false;
  // The view goes on the card, while the box is just a background for the two columns. Its labels
  // are built empty and handed over below; the view is what fills them.
  auto& view = card.sceneObject().AddComponent<RunSummaryView>();
  view.cleared = cleared;
  // The two columns share their height, font size and line spacing, which keeps a name level with
  // its value; change one and the other must follow. Their boxes overlap by 100 units in the
  // middle (-350 to 50 and -50 to 350), and the left and right alignment is what holds the texts
  // apart.
  engine::RectTransform& names =
      Element("Summary Names", box, kCentre, {-150.0f, 0.0f}, {400, 270});
  engine::TextLabel& nameText = AddLabel(names, "", 44.0f, kInkSoft, engine::TextAlignment::Left);
  nameText.lineSpacing = 1.1f;
  engine::RectTransform& values =
      Element("Summary Values", box, kCentre, {150.0f, 0.0f}, {400, 270});
  engine::TextLabel& valueText = AddLabel(values, "", 44.0f, kInk, engine::TextAlignment::Right);
  valueText.lineSpacing = 1.1f;
  // The skills line hangs under the box rather than inside it. With y at -60 the box ends at -210,
  // and this 110-high label, centred at -275, begins at -220.
  engine::RectTransform& skills =
      Element("Summary Skills", card, kCentre, {0.0f, y - 215.0f}, {800, 110});
  engine::TextLabel& skillText = AddLabel(skills, "", 36.0f, kInkSoft);
  skillText.wordWrap = true;
  view.figures = &nameText;
  view.values = &valueText;
  view.skills = &skillText;
  return view;
}

}  // namespace

void BuildTapToStartPanel(engine::RectTransform& design, const std::string& stageName,
                          InGameUI& ui) {
  engine::RectTransform& panel = Stretched("Tap To Start Panel", design);
  // Fully transparent, yet needed: it gives the panel a surface over the whole screen for the
  // pointer to hit. The band and the hand give up their presses, so a touch on them reaches the
  // panel too.
  AddImage(panel, nullptr, glm::vec4(0.0f));
  engine::RectTransform& band = Element("Band", panel, {0.5f, 0.0f}, {0.0f, 540.0f}, {2400, 540});
  AddShape(band, engine::SpriteShape::RoundedPanel, {0.08f, 0.06f, 0.18f, 0.30f}).raycastTarget =
      false;
  // A stage without a name gets no label at all, rather than an empty one.
  if (!stageName.empty()) {
    ShadowedLabel("Stage Name", panel, {0.5f, 1.0f}, {0.0f, -400.0f}, {1000, 110}, stageName, 66.0f,
                  kWhite, 6.0f);
  }
  engine::TextLabel& tap = ShadowedLabel("Tap Text", panel, {0.5f, 0.0f}, {0.0f, 700.0f},
                                         {1000, 150}, "TAP TO START", 104.0f, kWhite, 8.0f);
  tap.enableGradient = true;
  tap.colorGradient = kGoldText;
  tap.sceneObject().AddComponent<Pulse>().amount = 0.07f;
  engine::RectTransform& hand =
      Element("Tap Hand", panel, {0.5f, 0.0f}, {40.0f, 505.0f}, {150, 188});
  AddImage(hand, StageSprite(StageArt::HandPoint), kWhite).raycastTarget = false;
  // With a negative amount the pulse goes from 1 down to 0.88 and back, so the hand seems to press
  // while the text above it swells.
  hand.sceneObject().AddComponent<Pulse>().amount = -0.12f;
  engine::RectTransform& hint = Element("Hint", panel, {0.5f, 0.0f}, {0.0f, 378.0f}, {1000, 56});
  AddLabel(hint, "Drag to move, or use the keys or a gamepad", 38.0f, {1.0f, 1.0f, 1.0f, 0.92f});

  // The stage starts as the finger lands, not when it lifts: the first touch is already play.
  auto start = [flow = engine::Ref<InGameUI>(&ui)] {
    // Pointer and keys share this function, so both can fire for one start; once levelStarted is
    // set, a further call does nothing.
    if (!flow || flow->levelStarted) return;
    flow->StartLevel();
    // The level has already been started at this point, so a scene without a camera handler merely
    // goes without the shake.
    if (CameraHandler* camera = CameraHandler::instance) {
      // From now on the camera breathes with its resting noise between shakes.
      camera->SetGamePlaying(true);
      camera->Shake(0.0f, camera->inGameShakeAmplitude, camera->inGameShakeFrequency);
    }
  };
  auto& presses = panel.sceneObject().AddComponent<engine::PointerEventDispatcher>();
  presses.onPointerDown.AddListener([start](const engine::PointerEvent&) { start(); });
  // Enter, Space or the gamepad's A start it too.
  auto& keys = panel.sceneObject().AddComponent<PanelKeys>();
  // The panel has no buttons to choose between, so a confirm runs the start function directly and
  // the gathering of buttons is turned off.
  keys.onConfirm = start;
  keys.gatherButtons = false;
  ui.tapToStartPanel = &panel.sceneObject();
}

// Builds the pause card and hands the controller its sliders, switches and pictures along with the
// panel itself. The saved switch settings are read once, while building, to draw their first
// state; after that the controller redraws them through the fields set here. The sliders are
// handed over without listeners, so reacting to their changes is left to their new owner.
void BuildPausePanel(engine::RectTransform& design, InGameUI& ui) {
  engine::RectTransform& panel = DimmedPanel("Pause Panel", design);
  engine::RectTransform& card = Card(panel, {940, 1500});
  Title(card, "PAUSED", -100.0f, kInkText, 104.0f);
  engine::Image* effectsIcon = nullptr;
  engine::Image* musicIcon = nullptr;
  ui.musicSlider = &VolumeRow("Music", card, 470.0f, musicIcon);
  ui.volumeSlider = &VolumeRow("Effects", card, 350.0f, effectsIcon);
  // VolumeRow has to run first, since it sets effectsIcon. The music row's icon is not passed on
  // and stays as it was drawn.
  ui.soundIcon = effectsIcon;
  ui.soundOnSprite = Builtin(engine::SpriteShape::SoundOn);
  ui.soundOffSprite = Builtin(engine::SpriteShape::SoundOff);
  // The game sends no notifications, so there is no switch for them.
  Toggle("Vibration", card, 220.0f, SaveLoadManager::GetHapticState(), ui.hapticFillImage,
         ui.hapticHandleImage, OnFlow(ui, &InGameUI::ToggleHaptic));
  Toggle("Screen shake", card, 100.0f, PlayerSettings::GetScreenShake(), ui.shakeFillImage,
         ui.shakeHandleImage, OnFlow(ui, &InGameUI::ToggleScreenShake));
  Toggle("Damage numbers", card, -20.0f, PlayerSettings::GetDamageNumbers(),
         ui.damageNumbersFillImage, ui.damageNumbersHandleImage,
         OnFlow(ui, &InGameUI::ToggleDamageNumbers));
  // The same four pictures that Toggle draws with. If one is changed here but not there, a switch
  // changes its look the first time the controller redraws it.
  ui.fillToggleOnSprite = StageSprite(StageArt::ToggleFillOn);
  ui.fillToggleOffSprite = StageSprite(StageArt::ToggleFillOff);
  ui.handleToggleOnSprite = StageSprite(StageArt::ToggleKnobOn);
  ui.handleToggleOffSprite = StageSprite(StageArt::ToggleKnobOff);

  ButtonLook resume;
  resume.color = kGreen;
  resume.caption = "RESUME";
  resume.captionSize = 64.0f;
  resume.icon = Builtin(engine::SpriteShape::Play);
  engine::Button& resumeButton = AddButton("Resume Button", card, kCentre, {0.0f, -230.0f},
                                           {600, 150}, resume, OnFlow(ui, &InGameUI::ResumeGame));
  ButtonLook restart;
  restart.color = kOrange;
  restart.caption = "RESTART";
  restart.captionSize = 44.0f;
  restart.icon = Builtin(engine::SpriteShape::Retry);
  engine::Button& restartButton =
      AddButton("Restart Button", card, kCentre, {-200.0f, -420.0f}, {380, 130}, restart,
                OnFlow(ui, &InGameUI::RestartLevel));
  ButtonLook quit;
  quit.color = {0.55f, 0.45f, 0.85f, 1.0f};
  quit.caption = "QUIT";
  quit.captionSize = 48.0f;
  engine::Button& quitButton =
      AddButton("Quit Button", card, kCentre, {200.0f, -420.0f}, {380, 130}, quit,
                OnFlow(ui, &InGameUI::QuitToStartScreen));
  engine::RectTransform& hint = Element("Keys Hint", card, {0.5f, 0.0f}, {0.0f, 60.0f}, {600, 60});
  AddLabel(hint, "Esc / P / Start: resume", 36.0f, kInkSoft);
  FastForwardControl(card, ui);
  auto& keys = panel.sceneObject().AddComponent<PanelKeys>();
  // Listed by hand from the top of the card down. The time scale button on the same card is left
  // off this list.
  keys.buttons = {&resumeButton, &restartButton, &quitButton};
  panel.sceneObject().SetActive(false);
  ui.pausePanel = &panel.sceneObject();
}

// Builds the cleared card and, beside it, the confetti. The stars are made first because the run
// summary takes them over; it gets the colours for earned and missed stars too, so the count of
// stars is shown by tinting and not by hiding.
void BuildLevelCompletePanel(engine::RectTransform& design, const StageTheme& theme, InGameUI& ui) {
  engine::RectTransform& panel = DimmedPanel("Level Complete Panel", design);
  engine::RectTransform& card = Card(panel, {900, 1400}, {0.0f, -20.0f});
  Ribbon(card, "STAGE CLEAR!", kOrange);
  std::vector<engine::Ref<engine::Image>> stars;
  for (int i = 0; i < 3; ++i) {
    // For i = 0, 1, 2 this gives x = -150, 0, 150. The middle star is larger and raised by 40, to
    // -180 against -220 for its neighbours. The list runs from left to right.
    const float x = static_cast<float>(i - 1) * 150.0f;
    const float lift = i == 1 ? 40.0f : 0.0f;
    engine::RectTransform& star =
        Element("Star", card, {0.5f, 1.0f}, {x, -220.0f + lift}, glm::vec2(i == 1 ? 150 : 120));
    stars.emplace_back(&AddShape(star, engine::SpriteShape::Star, kGold));
  }
  ui.happyEmojisHolder =
      &EmojiHolder("Happy Emojis", card, {0.0f, 290.0f}, 220.0f,
                   {StageArt::HappySmile, StageArt::HappyStarEyes, StageArt::HappyLaugh})
           .sceneObject();
  engine::RectTransform& praise = Element("Praise", card, kCentre, {0.0f, 140.0f}, {800, 80});
  AddLabel(praise, "Great punching!", 54.0f, kInkSoft);
  RunSummaryView& summary = SummaryBlock(card, -60.0f, true);
  // The list is moved into the view, so the local one must not be used after this.
  summary.stars = std::move(stars);
  summary.earnedStar = kGold;
  summary.missedStar = {0.80f, 0.78f, 0.86f, 1.0f};
  ButtonLook next;
  next.color = kGreen;
  next.caption = "NEXT";
  next.captionSize = 68.0f;
  next.icon = Builtin(engine::SpriteShape::Arrow);
  AddButton("Next Button", card, kCentre, {0.0f, -540.0f}, {560, 150}, next,
            OnFlow(ui, &InGameUI::LoadNextLevel));
  panel.sceneObject().AddComponent<PanelKeys>();
  panel.sceneObject().SetActive(false);
  ui.levelCompletePanel = &panel.sceneObject();

  // A sibling of the panel, made after it, so the paper falls in front of the card. It has its own
  // object in ui.confettiRain and has to be shown and hidden separately from the panel.
  engine::RectTransform& confetti = Stretched("Confetti Rain", design);
  auto& rain = confetti.sceneObject().AddComponent<ConfettiRain>();
  rain.colors = {
      theme.accent, kGold, kRed, kGreen, {0.45f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.5f, 0.8f, 1.0f}};
  confetti.sceneObject().SetActive(false);
  ui.confettiRain = &confetti.sceneObject();
}

// Follows the cleared panel's layout without stars or confetti. The summary view needs no
// reference kept here: it lives on the card as a component, and is told through its last argument
// that the run was lost.
void BuildLevelFailPanel(engine::RectTransform& design, InGameUI& ui) {
  engine::RectTransform& panel = DimmedPanel("Level Fail Panel", design);
  engine::RectTransform& card = Card(panel, {900, 1300}, {0.0f, -20.0f});
  Ribbon(card, "STAGE FAILED", {0.55f, 0.45f, 0.85f, 1.0f});
  ui.sadEmojisHolder = &EmojiHolder("Sad Emojis", card, {0.0f, 340.0f}, 240.0f,
                                    {StageArt::SadFrown, StageArt::SadCrying, StageArt::SadDizzy})
                            .sceneObject();
  engine::RectTransform& comfort = Element("Comfort", card, kCentre, {0.0f, 180.0f}, {800, 80});
  AddLabel(comfort, "Don't give up!", 54.0f, kInkSoft);
  SummaryBlock(card, -20.0f, false);
  AddRetryButton("Retry Button", card, ui, -500.0f);
  panel.sceneObject().AddComponent<PanelKeys>();
  panel.sceneObject().SetActive(false);
  ui.levelFailPanel = &panel.sceneObject();
}

// Fills the InfoPanel's fields instead of the InGameUI's. The title, description and both level
// labels start empty, so the manager has to write them before it shows the panel.
void BuildInfoPanel(engine::RectTransform& design, InfoPanel& manager) {
  engine::RectTransform& panel = DimmedPanel("Info Panel", design);
  engine::RectTransform& card = Card(panel, {860, 760});
  manager.labelText = &Title(card, "", -100.0f, kInkText, 80.0f);
  engine::RectTransform& description =
      Element("Description", card, kCentre, {0.0f, 90.0f}, {760, 200});
  engine::TextLabel& text = AddLabel(description, "", 46.0f, kInkSoft);
  text.wordWrap = true;
  manager.descriptionText = &text;
  engine::RectTransform& from = Element("Level From", card, kCentre, {-200.0f, -70.0f}, {300, 80});
  manager.levelFromText = &AddLabel(from, "", 50.0f, kInkSoft);
  engine::RectTransform& arrow = Element("Arrow", card, kCentre, {0.0f, -70.0f}, {70, 70});
  AddShape(arrow, engine::SpriteShape::Arrow, kOrange);
  engine::RectTransform& to = Element("Level To", card, kCentre, {200.0f, -70.0f}, {300, 80});
  manager.levelToText = &AddLabel(to, "", 50.0f, kGreen);
  ButtonLook ok;
  ok.color = kGreen;
  ok.caption = "OK";
  // The OK button hides the panel directly through this Ref, without telling the manager; code
  // that must act on closing needs a hook here.
  engine::Ref<engine::SceneObject> shown(&panel.sceneObject());
  AddButton("OK Button", card, kCentre, {0.0f, -250.0f}, {360, 130}, ok, [shown] {
    if (shown) shown->SetActive(false);
  });
  panel.sceneObject().AddComponent<PanelKeys>();
  panel.sceneObject().SetActive(false);
  manager.panel = &panel.sceneObject();
}

// Returns a function that shows the panel with a given message. Nothing is stored in the
// controller, so the caller has to keep that function: it is the handle for reporting an error.
// The controller is used here just for the retry button.
std::function<void(const std::string&)> BuildErrorPanel(engine::RectTransform& design,
                                                        InGameUI& ui) {
  engine::RectTransform& panel = DimmedPanel("Error Panel", design);
  engine::RectTransform& card = Card(panel, {900, 900});
  Ribbon(card, "STAGE ERROR", {0.85f, 0.30f, 0.30f, 1.0f});
  engine::RectTransform& detail = Element("Error Text", card, kCentre, {0.0f, 60.0f}, {800, 420});
  engine::TextLabel& text = AddLabel(detail, "", 40.0f, kInkSoft);
  text.wordWrap = true;
  AddRetryButton("Error Retry Button", card, ui);
  panel.sceneObject().AddComponent<PanelKeys>();
  panel.sceneObject().SetActive(false);
  engine::Ref<engine::SceneObject> shown(&panel.sceneObject());
  engine::Ref<engine::TextLabel> label(&text);
  return [shown, label](const std::string& message) {
    // The text is set before the panel appears, so an earlier message does not show again. The two
    // Refs are tested separately, since either object may be gone by then.
    if (label) label->text = message;
    if (shown) shown->SetActive(true);
  };
}

// Builds the disc under the canvas rather than the design space, so that it closes over the whole
// screen. The animator sits on the full-screen parent because the rig switches the disc off when
// it is fully open; on the disc itself it would be switched off too and could not close again. The
// parent's size also gives the rig the diagonal it has to cover.
void BuildTransition(engine::RectTransform& canvas, InGameUI& ui) {
  engine::RectTransform& screen = Stretched("Transition", canvas);
  engine::RectTransform& disc = Element("Disc", screen, kCentre, {0, 0}, {200, 200});
  // The disc takes no presses, so it does not block the panels beneath it while it opens or
  // closes.
  AddShape(disc, engine::SpriteShape::Circle, {0.16f, 0.12f, 0.30f, 1.0f}).raycastTarget = false;
  auto& animator = screen.sceneObject().AddComponent<engine::Animator>();
  animator.EmplaceRig<TransitionRig>(engine::Ref<engine::RectTransform>(&disc));
  ui.transitionCircleAnim = &animator;
}

}  // namespace content
