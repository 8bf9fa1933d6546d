#pragma once

#include <string>
#include <string_view>

#include "engine/base/enum.h"

// Everything the client keeps between runs. It is written out on `Save`, at a pause and when the engine ends. Tokens
// and the private key are sealed on their way in and opened on their way out.
namespace quellin::PlayerPrefs {

NAMED_ENUM(Key, RASExpireTime, RASPublicKey, RASPrivateKey, AuthProviderUserId, AuthToken, AuthTokenExpTime, OldLangKey,
           LangKey, BaccaraDefaultCamera, BlackjackDefaultCamera, HoldemDefaultCamera, CheckHoldemAllIn,
           HoldemRebuyinAuto, AutoReBuyIn, CheckShowSlotBetWarning, LoginPlatform, HistoryPanelChipType,
           EmotionQuickState, EVENT_KEY_START, EVENT_ATTENDANCE_CHECK, EVENT_DAILYSPIN_CHECK, EVENT_DRAWCARD_CHECK,
           SettingOption, ChatUITransparency, ChatFontSize, FreeTicketTime, TEXASHOLDEM_BET_LEVEL_Silver,
           TEXASHOLDEM_BET_LEVEL_Gold, BACCARA_BET_LEVEL_SilverGold, BACCARA_BET_LEVEL_Gold,
           BACCARA_MULTI_BET_LEVEL_Silver, BACCARA_MULTI_BET_LEVEL_Gold, BLACKJACK_BET_LEVEL_Silver,
           BLACKJACK_BET_LEVEL_Gold, BLACKJACK_MULTI_BET_LEVEL_Silver, BLACKJACK_MULTI_BET_LEVEL_Gold,
           BACCARA_TAB_INDEX, BLACKJACK_TAB_INDEX, HOLDEM_TAB_INDEX, HOLDEM_BUYIN_VALUE_1_1, HOLDEM_BUYIN_VALUE_1_2,
           HOLDEM_BUYIN_VALUE_1_3, HOLDEM_BUYIN_VALUE_1_4, HOLDEM_BUYIN_VALUE_1_5, HOLDEM_BUYIN_VALUE_2_1,
           HOLDEM_BUYIN_VALUE_2_2, HOLDEM_BUYIN_VALUE_2_3, HOLDEM_BUYIN_VALUE_2_4, HOLDEM_BUYIN_VALUE_2_5,
           SLOT_FAVORITE_LIST, SLOT_LOW_BETLEVEL, SLOT_HIGH_BETLEVEL, SLOT_DIVISION_MUTE_1, SLOT_DIVISION_MUTE_2,
           SLOT_DIVISION_MUTE_3, SLOT_DIVISION_MUTE_4, SLOT_MINI_MUTE, SLOT_MINI_SIZE, FIRST_START, FIRST_ENTER_CLOSET,
           NOTICE_MSG, LOGIN_TOKEN, LOGGED_ID, REGOIN, HISTORY_BACCARA, HISTORY_MACHINE, FIRST_REDDOT_ACTIVE_TIME,
           LOCAL_SAVE_NICKNAME, LOCAL_SAVE_ID, VERSION_IS_TEST, FIRST_REGISTER, EVENT_NOTICE_DAY, NEW_SLOT_DAY,
           SEVENX3_DAY, PAYMENTLIMIT, NET_LOSS, NET_LOSS_DATE_TIME, NET_DEPOSIT, NET_DEPOSIT_DATE_TIME, NET_SPENDING,
           NET_SPENDING_DATE_TIME, RESERVATION_SOUND_KEY, HoldemMyCard, HoldemTournamentMyCard, GmtTimerOption,
           AMPMTimerOPtion, TableGameFirstOpen, SitAndGoFirstOpen, EnterRoomName, InviteRoomName, CHECK_FRIEND_REQUEST,
           CoinWalletManageIndex, CoinWalletManageType, CoinHistoryIndex, CurrencySymbol, CurrencyOption,
           TournamentSeasonPlacement, TournamentWeeklyPlacement, AutoSignIn, AuthRefreshToken, BUILD = 99999);

// Throws std::out_of_range for EVENT_KEY_START and PAYMENTLIMIT, which are never stored.
std::string_view KeyName(Key key);

int GetInt(Key key, int defaultValue = 0);
float GetFloat(Key key, float defaultValue = 0);
std::string GetString(Key key, std::string_view defaultValue = {});
void SetInt(Key key, int value);
void SetFloat(Key key, float value);
void SetString(Key key, std::string_view value);
bool HasKey(Key key);
void DeleteKey(Key key);

// For composed keys. With `hasEnumKey`, a text that is the name of a `Key` means that key.
int GetInt(std::string_view key, int defaultValue = 0, bool hasEnumKey = true);
std::string GetString(std::string_view key, std::string_view defaultValue = {}, bool hasEnumKey = true);
void SetInt(std::string_view key, int value, bool hasEnumKey = true);
void SetString(std::string_view key, std::string_view value, bool hasEnumKey = true);
bool HasKey(std::string_view key);

void DeleteAll();
void Save();
// Saves on a thread of its own; `Saved` waits until the file is written. See `Settings::SaveBeside`.
void SaveBeside();
void Saved();

}  // namespace quellin::PlayerPrefs
