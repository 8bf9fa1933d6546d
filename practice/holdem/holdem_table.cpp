#include "practice/holdem/holdem_table.h"

#include <algorithm>

#include "data/csv/coin_script.h"
#include "engine/base/log.h"
#include "net/socket/packets/tournament.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "practice/player/wallets.h"
#include "practice/world/dress.h"

namespace quellin::practice {
namespace {

// The voice packs of the content, numbered from 1.
constexpr int kVoicePacks = 4;

// Dressed as the floor shows the bot at this table. Two numbers are drawn from the table's chance all the same: the
// seeded deals and bots' plays that follow count on them.
UserInfo BotInfo(const Occupant& bot, Random& random) {
  random.Range(0, 2);
  random.Range(3, 40);
  const BotLooks looks = LooksOfBot(bot.nickname);
  UserInfo info{.nickname = bot.nickname, .gender = looks.gender, .level = looks.level, .emotion = PlayerEmotionInfo{}};
  ItemConverter::SetItem(info, looks.outfit);
  info.uid = bot.nickname;
  // By name, so that a bot keeps its voice at every table and the dealer's chance is left as it was.
  unsigned letters = 0;
  for (const unsigned char letter : bot.nickname) letters += letter;
  info.voice = static_cast<int>(letters % kVoicePacks) + 1;
  return info;
}

}  // namespace

HoldemTable::HoldemTable(Servers& servers, Room& room, const BetRule2ScriptData& rule)
    : m_servers(servers), m_kept(servers.Get<TableChips>()), m_room(room), m_rule(rule), m_seats(room.seats.size()) {
  // A private table is for the company that its players chose: bots keep to the public ones.
  m_botsComeAndGo = !room.isPrivate;
  for (size_t seat = 0; seat < room.seats.size(); ++seat) {
    const std::optional<Occupant>& bot = room.seats[seat];
    if (!bot || bot->account != 0) continue;
    m_seats[seat] = Seat{.occupant = *bot, .info = BotInfo(*bot, servers.random), .chips = bot->chips};
    m_seats[seat]->bot.emplace(servers.random);
  }
}

// The servers stop with players at the table. They are treated as killed servers are: the chips stay kept beside the
// ledger, where the last settled hand left them, and the next start pays them back, once, and lets a client that ran
// on through the restart take its seat again with them.
HoldemTable::~HoldemTable() { m_servers.timers.Cancel(this); }

// Between hands the next is being got ready, unless none can be dealt: fewer than two can play at a cash table that no
// bot comes to, as a friends' one. The client then shows no wait for a next hand.
// The client counts the coin alone at a friends' table. So it does where a club's level is sat down at: the level's
// buy-in shows the coin's wallet alone and takes the whole amount from it. The re-buy-in at a club's table shows the
// sub coin paying first, and so it does.
SubCoin HoldemTable::SitDownSubCoinUse() const {
  return m_room.isPrivate || m_rule.type == ToInt(WalletKind::Club) ? SubCoin::Unused : SubCoin::Used;
}

SubCoin HoldemTable::TopUpSubCoinUse() const { return m_room.isPrivate ? SubCoin::Unused : SubCoin::Used; }

INFO::STATE HoldemTable::CurrentState() const {
  if (!m_hand) {
    const auto canPlay = [](const std::optional<Seat>& at) { return at && at->CanPlay(); };
    const bool isDealable = m_botsComeAndGo || m_isTournament || std::ranges::count_if(m_seats, canPlay) >= 2;
    return isDealable ? INFO::STATE::READY : INFO::STATE::NONE;
  }
  // Once the pots are paid the hand is in its result, which a client that comes in then does not play again.
  if (m_isSettled) return INFO::STATE::RESULT;
  return static_cast<INFO::STATE>(ToInt(INFO::STATE::PREFLOP) + static_cast<int>(m_hand->CurrentStreet()));
}

std::vector<std::optional<Decimal>> HoldemTable::Stacks() const {
  std::vector<std::optional<Decimal>> stacks(m_seats.size());
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (m_seats[seat]) stacks[seat] = ChipsOf(seat);
  }
  return stacks;
}

