/*
 * Keeps a balance per currency and turns rewards into a shower of flights that pay out as they
 * land. A spawn call splits its amount into shares and hands each to StartFlight, which starts a
 * MoveCurrencyEnum routine or, with no canvas, credits at once. Either way the share ends in
 * UpdateCurrency, which finds the record, lets it scale, show and store the change, adds coin
 * income to the run's statistics and calls the wallet-wide listeners. OnCreated must load each
 * record before anything is credited, because a later change is added to the amount in memory and
 * then stored over the old balance.
 */
#include "economy/CurrenciesHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "foundations/Helpers/CanvasConversions.h"
#include "foundations/Helpers/NumberExtensions.h"
#include "persistence/SaveLoadManager.h"
#include "stage/RunStatistics.h"

engine::Ref<CurrenciesHandler> CurrenciesHandler::Instance;

namespace {

// Two 64-bit numbers can overflow only when they have the same sign, so the sign of the change
// alone tells which limit was passed.
int64_t SaturatingAdd(int64_t balance, int64_t change) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(balance, change, &sum)) return sum;
  return change > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// trunc(m x amount) in 32-bit floats, as the wallet has always paid; a product beyond the
// 64-bit range saturates instead of wrapping into a debt.
int64_t MultipliedChange(int64_t change, float factor) {
  const float product = std::trunc(factor * static_cast<float>(change));
  constexpr float kTwoTo63 = 9223372036854775808.0f;
  if (std::isnan(product)) return 0;
  // 2^63 has an exact float value while the largest int64_t has not, so the test uses the power of
  // two. It must come before the cast, because casting an out-of-range float to an integer is
  // undefined. Within range, 5 at factor 1.5 gives 7.5 and pays 7.
  if (product >= kTwoTo63) return std::numeric_limits<int64_t>::max();
  if (product <= -kTwoTo63) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(product);
}

void CallAll(const CurrenciesHandler::Callbacks& callbacks) {
  // By index over a copy: a listener may add listeners while it runs.
  const CurrenciesHandler::Callbacks current = callbacks;
  for (const auto& callback : current) {
    // Calling an empty std::function throws, so empty entries are skipped. A listener added during
    // this round is not in the copy and is first called on the next change.
    if (callback) callback();
  }
}

float Ease(const engine::Curve& curve, float t) {
  // A frame's step usually carries t past 1, for example from 0.95 to 1.02. Clamping makes the
  // last step evaluate the curve at exactly 1. With no curve set, the movement is linear.
  const float clamped = std::min(t, 1.0f);
  return curve.IsEmpty() ? clamped : curve.Evaluate(clamped);
}

}  // namespace

// --- Currency --------------------------------------------------------------------------------

void CurrenciesHandler::Currency::Init() {
  Load();
  spawnedObjs = Tarn::Helpers::Pool<engine::RigidBody>(template_, true, kPieceBusySeconds);
}

// Only gains that are not prizes are multiplied; a price passed as a negative change is taken as
// it stands. The amount is changed first, so the label and the listeners see the new balance, and
// the store comes last.
void CurrenciesHandler::Currency::Update(int64_t change, bool playAnim, bool fromStart,
                                         bool isPrize) {
  const bool multiplied = change > 0 && !isPrize;
  const float factor = multiplied ? multiplier.Get() : 1.0f;
  // An unmultiplied change is added exactly: through a float, a price above 2^24 would take a
  // different sum than the one asked.
  amount = SaturatingAdd(amount, factor == 1.0f ? change : MultipliedChange(change, factor));
  if (engine::TextLabel* label = amountText.get()) {
    label->text = Tarn::Helpers::NumberExtensions::ToUnitString(amount);
  }
  CallAll(OnChanged);
  if (playAnim) {
    if (engine::Animator* animator = anim.get()) animator->SetTrigger("pop");
  }
  // At start the balance has just been read from the store, so there is nothing new to write.
  if (!fromStart) Save();
}

void CurrenciesHandler::Currency::Save() const {
  // The key is the name of the type, not the record's `name` field, so `name` can be edited
  // without losing the stored balance.
  SaveLoadManager::SetCurrency(CurrencyTypeName(type), amount);
}

void CurrenciesHandler::Currency::Load() {
  amount = SaveLoadManager::GetCurrency(CurrencyTypeName(type));
}

engine::RigidBody* CurrenciesHandler::Currency::Get3DObj() {
  return spawnedObjs.GetAvailableObject();
}

// --- the handler -----------------------------------------------------------------------------

