/*
 * Gathers game news from the tournament lists, the NATS messages and the system chat, and plays it
 * as banners one at a time. The SetAlarmInfo overloads for chats and tournaments filter the news
 * and start a task that builds a CreateRoomAlarmData for OpenAlarm. That plays it, or appends it
 * to m_delayAlarm while another banner lives or m_isStop is set. Tournaments yet to start wait
 * sorted in m_tournamentQueue. OnLateUpdate drains both queues, start times first, and relies on
 * the OnKill action emptying m_alarmAnim to let the next banner in.
 */
#include "lobby/alarms/create_room_alarm.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/text/amounts.h"
#include "data/assets/resource_table.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "lobby/side/side_panel.h"
#include "net/models/player_chat_setting_data.h"
#include "net/nats/messages.h"
#include "net/nats/nats_executer.h"
#include "scenes/scene_manager.h"
#include "social/chat_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using SettingGameType = PlayerChatSettingData::SettingGameType;

// Dereferences the master without a test, so call it only while a GameMaster exists.
PlayerChatSettingData& Settings() { return *GameMaster::InstanceUnlessQuitting()->playerChatSettingData; }

}  // namespace

REGISTER_COMPONENT(CreateRoomAlarm);

void CreateRoomAlarm::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_slide, m_background, m_line, m_symbol, m_directMoveBtn, m_createRoomAlarmInfo, m_buyInValue,
                  m_playerCount, m_buyInTicket, m_buyInCoin, m_tournamentTitle, m_prizeCoinValue, m_prizeCoin);
  OPTIONAL_FIELDS(m_prize2Obj, m_prize2CoinValue, m_prize2Coin);
}

// Each sign-in starts afresh, from the tournament lists of the player who has just signed in.
void CreateRoomAlarm::OnEnable() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // Without a master, Listen is not reached either, so no event arrives until the component is
  // enabled again.
  if (!master) return;
  // The lists are read in full below, so entries left from an earlier enabling would be told
  // twice.
  m_tournamentQueue.clear();
  m_delayAlarm.clear();
  const DateTime now = DateTime::UtcNow();
  for (const auto& [coin, list] : master->tournamentList) {
    for (const TournamentData& t : list) {
      // A game already under way is kept while entry is open: start 11:00, entry until 12:00, now
      // 11:30 is queued and told at the next free update.
      if (Settings().IsTournamentAlarm(t) && t.enterTime > now) m_tournamentQueue.push_back(t);
    }
  }
  for (const auto& [coin, list] : master->sitAndGoList) {
    for (const TournamentData& t : list) {
      if (Settings().IsSitAndGoAlarm(t) && t.enterTime > now) m_tournamentQueue.push_back(t);
    }
  }
  // Adds nothing; called for its sort, because the loops above append in list order.
  AddTournamentQueue({});
  Listen(true);
}

void CreateRoomAlarm::OnDisable() {
  Listen(false);
  KilledAlarmAnim();
}

void CreateRoomAlarm::Listen(bool listen) {
  if (const Ref<SidePanel> side = SidePanel::Instance()) {
    // Removing before adding keeps a repeated Listen(true) from registering a handler twice. An
    // absent source is skipped.
    side->HideWithLeft.Remove(this, &CreateRoomAlarm::CreateRoomAlarmStop);
    side->ShowWithLeft.Remove(this, &CreateRoomAlarm::CreateRoomAlarmStart);
    if (listen) {
      side->HideWithLeft.Add(this, &CreateRoomAlarm::CreateRoomAlarmStop);
      side->ShowWithLeft.Add(this, &CreateRoomAlarm::CreateRoomAlarmStart);
    }
  }
  using TournamentHandler = void (CreateRoomAlarm::*)(const TournamentData&);
  using ChatHandler = void (CreateRoomAlarm::*)(const PlayerChat&);
  // SetAlarmInfo has three overloads, so the two pointer types above pick the one that fits each
  // event.
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->natsExecuter) {
    master->natsExecuter->RecvCreateTournamentAction.Remove(this, TournamentHandler{&CreateRoomAlarm::SetAlarmInfo});
    if (listen)
      master->natsExecuter->RecvCreateTournamentAction.Add(this, TournamentHandler{&CreateRoomAlarm::SetAlarmInfo});
  }
  if (const Ref<ChatManager> chats = ChatManager::Instance()) {
    chats->ReceiveCreateRoomChatFunc.Remove(this, ChatHandler{&CreateRoomAlarm::SetAlarmInfo});
    if (listen) chats->ReceiveCreateRoomChatFunc.Add(this, ChatHandler{&CreateRoomAlarm::SetAlarmInfo});
  }
}

