/*
 * Stores the player's settings under fixed names and keeps a few of them sealed. A Key becomes its
 * stored name through KeyName, and a text key goes through NameFor, after which both kinds of call
 * share the same path. Texts pass through WriteText and ReadText, which seal and open the secret
 * ones, while numbers go straight to the store. Store opens the settings on the way, so no caller
 * has to prepare anything.
 */
#include "core/player_prefs.h"

#include <algorithm>
#include <stdexcept>

#include "core/sealing.h"
#include "engine/base/settings.h"
#include "engine/scene/engine.h"

namespace quellin::PlayerPrefs {
namespace {

// Ties a Key to the name its value is stored under. The name cannot be derived from the member:
// Key::LangKey is stored as "new-language-key". No two rows may share a name, or their values
// would overwrite each other.
struct StoredName {
  Key key;
  std::string_view name;
};

// Earlier runs' values are found by these names, so every odd digit, blank and misspelling stays.
constexpr StoredName kStoredNames[] = {
    {Key::RASExpireTime, "RASExpireTime 11 "},
    {Key::RASPublicKey, "RASPublicKey 11 "},
    {Key::RASPrivateKey, "RASPrivateKey 1"},
    {Key::AuthProviderUserId, "uid 1"},
    {Key::AuthToken, "token 1"},
    {Key::AuthTokenExpTime, "token-exp-time 1"},
    {Key::OldLangKey, "language-key"},
    {Key::LangKey, "new-language-key"},
    {Key::BaccaraDefaultCamera, "BACCARA_DEFAULT_CAMERA 1"},
    {Key::BlackjackDefaultCamera, "BLACKJACK_DEFAULT_CAMERA 1"},
    {Key::HoldemDefaultCamera, "HOLDEM_DEFAULT_CAMERA 1"},
    {Key::CheckHoldemAllIn, "CHECK_HOLDEM_ALL_IN 1"},
    {Key::HoldemRebuyinAuto, "HOLDEM_REBUYIN_AUTO 1"},
    {Key::AutoReBuyIn, "AUTO_REBUYIN 1"},
    {Key::CheckShowSlotBetWarning, "CHECK_SHOW_SLOT_BET_WARNING"},
    {Key::LoginPlatform, "LOGIN_PLATFORM 1"},
    {Key::HistoryPanelChipType, "HistoryPanelChipType 1"},
    {Key::EmotionQuickState, "EMOTION_QUICK_STATE 1"},
    {Key::EVENT_ATTENDANCE_CHECK, "ATTENDANCE_DATE 1"},
    {Key::EVENT_DAILYSPIN_CHECK, "DAILYSPIN_DATE 1"},
    {Key::EVENT_DRAWCARD_CHECK, "DRAWCARD_DATE 1"},
    {Key::SettingOption, "SETTING_OPTION 1"},
    {Key::ChatUITransparency, "ChatUITransparency 1"},
    {Key::ChatFontSize, "ChatFontSize"},
    {Key::FreeTicketTime, "FREETICEKTTIME"},
    {Key::TEXASHOLDEM_BET_LEVEL_Silver, "TEXASHOLDEM_BET_LEVEL_Silver 1"},
    {Key::TEXASHOLDEM_BET_LEVEL_Gold, "TEXASHOLDEM_BET_LEVEL_Gold1 "},
    {Key::BACCARA_BET_LEVEL_SilverGold, "BACCARA_BET_LEVEL_SilverGold1 "},
    {Key::BACCARA_BET_LEVEL_Gold, "BACCARA_BET_LEVEL_Gold1 "},
    {Key::BACCARA_MULTI_BET_LEVEL_Silver, "BACCARA_MULTI_BET_LEVEL_Silver1 "},
    {Key::BACCARA_MULTI_BET_LEVEL_Gold, "BACCARA_MULTI_BET_LEVEL_Gold1 "},
    {Key::BLACKJACK_BET_LEVEL_Silver, "BLACKJACK_BET_LEVEL_Silver1 "},
    {Key::BLACKJACK_BET_LEVEL_Gold, "BLACKJACK_BET_LEVEL_Gold1 "},
    {Key::BLACKJACK_MULTI_BET_LEVEL_Silver, "BLACKJACK_MULTI_BET_LEVEL_Silver1 "},
    {Key::BLACKJACK_MULTI_BET_LEVEL_Gold, "BLACKJACK_MULTI_BET_LEVEL_Gold1 "},
    {Key::BACCARA_TAB_INDEX, "BACCARA_TAB_INDEX1"},
    {Key::BLACKJACK_TAB_INDEX, "BLACKJACK_TAB_INDEX1"},
    {Key::HOLDEM_TAB_INDEX, "HOLDEM_TAB_INDEX1"},
    {Key::HOLDEM_BUYIN_VALUE_1_1, "HOLDEM_BUYIN_VALUE_1_1,1 "},
    {Key::HOLDEM_BUYIN_VALUE_1_2, "HOLDEM_BUYIN_VALUE_1_2,1 "},
    {Key::HOLDEM_BUYIN_VALUE_1_3, "HOLDEM_BUYIN_VALUE_1_3,1 "},
    {Key::HOLDEM_BUYIN_VALUE_1_4, "HOLDEM_BUYIN_VALUE_1_4,1 "},
    {Key::HOLDEM_BUYIN_VALUE_1_5, "HOLDEM_BUYIN_VALUE_1_5,1 "},
    {Key::HOLDEM_BUYIN_VALUE_2_1, "HOLDEM_BUYIN_VALUE_2_1,1 "},
    {Key::HOLDEM_BUYIN_VALUE_2_2, "HOLDEM_BUYIN_VALUE_2_2,1 "},
    {Key::HOLDEM_BUYIN_VALUE_2_3, "HOLDEM_BUYIN_VALUE_2_3,1 "},
    {Key::HOLDEM_BUYIN_VALUE_2_4, "HOLDEM_BUYIN_VALUE_2_4,1 "},
    {Key::HOLDEM_BUYIN_VALUE_2_5, "HOLDEM_BUYIN_VALUE_2_5,1 "},
    {Key::SLOT_FAVORITE_LIST, "SLOT_LIST1 "},
    {Key::SLOT_LOW_BETLEVEL, "SLOT_LOW_BETLEVEL1"},
    {Key::SLOT_HIGH_BETLEVEL, "SLOT_HIGH_BETLEVEL1"},
    {Key::SLOT_DIVISION_MUTE_1, "SLOT_DIVISION_MUTE_1"},
    {Key::SLOT_DIVISION_MUTE_2, "SLOT_DIVISION_MUTE_2"},
    {Key::SLOT_DIVISION_MUTE_3, "SLOT_DIVISION_MUTE_3"},
    {Key::SLOT_DIVISION_MUTE_4, "SLOT_DIVISION_MUTE_4"},
    {Key::SLOT_MINI_MUTE, "SLOT_MINI_MUTE"},
    {Key::SLOT_MINI_SIZE, "SLOT_MINI_SIZE"},
    {Key::FIRST_START, "FIRST_START1 "},
    {Key::FIRST_ENTER_CLOSET, "FIRST_ENTER_CLOSET"},
    {Key::NOTICE_MSG, "NOTICE_MSG1 "},
    {Key::LOGIN_TOKEN, "LOGIN_TOKEN 11 "},
    {Key::LOGGED_ID, "LOGGED_ID "},
    {Key::REGOIN, "REGOIN 11 "},
    {Key::HISTORY_BACCARA, "HISTORY_BACCARA"},
    {Key::HISTORY_MACHINE, "HISTORY_MACHINE"},
    {Key::FIRST_REDDOT_ACTIVE_TIME, "FIRST_REDDOT_ACTIVE_TIME"},
    {Key::LOCAL_SAVE_NICKNAME, "LOCAL_SAVE_NICKNAME"},
    {Key::LOCAL_SAVE_ID, "LOCAL_SAVE_ID"},
    {Key::VERSION_IS_TEST, "VERSION_IS_TEST"},
    {Key::FIRST_REGISTER, "FIRST_REGISTER"},
    {Key::EVENT_NOTICE_DAY, "EVENT_NOTICE_DAY"},
    {Key::NEW_SLOT_DAY, "NEW_SLOT_DAY"},
    {Key::SEVENX3_DAY, "SEVENX3_DAY"},
    {Key::NET_LOSS, "NET_LOSS"},
    {Key::NET_LOSS_DATE_TIME, "NET_LOSS_DATE_TIME"},
    {Key::NET_DEPOSIT, "NET_DEPOSIT"},
    {Key::NET_DEPOSIT_DATE_TIME, "NET_DEPOSIT_DATE_TIME"},
    {Key::NET_SPENDING, "NET_SPENDING"},
    {Key::NET_SPENDING_DATE_TIME, "NET_SPENDING_DATE_TIME"},
    {Key::RESERVATION_SOUND_KEY, "RESERVATION_SOUND_TURN"},
    {Key::HoldemMyCard, "HOLDEM_MY_CARD"},
    {Key::HoldemTournamentMyCard, "HOLDEM_TOURNAMENT_MY_CARD"},
    {Key::GmtTimerOption, "GMT_OPTION"},
    {Key::AMPMTimerOPtion, "GMT_AMPMTIMER_OPTION"},
    {Key::TableGameFirstOpen, "TABLE_GAME_FIRST_OPEN"},
    {Key::SitAndGoFirstOpen, "SITANDGO_FIRST_OPEN"},
    {Key::EnterRoomName, "ENTER_ROOM_NAME"},
    {Key::InviteRoomName, "INVITE_ROOM_NAME"},
    {Key::CHECK_FRIEND_REQUEST, "CHECK_FRIEND_REQUEST"},
    {Key::CoinWalletManageIndex, "COIN_WALLET_MANAGE_INDEX"},
    {Key::CoinWalletManageType, "COIN_WALLET_MANAGE_TYPE"},
    {Key::CoinHistoryIndex, "COIN_HISTORY_INDEX"},
    {Key::CurrencySymbol, "currency-symbol-key"},
    {Key::CurrencyOption, "currency-option"},
    {Key::TournamentSeasonPlacement, "TOURNAMENT_SEASON_PLACEMENT"},
    {Key::TournamentWeeklyPlacement, "TOURNAMENT_WEEKLY_PLACEMENT"},
    {Key::AutoSignIn, "AUTO_SIGN_IN"},
    {Key::AuthRefreshToken, "AuthRefreshToken 1"},
    {Key::BUILD, "BUILD"},
};

// Only the text functions look at this list, so these keys must be read and written as text. A key
// added later needs no conversion step: ReadSecret seals the old value when it first reads it.
constexpr Key kSecretKeys[] = {Key::RASPrivateKey, Key::AuthToken, Key::AuthRefreshToken, Key::LOGIN_TOKEN};

// Keeps the settings open for as long as the engine lives.
struct OpenSettings final : Tracked {
  OpenSettings() {
    // Saves when the game goes to the background, since a mobile system may end a paused app
    // without further notice.
    Engine::Get().PauseChanged.Add(this, [](bool paused) {
      if (paused) Save();
    });
  }
  ~OpenSettings() override { Settings::Close(); }
};

// Every access goes through here. Asking for the service first makes sure that the pause handler
// is in place and that the settings will be closed at the end.
Settings& Store() {
  Service<OpenSettings>();
  return Settings::Shared();
}

// With the flag set, "LangKey" leads to "new-language-key", the same value that Key::LangKey
// reaches. Without the flag, or when the text is no member of Key, the text itself is the stored
// name.
std::string_view NameFor(std::string_view key, bool hasEnumKey) {
  const std::optional<Key> member = hasEnumKey ? ParseEnum<Key>(key) : std::nullopt;
  return member ? KeyName(*member) : key;
}

// Compares stored names, not members of Key, so a secret is also recognised when it is reached
// through a text key. "token 1" counts as secret with or without hasEnumKey.
bool IsSecret(std::string_view name) {
  return std::ranges::any_of(kSecretKeys, [name](Key key) { return KeyName(key) == name; });
}

void WriteText(std::string_view name, std::string_view value) {
  Store().SetString(name, IsSecret(name) ? Seal(value) : value);
}

// A secret whose key is lost counts as absent; one that is still in the clear is sealed now.
std::optional<std::string> ReadSecret(std::string_view name) {
  // Tells a value that is absent from one that is stored but empty, which GetString alone would
  // not show.
  if (!Store().Has(name)) return std::nullopt;
  std::string stored = Store().GetString(name);
  // Gives no value when the text cannot be opened, so callers fall back to their default as if
  // nothing were stored.
  if (IsSealed(stored)) return Unseal(stored);
  // Replaces the clear text under the same name, so reading a secret can also write to the store.
  // The caller still gets the text as it was.
  WriteText(name, stored);
  return stored;
}

std::string ReadText(std::string_view name, std::string_view defaultValue) {
  // The default is used for a secret that is absent and for one that cannot be opened. An empty
  // secret that was stored is returned as it is.
  return IsSecret(name) ? ReadSecret(name).value_or(std::string(defaultValue)) : Store().GetString(name, defaultValue);
}

// Opens a secret instead of only looking for its name, so that HasKey is true just when GetString
// would return a stored value and not the default.
bool Has(std::string_view name) { return IsSecret(name) ? ReadSecret(name).has_value() : Store().Has(name); }

}  // namespace

// A new member of Key needs a row in kStoredNames; without one, the first use of that key throws.
// The result points to constant text and stays valid for the whole run.
std::string_view KeyName(Key key) {
  const auto found = std::ranges::find(kStoredNames, key, &StoredName::key);
  if (found == std::end(kStoredNames)) throw std::out_of_range(EnumName(key) + " has no stored name");
  return found->name;
}

// The functions for numbers skip the sealing step and differ from the store's own only in the name
// they pass on.
int GetInt(Key key, int defaultValue) { return Store().GetInt(KeyName(key), defaultValue); }
float GetFloat(Key key, float defaultValue) { return Store().GetFloat(KeyName(key), defaultValue); }
std::string GetString(Key key, std::string_view defaultValue) { return ReadText(KeyName(key), defaultValue); }
void SetInt(Key key, int value) { Store().SetInt(KeyName(key), value); }
void SetFloat(Key key, float value) { Store().SetFloat(KeyName(key), value); }
// The setters only hand the value to the store. Save is a separate call, which the pause handler
// also makes.
void SetString(Key key, std::string_view value) { WriteText(KeyName(key), value); }
bool HasKey(Key key) { return Has(KeyName(key)); }
// Removes the value without opening it, so a sealed text whose key is lost can still be deleted,
// although HasKey reports it as absent.
void DeleteKey(Key key) { Store().Remove(KeyName(key)); }

// The functions with a text key serve names that are put together at run time as well as members
// of Key given by name. Setter and getter must be passed the same flag, or they may work on two
// different stored names.
int GetInt(std::string_view key, int defaultValue, bool hasEnumKey) {
  return Store().GetInt(NameFor(key, hasEnumKey), defaultValue);
}

std::string GetString(std::string_view key, std::string_view defaultValue, bool hasEnumKey) {
  return ReadText(NameFor(key, hasEnumKey), defaultValue);
}

void SetInt(std::string_view key, int value, bool hasEnumKey) { Store().SetInt(NameFor(key, hasEnumKey), value); }
void SetString(std::string_view key, std::string_view value, bool hasEnumKey) {
  WriteText(NameFor(key, hasEnumKey), value);
}
// Has no flag and behaves as if it were set: a text that names a member of Key is looked up under
// that member's stored name, any other text as it stands.
bool HasKey(std::string_view key) { return Has(NameFor(key, true)); }

// Clears everything in the store, including values under text keys that have no row in the table.
void DeleteAll() { Store().Clear(); }
void Save() { Store().Save(); }
void SaveBeside() { Store().SaveBeside(); }
void Saved() { (void)Store().Saved(); }

}  // namespace quellin::PlayerPrefs
