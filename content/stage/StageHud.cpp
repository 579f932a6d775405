/*
 * Builds the stage's head-up display, the joystick and the pointer hand as trees of UI elements,
 * and wires them to the components that drive them. BuildHud makes two full-size layers, fills the
 * upper one with the bars, the stage badge, the pause button and the coin counter, and hands
 * references out two ways: into InGameUI and in the returned StageHud. BuildJoystick and BuildHand
 * stand apart and take their settings from StageTuning. Pictures that are only for show have
 * raycastTarget switched off, so presses pass through them.
 */
#include "content/stage/StageHud.h"

#include "content/stage/StageArt.h"
#include "content/stage/StageData.h"
#include "content/stage/StageMotion.h"
#include "content/stage/StageWidgets.h"
#include "engine/ui/Image.h"
#include "presentation/HandController.h"

namespace content {
namespace {

using namespace ui_palette;

// Anchors are fractions of the parent with y pointing up, so 1 is the top edge and the negative y
// positions below lead down from it.
constexpr glm::vec2 kTop{0.5f, 1.0f};
constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
constexpr glm::vec2 kTopRight{1.0f, 1.0f};
// Shared by the badge, the pause button and the coin counter, which keeps them in one row.
constexpr float kBarY = -118.0f;
constexpr glm::vec4 kHudGlass{0.16f, 0.12f, 0.30f, 0.62f};

void BuildStageBadge(engine::RectTransform& top, const StageTheme& theme, InGameUI& ui) {
  engine::RectTransform& badge = Element("Level Indicator", top, kTop, {0.0f, kBarY}, {400, 112});
  // The opposite vertical insets of 10 shift the lip without changing its height, so it shows as a
  // darker edge. It has to be made before the face, which is drawn over it.
  engine::RectTransform& lip = Stretched("Lip", badge, {0.0f, -10.0f, 0.0f, 10.0f});
  AddShape(lip, engine::SpriteShape::RoundedPanel, Darker(theme.accent, 0.35f)).raycastTarget =
      false;
  engine::RectTransform& face = Stretched("Face", badge);
  AddShape(face, engine::SpriteShape::RoundedPanel, theme.accent).raycastTarget = false;
  // Refers to the whole badge, so hiding it takes the lip, the face and the text along.
  ui.levelIndicator = &badge.sceneObject();
  ui.levelText = &ShadowedLabel("Level Text", badge, {0.5f, 0.5f}, {0.0f, 4.0f}, {380, 100},
                                InGameUI::StageLabel(1), 60.0f, kWhite, 5.0f);
}

void BuildPauseButton(engine::RectTransform& top, InGameUI& ui) {
  ButtonLook look;
  look.color = {0.36f, 0.30f, 0.62f, 1.0f};
  look.icon = Builtin(engine::SpriteShape::Pause);
  look.iconSize = 60;
  look.round = true;
  // The click handler outlives this function, so it holds a Ref and tests it; a press while the
  // Ref is empty does nothing.
  engine::Ref<InGameUI> flow(&ui);
  // A holder, so that hiding the button hides its lip too.
  engine::RectTransform& holder = Stretched("Pause", top);
  // The holder fills the whole HUD, so the top-left anchor means the same corner as it would
  // directly under top.
  AddButton("Pause Button", holder, kTopLeft, {104.0f, kBarY}, {118, 118}, look, [flow] {
    if (flow) flow->PauseGame();
  });
  ui.pauseButton = &holder.sceneObject();
}

CoinCounter BuildCoinCounter(engine::RectTransform& top) {
  engine::RectTransform& counter =
      Element("Coin Counter", top, kTopRight, {-176.0f, kBarY}, {290, 96});
  AddShape(counter, engine::SpriteShape::RoundedPanel, kHudGlass).raycastTarget = false;
  engine::RectTransform& icon =
      Element("Coin Icon", counter, {0.0f, 0.5f}, {44.0f, 0.0f}, {96, 96});
  AddShape(icon, engine::SpriteShape::Coin, kGold).raycastTarget = false;
  // The left inset of 100 keeps the amount clear of the coin, which reaches to 44 + 48 = 92. Of
  // the panel's width of 290, 164 remain for the digits.
  engine::RectTransform& amountRect = Stretched("Amount", counter, {100.0f, 4.0f, 26.0f, 0.0f});
  engine::TextLabel& amount =
      AddLabel(amountRect, "0", 54.0f, kWhite, engine::TextAlignment::Right);
  auto& anim = counter.sceneObject().AddComponent<engine::Animator>();
  // The rig is given the counter's own rect, so it acts on panel, coin and amount together.
  anim.EmplaceRig<PopRig>(engine::Ref<engine::RectTransform>(&counter));
  return {&amount, &anim, &icon.sceneObject()};
}

void BuildBars(engine::RectTransform& top, const StageTheme& theme, InGameUI& ui, StageHud& hud) {
  // The stage's progress is the way to its boss: one bar, filled by the boss's arrival timer,
  // with the boss's badge at its end to say what it counts. It goes when the stage ends.
  engine::Slider& timer =
      AddBar("Progress Bar", top, kTop, {-40.0f, -214.0f}, {520, 40}, kHudGlass, theme.accent);
  // InGameUI and StageHud both refer to this one slider, so a change made through either shows in
  // the same bar.
  ui.progressSlider = &timer;
  hud.timer = &timer;
  engine::RectTransform& group = engine::RectOf(timer.sceneObject());
  // The bar is centred at -40 and 520 wide, so it ends at 220. The mark, centred 56 further on and
  // 120 wide, covers 216 to 336 and overlaps that end slightly. Bar and mark together run from
  // -300 to 336, which is why the bar is set off to the left.
  engine::RectTransform& bossMark =
      Element("Boss Mark", group, {1.0f, 0.5f}, {56.0f, 0.0f}, {120, 50});
  AddShape(bossMark, engine::SpriteShape::RoundedPanel, kRed).raycastTarget = false;
  engine::RectTransform& markText = Stretched("Boss Mark Text", bossMark, {0.0f, 3.0f, 0.0f, 0.0f});
  AddLabel(markText, "BOSS", 32.0f, kWhite);

  engine::Slider& boss =
      AddBar("Boss HP Bar", top, kTop, {0.0f, -330.0f}, {760, 54}, kHudGlass, kRed);
  // Starts the bar full without telling its listeners, as no health has changed yet.
  boss.SetValueWithoutNotify(1.0f);
  engine::RectTransform& captionRect =
      Element("Boss Caption", engine::RectOf(boss.sceneObject()), {0.5f, 0.5f}, {0, 2}, {700, 54});
  AddLabel(captionRect, "BOSS", 40.0f, kWhite);
  // Hidden only once it is complete; whoever brings in the boss has to switch it on through
  // ui.bossHPBar.
  boss.sceneObject().SetActive(false);
  ui.bossHPBar = &boss;
}

}  // namespace

StageHud BuildHud(engine::RectTransform& design, const StageTheme& theme, InGameUI& ui) {
  StageHud hud;
  // Made before the top layer, and so drawn beneath it: widgets added here later by the area
  // builders stay under the top bar.
  engine::RectTransform& layer = Stretched("HUD Layer", design);
  hud.hudLayer = &layer;
  engine::RectTransform& top = Stretched("HUD", design);
  BuildBars(top, theme, ui, hud);
  BuildStageBadge(top, theme, ui);
  BuildPauseButton(top, ui);
  hud.coins = BuildCoinCounter(top);
  return hud;
}

engine::Joystick& BuildJoystick(engine::RectTransform& design, const StageTuning& tuning) {
  engine::RectTransform& zone = engine::CreateUiElement("Joystick Zone", &design.transform());
  // With a size delta of zero the zone covers exactly the lower half of its parent. On a 1080 by
  // 1920 design that is 1080 by 960, and the ring rests 0.35 * 960 = 336 above the bottom.
  zone.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
  zone.SetSizeDelta({0.0f, 0.0f});
  // Invisible, but the zone must catch presses.
  AddImage(zone, nullptr, glm::vec4(0.0f));
  engine::RectTransform& ring = Element("Ring", zone, {0.5f, 0.35f}, {0, 0}, {300, 300});
  AddShape(ring, engine::SpriteShape::Ring, {1.0f, 1.0f, 1.0f, 0.7f}).raycastTarget = false;
  engine::RectTransform& knob = Element("Knob", ring, {0.5f, 0.5f}, {0, 0}, {130, 130});
  AddShape(knob, engine::SpriteShape::Circle, {1.0f, 1.0f, 1.0f, 0.92f}).raycastTarget = false;
  // The joystick sits on the zone, the only element here that takes presses, so a touch beside the
  // ring reaches it too.
  auto& joystick = zone.sceneObject().AddComponent<engine::Joystick>();
  joystick.background = &ring;
  joystick.handle = &knob;
  joystick.floating = true;
  joystick.hideWhenReleased = true;
  // ReadStageTuning makes sure the range is above zero; the dead zone may be 0.
  joystick.handleRange = tuning.joystickHandleRange;
  joystick.deadZone = tuning.joystickDeadZone;
  return joystick;
}

void BuildHand(engine::RectTransform& canvas, const StageTuning& tuning) {
  engine::RectTransform& hand = Element("Hand", canvas, {0.5f, 0.5f}, {0, 0}, {96, 120});
  // The fingertip is the point that follows the pointer.
  hand.SetPivot({0.38f, 0.9f});
  engine::Image& image = AddImage(hand, StageSprite(StageArt::HandPoint), kWhite);
  // The hand is always under the pointer, so as a raycast target it would catch the presses meant
  // for the buttons and the joystick.
  image.raycastTarget = false;
  image.preserveAspect = true;
  auto& animator = hand.sceneObject().AddComponent<engine::Animator>();
  // The rig gets the image and both pictures, the pointing hand and the fist, so it can swap one
  // for the other. The image already starts with the pointing one.
  animator.EmplaceRig<HandRig>(engine::Ref<engine::Image>(&image), StageSprite(StageArt::HandPoint),
                               StageSprite(StageArt::HandFist));
  auto& controller = hand.sceneObject().AddComponent<HandController>();
  controller._animator = &animator;
  controller._swayActive = tuning.handSwayActive;
  // The hand is the pointer; the desktop's arrow beside it would be a second one.
  controller._hideMouse = true;
  controller.intensity = tuning.handIntensity;
  controller.smooth = tuning.handSmooth;
  hand.sceneObject().AddComponent<HandReveal>().hand = &image;
}

}  // namespace content