// Zero needs start, type and number all equal; the stable sort then keeps such entries in order of
// arrival.
int CreateRoomAlarm::CompareTournamentQueue(const TournamentData& a, const TournamentData& b) {
  if (a.startTime != b.startTime) return a.startTime < b.startTime ? -1 : 1;
  if (a.Type() != b.Type()) return ToInt(a.Type()) < ToInt(b.Type()) ? -1 : 1;
  if (a.seq != b.seq) return a.seq < b.seq ? -1 : 1;
  return 0;
}

// Keeps the queue's invariant, earliest start in front, on which TryTournamentQueueData relies
// when it looks at the head alone. Duplicates are kept.
void CreateRoomAlarm::AddTournamentQueue(const std::vector<TournamentData>& datas) {
  m_tournamentQueue.insert(m_tournamentQueue.end(), datas.begin(), datas.end());
  std::ranges::stable_sort(m_tournamentQueue,
                           [](const auto& a, const auto& b) { return CompareTournamentQueue(a, b) < 0; });
}

bool CreateRoomAlarm::IsIngamePlaying() {
  const bool atSlot =
      SceneManager::IsCreateInstance() && SceneManager::Instance()->CurrentSceneType() == SceneType::Slot;
  return atSlot || GameMaster::isTableGameScene();
}

// Handles at most one banner per update. A due tournament goes first even while a banner plays,
// since OpenAlarm then moves it to m_delayAlarm.
void CreateRoomAlarm::OnLateUpdate() {
  if (IsIngamePlaying()) return;
  if (TryTournamentQueueData()) return;
  // Must come before the pop: OpenAlarm would put a banner taken out too early at the back, behind
  // later ones.
  if (m_isAddDelayAlarm()) return;
  if (m_delayAlarm.empty()) return;
  CreateRoomAlarmData next = std::move(m_delayAlarm.front());
  m_delayAlarm.pop_front();
  OpenAlarm(std::move(next));
}

// True means that the head was handed to SetAlarmInfo, not that a banner was shown: the wallet or
// the settings may still refuse it.
bool CreateRoomAlarm::TryTournamentQueueData() {
  if (m_tournamentQueue.empty()) return false;
  const DateTime now = DateTime::UtcNow();
  // A copy, because the erase below would leave a reference pointing at another entry.
  const TournamentData head = m_tournamentQueue.front();
  if (head.startTime > now) return false;
  // Removed before the checks, so a late or refused game is not tried again. With start 10:00 and
  // entry until 10:30, a head reached at 10:05 is told; one reached at 10:40, after a long table
  // game, is dropped.
  m_tournamentQueue.erase(m_tournamentQueue.begin());
  if (head.enterTime < now) return false;  // registration is over: nothing to tell
  SetAlarmInfo(head);
  return true;
}

void CreateRoomAlarm::SetAlarmInfo(const PlayerChat& chat) {
  // News that comes during a game is dropped, not kept for later.
  if (IsIngamePlaying()) return;
  std::optional<NatsRecords::SystemChatInfo> info;
  // The text comes from outside and decoding may throw; a line that cannot be read costs a warning
  // and no banner.
  try {
    info = DecodeRecord<NatsRecords::SystemChatInfo>(chat.value);
  } catch (const std::exception& error) {
    Debug::LogWarning("system chat not read: {}", error.what());
    return;
  }
  if (info->kind != NatsRecords::SystemChatInfo::Kind::HoldemRoomCreate) return;
  const std::optional<std::pair<int, int>> houseAndRule = info->HouseAndRule();
  if (!houseAndRule) return Debug::LogWarning("a new room's line names no coin and rule: {}", info->data);
  Start(SetRoomData(houseAndRule->first, houseAndRule->second));
}

// Ends without a banner when the rule is unknown, the wallet lacks the coin or the player's
// setting excludes the rule.
Task<> CreateRoomAlarm::SetRoomData(int houseSeq, int sid) {
  const std::optional<BetRule2ScriptData> rule = GameData::Instance()->BetRuleScript.GET(sid);
  if (!rule) co_return;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master->wallet->IsContainCoin(houseSeq) || !Settings().IsHoldemAlarm(*rule)) co_return;
  CreateRoomAlarmData banner{.Type = CreateRoomAlarmType::TableGame, .seq = sid, .houseSeq = houseSeq};
  // The limit is strict: a buy-in of 1000 is written as a coin amount, 1001 in the chip form.
  banner.BuyIn = rule->min_buy_in > Decimal(1000) ? CalculateLongChips::ConvertChipsToString(rule->min_buy_in, true)
                                                  : ClientCoinManager::ConvertCoinToString(rule->min_buy_in);
  banner.Player = std::to_string(rule->people);
  banner.TargetImage = master->wallet->GetCoin(houseSeq).GetCoinIcon();
  banner.HoldTime = Settings().GetAlarmMaintain(SettingGameType::HOLDEM, houseSeq);
  OpenAlarm(std::move(banner));
}

