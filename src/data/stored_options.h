#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/json/lobby_tables.h"
#include "data/lang.h"
#include "fx/sound_options.h"
#include "net/http/routes/virtual_currency.h"

namespace quellin {

NAMED_ENUM(GraphicSetting, Default, Low, Middle, High);

// The player's options, stored together as one JSON text. Nothing is cached: every reader loads its own copy.
class StoredOptions {
 public:
  // Even ones are shares of the pot, odd ones multiples of the big blind.
  static constexpr std::array<std::string_view, 12> kBetPresets = {"1/5", "1BB",  "1/3",     "2BB",  "1/2",   "5BB",
                                                                   "POT", "10BB", "POTx1.5", "25BB", "POTx2", "50BB"};
  static inline const std::vector<int> DEFAULT_BET = {2, 4, 6, 10};

  // As constructed, it holds what a key that the stored text lacks is read as; the defaults are `Defaults()`.
  struct Option : SoundOptions {
    GraphicSetting graphicLevel = GraphicSetting::Default;
    Lang::Language language = Lang::Language::eng;  // never read: `Lang` stores its own
    uint32_t notificationFlag = 0;                  // `SelectItem` flags
    bool isNotificationState = false;
    bool currencyToggle = false;
    CurrencySymbol currency = CurrencySymbol::None;
    int holdemTimeSetting = 1;  // hours between reminders; 0 for none
    RESOLUTION_TYPE resolutionType = RESOLUTION_TYPE::STANDALONE_0;
    std::vector<int> selectedBetCustom;  // indexes into `kBetPresets`

    RECORD_FIELDS(graphicLevel, language, notificationFlag, isNotificationState, musicValue, soundValue, voiceValue,
                  musicToggle, soundToggle, voiceToggle, currencyToggle, currency, holdemTimeSetting, resolutionType,
                  selectedBetCustom)

    // The edition's.
    static Option Defaults();
    static std::string DEFAULT_VALUE() { return Defaults().ToJson(); }
    // Throws DataError.
    static Option CreateFromJson(std::string_view json);
    std::string ToJson() const;
    // In everything but the language.
    bool Equals(const Option& other) const;

    bool operator==(const Option&) const = default;
  };

  // The defaults stand in for an unreadable text, and for a quality or window size that does not exist.
  static Option LoadOption();
  static void SaveOption(const Option& option);
  // `Default` is what the screen chose for the device.
  static void SetQualityLevel(GraphicSetting level);
  // The one last set in this run.
  static GraphicSetting QualityLevel();
  // Applies the stored quality, volumes and mutes.
  static void InitCurrentOption();

  // The hours between play-time reminders at this `Background::GameType`, or -1 where there are none.
  static float CallCheckPlayTime(int gameType) { return static_cast<float>(GetPlayTime(LoadOption(), gameType)); }
  static int GetPlayTime(const Option& option, int gameType);
};

}  // namespace quellin