CurrenciesHandler* CurrenciesHandler::GetInstance() {
  if (CurrenciesHandler* registered = Instance.get()) return registered;
  if (!engine::Engine::HasCurrent()) return nullptr;
  CurrenciesHandler* found = engine::CurrentWorld().FindComponent<CurrenciesHandler>();
  // A failed search leaves the reference empty, so the next call searches again and can find a
  // handler created in the meantime.
  Instance = found;
  return found;
}

void CurrenciesHandler::OnCreated() {
  // The newest handler wins: an earlier one is destroyed and this one takes its place.
  if (CurrenciesHandler* other = Instance.get(); other && other != this) {
    sceneObject().world().Destroy(*other);
  }
  Instance = this;
  for (Currency& currency : currencies) {
    currency.Init();
    // A change of zero puts the loaded balance on the counter and calls the listeners. The
    // fromStart flag keeps it out of the store and the run's statistics.
    UpdateCurrency(0, currency.type, true, false);
  }
  icons = Tarn::Helpers::Pool<engine::Image>(floatingIcon, true, kIconBusySeconds);
}

void CurrenciesHandler::OnDestroyed() {
  // A replaced handler may be torn down after its successor has registered, so it clears the
  // registration only if that is still its own.
  if (Instance.identity() == this) Instance.Reset();
  // The flying copies go with the wallet that made them, while the world is still whole.
  icons.Dispose();
  for (Currency& currency : currencies) currency.spawnedObjs.Dispose();
}

CurrenciesHandler::Currency* CurrenciesHandler::Find(CurrencyTypes type) {
  return const_cast<Currency*>(std::as_const(*this).Find(type));
}

const CurrenciesHandler::Currency* CurrenciesHandler::Find(CurrencyTypes type) const {
  const auto found =
      std::find_if(currencies.begin(), currencies.end(),
                   [type](const Currency& currency) { return currency.type == type; });
  // The pointer leads into the `currencies` vector, so it must not be kept across anything that
  // adds or removes records. If two records share a type, the later one is never found.
  if (found != currencies.end()) return &*found;
  engine::Log::Error("CurrenciesHandler: no currency record for \"" + CurrencyTypeName(type) +
                     "\"");
  return nullptr;
}

void CurrenciesHandler::UpdateCurrency(int64_t amount, CurrencyTypes type, bool fromStart,
                                       bool playAnim) {
  Currency* currency = Find(type);
  if (!currency) return;
  const int64_t before = currency->amount;
  currency->Update(amount, playAnim, fromStart, false);
  // Measuring the balance before and after counts what was really paid, multiplier and saturation
  // included. Spending and the refresh at start do not count as earnings.
  if (type == CurrencyTypes::Coins && !fromStart && currency->amount > before) {
    RunStatistics::Current().coinsEarned += currency->amount - before;
  }
  CallAll(OnCurrencyChanged);
}

void CurrenciesHandler::AddCurrencyOnChangedAction(CurrencyTypes type, std::function<void()> act) {
  // With no record for the type, the listener is dropped after the logged error.
  if (Currency* currency = Find(type)) currency->OnChanged.push_back(std::move(act));
}

int64_t CurrenciesHandler::GetAmount(CurrencyTypes type) const {
  const Currency* currency = Find(type);
  return currency ? currency->amount : 0;
}

AdaptiveVariables::AdaptiveFloat& CurrenciesHandler::GetAdaptiveMultiplier(CurrencyTypes type) {
  Currency* currency = Find(type);
  return currency ? currency->multiplier : spareMultiplier_;
}

bool CurrenciesHandler::CanBuy(float price, CurrencyTypes type) const {
  const Currency* currency = Find(type);
  return currency && static_cast<float>(currency->amount) >= price;
}

void CurrenciesHandler::SetCurrencyColor(CurrencyTypes type, glm::vec4 colour) {
  if (Currency* currency = Find(type)) currency->spriteColor = colour;
}

engine::SpritePtr CurrenciesHandler::GetCurrencyIcon(CurrencyTypes type) const {
  const Currency* currency = Find(type);
  return currency ? currency->Icon() : nullptr;
}

std::string CurrenciesHandler::GetCurrencyName(CurrencyTypes type) const {
  const Currency* currency = Find(type);
  return currency ? currency->name : std::string();
}

// --- spawning --------------------------------------------------------------------------------

