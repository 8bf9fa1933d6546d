#include "practice/holdem/holdem_table.h"

#include <algorithm>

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

}  // namespace quellin::practice