// Joining and leaving

void HoldemTable::Join(Peer& peer, const ADDCMD& join) {
  const Account& account = peer.Player();
  if (const auto seat = SeatOfAccount(account.id)) return Return(peer, join, *seat);
  const int coin = TableCoin(m_rule, join.houseSeq);
  if (LossLeft(m_servers, account.id, coin) <= 0) return void(Refuse(peer, ADD_ERROR::LOSS_LIMIT_OVER));
  Decimal buyIn = m_rule.min_buy_in;
  if (const auto asked = m_servers.Get<Rooms>().BuyInOf(account.id); asked && asked->coin == coin) {
    buyIn = std::clamp(asked->amount, m_rule.min_buy_in, m_rule.max_buy_in);
  }
  SitDown(peer, join, coin, buyIn, std::nullopt);
}

// The chips that the seat had were paid back at the start, so they are bought again, at any size: they were the
// player's stack here. The loss limit does not stop a player from taking back a seat already paid for. They come out
// of the wallets that they went back into, so that a bonus that came meanwhile stays a bonus.
void HoldemTable::SitAgain(Peer& peer, const ADDCMD& join, int coin, Decimal chips, Decimal toSubCoin) {
  SitDown(peer, join, coin, chips, toSubCoin);
}

void HoldemTable::SitDown(Peer& peer, const ADDCMD& join, int coin, Decimal buyIn, std::optional<Decimal> paidBack) {
  const Account& account = peer.Player();
  const auto seat = FreeSeat();
  if (!seat) return void(Refuse(peer, ADD_ERROR::FULL));
  std::optional<CardKey> cardKey;
  try {
    cardKey.emplace(join.publicKey);
  } catch (const DataError&) {
    return void(Refuse(peer, ADD_ERROR::HOLDEM_JOIN, "no key for the cards"));
  }
  std::optional<Paid> paid;
  m_servers.database.Transaction([&] {
    paid = paidBack ? Pay(m_servers, account.id, coin, buyIn, "holdem buy-in", SubCoin::Used, *paidBack)
                    : Pay(m_servers, account.id, coin, buyIn, "holdem buy-in", SitDownSubCoinUse());
    if (paid) m_kept.Keep(m_room, *seat, account.id, coin, buyIn, paid->subCoin);
  });
  if (!paid) return void(Refuse(peer, ADD_ERROR::HOLDEM_JOIN, "not enough money for the buy-in"));
  Sit(*seat,
      Seat{.occupant = {account.id, account.nickname, buyIn},
           .info = join.userInfo.value_or(UserInfo{}),
           .peer = &peer,
           .cardKey = std::move(cardKey),
           .chips = buyIn,
           .coin = coin,
           .fromSubCoin = paid->subCoin},
      paidBack.has_value());
}

bool HoldemTable::SeatEntrant(Peer& peer, const UserInfo& info, std::string_view publicKey, Decimal chips) {
  const Account& account = peer.Player();
  const auto seat = FreeSeat();
  if (!seat) return false;
  std::optional<CardKey> cardKey;
  try {
    cardKey.emplace(publicKey);
  } catch (const DataError&) {
    return false;
  }
  Sit(*seat, Seat{.occupant = {account.id, account.nickname, chips},
                  .info = info,
                  .peer = &peer,
                  .cardKey = std::move(cardKey),
                  .chips = chips,
                  .coin = m_rule.type});
  return true;
}

void HoldemTable::Sit(int seat, Seat taken, bool isReplay) {
  taken.state = m_hand ? User::STATE::NEW_USER : User::STATE::READY;
  Peer& peer = *taken.peer;
  const Account& account = peer.Player();
  // Who the player is comes from the login, never from what the client says of itself.
  taken.info.uid = account.UserId();
  taken.info.nickname = account.nickname;
  taken.info.buyIn = taken.chips;
  if (!taken.info.emotion) taken.info.emotion = PlayerEmotionInfo{};
  m_room.seats[seat] = taken.occupant;
  m_seats[seat] = std::move(taken);
  Listen(peer);

  // The own `ADD` comes first: the client turns the table by it.
  Welcome(peer, seat, isReplay);
  for (Peer* other : Clients()) {
    if (other != &peer) other->Send(AddOf(seat, false));
  }
  if (!m_hand) ScheduleHand(kPause);
}