void CurrenciesHandler::Spawn3DCurrency(int64_t amount, CurrencyTypes type, glm::vec3 worldPos,
                                        bool isFake) {
  if (amount <= 0) return;
  Currency* currency = Find(type);
  if (!currency) return;
  // Up to 20 equal shares are made and one more flight carries the remainder. For 47, count is 20,
  // share is 2 and rest is 7, so 21 flights bring 40 + 7. For 3, count is 3, share is 1 and the
  // last flight carries 0.
  const int64_t count = std::min<int64_t>(amount, kMaxPieces);
  const int64_t share = amount / count;
  const int64_t rest = amount - count * share;
  const engine::Canvas* onCanvas = FlightCanvas();
  bool reportedMissingPiece = false;
  for (int64_t i = 0; i <= count; ++i) {
    Flight flight;
    // A fake flight looks the same but credits 0.
    flight.share = isFake ? 0 : (i < count ? share : rest);
    flight.type = type;
    if (engine::RigidBody* piece = currency->Get3DObj()) {
      PopPiece(*piece, worldPos);
      flight.piece = piece;
      flight.pieceOrigin = worldPos;
    } else {
      // No piece to pop: its share flies as an icon from the same spot rather than vanish.
      if (!reportedMissingPiece) {
        reportedMissingPiece = true;
        engine::Log::Warning("CurrenciesHandler: \"" + CurrencyTypeName(type) +
                             "\" has no 3D piece template; flying icons instead");
      }
      if (onCanvas)
        flight.start = Tarn::Helpers::WorldToCanvasPoint(worldPos, *onCanvas, cam.get());
    }
    // The target is fixed at launch, so a counter that moves during the flight is not followed.
    if (onCanvas) flight.target = TargetPoint(*currency, *onCanvas);
    StartFlight(std::move(flight));
  }
}

void CurrenciesHandler::Spawn2DCurrency(int64_t amount, CurrencyTypes type, glm::vec3 pos,
                                        bool isUI, bool isFake,
                                        std::function<void()> onEachComplete) {
  Currency* currency = Find(type);
  if (!currency) return;
  // Small amounts still get five icons plus the one for the remainder. For 3, share is 0 and the
  // sixth icon brings all 3. The lower bound also keeps the divisor above zero when the amount is
  // zero or negative.
  const int64_t count = std::max<int64_t>(std::min<int64_t>(amount, kMaxPieces), kMin2DIcons);
  const int64_t share = amount / count;
  const int64_t rest = amount - count * share;
  Flight flight;
  flight.type = type;
  // Each icon gets its own copy of the callback, so it runs count + 1 times, from 6 to 21 per
  // call.
  flight.onComplete = std::move(onEachComplete);
  if (const engine::Canvas* onCanvas = FlightCanvas()) {
    flight.target = TargetPoint(*currency, *onCanvas);
    flight.start = isUI ? Tarn::Helpers::ScreenToCanvasPoint(pos, *onCanvas, canvasCam.get())
                        : Tarn::Helpers::WorldToCanvasPoint(pos, *onCanvas, cam.get());
  }
  for (int64_t i = 0; i <= count; ++i) {
    flight.share = isFake ? 0 : (i < count ? share : rest);
    StartFlight(flight);
  }
}

void CurrenciesHandler::PopPiece(engine::RigidBody& piece, glm::vec3 worldPos) {
  piece.sceneObject().SetActive(true);
  piece.transform().SetPosition(worldPos);
  // A pooled piece may still carry the motion of its last use, which would add to the new throw.
  piece.SetVelocity(glm::vec3(0.0f));
  piece.SetAngularVelocity(glm::vec3(0.0f));
  const glm::vec3& low = min3DCurrencyExplosionForce;
  const glm::vec3& high = max3DCurrencyExplosionForce;
  piece.AddForce({engine::Random::Range(low.x, high.x), engine::Random::Range(low.y, high.y),
                  engine::Random::Range(low.z, high.z)},
                 engine::ForceMode::Force);
  piece.AddTorque(kPieceTorque * engine::Random::insideUnitSphere(), engine::ForceMode::Force);
}

void CurrenciesHandler::StartFlight(Flight flight) {
  if (!FlightCanvas()) {
    engine::Log::Error("CurrenciesHandler: no canvas to fly icons on; crediting at once");
    // No routine will run to hide the piece later, so it is hidden here. The callback still runs,
    // so a caller counting landings gets the full number.
    if (engine::RigidBody* piece = flight.piece.get()) piece->sceneObject().SetActive(false);
    UpdateCurrency(flight.share, flight.type, false, false);
    if (flight.onComplete) flight.onComplete();
    return;
  }
  StartRoutine(MoveCurrencyEnum(std::move(flight)));
}

// --- the flight ------------------------------------------------------------------------------