void CreateRoomAlarm::TestAlarm() {
  PlayerChat chat;
  chat.value = EncodeRecord(NatsRecords::SystemChatInfo{.data = "101,9"});
  SetAlarmInfo(chat);
}

void CreateRoomAlarm::SetAlarmInfo(const TournamentData& tournament) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || IsIngamePlaying()) return;
  if (!master->wallet->IsContainCoin(tournament.houseSeq)) return;
  // With this flag on, a game passes only if both its own coin and its main prize are the default
  // coin.
  if (Config::APPLE_PLATFORM_KX()) {
    const ClientCoinManager::CoinData* coin = ClientCoinManager::Instance()->GetDefaultCoin();
    const int defaultSeq = coin ? coin->script->houseSeq : -1;
    if (tournament.GetMainPrizeSeq() != defaultSeq || tournament.houseSeq != defaultSeq) return;
  }
  if (tournament.IsSitAndGo()) {
    Start(SetSitAndGoData(tournament));
  } else {
    Start(SetTournametData(tournament));
  }
}

// True tells the caller to stop, as the game will come back through SetAlarmInfo at its start. A
// start equal to now counts as started, which matches TryTournamentQueueData, so a game just taken
// off the queue is not put back.
bool CreateRoomAlarm::QueueUntilStart(const TournamentData& t) {
  if (t.startTime <= DateTime::UtcNow()) return false;
  AddTournamentQueue({t});
  return true;
}

// Takes the game by value, so the task does not depend on the caller's reference.
Task<> CreateRoomAlarm::SetSitAndGoData(TournamentData t) {
  // The setting is tested before queueing and again at the start, so switching it off meanwhile
  // silences a waiting game.
  if (!Settings().IsSitAndGoAlarm(t) || QueueUntilStart(t)) co_return;
  CreateRoomAlarmData banner{.Type = CreateRoomAlarmType::SitAndGo, .seq = t.seq, .houseSeq = t.houseSeq};
  banner.IsTicket = t.Fee() == TournamentData::TOURNAMENT_FEE::TICKET;
  if (banner.IsTicket) {
    banner.BuyIn = ClientCoinManager::ConvertCoinToString(Decimal(t.ticketCost));
    if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance())
      banner.TargetImage = profile->GetTicketIcon(t.ticketType);
  } else {
    banner.BuyIn = ClientCoinManager::ConvertCoinToString(t.joinCost);
    banner.TargetImage = GameMaster::InstanceUnlessQuitting()->wallet->GetCoin(t.houseSeq).GetCoinIcon();
  }
  banner.Player = std::to_string(t.minPlayer);
  banner.HoldTime = Settings().GetAlarmMaintain(SettingGameType::SITANDGO, t.ticketType);
  OpenAlarm(std::move(banner));
}

Task<> CreateRoomAlarm::SetTournametData(TournamentData t) {
  if (!Settings().IsTournamentAlarm(t) || QueueUntilStart(t)) co_return;
  CreateRoomAlarmData banner{.Type = CreateRoomAlarmType::Tournament, .seq = t.seq, .houseSeq = t.houseSeq};
  banner.IsTicket = t.MainPrize().type == PrizeType::TournamentTicket;
  banner.PrizePool = Format("F0", t.GetActualPrizePool(PrizeType::Point));
  banner.TournamentName = t.name;
  banner.TargetImage = t.GetTournamentMainPrizeIcon();
  // The hold time is looked up by ticket type here and for sit-and-go, but by coin for tables.
  banner.HoldTime = Settings().GetAlarmMaintain(SettingGameType::TOURNAMENT, t.ticketType);
  OpenAlarm(std::move(banner));
}

void CreateRoomAlarm::OpenAlarm(CreateRoomAlarmData data) {
  if (m_isAddDelayAlarm()) {
    m_delayAlarm.push_back(std::move(data));
    return;
  }
  const float hold = std::max(data.HoldTime, 0.f);
  // Two yoyo loops play the sequence forwards, then backwards: with a hold of 3, that is 0.5 + 3 +
  // 3 + 0.5 = 7 seconds. The texts and icons are set in OnStart, from a captured copy. Completion
  // is turned into a kill, so a natural end and an interruption share one cleanup.
  m_alarmAnim = Sequence(this)
                    .SetReusable()
                    .SetLoops(2, LoopKind::Yoyo)
                    .OnStart(this, [this, data] { SetAlarmInfo(data); })
                    .OnComplete(this, [this] { KilledAlarmAnim(); })
                    .OnKill(this, [this] {
                      // Until this is emptied, m_isAddDelayAlarm may hold back the banners that
                      // wait.
                      m_alarmAnim = {};
                      m_slide->SetAnchoredPosition({0, 0});
                    });
  m_alarmAnim.Append(SlideXTo(m_slide, m_slide->Size().x, DURATION_TIME)).AppendInterval(hold);
  m_alarmAnim.Play();
}