void HoldemTable::Welcome(Peer& peer, int seat, bool isReplay) {
  peer.Send(OwnAddOf(seat, isReplay));
  peer.Send(AESKEY{.key = m_seats[seat]->cardKey->Sealed()});
  peer.Send(Info(CurrentState()));
  // A newcomer to a running hand sees the cards that are out as well, though it waits for the next hand to play.
  if (isReplay || m_hand) peer.Send(CardInit(seat));
}

void HoldemTable::Return(Peer& peer, const ADDCMD& join, int seat) {
  Seat& back = *m_seats[seat];
  try {
    back.cardKey.emplace(join.publicKey);
  } catch (const DataError&) {
    return void(Refuse(peer, ADD_ERROR::HOLDEM_JOIN, "no key for the cards"));
  }
  if (back.peer && back.peer.Get() != &peer) back.peer->Close();
  back.peer = &peer;
  back.timeOuts = 0;
  Listen(peer);
  Welcome(peer, seat, true);
  AwaitNoLonger(back.occupant.account);
  // A table that nobody watched has waited for this.
  if (!m_hand) ScheduleHand(kPause);
}

void HoldemTable::Watch(Peer& peer) {
  m_observers.push_back(&peer);
  peer.On(this, &HoldemTable::OnStopWatching);
  // Watching, a client says what it has shown as a player does; nothing waits for it.
  peer.On(this, &HoldemTable::OnNext);
  peer.On(this, &HoldemTable::OnAniTurn);
  peer.Closed.Add(this, &HoldemTable::OnClosed);
  peer.Send(RELAYADD{.OK = true});
  peer.Send(Info(CurrentState()));
  if (m_hand) peer.Send(CardInit(-1));
  Watched(peer);
  // Bots alone have waited for someone to see them.
  if (!m_hand) ScheduleHand(kPause);
}

bool HoldemTable::Refuse(Peer& peer, ADD_ERROR error, std::string message) {
  peer.Send(ADD{.Error = error, .message = std::move(message)});
  return false;
}

void HoldemTable::Listen(Peer& peer) {
  peer.On(this, &HoldemTable::OnBet);
  peer.On(this, &HoldemTable::OnNext);
  peer.On(this, &HoldemTable::OnAniTurn);
  peer.On(this, &HoldemTable::OnRemove);
  peer.On(this, &HoldemTable::OnTimeChip);
  peer.On(this, &HoldemTable::OnUserAction);
  peer.On(this, &HoldemTable::OnChat);
  peer.On(this, &HoldemTable::OnEmpty);
  peer.On(this, &HoldemTable::OnEmotion);
  peer.On(this, &HoldemTable::OnSymbol);
  peer.On(this, &HoldemTable::OnItem);
  peer.Closed.Remove(this, &HoldemTable::OnClosed);
  peer.Closed.Add(this, &HoldemTable::OnClosed);
}

void HoldemTable::SeatBot(int seat, Decimal chips) {
  if (seat < 0 || seat >= std::ssize(m_seats) || m_seats[seat] || (m_hand && m_hand->At(seat))) return;
  const Occupant bot = m_servers.Get<Rooms>().NewBot(chips);
  m_seats[seat] = Seat{.occupant = bot,
                       .info = BotInfo(bot, m_servers.random),
                       .chips = chips,
                       .state = m_hand ? User::STATE::NEW_USER : User::STATE::READY};
  m_seats[seat]->bot.emplace(m_servers.random);
  m_room.seats[seat] = bot;
  SendAll(AddOf(seat, false));
}

