/*
 * Carries the player's mail between client and server: routes list the mails, count them and claim
 * their rewards, one at a time or all together. Message::kind decides how the loose strings
 * kindValue and data are to be read, and data can hold the JSON of one of the nested records. Both
 * claim replies share one set of error codes through MessageClaimResponse. A single claim answers
 * with the reward's kind and value, which GetWallet turns into a wallet credit, while claiming
 * everything answers with gains already sorted into lists.
 */
#pragma once

#include <string>
#include <vector>

#include "net/http/route.h"
#include "net/models/game_kinds.h"
#include "net/models/tournament_data.h"

// The mail box.
namespace quellin {

// Claim replies carry this kind as a plain int, so the position of a name matters as well as its
// spelling. Add new kinds at the end: one put in the middle would shift the number of those after
// it.
NAMED_ENUM(RewardKind, None, Silver, Gold, Seed, Point, AvatarItem, Emotion, Mount, Pass, Symbol, Mileage, Piggybank,
           LimitedSymbol, Ticket, SlotTicket, ExpBooster, TournamentTicket, Overpoint, SlotPoint, LimitedAvatar,
           Diamond, USDT, KXP, Frame, LimitedEmotionWeek);

// The nested records are only declared in here and defined further down. That is enough because no
// member holds one directly: data keeps the payload as text, and a reader picks the record from
// kind before parsing it.
struct Message {
  NAMED_ENUM(Kind, Admin, BigWheel, Lotto, LottoMachine, Tournament, Product, AccessCompensation, Event, Give,
             TournamentMatchCanceled, TournamentCancel, HoldemBuyIn, HouseKick, PiggyBank, VirtualCurrencyDeposit,
             VirtualCurrencyWithdrawalFail, VirtualCurrencyWithdrawalCancel, CryptoGive, QRCodeReward, AdminToolAgent,
             SlotPointPresent, EmailShareAgreement, TournamentPointWeekRanking, TournamentPointSeasonRanking);
  NAMED_ENUM(State, Normal, Delete);
  struct MessageRoundData;
  struct MessageTournamentData;
  struct MessageSystemData;
  struct MessageAccessCompensationData;
  struct MessageRewardPointData;
  int seq = 0;
  DateTime wrtime;
  Kind kind{};
  std::string kindValue;  // by kind: a product, an event or a house
  std::string data;       // by kind: the JSON of one of the records below, or a house
  uint8_t reward = 0;     // 0 until it is claimed
  RewardKind rewardKind{};
  Decimal rewardValue;
  State state{};
  DateTime exptime;
  RECORD_FIELDS(seq, wrtime, kind, kindValue, data, reward, rewardKind, rewardValue, state, exptime)
};

// Of the big wheel and both lottos.
struct Message::MessageRoundData {
  std::string day, time;
  int round = 0;
  RECORD_FIELDS(day, time, round)
};

// Kind in here means the tournament's kind and hides Message::Kind, which the enclosing struct
// would otherwise supply. Write Message::Kind in full if the mail's own kind is needed inside this
// record.
struct Message::MessageTournamentData {
  using Kind = TournamentData::Kind;
  Kind tournamentKind{};
  std::string tournamentName;
  int rank = 0, houseSeq = 0;
  bool cancel = false;
  int round = 0;
  TournamentData::CreateType createType{};
  bool isAgentTournament = false;
  RECORD_FIELDS(tournamentKind, tournamentName, rank, houseSeq, cancel, round, createType, isAgentTournament)
};

// Of an administrator's mail.
struct Message::MessageSystemData {
  // A second Kind that hides Message::Kind within this record. The two have different values, so a
  // number from one must not be cast to the other.
  NAMED_ENUM(Kind, Custom, Give, Take);
  Kind kind{};
  std::string title, desc;
  Decimal point;
  int houseSeq = 0;
  std::string t_v1, t_v2;  // filled into the title
  std::string d_v1, d_v2;  // filled into the description
  RECORD_FIELDS(kind, title, desc, point, houseSeq, t_v1, t_v2, d_v1, d_v2)
};

struct Message::MessageAccessCompensationData {
  std::string title, desc;
  RECORD_FIELDS(title, desc)
};

struct Message::MessageRewardPointData {
  WalletKind walletKind{};
  int64_t point = 0, reward_point = 0;
  RECORD_FIELDS(walletKind, point, reward_point)
};

struct MessageListResponse : ResponseHeader {
  std::vector<Message> l;
  RECORD_FIELDS(l)
};
struct MessageList : Route<"Message/List", MessageListResponse> {
  int c = 0, p = 0;  // mails, page
  RECORD_FIELDS(c, p)
};

struct MessageCountResponse : ResponseHeader {
  int count = 0;
  RECORD_FIELDS(count)
};
struct MessageCount : Route<"Message/Count", MessageCountResponse> {};

// Adds codes but no data, so the single and the collective claim can be checked against the same
// numbers. Neither derived reply defines codes of its own; a new code belongs here, where both get
// it.
struct MessageClaimResponse : ResponseHeader {
  enum {
    ERROR_STATE_DELETE = 1,
    ERROR_ALREADY_REWARD = 2,
    ERROR_EXPIRATION = 3,
    ERROR_NO_REWARD_AVAILABLE = 4,
    ERROR_DB = 5,
    ERROR_EXIST_ITEM = 6,
    ERROR_EXCEED_MAX = 7,
  };
};

struct MailCredit {
  int houseSeq = 0;
  Decimal amount;
  bool fromGame = false;  // a prize or a returned buy-in

