/*
 * Builds a small playable demo: shapes on a checkered ground, a capsule steered by a joystick, and
 * a panel whose controls act on the scene. The world comes first and the interface second, because
 * the slider, button and toggle are wired to the sun, the sparks and the director. The director
 * component is the meeting point: the builders store references in it, and its frame hook reads
 * them to move the capsule, turn the shapes, update the line and pull the camera along.
 */
#include "content/SandboxScene.h"

#include <memory>
#include <string>
#include <vector>

#include "content/SandboxLook.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Material.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/MeshRenderer.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/effects/TrailRenderer.h"
#include "engine/input/Joystick.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/DirectionalLight.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UserInterface.h"

namespace content {
namespace {

using engine::SceneObject;

// Steers the capsule, keeps the line on it, spins the shapes while asked to and lets the
// camera follow.
class SandboxDirector : public engine::Component {
 public:
  // The builders fill these references in after the component is added. The frame hook tests each
  // one before use, so a part that is absent stops only the work that needs it.
  engine::Ref<engine::Joystick> joystick;
  engine::Ref<SceneObject> capsule;
  engine::Ref<SceneObject> camera;
  engine::Ref<engine::LineRenderer> tether;
  // Holds the five shapes of the table in BuildWorld; the dome, the fountain base and the capsule
  // are not added, so they do not spin.
  std::vector<engine::Ref<SceneObject>> spinners;
  // The fountain's point on the ground, kept as a plain value; the base, the emitter and the
  // line's far end are placed relative to it.
  glm::vec3 fountain{0.0f};
  // Written by the toggle's listener. It starts true, so the shapes turn before the toggle is
  // first used.
  bool spin = true;
  float speed = 6.0f;

 protected:
  void OnFrame() override {
    const float dt = engine::Time().deltaTime();
    if (capsule && joystick) {
      const glm::vec2 steer = joystick->Direction();
      engine::Transform& body = capsule->transform();
      // The stick's x and y become world x and z, so the capsule's height never changes here. A
      // steer of (1, 0) over a frame of 0.02 s moves it 1 * 6 * 0.02 = 0.12 units along x.
      body.SetPosition(body.position() + glm::vec3(steer.x, 0.0f, steer.y) * speed * dt);
      // Near the centre the stick gives no useful direction, and a zero vector gives none at all,
      // so the capsule keeps its last facing.
      if (glm::length(steer) > 0.05f) {
        body.SetRotation(engine::LookRotation(glm::vec3(steer.x, 0.0f, steer.y)));
      }
    }
    if (spin) {
      for (auto& spinner : spinners) {
        // Scaled by dt so the pace does not depend on the frame rate, and turned in world space so
        // the axis stays vertical.
        if (spinner) spinner->transform().Rotate({0.0f, 45.0f * dt, 0.0f}, engine::Space::World);
      }
    }
    if (capsule && tether) {
      // Runs after the capsule has moved, so the line's end matches this frame's position.
      tether->SetPosition(0, capsule->transform().position() + glm::vec3(0, 0.6f, 0));
      tether->SetPosition(1, fountain + glm::vec3(0, 0.4f, 0));
    }
    if (capsule && camera) {
      const glm::vec3 target = capsule->transform().position();
      engine::Transform& view = camera->transform();
      const glm::vec3 wanted = target + kCameraOffset;
      // Covers a share of the remaining distance each frame: 4 * 0.02 = 8 percent for a frame of
      // 0.02 s. The cap at 1 keeps a frame longer than 0.25 s from overshooting. The camera's tilt
      // is not touched and stays as BuildWorld set it.
      view.SetPosition(glm::mix(view.position(), wanted, std::min(1.0f, 4.0f * dt)));
    }
  }