void HoldemTable::RemoveBot(int seat) {
  if (seat < 0 || seat >= std::ssize(m_seats) || !m_seats[seat] || !m_seats[seat]->bot) return;
  if (m_hand && m_hand->At(seat)) {
    m_seats[seat]->isLeaving = true;
  } else {
    Leave(seat);
  }
}

void HoldemTable::MakeTournamentTable() {
  m_isTournament = true;
  m_botsComeAndGo = false;
}

void HoldemTable::SetBlinds(Decimal smallBlind, Decimal bigBlind, Decimal ante) {
  m_nextBlinds = HoldemHand::Stakes{smallBlind, bigBlind, ante, m_rule.chip1};
}

std::optional<HoldemTable::Seat> HoldemTable::Release(int seat) {
  if (seat < 0 || seat >= std::ssize(m_seats) || !m_seats[seat] || (m_hand && m_hand->At(seat))) return std::nullopt;
  Seat moving = std::move(*m_seats[seat]);
  m_seats[seat].reset();
  m_room.seats[seat].reset();
  if (moving.peer) moving.peer->Closed.Remove(this, &HoldemTable::OnClosed);
  const REMOVE removal{.Channel = m_room.name, .index = seat};
  for (Peer* peer : Clients()) peer->Send(removal);
  AwaitNoLonger(moving.occupant.account);
  return moving;
}

bool HoldemTable::Take(Seat taken) {
  const auto seat = FreeSeat();
  if (!seat) return false;
  taken.state = m_hand ? User::STATE::NEW_USER : User::STATE::READY;
  taken.betState = User::BETSTATE::NO;
  taken.peer = nullptr;
  m_room.seats[*seat] = taken.occupant;
  m_room.seats[*seat]->chips = taken.chips;
  m_seats[*seat] = std::move(taken);
  SendAll(AddOf(*seat, false));
  if (!m_hand) ScheduleHand(kPause);
  return true;
}

void HoldemTable::Resume() {
  m_isStopped = false;
  ScheduleHand(kPause);
}

void HoldemTable::GiveUp(int seat) {
  if (seat >= 0 && seat < std::ssize(m_seats) && m_seats[seat]) Leave(seat);
}

bool HoldemTable::Arrive(Peer& peer, std::string_view publicKey) {
  const auto seat = SeatOfAccount(peer.Player().id);
  if (!seat) return false;
  Seat& arriving = *m_seats[*seat];
  if (!publicKey.empty()) {
    try {
      arriving.cardKey.emplace(publicKey);
    } catch (const DataError&) {
      return false;
    }
  }
  if (!arriving.cardKey) return false;
  if (arriving.peer && arriving.peer.Get() != &peer) arriving.peer->Close();
  arriving.peer = &peer;
  arriving.timeOuts = 0;
  Listen(peer);
  Welcome(peer, *seat, m_hand != std::nullopt);
  AwaitNoLonger(arriving.occupant.account);
  return true;
}

// Takes the player off the table, with what is left of their chips.
void HoldemTable::Leave(int seat) {
  const Occupant leaving{m_seats[seat]->occupant.account, m_seats[seat]->occupant.nickname, ChipsOf(seat)};
  CashOut(seat);
  if (Ref<Peer> peer = m_seats[seat]->peer) {
    peer->Closed.Remove(this, &HoldemTable::OnClosed);
  }
  const REMOVE removal{.Channel = m_room.name, .index = seat};
  // Whoever leaves hears it too, and goes.
  if (Ref<Peer> peer = m_seats[seat]->peer; peer && !std::ranges::count(Clients(), peer.Get())) peer->Send(removal);
  SendAll(removal);
  AwaitNoLonger(m_seats[seat]->occupant.account);
  m_seats[seat].reset();
  m_room.seats[seat].reset();
  Left(leaving, leaving.chips);
}