void CreateRoomAlarm::SetAlarmInfo(const CreateRoomAlarmData& data) {
  // The button is shared by all banners; without this, a click would also open the games of
  // earlier ones.
  m_directMoveBtn->Clicked.Clear();
  // Copied out because the click handlers outlive this call and the reference `data`.
  const int houseSeq = data.houseSeq, seq = data.seq;
  switch (data.Type) {
    case CreateRoomAlarmType::Tournament:
      SetAlarmType(2);
      m_tournamentTitle->SetText(data.TournamentName);
      m_prizeCoinValue->SetText(data.PrizePool);
      m_prizeCoin->SetSprite(data.TargetImage);
      GameUtil::SetImageScale(m_prizeCoin->Rectangle(), m_prizeCoin, false);
      m_directMoveBtn->Clicked.Add(this, [this, houseSeq, seq] { EntryTournament(houseSeq, seq); });
      break;
    case CreateRoomAlarmType::SitAndGo:
      SetAlarmType(1);
      m_playerCount->SetText(data.Player);
      m_buyInValue->SetText(data.BuyIn);
      // Both icons are set each time, as the previous banner may have left the other one showing.
      m_buyInTicket->SetActive(data.IsTicket);
      m_buyInCoin->SetActive(!data.IsTicket);
      (data.IsTicket ? m_buyInTicket : m_buyInCoin)->SetSprite(data.TargetImage);
      m_directMoveBtn->Clicked.Add(this, [this, houseSeq, seq] { EntrySitAndGo(houseSeq, seq); });
      break;
    case CreateRoomAlarmType::TableGame:
      SetAlarmType(0);
      m_buyInValue->SetText(data.BuyIn);
      m_playerCount->SetText(data.Player);
      m_buyInTicket->SetActive(false);
      m_buyInCoin->SetActive(true);
      m_buyInCoin->SetSprite(data.TargetImage);
      m_directMoveBtn->Clicked.Add(this, [this, houseSeq, seq] { EntryRoom(houseSeq, seq); });
      break;
  }
}

// The value picks the art and the layout: 0 is a table, 1 a sit-and-go, 2 a tournament. For 2 the
// background is "Message-Back-2".
void CreateRoomAlarm::SetAlarmType(int value) {
  const Ref<ResourceData_ScriptableTable> resources = ResourceData_ScriptableTable::Instance();
  m_background->SetSprite(resources->GetSpriteAsync(ResourceType::Atlas_Panel, FormatText(BACKGROUND_FORMAT, value)));
  m_line->SetSprite(resources->GetSpriteAsync(ResourceType::Atlas_Panel, FormatText(LINE_FORMAT, value)));
  m_symbol->SetSprite(resources->GetSpriteAsync(ResourceType::Atlas_UI_Icons, FormatText(SYMBOL_FORMAT, value)));
  // Tables and sit-and-go share the first block, tournaments use the second; with fewer than two
  // blocks, neither is switched.
  if (m_createRoomAlarmInfo.size() < 2) return;
  m_createRoomAlarmInfo[0]->SetActive(value != 2);
  m_createRoomAlarmInfo[1]->SetActive(value == 2);
}

// The banner cut short is not queued again, while those in m_delayAlarm stay until
// CreateRoomAlarmStart clears the flag.
void CreateRoomAlarm::CreateRoomAlarmStop() {
  m_isStop = true;
  KilledAlarmAnim();
}

void CreateRoomAlarm::CreateRoomAlarmStart() { m_isStop = false; }

void CreateRoomAlarm::KilledAlarmAnim() {
  // A copy: the kill's own action empties the member.
  const Tween playing = m_alarmAnim;
  playing.Kill();
}

// Like the two entries below, takes the banner away first, even when there is no main menu to open
// a panel.
void CreateRoomAlarm::EntryRoom(int houseSeq, int sid) {
  KilledAlarmAnim();
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->ShowHoldemPanel({houseSeq, false, sid});
}

void CreateRoomAlarm::EntryTournament(int houseSeq, int tournamentSeq) {
  KilledAlarmAnim();
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->ShowTournamentPanel({houseSeq, tournamentSeq});
}

void CreateRoomAlarm::EntrySitAndGo(int houseSeq, int sitAndGoSeq) {
  KilledAlarmAnim();
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->ShowSitAndGoPanel({houseSeq, sitAndGoSeq});
}

}  // namespace quellin
