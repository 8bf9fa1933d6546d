/*
 * Loads, repairs, saves and applies the player's options, kept as one JSON text in the settings.
 * `LoadOption` is the way in for readers: it parses the text and swaps values that can't be used
 * for defaults. `InitCurrentOption` passes the result on to the screen and the sound manager. The
 * quality last applied lives in a service for the length of the run, apart from the stored text.
 */
#include "data/stored_options.h"

#include <optional>

#include "core/debug.h"
#include "core/player_prefs.h"
#include "engine/base/json.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "fx/sound_manager.h"
#include "net/http/routes/cloud_message.h"

namespace quellin {
namespace {

constexpr int kHoldemMulti = 5;

// The quality last applied, and the samples that the screen chose for the device before any other was.
struct Quality {
  GraphicSetting level = GraphicSetting::Default;
  std::optional<int> deviceSamples;
};

// The two ratio members are defined in the enum but mark a range, so `IsDefined` alone would let
// them through.
bool IsWindowSize(RESOLUTION_TYPE type) {
  return IsDefined(type) && type != RESOLUTION_TYPE::RATIO_START && type != RESOLUTION_TYPE::RATIO_END;
}

}  // namespace

void StoredOptions::SetQualityLevel(GraphicSetting level) {
  constexpr int kSamples[] = {1, 2, 4};
  Quality& quality = Service<Quality>();
  // Read once, before the first change. Later the screen would report the samples set here, and
  // `Default` could no longer restore the device's own.
  if (!quality.deviceSamples) quality.deviceSamples = Screen::AntiAliasing();
  quality.level = level;
  // `Low` maps to index 0 and 1 sample, `High` to index 2 and 4 samples. The level must be a
  // defined one, or the index leaves the array.
  Screen::SetAntiAliasing(level == GraphicSetting::Default ? *quality.deviceSamples
                                                           : kSamples[ToInt(level) - ToInt(GraphicSetting::Low)]);
}

GraphicSetting StoredOptions::QualityLevel() { return Service<Quality>().level; }

StoredOptions::Option StoredOptions::Option::Defaults() {
  // Fields not set below keep their initialisers, such as `holdemTimeSetting` at 1.
  Option option{SoundOptions::Defaults()};
  option.notificationFlag = SelectItem::AllState;
  option.isNotificationState = true;
  option.currency = CurrencySymbol::USD;
  option.resolutionType = RESOLUTION_TYPE::STANDALONE_2;
  option.selectedBetCustom = DEFAULT_BET;
  return option;
}

StoredOptions::Option StoredOptions::Option::CreateFromJson(std::string_view json) {
  const Value stored = ParseJson(json);
  if (!stored.IsMap()) throw DataError("the options are not an object");
  Option option = FromValue<Option>(stored);
  // Tells a missing list from an empty one: a stored [] stays empty.
  if (stored["selectedBetCustom"].IsNull()) option.selectedBetCustom = DEFAULT_BET;
  return option;
}

std::string StoredOptions::Option::ToJson() const { return quellin::ToJson(*this); }

bool StoredOptions::Option::Equals(const Option& other) const {
  // Works on a copy with the language made equal, so that the comparison covers all other fields,
  // including ones added later.
  Option compared = other;
  compared.language = language;
  return *this == compared;
}

StoredOptions::Option StoredOptions::LoadOption() {
  const Option defaults = Option::Defaults();
  if (!PlayerPrefs::HasKey(PlayerPrefs::Key::SettingOption)) return defaults;
  try {
    Option option = Option::CreateFromJson(PlayerPrefs::GetString(PlayerPrefs::Key::SettingOption));
    // A bad single value costs only itself, while a text that can't be read costs all the options.
    if (!IsDefined(option.graphicLevel)) option.graphicLevel = defaults.graphicLevel;
    if (!IsWindowSize(option.resolutionType)) option.resolutionType = defaults.resolutionType;
    // The settings offer a reminder never, or every one, two or three hours.
    if (option.holdemTimeSetting < 0 || option.holdemTimeSetting > 3)
      option.holdemTimeSetting = defaults.holdemTimeSetting;
    return option;
  } catch (const DataError& error) {
    Debug::LogWarning("The stored options are unreadable: {}", error.what());
    return defaults;
  }
}

void StoredOptions::SaveOption(const Option& option) {
  PlayerPrefs::SetString(PlayerPrefs::Key::SettingOption, option.ToJson());
}

void StoredOptions::InitCurrentOption() {
  const Option option = LoadOption();
  SetQualityLevel(option.graphicLevel);
  Debug::Log("[Graphic] : Level : {}", EnumName(option.graphicLevel));
  SoundManager::GetInstance()->SetOption(option);
}

// 0 means that the player turned the reminder off, -1 that the game type has none.
int StoredOptions::GetPlayTime(const Option& option, int gameType) {
  return gameType == kHoldemMulti ? option.holdemTimeSetting : -1;
}

}  // namespace quellin