void HoldemTable::CashOut(int seat) {
  Seat& leaving = *m_seats[seat];
  const Decimal chips = ChipsOf(seat);
  const bool isPlayer = leaving.occupant.account != 0 && !m_isTournament;
  m_servers.database.Transaction([&] {
    // A tournament's chips are worth nothing outside it.
    if (isPlayer && chips > 0) {
      PayBack(m_servers, leaving.occupant.account, leaving.coin, chips, leaving.fromSubCoin, "holdem cash-out");
      // The client has no other word of what the chips came to.
      TellWallet(m_servers, leaving.occupant.account);
    }
    if (isPlayer) m_kept.Forget(m_room.name, seat);
    if (const HoldemHand::Player* player = m_hand ? m_hand->At(seat) : nullptr;
        isPlayer && player && !m_isSettled && player->committed > 0) {
      // The sub coin's part of the stack that the cash-out has not given back is in the pot.
      m_kept.KeepLeftInHand(m_room.name, leaving.occupant.account, leaving.coin, player->committed,
                            std::max(Decimal(), leaving.fromSubCoin - chips));
    }
  });
  leaving.chips = leaving.fromSubCoin = 0;
  if (m_hand && m_hand->At(seat)) FoldAway(seat);
}

std::optional<int> HoldemTable::SeatOf(const Peer& peer) const {
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (m_seats[seat] && m_seats[seat]->peer.Get() == &peer) return seat;
  }
  return std::nullopt;
}

std::optional<int> HoldemTable::SeatOfAccount(AccountId account) const {
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (m_seats[seat] && m_seats[seat]->occupant.account == account) return seat;
  }
  return std::nullopt;
}

// A seat whose last player is still in the hand is not free until it ends.
std::optional<int> HoldemTable::FreeSeat() const {
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (!m_seats[seat] && !(m_hand && m_hand->At(seat))) return seat;
  }
  return std::nullopt;
}

std::vector<Peer*> HoldemTable::Clients() const {
  std::vector<Peer*> clients;
  for (const std::optional<Seat>& seat : m_seats) {
    if (seat && seat->peer) clients.push_back(seat->peer.Get());
  }
  for (const Ref<Peer>& observer : m_observers) {
    if (observer) clients.push_back(observer.Get());
  }
  return clients;
}

// Packets

// Whoever has left has taken the chips, even from a hand that goes on.
Decimal HoldemTable::ChipsOf(int seat) const {
  if (!m_seats[seat]) return 0;
  if (m_hand) {
    if (const HoldemHand::Player* player = m_hand->At(seat)) return player->stack;
  }
  return m_seats[seat]->chips;
}

User HoldemTable::UserOf(int seat) const {
  const Seat& at = *m_seats[seat];
  User user;
  user.userInfo = at.info;
  user.coin = Chips(ChipsOf(seat), m_rule.chip1);
  user.state = at.state;
  user.IsEmpty = at.isAway;
  user.betState = at.betState;
  if (const HoldemHand::Player* player = m_hand ? m_hand->At(seat) : nullptr) {
    user.nowTurnBet = Chips(player->bet + AnteOf(*player), m_rule.chip1);
    user.nowTurnLastBet = Chips(player->lastPut, m_rule.chip1);
    user.totalBet = Chips(player->committed - player->bet - AnteOf(*player), m_rule.chip1);
  }
  return user;
}

// Before the flop the client counts each seat's ante in with its bet, and the table's bet with the table's ante: what a
// seat has to call is still the difference, and the blind is the table's bet less the ante.
Decimal HoldemTable::AnteOf(const HoldemHand::Player& player) const {
  return m_hand && m_hand->CurrentStreet() == HoldemHand::Street::PreFlop ? player.committed - player.bet : Decimal();
}

Decimal HoldemTable::NowBetting() const {
  const bool isPreFlop = m_hand && m_hand->CurrentStreet() == HoldemHand::Street::PreFlop;
  return m_hand ? m_hand->CurrentBet() + (isPreFlop ? m_rule.ante : Decimal()) : Decimal();
}