  // Compares all three members, so equal amounts for the same house still differ when one came
  // from a game and the other did not.
  bool operator==(const MailCredit&) const = default;
};

// The reply repeats the mail's kind, kindValue and data next to the reward. GetWallet takes no
// arguments and so can work out the house from the reply, without the caller having to find the
// mail again.
struct MessageRewardResponse : MessageClaimResponse {
  Message::Kind kind{};
  std::string kindValue, data;
  // An int here but a RewardKind in Message, so it has to be cast before the two are compared.
  int rewardKind = 0;  // a RewardKind
  Decimal rewardValue;
  RECORD_FIELDS(kind, kindValue, data, rewardKind, rewardValue)

  // Where the reward went. All zero for one that is not money, and house 0 where the mail's payload is unreadable.
  MailCredit GetWallet() const;
};
struct MessageReward : Route<"Message/Reward", MessageRewardResponse> {
  int seq = 0;
  RECORD_FIELDS(seq)
};

struct MessageRewardWalletData {
  int houseSeq = 0;
  Decimal gainPoint;
  RECORD_FIELDS(houseSeq, gainPoint)
};

// One claimed reward that is handed over as a thing and not as wallet money. The seq, kindValue
// and data travel with it because a bare rewardKind would not say which thing it was.
struct MessageRewardItemData {
  std::string kindValue;
  int rewardKind = 0, seq = 0;
  std::string data;
  RECORD_FIELDS(kindValue, rewardKind, seq, data)
};

struct MessageRewardTournamentTicketData {
  int kind = 0;  // the ticket type
  int64_t amount = 0;
  RECORD_FIELDS(kind, amount)
};

// Sorts the gains by how they are applied: wallets by house, items one by one, tickets by type,
// and two plain totals for mileage and seed. An empty list or a zero total means nothing of that
// sort was gained.
struct MessageRewardAllResponse : MessageClaimResponse {
  std::vector<MessageRewardWalletData> walletList;
  std::vector<MessageRewardItemData> itemList;
  std::vector<MessageRewardTournamentTicketData> tournamentTicketList;
  int gainMileage = 0, gainSeed = 0;
  RECORD_FIELDS(walletList, itemList, tournamentTicketList, gainMileage, gainSeed)
};
// Has no fields, so a caller cannot choose which mails are claimed; use MessageReward with a seq
// for that.
struct MessageRewardAll : Route<"Message/RewardAll", MessageRewardAllResponse> {};

}  // namespace quellin
