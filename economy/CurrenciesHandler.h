#pragma once
// The player's wallet: one balance per currency, shown on its counter, stored on every change,
// with income scaled by a per-currency multiplier. It also plays the coins-to-counter effect:
// icons (or physical 3D pieces first) burst out, fly to the currency's counter and credit their
// share when they land. Flights run on real time, so they finish while the game is paused.
//
// Points: our canvas lives in screen pixels, so a user-interface point (the counter's position,
// a `Spawn2DCurrency` point with isUI) is a screen point turned into a canvas point through
// `canvasCam`; a world point goes through `cam`. A missing camera falls back to the main one.
// Flying icons are laid out under `floatingIconParent` (the canvas when that is empty), whose
// local units are canvas units from the canvas centre.
//
// Configuration mistakes (a currency with no record, no canvas, no icon template) are logged
// and never lose money: whatever cannot fly is credited at once.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/CurrencyTypes.h"
#include "engine/animation/Animator.h"
#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextLabel.h"
#include "foundations/AdaptiveVariables/AdaptiveFloat.h"
#include "foundations/Helpers/Pool.h"

class CurrenciesHandler : public engine::Component {
 public:
  using Callbacks = std::vector<std::function<void()>>;

  // One currency's balance, counter and look; set up by content.
  struct Currency {
    static constexpr float kPieceBusySeconds = 3.0f;

    std::string name;
    int64_t amount = 0;
    glm::vec2 iconSize{100.0f};
    CurrencyTypes type = CurrencyTypes::Coins;
    Callbacks OnChanged;
    glm::vec4 spriteColor{1.0f};
    engine::Ref<engine::TextLabel> amountText;  // optional
    engine::Ref<engine::Animator> anim;
    engine::SpritePtr icon;
    // Base 1: a record content has not tuned yet still pays what it is given.
    AdaptiveVariables::AdaptiveFloat multiplier{1.0f};
    // "Assign this if you want to spawn 3D objects of this currency." (`template` is taken by
    // the language.)
    engine::TemplateOf<engine::RigidBody> template_;
    engine::Ref<engine::SceneObject> iconTarget;
    Tarn::Helpers::Pool<engine::RigidBody> spawnedObjs;

    const engine::SpritePtr& Icon() const { return icon; }

    // Loads the balance and makes the pool of 3D pieces.
    void Init();
    void Update(int64_t change, bool playAnim = false, bool fromStart = false,
                bool isPrize = false);
    void Save() const;
    void Load();
    // A fresh 3D piece, or null without a usable template.
    engine::RigidBody* Get3DObj();
  };

  static constexpr int kMaxPieces = 20;
  static constexpr int kMin2DIcons = 5;
  static constexpr float kIconBusySeconds = 1.5f;
  static constexpr float kBurstRadius = 500.0f;
  static constexpr float kPieceTorque = 200.0f;

  static engine::Ref<CurrenciesHandler> Instance;
  // The registered handler, else the first one in the loaded scene (which is then registered);
  // null when there is none.
  static CurrenciesHandler* GetInstance();

  std::vector<Currency> currencies;
  engine::TemplateOf<engine::Image> floatingIcon;
  engine::Ref<engine::SceneObject> floatingIconParent;
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Camera> canvasCam;
  engine::Ref<engine::Canvas> canvas;
  engine::Curve outBack;
  engine::Curve inSine;
  glm::vec3 min3DCurrencyExplosionForce{-150.0f, 150.0f, -150.0f};
  glm::vec3 max3DCurrencyExplosionForce{150.0f, 450.0f, 150.0f};
  Tarn::Helpers::Pool<engine::Image> icons;
  Callbacks OnCurrencyChanged;

  void UpdateCurrency(int64_t amount, CurrencyTypes type, bool fromStart = false,
                      bool playAnim = false);
  void AddCurrencyOnChangedAction(CurrencyTypes type, std::function<void()> act);
  int64_t GetAmount(CurrencyTypes type) const;
  // For adding and removing adapters. A type without a record answers a spare multiplier that
  // nothing reads, after logging the mistake.
  AdaptiveVariables::AdaptiveFloat& GetAdaptiveMultiplier(CurrencyTypes type);
  bool CanBuy(float price, CurrencyTypes type) const;
  void SetCurrencyColor(CurrencyTypes type, glm::vec4 colour);
  engine::SpritePtr GetCurrencyIcon(CurrencyTypes type) const;
  std::string GetCurrencyName(CurrencyTypes type) const;

  void Spawn3DCurrency(int64_t amount, CurrencyTypes type, glm::vec3 worldPos, bool isFake = false);
  void Spawn2DCurrency(int64_t amount, CurrencyTypes type, glm::vec3 pos, bool isUI = false,
                       bool isFake = false, std::function<void()> onEachComplete = {});

  // The first record of `type`, or null (logged) when there is none.
  Currency* Find(CurrencyTypes type);
  const Currency* Find(CurrencyTypes type) const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  // One piece's journey; held by value in its routine.
  struct Flight {
    int64_t share = 0;
    CurrencyTypes type = CurrencyTypes::Coins;
    glm::vec3 start{0.0f};  // canvas point (2D pieces)
    glm::vec3 target{0.0f};
    engine::Ref<engine::RigidBody> piece;  // set for a 3D piece
    glm::vec3 pieceOrigin{0.0f};           // where the 3D piece popped out
    std::function<void()> onComplete;
  };

  engine::Routine MoveCurrencyEnum(Flight flight);
  void StartFlight(Flight flight);
  void PopPiece(engine::RigidBody& piece, glm::vec3 worldPos);
  const engine::Canvas* FlightCanvas() const;
  engine::Transform* IconLayer() const;
  glm::vec3 TargetPoint(const Currency& currency, const engine::Canvas& onCanvas) const;
  engine::Image* TakeIcon(const Currency& currency, glm::vec3 start);

  AdaptiveVariables::AdaptiveFloat spareMultiplier_{1.0f};
  bool reportedNoIcon_ = false;
};