INFO HoldemTable::Info(INFO::STATE state) const {
  INFO info{.RoomLevel = m_room.roomLevel,
            .channelName = m_room.name,
            .gameIndex = m_gameIndex,
            .stake = Chips(m_hand ? m_hand->TotalPot() : Decimal(), m_rule.chip1),
            .nowBetting = Chips(m_hand && m_hand->ToAct() ? NowBetting() : Decimal(), m_rule.chip1),
            // The client finds the blind by `BigBlind` less the ante, as it takes every bet before the flop.
            .BigBlind = m_rule.big_blind + m_rule.ante,
            .Ante = m_rule.ante,
            .dealerIndex = std::max(m_button, 0),
            .userList = std::vector<std::optional<User>>(kListed),
            .Dealer = m_room.dealer,
            .nextIndex = m_hand && m_hand->ToAct() ? *m_hand->ToAct() : -1,
            .IsSendShowdown = m_isShowdown,
            .IsSpeedRoom = m_room.isSpeed,
            .state = state};
  for (int seat = 0; seat < std::ssize(m_seats); ++seat) {
    if (!m_seats[seat]) continue;
    info.userList[seat] = UserOf(seat);
    if (m_seats[seat]->state == User::STATE::GAME) ++info.PlayingUserCnt;
  }
  info.IsHeadsUp = info.PlayingUserCnt == 2;
  return info;
}

// Only the player's own copy tells the wallet that is left after the buy-in, which the client shows from then on.
ADD HoldemTable::OwnAddOf(int seat, bool isReplay) const {
  ADD add = AddOf(seat, isReplay);
  const Seat& at = *m_seats[seat];
  add.userInfo->point = m_servers.ledger.Balance(at.occupant.account, at.coin);
  const CoinMultipleScriptData* row = TableOf<CoinMultipleScript>().Find(at.coin);
  if (row && row->subCoin > 0) add.userInfo->kx_point = m_servers.ledger.Balance(at.occupant.account, row->subCoin);
  return add;
}

ADD HoldemTable::AddOf(int seat, bool isReplay) const {
  const Seat& at = *m_seats[seat];
  return {.userInfo = at.info,
          .Coin = Chips(ChipsOf(seat), m_rule.chip1),
          .Channel = m_room.name,
          .RoomNumber = m_room.number,
          .index = seat,
          .Error = ADD_ERROR::NONE,
          .Replay = isReplay,
          .TIME_MAX = static_cast<int>(TurnTime().value),
          .TimeChipCount = at.timeChips};
}

// The cards that are out: the board, and the own hole cards face up. Others' are only said to be there.
HOLDEM_CARDINIT HoldemTable::CardInit(int forSeat) const {
  HOLDEM_CARDINIT init;
  init.dealerCard.index = kBoard;
  if (!m_hand) return init;
  init.dealerCard.list = m_hand->Board();
  init.cardList.resize(kListed);
  for (const HoldemHand::Player& player : m_hand->Players()) {
    auto& cards = init.cardList[player.seat].emplace();
    if (player.folded) {
      cards.CardOpenType = CARD::CardOpenType::None;
    } else if (player.seat == forSeat || m_isShowdown) {
      cards = {CARD::CardOpenType::GET_CARD, player.cards[0], player.cards[1]};
    } else {
      cards.CardOpenType = CARD::CardOpenType::GET_CARD;
    }
  }
  return init;
}

// The client's commands

void HoldemTable::OnRemove(Peer& peer, const REMOVECMD&) {
  if (const auto seat = SeatOf(peer)) Leave(*seat);
}

void HoldemTable::OnTimeChip(Peer& peer, const TIMECHIPCMD&) {
  const auto seat = SeatOf(peer);
  const bool isOwnTurn = seat && m_phase == Phase::Acting && m_hand && m_hand->ToAct() == seat;
  if (!isOwnTurn || m_seats[*seat]->timeChips == 0) {
    return peer.Send(TIMECHIP{.ok = false, .count = seat ? m_seats[*seat]->timeChips : 0});
  }
  --m_seats[*seat]->timeChips;
  m_turnEnds = m_turnEnds.value_or(DateTime::UtcNow()).AddSeconds(kTimeChipSeconds.value);
  const int step = m_step;
  m_servers.timers.At(this, *m_turnEnds, [this, step] { OnTurnOver(step); });
  peer.Send(TIMECHIP{.ok = true, .count = m_seats[*seat]->timeChips, .time = static_cast<int>(kTimeChipSeconds.value)});
}

