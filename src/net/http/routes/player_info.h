/*
 * Loads a signed-in player's whole state in one exchange: wallets, progress, items, emotions,
 * tournaments, quests, purchases, tickets and account restrictions. The request describes the
 * device, the language and, for an adult check, the identity data. The reply borrows its record
 * types from the quest, cloud message and model headers, so a change to one of those types also
 * changes this reply. Its hand-written Describe lists the fields and treats agentState apart from
 * the others.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/http/routes/cloud_message.h"
#include "net/http/routes/quest.h"
#include "net/models/player_items.h"
#include "net/models/rolling_notice_data.h"
#include "net/models/tournament_data.h"
#include "net/models/tournament_ticket_data.h"

// The one reply that loads the player after signing in.
namespace quellin {

NAMED_ENUM(AgentState, Normal, Restricted);

struct PlayerInfoResponse : ResponseHeader {
  // These start at 10001, well clear of the small codes of the other replies, such as 1 to 17 for
  // a purchase. They give reasons why the account or device is not let in.
  enum {
    ERROR_CHURNED_USER = 10001,
    ERROR_RESTRAINED_USER = 10002,
    ERROR_ADULT_CERT = 10003,
    ERROR_CHANGE_USER_ROLE = 10004,
    ERROR_SUSPENDED_USER = 10005,
    ERROR_DEVICE_PLATFORM_ANDROID = 10006,
    ERROR_DEVICE_PLATFORM_IOS = 10007,
    ERROR_DEVICE_PLATFORM = 10008,
    ERROR_LIMIT = 10009,
  };
  // Replaces the token used so far, so store it before sending further requests.
  std::string token;  // a fresh login token
  std::vector<PlayerWalletInfo> pwil;
  std::string nickname;
  uint8_t gender = 0;
  int level = 0, exp = 0;
  int nowSeason = 0, tpSeason = 0, tpWeek = 0;
  int64_t mileage = 0, seed = 0;
  int giveSeedCount = 0, diamond = 0;
  Symbol symbol;
  int frame = 0;
  EquipItem equipItem;
  OwnItem own;
  PlayerEmotionInfo playerEmot;  // owned
  // Empty when the reply names no equipped set, which differs from a set whose texts are all
  // empty. Test it before reading; playerEmot beside it is a plain member and needs no test.
  std::optional<PlayerEmotionInfo> playerEmotEquip;
  // Six lists of the same type, told apart only by the member that holds them. Code that merges
  // them loses the difference between joined and open tournaments unless it notes the source.
  std::vector<TournamentData> tournamentList, tournamentJoinList, tournamentSpecialList, tournamentAgentList;
  std::vector<TournamentData> tournamentSitNGoList, tournamentSitNGoJoinList;
  // The same two record types and member names as in the quest list's reply, so one piece of code
  // can take in quests from sign-in and from a later refresh.
  std::vector<QuestListResponse::DailyQuest> dailyQuestResArray;
  std::vector<QuestListResponse::Achievement> achievementResArray;
  PlayerMountItem mount;
  std::vector<RollingNoticeData> r_n_l;
  std::vector<ProductPurchaseInfo> purchaseList;
  std::vector<LimitedSymbol> limitedSymbolList;
  int64_t todayGoldPlus = 0, todayGoldMinus = 0;
  std::string myHouseName;
  int myHouseSeq = 0;
  bool isAccountLink = false, isAgent = false, hasAgent = false, agentSlot = false;
  int nicknameChange = 0;  // changes used
  int simpleCrate = 0;     // not 0 for an account from the simple sign-up
  int idChange = 0;
  UserPigBankInfo piggyBankInfo;
  // Without a value there is no exclusion running, so no special date is needed to mean none.
  std::optional<DateTime> exclusion;  // the end of a running self-exclusion
  std::vector<TournamentTicketData> tournamentTicketList;
  AgentState agentState{};
  CloudMessageInfo cloudMessageInfo;
  bool isBlockIp = false, isWithdrawalRestricted = false;
  std::string setting;  // see PlayerChatSettingData::Decode

  // The field list is split in two so that agentState can go through DescribeByName, which uses
  // the enumerator's name, and still keep its place between the others. A new member must be added
  // to one of these lists, or it stays at its default.
  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(token, pwil, nickname, gender, level, exp, nowSeason, tpSeason, tpWeek, mileage, seed,
                    giveSeedCount, diamond, symbol, frame, equipItem, own, playerEmot, playerEmotEquip, tournamentList,
                    tournamentJoinList, tournamentSpecialList, tournamentAgentList, tournamentSitNGoList,
                    tournamentSitNGoJoinList, dailyQuestResArray, achievementResArray, mount, r_n_l, purchaseList,
                    limitedSymbolList, todayGoldPlus, todayGoldMinus, myHouseName, myHouseSeq, isAccountLink, isAgent,
                    hasAgent, agentSlot, nicknameChange, simpleCrate, idChange, piggyBankInfo, exclusion,
                    tournamentTicketList);
    DescribeByName(fields, "agentState", agentState);
    OPTIONAL_FIELDS(cloudMessageInfo, isBlockIp, isWithdrawalRestricted, setting);
  }
};
struct PlayerInfo : Route<"Player/Info", PlayerInfoResponse> {
  std::string login_platform;
  int lang = 0;
  bool adult = false;
  std::string device_id, country_code, os_info;
  // Leave both empty when adult is false.
  std::string connInfo, dupInfo;  // from the identity verification, only with `adult`
  bool isClubHome = false;
  std::string devicePlatform;
  RECORD_FIELDS(login_platform, lang, adult, device_id, country_code, os_info, connInfo, dupInfo, isClubHome,
                devicePlatform)
};

}  // namespace quellin