 public:
  // BuildWorld also starts the camera at this point, measured from the origin. The capsule's
  // centre is at y 0.8, so the camera settles at y 13.8, slightly above its start.
  static constexpr glm::vec3 kCameraOffset{0.0f, 13.0f, -10.5f};
};

SceneObject& Shape(const std::string& name, engine::MeshHandle mesh, const glm::vec4& color,
                   const glm::vec3& position, float shadowRadius) {
  SceneObject& object = engine::CreateObject(name);
  object.transform().SetPosition(position);
  auto& renderer = object.AddComponent<engine::MeshRenderer>();
  renderer.SetMesh(std::move(mesh));
  // Each shape gets a material of its own, named after the object.
  renderer.SetSharedMaterial(std::make_shared<engine::Material>(SolidMaterial(name, color)));
  // A radius of 0 means no shadow, as for the fountain's base.
  if (shadowRadius > 0) {
    auto& shadow = object.AddComponent<engine::BlobShadow>();
    shadow.radius = shadowRadius;
  }
  return object;
}

// Sets every director reference except the joystick, which BuildJoystick adds. BuildSandboxScene
// finds the sun and the fountain by the names given here, so a rename has to be made in both
// places.
void BuildWorld(SandboxDirector& director) {
  SceneObject& sun = engine::CreateObject("Sun");
  sun.transform().SetRotation(engine::LookRotation({-0.4f, -0.85f, 0.45f}));
  sun.AddComponent<engine::DirectionalLight>();

  SceneObject& camera = engine::CreateObject("Main Camera");
  camera.transform().SetPosition(SandboxDirector::kCameraOffset);
  camera.transform().LookAt({0.0f, 0.0f, 0.0f});
  camera.AddComponent<engine::Camera>().fieldOfView = 50.0f;
  director.camera = &camera;

  SceneObject& ground = engine::CreateObject("Ground");
  auto& groundRenderer = ground.AddComponent<engine::MeshRenderer>();
  groundRenderer.SetMesh(engine::Mesh::Plane({80.0f, 80.0f}));
  groundRenderer.SetSharedMaterial(std::make_shared<engine::Material>(GroundMaterial(20.0f)));

  using engine::Mesh;
  // Each y is half the shape's height, so the shapes stand on the ground: the box is 1.4 tall and
  // sits at 0.7.
  const struct {
    const char* name;
    engine::MeshHandle mesh;
    glm::vec4 color;
    glm::vec3 position;
    float shadow;
  } shapes[] = {
      {"Box", Mesh::Box({1.4f, 1.4f, 1.4f}), palette::kOrange, {-2.8f, 0.7f, 2.8f}, 1.5f},
      {"Sphere", Mesh::Sphere(0.8f), palette::kPink, {2.8f, 0.8f, 3.2f}, 1.2f},
      {"Cylinder", Mesh::Cylinder(0.6f, 1.6f), palette::kTeal, {-3.1f, 0.8f, -0.6f}, 1.0f},
      {"Cone", Mesh::Cone(0.75f, 1.6f), palette::kYellow, {3.1f, 0.8f, -0.1f}, 1.1f},
      {"Rounded Box",
       Mesh::RoundedBox({1.6f, 1.0f, 1.6f}, 0.3f),
       palette::kPurple,
       {0.0f, 0.5f, 5.2f},
       1.6f},
  };
  // The table's shapes are created in order and each is registered as a spinner in the same step.
  for (const auto& shape : shapes) {
    director.spinners.push_back(
        &Shape(shape.name, shape.mesh, shape.color, shape.position, shape.shadow));
  }
  // A see-through dome, for the sorted transparent pass.
  Shape("Glass Dome", Mesh::Sphere(0.9f), palette::kGlass, {-2.0f, 0.9f, -3.4f}, 1.2f);

  SceneObject& capsule =
      Shape("Capsule", Mesh::Capsule(0.45f, 1.6f), palette::kBlue, {0.0f, 0.8f, 0.0f}, 0.85f);
  auto& trail = capsule.AddComponent<engine::TrailRenderer>();
  // The trail narrows from 0.5 to nothing while its colour fades to transparent white.
  trail.time = 0.6f;
  trail.startWidth = 0.5f;
  trail.endWidth = 0.0f;
  trail.startColor = {0.55f, 0.85f, 1.0f, 0.8f};
  trail.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
  director.capsule = &capsule;

  // Must be set before the lines below, which derive their positions from it: the base, 0.3 tall,
  // is centred at y 0.15 and the sparks start at its top, y 0.3.
  director.fountain = {2.2f, 0.0f, -3.4f};
  Shape("Fountain Base", Mesh::Cylinder(0.7f, 0.3f), palette::kStone,
        director.fountain + glm::vec3(0, 0.15f, 0), 0.0f);
  SceneObject& fountain = engine::CreateObject("Fountain");
  fountain.transform().SetPosition(director.fountain + glm::vec3(0, 0.3f, 0));
  // Aims the emitter straight up. The second vector supplies an up direction that is not parallel
  // to the first.
  fountain.transform().SetRotation(engine::LookRotation({0, 1, 0}, {0, 0, 1}));
  auto& sparks = fountain.AddComponent<engine::ParticleEffect>();
  sparks.startLifetime = {1.0f, 1.6f};
  sparks.startSpeed = {3.5f, 5.0f};
  sparks.startSize = {0.2f, 0.4f};
  sparks.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
  sparks.gravityModifier = 0.55f;
  sparks.emissionRate = 45.0f;
  sparks.shape.angle = 18.0f;
  sparks.shape.radius = 0.2f;
  sparks.simulationSpace = engine::ParticleSimulationSpace::World;
  // Alpha reaches 0 at the end of a spark's life, so sparks fade out instead of vanishing at once.
  sparks.colorOverLifetime = engine::ColorGradient({{0.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
                                                    {0.6f, {1.0f, 0.6f, 0.8f, 0.9f}},
                                                    {1.0f, {1.0f, 0.5f, 0.9f, 0.0f}}});
  sparks.randomSeed = 7;

  SceneObject& tether = engine::CreateObject("Tether");
  auto& line = tether.AddComponent<engine::LineRenderer>();
  line.startWidth = 0.08f;
  line.endWidth = 0.08f;
  line.startColor = {1.0f, 1.0f, 1.0f, 0.85f};
  line.endColor = {1.0f, 0.8f, 0.3f, 0.85f};
  // No end points are set here; the director writes both of them every frame.
  director.tether = &line;
}

engine::Image& AddImage(engine::RectTransform& element, engine::SpriteShape shape,
                        const glm::vec4& color, bool sliced) {
  auto& image = element.sceneObject().AddComponent<engine::Image>();
  image.sprite = engine::UserInterface().resources().BuiltinSprite(shape);
  // Sliced is used for the panels and tracks, which are stretched to many sizes; the circles and
  // the ring are square and use Simple.
  image.type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
  image.color = color;
  return image;
}

engine::TextLabel& AddText(engine::RectTransform& element, const std::string& text, float size,
                           engine::TextAlignment alignment) {
  auto& label = element.sceneObject().AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = size;
  label.fontStyle = engine::FontStyle::Bold;
  label.alignment = alignment;
  // Ink is the default; callers use the returned label to override it, as the title, the button
  // caption and the hint do.
  label.color = palette::kInk;
  return label;
}

// The position is an offset from the anchor with y up: anchor (0, 1) with (150, -190) means 150
// right of and 190 below the panel's top left corner.
engine::RectTransform& Element(const std::string& name, engine::RectTransform& parent,
                               glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  engine::RectTransform& element = engine::CreateUiElement(name, &parent.transform());
  element.Place(anchor, position, size);
  return element;
}

void BuildSlider(engine::RectTransform& panel, engine::SceneObject& sun) {
  engine::RectTransform& caption =
      Element("Sun Caption", panel, {0.0f, 1.0f}, {150.0f, -190.0f}, {220.0f, 60.0f});
  AddText(caption, "Sun", 40.0f, engine::TextAlignment::Left);
  engine::RectTransform& track =
      Element("Sun Slider", panel, {0.0f, 1.0f}, {600.0f, -190.0f}, {600.0f, 44.0f});
  AddImage(track, engine::SpriteShape::ToggleTrack, palette::kTrack, true);
  engine::RectTransform& fill = engine::CreateUiElement("Fill", &track.transform());
  fill.Stretch();
  AddImage(fill, engine::SpriteShape::ToggleTrack, palette::kOrange, true);
  // The handle gets a stretched parent of its own, so its anchor refers to an area the size of the
  // track.
  engine::RectTransform& handleArea = engine::CreateUiElement("Handle Area", &track.transform());
  handleArea.Stretch();
  engine::RectTransform& handle = Element("Handle", handleArea, {0.5f, 0.5f}, {0, 0}, {72, 72});
  AddImage(handle, engine::SpriteShape::Circle, palette::kWhite, false);
  auto& slider = track.sceneObject().AddComponent<engine::Slider>();
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  slider.minValue = 0.2f;
  slider.maxValue = 1.6f;
  // Nothing is notified, and no listener is attached yet, so the light keeps its own intensity
  // until the slider first changes.
  slider.SetValueWithoutNotify(1.0f);
  // The listener outlives this call, so it captures a Ref it can test instead of the bare
  // reference.
  engine::Ref<engine::SceneObject> sunRef(&sun);
  slider.onValueChanged.AddListener([sunRef](float value) {
    if (!sunRef) return;
    if (auto* light = sunRef->GetComponent<engine::DirectionalLight>()) light->intensity = value;
  });
}

void BuildButtonAndToggle(engine::RectTransform& panel, engine::ParticleEffect& sparks,
                          SandboxDirector& director) {
  engine::RectTransform& button =
      Element("Burst Button", panel, {0.0f, 1.0f}, {260.0f, -320.0f}, {360.0f, 110.0f});
  AddImage(button, engine::SpriteShape::RoundedPanel, palette::kCoral, true);
  engine::RectTransform& caption = engine::CreateUiElement("Caption", &button.transform());
  caption.Stretch();
  AddText(caption, "BURST", 48.0f, engine::TextAlignment::Center).color = palette::kWhite;
  engine::Ref<engine::ParticleEffect> sparksRef(&sparks);
  button.sceneObject().AddComponent<engine::Button>().onClick.AddListener([sparksRef] {
    // A burst of 80 comes on top of the steady 45 per second.
    if (sparksRef) sparksRef->Emit(80);
  });

  engine::RectTransform& label =
      Element("Spin Caption", panel, {0.0f, 1.0f}, {600.0f, -320.0f}, {200.0f, 60.0f});
  AddText(label, "Spin", 40.0f, engine::TextAlignment::Right);
  engine::RectTransform& track =
      Element("Spin Toggle", panel, {0.0f, 1.0f}, {800.0f, -320.0f}, {150.0f, 80.0f});
  AddImage(track, engine::SpriteShape::ToggleTrack, palette::kTrack, true);
  engine::RectTransform& on = engine::CreateUiElement("On", &track.transform());
  on.Stretch();
  AddImage(on, engine::SpriteShape::ToggleTrack, palette::kGreen, true);
  // The knob is a child of the green image and sits 40 units in from its right edge.
  engine::RectTransform& knob = Element("Knob", on, {1.0f, 0.5f}, {-40.0f, 0.0f}, {64, 64});
  AddImage(knob, engine::SpriteShape::Circle, palette::kWhite, false);
  auto& toggle = track.sceneObject().AddComponent<engine::Toggle>();
  // Only the green image is handed over as the toggle's graphic; the grey track beneath is
  // separate.
  toggle.graphic = on.sceneObject().GetComponent<engine::Image>();
  engine::Ref<SandboxDirector> directorRef(&director);
  toggle.onValueChanged.AddListener([directorRef](bool isOn) {
    if (directorRef) directorRef->spin = isOn;
  });
}

void BuildJoystick(engine::RectTransform& canvas, SandboxDirector& director) {
  // The lower part of the screen is the joystick's zone; the ring appears where a press lands.
  engine::RectTransform& zone = engine::CreateUiElement("Joystick Zone", &canvas.transform());
  // Spans the full width and the lowest 55 percent; with a size delta of zero nothing is added. On
  // a canvas 1920 high the zone is 1056 high.
  zone.SetAnchors({0.0f, 0.0f}, {1.0f, 0.55f});
  zone.SetSizeDelta({0.0f, 0.0f});
  // Fully transparent, so the zone itself is not seen; the ring and the knob are elements of their
  // own.
  AddImage(zone, engine::SpriteShape::Circle, glm::vec4(0.0f), false);
  engine::RectTransform& ring = Element("Ring", zone, {0.5f, 0.3f}, {0, 0}, {280, 280});
  AddImage(ring, engine::SpriteShape::Ring, {1.0f, 1.0f, 1.0f, 0.75f}, false);
  engine::RectTransform& knob = Element("Knob", ring, {0.5f, 0.5f}, {0, 0}, {120, 120});
  AddImage(knob, engine::SpriteShape::Circle, {1.0f, 1.0f, 1.0f, 0.9f}, false);
  auto& joystick = zone.sceneObject().AddComponent<engine::Joystick>();
  joystick.background = &ring;
  joystick.handle = &knob;
  joystick.hideWhenReleased = false;
  // Until this is set, the director's frame hook skips the steering.
  director.joystick = &joystick;

  engine::RectTransform& hint =
      Element("Hint", canvas, {0.5f, 0.0f}, {0.0f, 70.0f}, {1000.0f, 60.0f});
  AddText(hint, "Drag, WASD or a gamepad stick to move", 34.0f, engine::TextAlignment::Center)
      .color = {1.0f, 1.0f, 1.0f, 0.95f};
}

void BuildInterface(SandboxDirector& director, engine::SceneObject& sun,
                    engine::ParticleEffect& sparks) {
  engine::RectTransform& canvasRect = engine::CreateUiElement("Canvas");
  auto& canvas = canvasRect.sceneObject().AddComponent<engine::Canvas>();
  canvas.referenceResolution = {1080.0f, 1920.0f};
  canvas.matchWidthOrHeight = 0.5f;

  engine::RectTransform& panel =
      Element("Panel", canvasRect, {0.5f, 1.0f}, {0.0f, -230.0f}, {1000.0f, 400.0f});
  AddImage(panel, engine::SpriteShape::RoundedPanel, palette::kPanel, true);
  engine::RectTransform& title =
      Element("Title", panel, {0.5f, 1.0f}, {0.0f, -75.0f}, {900.0f, 110.0f});
  auto& label = AddText(title, "SANDBOX", 92.0f, engine::TextAlignment::Center);
  label.color = palette::kWhite;
  label.enableGradient = true;
  label.colorGradient = {palette::kYellow, palette::kYellow, palette::kCoral, palette::kPink};

  BuildSlider(panel, sun);
  BuildButtonAndToggle(panel, sparks, director);
  BuildJoystick(canvasRect, director);
}

}  // namespace

void BuildSandboxScene() {
  SceneObject& root = engine::CreateObject("Sandbox");
  // Added before anything else is built, because both builders write into it or bind to it.
  auto& director = root.AddComponent<SandboxDirector>();
  BuildWorld(director);
  // Works only after BuildWorld has created both objects; the results are used directly, so the
  // names must match exactly.
  SceneObject* sun = engine::CurrentWorld().FindObject("Sun");
  auto* sparks =
      engine::CurrentWorld().FindObject("Fountain")->GetComponent<engine::ParticleEffect>();
  BuildInterface(director, *sun, *sparks);
}

}  // namespace content
