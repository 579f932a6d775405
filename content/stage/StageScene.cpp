/*
 * Assembles a complete stage in the current world from the loaded stage, tuning, sound, message,
 * wallet and info data. BuildStageScene drives it: each helper creates one part and returns it,
 * and later steps wire the parts together, so the camera reaches the messages and the wallet, and
 * the head-up display's timer and coin counter reach the game manager and the wallet. Two orders
 * matter. Interface elements are created from back to front, and the managers' static instances
 * are set before the arena, player, progression, enemies and boss are built, since those builders
 * look them up.
 */
#include "content/stage/StageScene.h"

#include "content/arena/ArenaBuilder.h"
#include "content/boss/BossBuilder.h"
#include "content/enemies/EnemiesBuilder.h"
#include "content/player/PlayerBuilder.h"
#include "content/progression/BuildProgression.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/SandboxLook.h"
#include "content/audio/GameSounds.h"
#include "content/economy/BuildEconomy.h"
#include "content/stage/FightFeedback.h"
#include "content/stage/RunSummary.h"
#include "content/stage/StageData.h"
#include "content/stage/StageHud.h"
#include "content/stage/StageMotion.h"
#include "content/stage/StagePanels.h"
#include "content/stage/StageWidgets.h"
#include "economy/CurrenciesHandler.h"
#include "enemies/EnemySerializer.h"
#include "engine/audio/AudioListener.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraRig.h"
#include "engine/core/Engine.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Canvas.h"
#include "foundations/Helpers/GameLayers.h"
#include "presentation/AudioManager.h"
#include "presentation/InfoPanel.h"
#include "presentation/MessageManager.h"
#include "stage/CameraHandler.h"
#include "stage/GameManager.h"
#include "stage/InGameUI.h"

