/*
 * Turns the stage's JSON documents into checked values the scene builders can use directly. Each
 * Load function runs its Read function once, on the first call, and keeps the result, or its
 * fallback, in a static. A Read function first fills plain Record structs that mirror the text,
 * then a lambda converts them to the public types, turning colour strings and names into values
 * and checking ranges. A bad value throws ConversionError with the member's path, and since the
 * result is returned only after the last check, no half-read data gets out. For many numbers zero
 * means "not set" and keeps the default of the target struct.
 */
#include "content/stage/StageData.h"

#include <algorithm>
#include <utility>

#include "content/DataChecks.h"
#include "content/DataDocument.h"
#include "content/audio/GameSounds.h"

namespace content {
namespace {

using engine::json::ConversionError;

// --- the documents as written ---

struct StageRecord {
  // Colours stay text here, because they are converted in ToLook, where the stage's index is known
  // and can go into the error path.
  std::string name, ground, groundDetail, sky, accent, sun;
  // Zero, the starting value of the numbers in these records, is what PositiveOr later takes as
  // "not set".
  float sunIntensity = 0;
  int propSet = 0;
  RECORD_FIELDS(name, ground, groundDetail, sky, accent, sun, sunIntensity, propSet)
};

struct StagesRecord {
  int levelCountOfGame = 0;
  std::vector<StageRecord> stages;
  RECORD_FIELDS(levelCountOfGame, stages)
};

struct CameraRecord {
  float fieldOfView = 0;
  glm::vec3 followOffset{0.0f};
  float inGameShakeAmplitude = 0, inGameShakeFrequency = 0;
  RECORD_FIELDS(fieldOfView, followOffset, inGameShakeAmplitude, inGameShakeFrequency)
};

struct JoystickRecord {
  float handleRange = 0, deadZone = 0;
  RECORD_FIELDS(handleRange, deadZone)
};

struct HandRecord {
  bool swayActive = false;
  float intensity = 0, smooth = 0;
  RECORD_FIELDS(swayActive, intensity, smooth)
};

struct TuningRecord {
  // Left empty, this keeps the single multiplier of 1 that StageTuning starts with.
  std::vector<float> enemyHPMultiplierByLevel;
  CameraRecord camera;
  JoystickRecord joystick;
  HandRecord hand;
  RECORD_FIELDS(enemyHPMultiplierByLevel, camera, joystick, hand)
};

struct GradientRecord {
  std::string topLeft, topRight, bottomLeft, bottomRight;
  RECORD_FIELDS(topLeft, topRight, bottomLeft, bottomRight)
};

struct StyleRecord {
  // The type and the holder are matched against fixed name tables in ToStyle; an empty holder is
  // allowed, an empty type is not.
  std::string type, name, color, holder;
  bool useGradient = false, randomizeMove = false, doesShake = false;
  GradientRecord gradient;
  float duration = 0, shakeSharpness = 0, shakeIntensity = 0, stackOffset = 0, fontSize = 0;
  glm::vec2 screenAnchor{0.5f};
  CurveRecord moveCurve;
  RECORD_FIELDS(type, name, color, useGradient, gradient, duration, randomizeMove, doesShake,
                shakeSharpness, shakeIntensity, stackOffset, fontSize, holder, screenAnchor,
                moveCurve)
};

struct StylesRecord {
  std::vector<StyleRecord> styles;
  RECORD_FIELDS(styles)
};

struct CurrencyRecord {
  std::string name, type, spriteColor, icon;
  glm::vec2 iconSize{0.0f};
  float multiplier = 0;
  bool counter = false, pieces = false;
  RECORD_FIELDS(name, type, iconSize, spriteColor, icon, multiplier, counter, pieces)
};

struct PieceRecord {
  float radius = 0, mass = 0, drag = 0;
  RECORD_FIELDS(radius, mass, drag)
};

struct WalletRecord {
  std::vector<CurrencyRecord> currencies;
  CurveRecord outBack, inSine;
  // Both vectors at zero mean the document sets no force, and the default pair stays in use.
  glm::vec3 min3DCurrencyExplosionForce{0.0f}, max3DCurrencyExplosionForce{0.0f};
  PieceRecord piece;
  RECORD_FIELDS(currencies, outBack, inSine, min3DCurrencyExplosionForce,
                max3DCurrencyExplosionForce, piece)
};

struct InfoRecord {
  std::string label, description;
  RECORD_FIELDS(label, description)
};

struct InfosRecord {
  std::vector<InfoRecord> infos;
  RECORD_FIELDS(infos)
};

struct SoundRecord {
  std::string name, clip;
  float volume = 0, pitch = 0;
  bool loop = false;
  RECORD_FIELDS(name, clip, volume, pitch, loop)
};

struct SoundsRecord {
  std::vector<SoundRecord> sounds;
  RECORD_FIELDS(sounds)
};

// --- reading ---

std::string Member(std::string_view list, size_t index, std::string_view name) {
  return std::string(list) + "[" + std::to_string(index) + "]." + std::string(name);
}

using content::ReadColor;

// Reads a colour without alpha by going through the vec4 reader and dropping the fourth part. The
// temporary starts from the current out, so whatever that reader leaves alone keeps its default.
// The using-declaration above is needed because this overload would otherwise hide the vec4 one
// from the calls in this namespace.
void ReadColor(const std::string& text, const std::string& path, glm::vec3& out) {
  glm::vec4 color(out, 1.0f);
  ReadColor(text, path, color);
  out = glm::vec3(color);
}

// Replaces zero, negatives and NaN by the fallback, since NaN > 0 is false. Use it only where zero
// is no meaningful setting; values such as the dead zone or a sound's volume are copied directly,
// so that zero can be chosen.
float PositiveOr(float value, float fallback) {
  return value > 0 ? value : fallback;
}

// Finds an enum value by its exact, case-sensitive name in a small table. The array is taken by
// reference so that N is deduced and a table can grow without changes here.
template <class Enum, size_t N>
Enum NamedValue(const std::string& text, const std::string& path,
                const std::pair<Enum, std::string_view> (&names)[N]) {
  for (const auto& [value, name] : names) {
    if (name == text) return value;
  }
  // The names are joined only on failure, so the message lists the valid choices: "scren" for a
  // holder gives "is not one of world, screen".
  std::string known;
  for (const auto& entry : names) known += (known.empty() ? "" : ", ") + std::string(entry.second);
  throw ConversionError(path, "\"" + text + "\" is not one of " + known);
}

constexpr std::pair<Message::Type, std::string_view> kMessageTypes[] = {
    {Message::Type::Damage, "Damage"},
    {Message::Type::Stack, "Stack"},
    {Message::Type::Income, "Income"},
    {Message::Type::Info, "Info"},
};
constexpr std::pair<MessageHolder, std::string_view> kHolders[] = {
    {MessageHolder::World, "world"},
    {MessageHolder::Screen, "screen"},
};
constexpr std::pair<CurrencyTypes, std::string_view> kCurrencyTypes[] = {
    {CurrencyTypes::Coins, "Coins"},
    {CurrencyTypes::Character1, "Character1"},
    {CurrencyTypes::Character2, "Character2"},
};

// Tries each shape from 0 up to kSpriteShapeCount and compares its own name, so no second table
// has to be kept in step. This relies on the enum's values running from 0 without gaps.
engine::SpriteShape ShapeNamed(const std::string& text, const std::string& path) {
  for (int i = 0; i < engine::kSpriteShapeCount; ++i) {
    const auto shape = static_cast<engine::SpriteShape>(i);
    if (engine::SpriteShapeName(shape) == text) return shape;
  }
  throw ConversionError(path, "\"" + text + "\" is not a built-in picture");
}

// Starts from a default StageLook and overwrites it member by member; index serves only to name
// the stage in errors.
StageLook ToLook(const StageRecord& record, size_t index) {
  StageLook look;
  look.name = record.name;
  ReadColor(record.ground, Member("stages", index, "ground"), look.theme.ground);
  ReadColor(record.groundDetail, Member("stages", index, "groundDetail"), look.theme.groundDetail);
  ReadColor(record.sky, Member("stages", index, "sky"), look.theme.sky);
  ReadColor(record.accent, Member("stages", index, "accent"), look.theme.accent);
  ReadColor(record.sun, Member("stages", index, "sun"), look.sunColor);
  CheckRange(record.sunIntensity, 0, 10, Member("stages", index, "sunIntensity"));
  // The range check lets 0 through, and here 0 becomes the default intensity of 1, so a stage
  // cannot switch its sun off this way; a small value such as 0.01 is kept.
  look.sunIntensity = PositiveOr(record.sunIntensity, look.sunIntensity);
  if (record.propSet < 0) {
    throw ConversionError(Member("stages", index, "propSet"), "must not be negative");
  }
  // An index into data/arena/props.json; a number past its sets takes the last.
  CheckRange(record.propSet, 0, 255, Member("stages", index, "propSet"));
  look.theme.propSet = record.propSet;
  return look;
}

// Converts one message style. Duration, shake sharpness, shake intensity and font size fall back
// to the struct's defaults at zero, so a duration of 0 becomes 0.7. The stack offset is copied as
// it is, since zero and negative offsets are real choices.
MessageStyleData ToStyle(const StyleRecord& record, size_t index) {
  MessageStyleData style;
  style.type = NamedValue(record.type, Member("styles", index, "type"), kMessageTypes);
  style.name = record.name;
  ReadColor(record.color, Member("styles", index, "color"), style.color);
  style.useGradient = record.useGradient;
  const std::string gradient = Member("styles", index, "gradient.");
  ReadColor(record.gradient.topLeft, gradient + "topLeft", style.gradient.topLeft);
  ReadColor(record.gradient.topRight, gradient + "topRight", style.gradient.topRight);
  ReadColor(record.gradient.bottomLeft, gradient + "bottomLeft", style.gradient.bottomLeft);
  ReadColor(record.gradient.bottomRight, gradient + "bottomRight", style.gradient.bottomRight);
  CheckRange(record.duration, 0, 60, Member("styles", index, "duration"));
  CheckRange(record.shakeSharpness, 0, 1000, Member("styles", index, "shakeSharpness"));
  CheckRange(record.shakeIntensity, 0, 100, Member("styles", index, "shakeIntensity"));
  CheckRange(record.stackOffset, -2000, 2000, Member("styles", index, "stackOffset"));
  CheckRange(record.fontSize, 0, 500, Member("styles", index, "fontSize"));
  style.duration = PositiveOr(record.duration, style.duration);
  style.randomizeMove = record.randomizeMove;
  style.doesShake = record.doesShake;
  style.shakeSharpness = PositiveOr(record.shakeSharpness, style.shakeSharpness);
  style.shakeIntensity = PositiveOr(record.shakeIntensity, style.shakeIntensity);
  style.stackOffset = record.stackOffset;
  style.fontSize = PositiveOr(record.fontSize, style.fontSize);
  // Without a holder the style keeps Screen, the default of MessageStyleData; a holder that is
  // given must match a name in the table.
  if (!record.holder.empty()) {
    style.holder = NamedValue(record.holder, Member("styles", index, "holder"), kHolders);
  }
  style.screenAnchor = record.screenAnchor;
  ReadCurve(record.moveCurve, style.moveCurve);
  return style;
}

// The type has to be resolved first, because the name may be derived from it.
CurrencyData ToCurrency(const CurrencyRecord& record, size_t index) {
  CurrencyData currency;
  currency.type = NamedValue(record.type, Member("currencies", index, "type"), kCurrencyTypes);
  // The stored balance's key is the type's name, so a record without a name still saves right.
  currency.name = record.name.empty() ? CurrencyTypeName(currency.type) : record.name;
  // Both sides must be positive to replace the default: an iconSize of 80 by 0 keeps 64 by 64
  // rather than mixing the two. The range checks further down still look at the size as written.
  if (record.iconSize.x > 0 && record.iconSize.y > 0) currency.iconSize = record.iconSize;
  ReadColor(record.spriteColor, Member("currencies", index, "spriteColor"), currency.spriteColor);
  if (!record.icon.empty()) {
    currency.icon = ShapeNamed(record.icon, Member("currencies", index, "icon"));
  }
  CheckRange(record.multiplier, 0, 1e6, Member("currencies", index, "multiplier"));
  CheckRange(record.iconSize.x, 0, 2000, Member("currencies", index, "iconSize.x"));
  CheckRange(record.iconSize.y, 0, 2000, Member("currencies", index, "iconSize.y"));
  currency.multiplier = PositiveOr(record.multiplier, currency.multiplier);
  currency.counter = record.counter;
  currency.pieces = record.pieces;
  return currency;
}

// Lets ReadSounds refuse a misspelt clip name while loading, with its path, instead of leaving it
// to be met when the sound is played.
bool IsKnownClip(const std::string& clip) {
  const auto& names = SoundNames();
  return std::find(names.begin(), names.end(), clip) != names.end();
}

// Serves twice: as the whole wallet when the document cannot be loaded, and as the starting point
// of ReadWallet, where it supplies the curves the document may replace.
WalletData DefaultWallet() {
  WalletData wallet;
  CurrencyData coins;
  coins.name = "Coins";
  coins.spriteColor = {1.0f, 0.82f, 0.2f, 1.0f};
  coins.counter = true;
  coins.pieces = true;
  wallet.currencies.push_back(coins);
  // Runs past its goal and settles back: it reaches 1.1 at time 0.7 and ends at 1 at time 1.
  wallet.outBack = engine::Curve({{0, 0, 0, 3.5f}, {0.7f, 1.1f, 0, 0}, {1, 1, 0, 0}});
  wallet.inSine = engine::Curve::ZeroToOne(0, 1.57f);
  return wallet;
}

// One style for each message type, used when the document fails to load. The position in the types
// array matters, because index 0, Damage, gets special treatment below.
std::vector<MessageStyleData> DefaultStyles() {
  std::vector<MessageStyleData> styles(4);
  const Message::Type types[] = {Message::Type::Damage, Message::Type::Stack, Message::Type::Income,
                                 Message::Type::Info};
  for (size_t i = 0; i < styles.size(); ++i) {
    styles[i].type = types[i];
    // Damage texts live in the world and the others on the screen, so their move curves end on
    // different scales: 1 for Damage, 100 for the rest.
    styles[i].holder = i == 0 ? MessageHolder::World : MessageHolder::Screen;
    styles[i].moveCurve = engine::Curve::Linear(0, 0, 1, i == 0 ? 1.0f : 100.0f);
  }
  return styles;
}

// Derives the fallback from the game's own name-to-clip table. Volume and pitch stay at 1, and a
// sound loops only if its name begins with exactly "backgroundMusic".
std::vector<SoundData> DefaultSounds() {
  std::vector<SoundData> sounds;
  for (const SoundNameMapping& mapping : GameSoundNames()) {
    SoundData sound;
    sound.name = std::string(mapping.soundName);
    sound.clip = std::string(mapping.clipName);
    sound.loop = sound.name.starts_with("backgroundMusic");
    sounds.push_back(sound);
  }
  return sounds;
}

}  // namespace

// Accepts any stage number by clamping: with 10 stages, 0 gives the first and 12 the tenth. The
// empty case must be handled first, as std::clamp is undefined when its upper bound, here -1, lies
// below the lower. It is a real case, since the fallback of LoadStages has no stages. The fallback
// look is static because a reference to it is returned.
const StageLook& StagesData::Stage(int stageNumber) const {
  static const StageLook fallback;
  if (stages.empty()) return fallback;
  const int index = std::clamp(stageNumber - 1, 0, static_cast<int>(stages.size()) - 1);
  return stages[static_cast<size_t>(index)];
}

StagesData ReadStages(std::string_view text, std::string_view fileName) {
  return ReadDocument<StagesRecord>(text, fileName, [](const StagesRecord& record) {
    // Comes before the size comparison, so the cast to size_t there never sees a negative number.
    if (record.levelCountOfGame < 1) {
      throw ConversionError("levelCountOfGame", "must be at least 1");
    }
    CheckRange(record.levelCountOfGame, 1, 1000, "levelCountOfGame");
    // The two numbers must agree exactly: a count of 10 with 9 stages fails the whole document,
    // even though Stage could clamp.
    if (record.stages.size() != static_cast<size_t>(record.levelCountOfGame)) {
      throw ConversionError("stages", std::to_string(record.stages.size()) +
                                          " stages for a levelCountOfGame of " +
                                          std::to_string(record.levelCountOfGame));
    }
    StagesData data;
    data.levelCountOfGame = record.levelCountOfGame;
    for (size_t i = 0; i < record.stages.size(); ++i) {
      data.stages.push_back(ToLook(record.stages[i], i));
    }
    return data;
  });
}

// Starts from the defaults of StageTuning, checks the numbers as written and only then applies
// them. Checking first matters because PositiveOr would quietly turn a negative number into a
// default.
StageTuning ReadStageTuning(std::string_view text, std::string_view fileName) {
  return ReadDocument<TuningRecord>(text, fileName, [](const TuningRecord& record) {
    StageTuning tuning;
    if (!record.enemyHPMultiplierByLevel.empty()) {
      tuning.enemyHPMultiplierByLevel = record.enemyHPMultiplierByLevel;
    }
    // Runs over the list finally chosen, whether it came from the document or is the default. Each
    // multiplier must be above zero, so no level can end up with enemies without health.
    for (size_t i = 0; i < tuning.enemyHPMultiplierByLevel.size(); ++i) {
      const std::string path = "enemyHPMultiplierByLevel[" + std::to_string(i) + "]";
      CheckPositive(tuning.enemyHPMultiplierByLevel[i], path);
      CheckRange(tuning.enemyHPMultiplierByLevel[i], 0, 1e6, path);
    }
    CheckRange(record.camera.fieldOfView, 0, 170, "camera.fieldOfView");
    CheckRange(record.camera.inGameShakeAmplitude, 0, 100, "camera.inGameShakeAmplitude");
    CheckRange(record.camera.inGameShakeFrequency, 0, 100, "camera.inGameShakeFrequency");
    CheckRange(record.joystick.handleRange, 0, 10, "joystick.handleRange");
    CheckRange(record.joystick.deadZone, 0, 1, "joystick.deadZone");
    CheckRange(record.hand.intensity, 0, 100, "hand.intensity");
    CheckRange(record.hand.smooth, 0, 1000, "hand.smooth");
    tuning.cameraFieldOfView = PositiveOr(record.camera.fieldOfView, tuning.cameraFieldOfView);
    // An offset of exactly zero counts as not set and keeps (0, 16, -12); if a single component
    // differs from zero, the whole vector is taken, its zeros included.
    if (record.camera.followOffset != glm::vec3(0.0f)) {
      tuning.cameraFollowOffset = record.camera.followOffset;
    }
    // Zero is kept here because it means no shake, while a frequency of zero returns to the
    // default of 1.
    tuning.inGameShakeAmplitude = record.camera.inGameShakeAmplitude;
    tuning.inGameShakeFrequency =
        PositiveOr(record.camera.inGameShakeFrequency, tuning.inGameShakeFrequency);
    tuning.joystickHandleRange = PositiveOr(record.joystick.handleRange, 1.0f);
    // A dead zone of 0 is a valid choice and replaces the default of 0.05.
    tuning.joystickDeadZone = record.joystick.deadZone;
    tuning.handSwayActive = record.hand.swayActive;
    tuning.handIntensity = PositiveOr(record.hand.intensity, tuning.handIntensity);
    tuning.handSmooth = PositiveOr(record.hand.smooth, tuning.handSmooth);
    return tuning;
  });
}

// A readable document with an empty list gives an empty result; DefaultStyles is used only when
// reading fails.
std::vector<MessageStyleData> ReadMessageStyles(std::string_view text, std::string_view fileName) {
  return ReadDocument<StylesRecord>(text, fileName, [](const StylesRecord& record) {
    std::vector<MessageStyleData> styles;
    for (size_t i = 0; i < record.styles.size(); ++i) {
      styles.push_back(ToStyle(record.styles[i], i));
    }
    return styles;
  });
}

WalletData ReadWallet(std::string_view text, std::string_view fileName) {
  return ReadDocument<WalletRecord>(text, fileName, [](const WalletRecord& record) {
    WalletData wallet = DefaultWallet();
    if (record.currencies.empty()) throw ConversionError("currencies", "lists no currency");
    // The default coin entry must go before the document's entries are added, or coins would be
    // listed twice.
    wallet.currencies.clear();
    for (size_t i = 0; i < record.currencies.size(); ++i) {
      wallet.currencies.push_back(ToCurrency(record.currencies[i], i));
    }
    ReadCurve(record.outBack, wallet.outBack);
    ReadCurve(record.inSine, wallet.inSine);
    const glm::vec3& low = record.min3DCurrencyExplosionForce;
    const glm::vec3& high = record.max3DCurrencyExplosionForce;
    // If either vector is set, both are taken together, so a zero vector beside a set one is a
    // real bound.
    if (low != glm::vec3(0.0f) || high != glm::vec3(0.0f)) {
      // Compared axis by axis: a low of (0, 200, 0) with a high of (10, 100, 10) fails because of
      // y alone. This keeps each axis a proper range from low to high.
      if (glm::any(glm::greaterThan(low, high))) {
        throw ConversionError("min3DCurrencyExplosionForce",
                              "lies above max3DCurrencyExplosionForce");
      }
      wallet.min3DCurrencyExplosionForce = low;
      wallet.max3DCurrencyExplosionForce = high;
    }
    // These run after the forces were copied, but a failure still discards the wallet, because it
    // is a local that is returned only at the end.
    CheckRange(low.x, -1e5, 1e5, "min3DCurrencyExplosionForce.x");
    CheckRange(low.y, -1e5, 1e5, "min3DCurrencyExplosionForce.y");
    CheckRange(low.z, -1e5, 1e5, "min3DCurrencyExplosionForce.z");
    CheckRange(high.x, -1e5, 1e5, "max3DCurrencyExplosionForce.x");
    CheckRange(high.y, -1e5, 1e5, "max3DCurrencyExplosionForce.y");
    CheckRange(high.z, -1e5, 1e5, "max3DCurrencyExplosionForce.z");
    CheckRange(record.piece.radius, 0, 10, "piece.radius");
    CheckRange(record.piece.mass, 0, 1000, "piece.mass");
    CheckRange(record.piece.drag, 0, 100, "piece.drag");
    wallet.pieceRadius = PositiveOr(record.piece.radius, wallet.pieceRadius);
    wallet.pieceMass = PositiveOr(record.piece.mass, wallet.pieceMass);
    // Zero drag is meaningful, so it replaces the default of 0.5 instead of falling back to it as
    // radius and mass do.
    wallet.pieceDrag = std::max(record.piece.drag, 0.0f);
    return wallet;
  });
}

// Copies the entries in document order; empty labels and descriptions are accepted.
std::vector<InfoData> ReadInfos(std::string_view text, std::string_view fileName) {
  return ReadDocument<InfosRecord>(text, fileName, [](const InfosRecord& record) {
    std::vector<InfoData> infos;
    for (const InfoRecord& info : record.infos) infos.push_back({info.label, info.description});
    return infos;
  });
}

std::vector<SoundData> ReadSounds(std::string_view text, std::string_view fileName) {
  return ReadDocument<SoundsRecord>(text, fileName, [](const SoundsRecord& record) {
    std::vector<SoundData> sounds;
    for (size_t i = 0; i < record.sounds.size(); ++i) {
      const SoundRecord& entry = record.sounds[i];
      if (entry.name.empty()) throw ConversionError(Member("sounds", i, "name"), "is empty");
      if (!IsKnownClip(entry.clip)) {
        throw ConversionError(Member("sounds", i, "clip"),
                              "\"" + entry.clip + "\" is not a synthesised clip");
      }
      // A volume of 0 is kept and gives a silent entry, while a pitch of 0 becomes 1.
      CheckRange(entry.volume, 0, 1, Member("sounds", i, "volume"));
      CheckRange(entry.pitch, 0, 10, Member("sounds", i, "pitch"));
      sounds.push_back(
          {entry.name, entry.clip, entry.volume, PositiveOr(entry.pitch, 1.0f), entry.loop});
    }
    return sounds;
  });
}

// The function-local static is built on the first call, even with several threads calling, so that
// caller pays for the parsing. The returned reference stays valid until the program exits. On
// failure StagesData{} still counts 10 levels but holds no looks, and Stage then answers with its
// fallback look.
const StagesData& LoadStages() {
  static const StagesData data = LoadDocumentOr("stage/stages.json", ReadStages, StagesData{});
  return data;
}

const StageTuning& LoadStageTuning() {
  static const StageTuning data =
      LoadDocumentOr("stage/stage.json", ReadStageTuning, StageTuning{});
  return data;
}

// The fallback argument is evaluated on the first call even when the document loads, so
// DefaultStyles must not depend on the document.
const std::vector<MessageStyleData>& LoadMessageStyles() {
  static const std::vector<MessageStyleData> data =
      LoadDocumentOr("stage/messages.json", ReadMessageStyles, DefaultStyles());
  return data;
}

const WalletData& LoadWallet() {
  static const WalletData data = LoadDocumentOr("stage/wallet.json", ReadWallet, DefaultWallet());
  return data;
}

// There are no built-in infos to fall back on, so callers must cope with an empty list.
const std::vector<InfoData>& LoadInfos() {
  static const std::vector<InfoData> data =
      LoadDocumentOr("stage/infoPanel.json", ReadInfos, std::vector<InfoData>{});
  return data;
}

const std::vector<SoundData>& LoadSounds() {
  static const std::vector<SoundData> data =
      LoadDocumentOr("audio/sounds.json", ReadSounds, DefaultSounds());
  return data;
}

}  // namespace content