engine::Routine CurrenciesHandler::MoveCurrencyEnum(Flight flight) {
  const bool isPiece = !flight.piece.IsEmpty();
  if (isPiece) {
    // The piece tumbles for 1.1 to 1.6 seconds, which stays below the 3 seconds given to the piece
    // pool. Keep it so when changing either number.
    co_await engine::WaitRealSeconds{0.85f + engine::Random::Range(0.25f, 0.75f)};
    glm::vec3 at = flight.pieceOrigin;
    if (engine::RigidBody* piece = flight.piece.get()) {
      // The icon takes over where the piece came to lie. If the piece is gone by then, the spot
      // where it popped out is used.
      at = piece->transform().position();
      piece->sceneObject().SetActive(false);
    }
    if (const engine::Canvas* onCanvas = FlightCanvas()) {
      flight.start = Tarn::Helpers::WorldToCanvasPoint(at, *onCanvas, cam.get());
    }
  }

  const Currency* currency = Find(flight.type);
  // The canvas and the record are looked up afresh, since a piece may have waited over a second.
  // The icon is held by reference and tested after each wait because it can be destroyed in
  // mid-flight; the loops then run on and the share is still paid on time.
  engine::Ref<engine::Image> icon =
      currency && FlightCanvas() ? TakeIcon(*currency, flight.start) : nullptr;
  if (icon) {
    if (!isPiece) {
      const glm::vec3 from = icon->transform().localPosition();
      // The burst point is measured from the layer's origin, not from the icon's start, so icons
      // gather within 500 units of that origin wherever they began.
      const glm::vec3 burst(engine::Random::insideUnitCircle() * kBurstRadius, 0.0f);
      for (float t = 0; t < 1;) {
        t += 3 * engine::Time().unscaledDeltaTime();
        if (icon) icon->transform().SetLocalPosition(from + (burst - from) * Ease(outBack, t));
        co_await engine::NextFrame{};
      }
      // Random pauses spread out the arrivals. The longest icon journey is about 0.33 + 0.45 + 0.5
      // = 1.28 seconds, below the 1.5 given to the icon pool.
      co_await engine::WaitRealSeconds{engine::Random::Range(0.1f, 0.45f)};
    }
    const glm::vec3 from = icon ? icon->transform().localPosition() : flight.start;
    for (float t = 0; t < 1;) {
      t += 2 * engine::Time().unscaledDeltaTime();
      if (icon) {
        icon->transform().SetLocalPosition(from + (flight.target - from) * Ease(inSine, t));
      }
      co_await engine::NextFrame{};
    }
    if (icon) icon->sceneObject().SetActive(false);
  }

  // This is reached with or without an icon, and the credit comes before the callback, so the
  // callback can read the new balance.
  UpdateCurrency(flight.share, flight.type, false, false);
  if (flight.onComplete) flight.onComplete();
}

const engine::Canvas* CurrenciesHandler::FlightCanvas() const {
  if (const engine::Canvas* set = canvas.get()) return set;
  // With no canvas set, the one above the icon layer is used. A null answer makes StartFlight
  // credit without flying.
  if (const engine::SceneObject* layer = floatingIconParent.get()) {
    return layer->GetComponentInParent<engine::Canvas>();
  }
  return nullptr;
}

engine::Transform* CurrenciesHandler::IconLayer() const {
  if (engine::SceneObject* layer = floatingIconParent.get()) return &layer->transform();
  const engine::Canvas* onCanvas = FlightCanvas();
  return onCanvas ? &onCanvas->transform() : nullptr;
}

glm::vec3 CurrenciesHandler::TargetPoint(const Currency& currency,
                                         const engine::Canvas& onCanvas) const {
  const engine::SceneObject* target = currency.iconTarget.get();
  // Without a counter to aim at, icons fly to the canvas centre.
  if (!target) return glm::vec3(0.0f);
  return Tarn::Helpers::ScreenToCanvasPoint(target->transform().position(), onCanvas,
                                            canvasCam.get());
}

engine::Image* CurrenciesHandler::TakeIcon(const Currency& currency, glm::vec3 start) {
  engine::Image* icon = icons.GetAvailableObject();
  if (!icon) {
    // Each flight asks for an icon, so the error is logged once per handler rather than up to 21
    // times per spawn.
    if (!reportedNoIcon_) {
      reportedNoIcon_ = true;
      engine::Log::Error("CurrenciesHandler: no floating icon template; crediting without flights");
    }
    return nullptr;
  }
  // The pool is shared by all currencies, so an icon may last have flown for another one; its
  // sprite, colour and size are set again on each use.
  icon->sprite = currency.Icon();
  icon->color = currency.spriteColor;
  engine::SceneObject& object = icon->sceneObject();
  object.SetActive(true);
  object.transform().SetParent(IconLayer(), false);
  // Local scale and position are relative to the parent, so they are set after the icon has been
  // moved to its layer.
  object.transform().SetLocalScale(glm::vec3(1.0f));
  engine::RectOf(object).SetSizeDelta(currency.iconSize);
  object.transform().SetLocalPosition(start);
  return icon;
}