namespace content {
namespace {

using engine::SceneObject;

// Starts the stage's music at the stored volume once the managers are awake.
class StageMusic : public engine::Component {
 protected:
  // The volume is applied before the background sound is switched on, so the music does not begin
  // at another level and then jump. It works through the static instance, and without one the
  // stage simply stays silent.
  void OnStarted() override {
    AudioManager* audio = AudioManager::instance;
    if (!audio) return;
    audio->ChangeVolume();
    audio->setBackgroundSound(true);
  }
};

// Searches the current world, so it finds something only after an area builder has added the
// component. The caller must accept null.
EnemyGroupers::EnemySerializer* FindSerializer() {
  return engine::CurrentWorld().FindComponent<EnemyGroupers::EnemySerializer>();
}

// --- world ---

void BuildMood(const StageLook& look) {
  // Held by reference, so the assignments below change the render scene's own environment and
  // replace the mood left by the stage before.
  engine::Environment& environment = engine::RenderScene().environment;
  const glm::vec3 sky(look.theme.sky);
  environment.skyTop = sky;
  // Moves the sky colour 55% of the way to white: a channel of 0.4 becomes 0.4 * 0.45 + 0.55 =
  // 0.73. The fog then takes the same colour, so distant ground fades into the horizon without a
  // visible edge.
  environment.skyHorizon = glm::mix(sky, glm::vec3(1.0f), 0.55f);
  environment.fogColor = environment.skyHorizon;
  // Both ambient colours start from a fixed base and take on only part of the theme, 35% of the
  // sky here and 30% of the ground below, so a strong theme tints the shadows without drowning
  // them. With a sky red of 1.0, the red here is 0.56 * 0.65 + 0.35 = 0.714.
  environment.skyAmbient = glm::mix(glm::vec3(0.56f, 0.60f, 0.74f), sky, 0.35f);
  environment.groundAmbient =
      glm::mix(glm::vec3(0.40f, 0.35f, 0.36f), glm::vec3(look.theme.ground), 0.3f);

  SceneObject& sun = engine::CreateObject("Sun");
  // The vector is the way the light travels, mostly downwards, not the way to the sun.
  sun.transform().SetRotation(engine::LookRotation({-0.4f, -0.85f, 0.45f}));
  auto& light = sun.AddComponent<engine::DirectionalLight>();
  light.color = look.sunColor;
  light.intensity = look.sunIntensity;
}

// Returns the rig object, not the camera. BuildStageScene relies on this shape: it takes the
// CameraHandler from the returned object and finds the Camera by searching its children.
SceneObject& BuildCamera(const StageTuning& tuning) {
  // The rig and the camera it drives are separate objects: the camera takes the rig's pose
  // with the noise on top, which must never feed back into the rig.
  SceneObject& rigObject = engine::CreateObject("Camera");
  // Starts in the pose that following a target at the origin would give. The position must come
  // before LookAt, which turns the object from where it stands.
  rigObject.transform().SetPosition(tuning.cameraFollowOffset);
  rigObject.transform().LookAt({0.0f, 0.0f, 0.0f});
  auto& rig = rigObject.AddComponent<engine::CameraRig>();
  rig.fieldOfView = tuning.cameraFieldOfView;
  rig.followOffset = tuning.cameraFollowOffset;
  auto& handler = rigObject.AddComponent<CameraHandler>();
  handler.virtualCamera = &rig;
  handler.inGameShakeAmplitude = tuning.inGameShakeAmplitude;
  handler.inGameShakeFrequency = tuning.inGameShakeFrequency;

  // Being a child of the rig is what lets the search in BuildStageScene find it. The field of view
  // is written to both the rig and the camera, so that they agree from the start.
  SceneObject& cameraObject = engine::CreateObject("Main Camera", &rigObject.transform());
  cameraObject.AddComponent<engine::Camera>().fieldOfView = tuning.cameraFieldOfView;
  // Sounds are placed left or right as the player sees them on screen.
  cameraObject.AddComponent<engine::AudioListener>();
  return rigObject;
}

// --- managers ---

InGameUI& BuildStageController(int levelCount, engine::Canvas& canvas) {
  // The stage previews find this object by its name, so renaming it would leave their
  // opensStoredScene switch unset.
  engine::SceneObject& flow = engine::CreateObject("InGameUI");
  auto& ui = flow.AddComponent<InGameUI>();
  flow.AddComponent<RunClock>();
  ui.levelCountOfGame = levelCount;
  ui.canvas = &canvas;
  // The wallet is looked up when the key is used, not captured here, because BuildWallet runs
  // later than this function.
  ui.onAddCoinsKey = [] {
    if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
      wallet->UpdateCurrency(100, CurrencyTypes::Coins, false, false);
    }
  };
  // The coins preview calls this handler directly, so it must work without a key press.
  ui.onSpawnCoinsKey = [] {
    if (CurrenciesHandler* wallet = CurrenciesHandler::GetInstance()) {
      wallet->Spawn3DCurrency(100, CurrencyTypes::Coins, {0.0f, 0.0f, 0.0f}, false);
    }
  };
  return ui;
}

// The timer bar belongs to the head-up display, so BuildHud must have run before this.
GameManager& BuildGameManager(const StageTuning& tuning, engine::Slider& timer) {
  auto& manager = engine::CreateObject("GameManager").AddComponent<GameManager>();
  manager.enemyHPMultiplierByLevel = tuning.enemyHPMultiplierByLevel;
  manager.timer = &timer;
  return manager;
}

// The list is completed first because the component takes it over in its constructor. StageMusic
// sits on the same object, so every stage that has the manager also gets its music.
AudioManager& BuildAudio() {
  std::vector<AudioManager::Sound> sounds;
  for (const SoundData& data : LoadSounds()) {
    AudioManager::Sound sound;
    sound.name = data.name;
    sound.clip = SoundClip(data.clip);
    sound.volume = data.volume;
    sound.pitch = data.pitch;
    sound.loop = data.loop;
    sounds.push_back(std::move(sound));
  }
  SceneObject& object = engine::CreateObject("AudioManager");
  auto& audio = object.AddComponent<AudioManager>(std::move(sounds));
  object.AddComponent<StageMusic>();
  return audio;
}

engine::Template WorldTextTemplate(const MessageStyleData& style) {
  // The style is captured by copy because the template may build its objects long after the
  // caller's loop variable is gone.
  return engine::Template("Floating Text", [style](SceneObject& root) {
    auto& label = root.AddComponent<engine::TextLabel>();
    label.fontSize = style.fontSize;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = engine::TextAlignment::Center;
    label.wordWrap = false;
    // The mirror uses the static layer that BuildCanvas sets, so the canvas has to exist before
    // such a text is made.
    root.AddComponent<WorldLabelMirror>();
  });
}

engine::Template ScreenTextTemplate(const MessageStyleData& style) {
  return engine::Template("Floating Text", [style](SceneObject& root) {
    // The box is twice the font size in height: a size of 60 gives 900 by 120. The label also
    // ignores touches, so a message passing over a control does not swallow the tap.
    engine::RectOf(root).SetSizeDelta({900.0f, style.fontSize * 2.0f});
    auto& label = root.AddComponent<engine::TextLabel>();
    label.fontSize = style.fontSize;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = engine::TextAlignment::Center;
    label.wordWrap = false;
    label.raycastTarget = false;
  });
}

MessageManager& BuildMessages(engine::Camera& camera, engine::RectTransform& canvasRect) {
  auto& manager = engine::CreateObject("MessageManager").AddComponent<MessageManager>();
  manager.cam = &camera;
  // The stack is static and outlives a scene, so entries from an earlier stage have to be dropped
  // before new styles are added.
  Message::stack.clear();
  for (const MessageStyleData& data : LoadMessageStyles()) {
    auto style = std::make_shared<Message>();
    style->type = data.type;
    style->name = data.name;
    style->color = data.color;
    style->useGradient = data.useGradient;
    style->gradient = data.gradient;
    style->duration = data.duration;
    style->randomizeMove = data.randomizeMove;
    style->doesShake = data.doesShake;
    style->shakeSharpness = data.shakeSharpness;
    style->shakeIntensity = data.shakeIntensity;
    style->stackOffset = data.stackOffset;
    style->moveCurve = data.moveCurve;
    // World texts hang under a plain scene object, screen texts under an element of the canvas.
    // Each style gets its own holder, named after it.
    if (data.holder == MessageHolder::World) {
      style->text = engine::TemplateOf<engine::TextLabel>(WorldTextTemplate(data));
      style->textHolder = &engine::CreateObject("World Text Holder " + data.name);
    } else {
      style->text = engine::TemplateOf<engine::TextLabel>(ScreenTextTemplate(data));
      engine::RectTransform& holder =
          engine::CreateUiElement("Screen Texts " + data.name, &canvasRect.transform());
      // The holder serves as a point at the style's anchor, not as a frame: its texts are 900 wide
      // and reach far beyond its 10 by 10.
      holder.Place(data.screenAnchor, {0.0f, 0.0f}, {10.0f, 10.0f});
      style->textHolder = &holder.sceneObject();
    }
    style->stackHolder = style->textHolder;
    manager.messages.push_back(std::move(style));
  }
  return manager;
}

engine::Template CoinPieceTemplate(const WalletData& wallet, glm::vec4 color) {
  return engine::Template("Coin Piece", [wallet, color](SceneObject& root) {
    // The visible coin is a child, so the quarter turn applies to the mesh alone and leaves the
    // root, which carries the collider and the body, unturned.
    SceneObject& look = engine::CreateObject("Coin", &root.transform());
    look.transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    auto& renderer = look.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(engine::Mesh::Cylinder(wallet.pieceRadius, wallet.pieceRadius * 0.3f));
    renderer.SetSharedMaterial(std::make_shared<engine::Material>(SolidMaterial("Coin", color)));
    // The collider is smaller than the coin and the shadow larger: a piece radius of 0.4 gives a
    // collider of 0.2 and a shadow of 0.48. Pieces can therefore overlap a little when they pile
    // up.
    root.AddComponent<engine::SphereCollider>().SetRadius(wallet.pieceRadius * 0.5f);
    root.AddComponent<engine::BlobShadow>().radius = wallet.pieceRadius * 1.2f;
    auto& body = root.AddComponent<engine::RigidBody>();
    body.SetMass(wallet.pieceMass);
    body.SetDrag(wallet.pieceDrag);
  });
}

CurrenciesHandler& BuildWallet(const CoinCounter& counter, engine::Canvas& canvas,
                               engine::Camera& camera, engine::RectTransform& iconLayer) {
  const WalletData& wallet = LoadWallet();
  // Named like the scene object the rest of the game looks it up by.
  auto& handler = engine::CreateObject("CurrenciesHandler").AddComponent<CurrenciesHandler>();
  for (const CurrencyData& data : wallet.currencies) {
    CurrenciesHandler::Currency currency;
    currency.name = data.name;
    currency.type = data.type;
    currency.iconSize = data.iconSize;
    currency.spriteColor = data.spriteColor;
    currency.icon = Builtin(data.icon);
    currency.multiplier = AdaptiveVariables::AdaptiveFloat(data.multiplier);
    // Every currency gets the counter's icon as its target, but only those flagged below also
    // drive its number and animation. Flagging two would make both write to the same text.
    currency.iconTarget = counter.icon;
    if (data.counter) {
      currency.amountText = counter.amountText;
      currency.anim = counter.anim;
    }
    // Without this flag the currency keeps an empty piece template, so 3D pieces need it set in
    // the data.
    if (data.pieces) {
      currency.template_ =
          engine::TemplateOf<engine::RigidBody>(CoinPieceTemplate(wallet, data.spriteColor));
    }
    handler.currencies.push_back(std::move(currency));
  }
  handler.floatingIcon =
      engine::TemplateOf<engine::Image>(engine::Template("Flying Icon", [](SceneObject& root) {
        engine::RectOf(root);
        root.AddComponent<engine::Image>().raycastTarget = false;
      }));
  handler.floatingIconParent = &iconLayer.sceneObject();
  handler.cam = &camera;
  handler.canvas = &canvas;
  handler.outBack = wallet.outBack;
  handler.inSine = wallet.inSine;
  handler.min3DCurrencyExplosionForce = wallet.min3DCurrencyExplosionForce;
  handler.max3DCurrencyExplosionForce = wallet.max3DCurrencyExplosionForce;
  return handler;
}

InfoPanel& BuildInfo(engine::RectTransform& design) {
  auto& info = engine::CreateObject("InfoPanel").AddComponent<InfoPanel>();
  // The entries are added before BuildInfoPanel receives the component, so that builder can
  // already read them.
  for (const InfoData& data : LoadInfos()) info.infos.push_back({data.label, data.description});
  BuildInfoPanel(design, info);
  return info;
}

// Collects the managers while the scene is built, so that they can be registered in one step. The
// pointers do not own anything; the components belong to their scene objects.
struct StageManagers {
  InGameUI* ui = nullptr;
  GameManager* game = nullptr;
  CameraHandler* camera = nullptr;
  AudioManager* audio = nullptr;
  MessageManager* messages = nullptr;
  CurrenciesHandler* wallet = nullptr;
  InfoPanel* info = nullptr;
};

// The managers register themselves in their creation hooks, which wait until the whole scene
// is built; the area builders look them up while it is being built, so they are registered
// here already (the hooks then register the same ones again).
void RegisterEarly(const StageManagers& managers) {
  // These assignments are unconditional: they replace whatever an earlier stage left behind, and a
  // field that is still null clears its instance. Fill the whole struct before calling.
  InGameUI::instance = managers.ui;
  GameManager::instance = managers.game;
  CameraHandler::instance = managers.camera;
  AudioManager::instance = managers.audio;
  MessageManager::Instance = managers.messages;
  CurrenciesHandler::Instance = managers.wallet;
  InfoPanel::Instance = managers.info;
}

// --- the canvas ---

struct StageCanvas {
  // Layers that cover the full screen go under `rect`, while the head-up display and the panels go
  // under `design`.
  engine::Canvas* canvas = nullptr;
  engine::RectTransform* rect = nullptr;
  engine::RectTransform* design = nullptr;
};

StageCanvas BuildCanvas() {
  engine::RectTransform& rect = engine::CreateUiElement("Canvas");
  auto& canvas = rect.sceneObject().AddComponent<engine::Canvas>();
  // The stage controller sets the reference by the screen's shape; its height is the same
  // for every shape, so the canvas follows the height.
  canvas.matchWidthOrHeight = 1.0f;
  // Created as the first child of the canvas, so the world texts lie behind the whole interface.
  // The static layer is pointed at the new element for each stage.
  engine::RectTransform& worldTexts = Stretched("World Texts", rect);
  WorldLabelMirror::layer = &worldTexts;
  engine::RectTransform& design = engine::CreateUiElement("Design Space", &rect.transform());
  design.sceneObject().AddComponent<DesignSpace>().canvas = &canvas;
  return {&canvas, &rect, &design};
}

}  // namespace