// Live actions go to everyone, the sender included.
void HoldemTable::OnUserAction(Peer& peer, const USERACTIONCMD& action) {
  if (const auto seat = SeatOf(peer)) {
    SendAll(USERACTION{.index = *seat, .action = action.action, .progress = action.progress});
  }
}

void HoldemTable::OnChat(Peer& peer, const CHATCMD& chat) {
  if (const auto seat = SeatOf(peer)) SendAll(CHAT{.index = *seat, .message = chat.message});
}

void HoldemTable::OnEmpty(Peer& peer, const EMPTYCMD& away) {
  if (const auto seat = SeatOf(peer)) SitOut(*seat, away.IsEmpty);
}

void HoldemTable::SitOut(int seat, bool isAway) {
  if (seat < 0 || seat >= std::ssize(m_seats) || !m_seats[seat]) return;
  m_seats[seat]->isAway = isAway;
  SendAll(EMPTY{.index = seat, .IsEmpty = isAway});
}

bool HoldemTable::MoveSeat(int from, int to) {
  const auto isSeat = [this](int seat) { return seat >= 0 && seat < std::ssize(m_seats); };
  if (m_hand || !isSeat(from) || !isSeat(to) || !m_seats[from] || m_seats[to]) return false;
  m_seats[to] = std::exchange(m_seats[from], std::nullopt);
  m_room.seats[to] = std::exchange(m_room.seats[from], std::nullopt);
  if (const Seat& moved = *m_seats[to]; moved.occupant.account != 0 && !m_isTournament) {
    m_servers.database.Transaction([&] {
      m_kept.Forget(m_room.name, from);
      m_kept.Keep(m_room, to, moved.occupant.account, moved.coin, moved.chips, moved.fromSubCoin);
    });
  }
  SendAll(CHANGEPOS{.startPos = from, .endPos = to});
  return true;
}

void HoldemTable::OnEmotion(Peer& peer, const EMOTIONCHANGECMD& emotion) {
  if (const auto seat = SeatOf(peer)) SendAll(EMOTIONCHANGE{.index = *seat, .kind = emotion.kind, .v = emotion.v});
}

void HoldemTable::OnSymbol(Peer& peer, const SYMBOLCHANGECMD& symbol) {
  if (const auto seat = SeatOf(peer)) {
    m_seats[*seat]->info.symbol = symbol.id;
    m_seats[*seat]->info.frame = symbol.frame;
    SendAll(SYMBOLCHANGE{.index = *seat, .id = symbol.id, .frame = symbol.frame});
  }
}

void HoldemTable::OnItem(Peer& peer, const ITEMCHANGECMD& item) {
  if (const auto seat = SeatOf(peer)) {
    ITEMCHANGE change;
    static_cast<IItemConvertible&>(change) = item;
    change.index = *seat;
    SendAll(change);
  }
}

bool HoldemTable::IsWatched() const {
  return std::ranges::any_of(m_observers, [](const Ref<Peer>& observer) { return static_cast<bool>(observer); });
}

void HoldemTable::OnStopWatching(Peer& peer, const RELAYREMOVECMD&) {
  std::erase_if(m_observers, [&](const Ref<Peer>& observer) { return !observer || observer.Get() == &peer; });
  peer.Send(RELAYREMOVE{});
  if (m_awaitsWatcher && !IsWatched()) ProceedSoon();
}

// A player whose socket has gone keeps the seat for a while; see `kTimeOutsBeforeRemoval`.
void HoldemTable::OnClosed(Peer& peer) {
  std::erase_if(m_observers, [&](const Ref<Peer>& observer) { return !observer || observer.Get() == &peer; });
  if (m_awaitsWatcher && !IsWatched()) ProceedSoon();
  const auto seat = SeatOf(peer);
  if (!seat) return;
  m_seats[*seat]->peer = nullptr;
  AwaitNoLonger(m_seats[*seat]->occupant.account);
}

}  // namespace quellin::practice