int StageSceneCount() {
  return LoadStages().levelCountOfGame;
}

StageContext BuildStageScene(int stageNumber) {
  const StagesData& stages = LoadStages();
  const StageTuning& tuning = LoadStageTuning();
  const StageLook& look = stages.Stage(stageNumber);

  StageContext stage;
  stage.stageNumber = stageNumber;
  stage.theme = look.theme;

  BuildMood(look);
  SceneObject& camera = BuildCamera(tuning);
  // Dereferenced without a check because BuildCamera always adds a child with a Camera.
  engine::Camera& mainCamera = *camera.GetComponentInChildren<engine::Camera>();
  // The areas receive the rig object here, with the real camera below it.
  stage.camera = &camera;

  StageCanvas canvas = BuildCanvas();
  InGameUI& ui = BuildStageController(stages.levelCountOfGame, *canvas.canvas);
  engine::RectTransform& design = *canvas.design;
  // The first element in the design space, so the display and the panels built after it lie on
  // top.
  stage.joystick = &BuildJoystick(design, tuning);
  const StageHud hud = BuildHud(design, look.theme, ui);
  stage.hudLayer = &hud.hudLayer->sceneObject();
  BuildFightFeedback(design);
  BuildTapToStartPanel(design, look.name, ui);
  BuildPausePanel(design, ui);
  BuildLevelCompletePanel(design, look.theme, ui);
  BuildLevelFailPanel(design, ui);
  BuildEconomy(design, ui);
  StageManagers managers;
  managers.ui = &ui;
  managers.camera = camera.GetComponent<CameraHandler>();
  managers.info = &BuildInfo(design);
  // From here on, creation order sets the layers above the design space: flying icons, screen
  // messages, the transition, then the hand.
  engine::RectTransform& iconLayer = Stretched("Flying Icons", *canvas.rect);
  managers.messages = &BuildMessages(mainCamera, *canvas.rect);
  BuildTransition(*canvas.rect, ui);
  BuildHand(*canvas.rect, tuning);
  stage.canvas = canvas.canvas;

  managers.game = &BuildGameManager(tuning, *hud.timer);
  managers.audio = &BuildAudio();
  managers.wallet = &BuildWallet(hud.coins, *canvas.canvas, mainCamera, iconLayer);
  // Must follow the last manager and precede the first area builder.
  RegisterEarly(managers);

  // The gameplay areas, in this order: each may find what the earlier ones made.
  BuildArena(stage);
  BuildPlayer(stage);
  BuildProgression(stage);
  BuildEnemies(stage);
  BuildBoss(stage);
  // Done after BuildEnemies, when the serializer can exist. The error panel is built only if one
  // is found, and as a late child of the design space it covers the other panels.
  if (auto* serializer = FindSerializer()) serializer->onBuildError = BuildErrorPanel(design, ui);
  return stage;
}

}  // namespace content
