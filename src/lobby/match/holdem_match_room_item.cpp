/*
 * Shows a hold'em level or a friends' room as a row and carries the player from its button to the
 * table. UpdateContent stores the row and sets a state, which decides the button's look and the
 * join flags. A click either offers the kept seat through ReplayRoom or copies the row into a
 * HoldemMatchJoin for EntryRoom. The buy-in popup then leads through OnBuyInChosen and Join to
 * JoinHoldemProcess, which sets the buy-in with the server before moving. From the click on, the
 * copied join is what counts, so a refreshed row does not alter a join under way.
 */
#include "lobby/match/holdem_match_room_item.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "app/tracking_manager.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"
#include "lobby/rooms/holdem_buy_in.h"
#include "lobby/rooms/popup_observe_room_list.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/player.h"
#include "tables/common/popups/popup_buy_in.h"
#include "tables/common/seats/dealer_setting.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/limits/player_gold_status_info.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using State = HoldemMatchRoomItem::HoldemMatchRoomState;

GameData& JoinData() { return *GameData::Instance(); }

// Built twice for each completed join: once in Join with the amount the player chose, and again in
// JoinHoldemProcess with the amount and dealer that finally apply.
GameData::Join JoinContext(const HoldemMatchJoin& join) {
  return {.roomNumber = join.roomNumber,
          .roomBetRule = join.rule.id,
          .roomFake = join.isRoomCreate,
          .roomEntry = join.isRoomEntry,
          .roomDealer = join.dealer,
          .gameType = GAMETYPE::TEXASHOLDEM,
          .channel = join.channel,
          .buyIN = join.buyIn,
          .isFriendRoom = join.isCustomRoom,
          .roomType = ToInt(join.rule.speed)};
}

}  // namespace

REGISTER_COMPONENT(HoldemMatchRoomItem);
REGISTER_COMPONENT(HoldemCreateCustomRoomItem);
REGISTER_COMPONENT(HoldemCustomRoomItem);
REGISTER_COMPONENT(MatchHoldemScrollView);

void HoldemMatchRoomItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_sbText, m_bbText, m_anteText, m_buyinText, m_entryBtn, m_entryFrameImage, m_entryFrameText,
                  m_entryFrameSprs);
  OPTIONAL_FIELDS(m_typeImage, m_tableMaxImage, m_tableMaxSprs, m_tableMaxCount, m_peopleText);
  fields.Action("OnClickObserve", &HoldemMatchRoomItem::OnClickObserve);
}

void HoldemMatchRoomItem::OnCreate() {
  // Removing the handler first keeps it registered once even if OnCreate runs again; a doubled
  // handler would start two joins for one click.
  m_entryBtn->Clicked.Remove(this, &HoldemMatchRoomItem::OnClickRoom);
  m_entryBtn->Clicked.Add(this, &HoldemMatchRoomItem::OnClickRoom);
}

void HoldemMatchRoomItem::ShowAmounts(const BetRule2ScriptData& rule) {
  m_sbText->SetText(ClientCoinManager::ConvertCoinToString(rule.small_blind));
  m_bbText->SetText(ClientCoinManager::ConvertCoinToString(rule.big_blind));
  m_anteText->SetText(ClientCoinManager::ConvertCoinToString(rule.ante));
  m_buyinText->SetText(ClientCoinManager::ConvertCoinToString(rule.min_buy_in));
  GameUtil::SafeActive(m_typeImage, rule.speed == BetRule2ScriptData::SpeedType::Speed);
  // The counts of the last rule list, which comes every few seconds.
  if (m_peopleText)
    m_peopleText->SetText(FormatText(Lang::GET_UI("MATCHHOLDEM_PLAYING"), rule.allPersonCount, rule.tableCount));
}

void HoldemMatchRoomItem::UpdateContent(const HoldemMatchRoomInfo& row) {
  m_matchRoomInfo = row;
  const BetRule2ScriptData& rule = row.betData;
  ShowAmounts(rule);

  const DateTime now = DateTime::UtcNow();
  // The seed depends on the UTC day and hour, the level and the rule, so refreshing a row within
  // the hour restarts the same dealer sequence. Day 14, hour 9, level 3 and id 7 give 14 * 9 * 3 *
  // 7 = 2646. The product is taken unsigned because a large one then wraps, where signed overflow
  // would be undefined.
  m_dealerRandom.Seed(static_cast<int32_t>(static_cast<uint32_t>(now.Day()) * static_cast<uint32_t>(now.Hour()) *
                                           static_cast<uint32_t>(rule.level) * static_cast<uint32_t>(rule.id)));

  if (m_tableMaxCount) m_tableMaxCount->SetText(fmt::format("{}", rule.people));
  // Tables for 2, 6 and 9 use sprites 0, 1 and 2. Another size, such as 5, gives -1 and leaves the
  // image as it was.
  const int seats = rule.people == 2 ? 0 : rule.people == 6 ? 1 : rule.people == 9 ? 2 : -1;
  if (m_tableMaxImage && seats >= 0 && seats < std::ssize(m_tableMaxSprs))
    m_tableMaxImage->SetSprite(m_tableMaxSprs[seats]);

  // The level's own state comes first: a closed level shows as coming soon even when the row
  // carries a kept room.
  if (rule.open == BetRule2ScriptData::State::Open) {
    matchRoomState(row.replayRoomInfo ? State::Replay : State::Open);
  } else {
    matchRoomState(State::None);
  }
}

void HoldemMatchRoomItem::matchRoomState(HoldemMatchRoomState state) {
  m_matchRoomState = state;
  ChangeMatchRoomState();
}

// The flags go back to those of a plain entry before the switch, since the same item may have
// shown another state earlier. Each case then sets only what differs. CustomReplay leaves
// m_isCustomRoom false, as its click goes to ReplayRoom and does not use the captured flags.
void HoldemMatchRoomItem::ChangeMatchRoomState() {
  m_entryBtn->SetInteractable(false);
  m_isCustomRoom = false;
  m_isRoomEntry = true;
  m_isRoomCreate = false;

  int frame = 0;
  std::string_view label = "UI_HOLDEMMATCH_ENTRY_BUTTON";
  Color color = ColorUtil::KX_WHITE;
  switch (m_matchRoomState) {
    case State::None:
      frame = 1;
      label = "UI_MATCHHOLDEM_COMING_SOON";
      color = ColorUtil::KX_BRIGHT_GRAY;
      break;
    case State::Replay:
    case State::CustomReplay:
      label = "UI_HOLDEMMATCH_CONTINUE";
      break;
    case State::Create:
      frame = 2;
      label = "UI_HOLDEMMATCH_CREATE_BUTTON";
      m_isCustomRoom = true;
      m_isRoomEntry = false;
      m_isRoomCreate = true;
      break;
    case State::Custom:
      m_isCustomRoom = true;
      m_isRoomEntry = false;
      break;
    default:
      break;
  }
  m_entryBtn->SetInteractable(m_matchRoomState != State::None);
  if (frame < std::ssize(m_entryFrameSprs)) m_entryFrameImage->SetSprite(m_entryFrameSprs[frame]);
  m_entryFrameText->SetText(Lang::GET_UI(label));
  m_entryFrameText->SetColor(color);
}

// Copies the row as it is at the click, because the list may refresh while a popup is open. The
// selected number and channel are used only for joining an existing friends' room; an ordinary
// entry or a new room gets number -1.
HoldemMatchJoin HoldemMatchRoomItem::CaptureJoin() const {
  return {.rule = m_matchRoomInfo.betData,
          .isCustomRoom = m_isCustomRoom,
          .isRoomEntry = m_isRoomEntry,
          .isRoomCreate = m_isRoomCreate,
          .roomNumber = m_isCustomRoom && !m_isRoomCreate ? m_selectRoomNumber : -1,
          .channel = m_isCustomRoom && !m_isRoomCreate ? m_selectRoomChannel : std::string()};
}

void HoldemMatchRoomItem::OnClickRoom() {
  if (GameMaster::Instance()->IsAgentUnavailableContent()) return;
  switch (m_matchRoomState) {
    case State::Open:
    case State::Create:
    case State::Custom:
      return Start(EntryRoom(CaptureJoin()));
    case State::Replay:
    case State::CustomReplay:
      return Start(ReplayRoom(m_matchRoomInfo, m_matchRoomState));
    default:
      return;
  }
}

// The tests run from the broadest to the narrowest: the coin limit, a kept seat, then the money
// for this level. Having exactly the minimum buy-in is enough. isKeptSeatDeclined is true when
// ReplayRoom comes here after a no, so that the player is not offered the same seat again.
Task<> HoldemMatchRoomItem::EntryRoom(HoldemMatchJoin join, bool isKeptSeatDeclined) {
  Debug::Log("Entry Room {}", join.rule.id);
  const Ref<GameMaster> master = GameMaster::Instance();
  if (master->playerGoldStatusInfo->IsLimitOverCoin(true)) co_return;
  // The servers give a seat that they keep for the player back for any join, whatever level it asks for: the player
  // is offered that seat, with its chips, instead of a buy-in that would never be taken, and whose top-up would stand
  // for the kept seat's.
  const std::optional<GameServerData::RoomInfo>& kept = GameData::Instance()->replayRoomData;
  if (kept && !isKeptSeatDeclined && !HoldemBuyIn::IsSeatedAtATable()) {
    HoldemBuyIn::OfferKeptSeat(this, *kept, join.rule.type);
    co_return;
  }
  // A friends' table is bought into with the coin alone, so its sub coin does not count towards the buy-in.
  if (master->wallet->GetWalletCoin(join.rule.type, !join.isCustomRoom) < join.rule.min_buy_in) {
    if (const auto popup = PopupManager::Instance()->ShowPopupErrorMsg()) {
      popup->SetMsgText(FormatText(Lang::GET_UI("UI_ROOMLIST_NOT_ENOUGH_POINT_DESC"),
                                   ClientCoinManager::ConvertCoinToString(join.rule.min_buy_in)));
    }
    co_return;
  }

  const auto chosen = [this, join](const Parameters& parameters) { OnBuyInChosen(join, parameters); };
  // This lambda owns its copy of the join and is mutable in order to turn it from entering into
  // creating. The copy held by chosen keeps its flags.
  const auto create = [this, join](const Parameters& parameters) mutable {
    join.isRoomEntry = false;
    join.isRoomCreate = true;
    OnBuyInChosen(join, parameters);
  };
  const auto popup = PopupManager::Instance()->ShowPopup<PopupBuyIn>(POPUP_TYPE::BuyIn, {this, chosen});
  if (!popup) co_return;
  popup->CreateFunc = {this, create};
  using Purpose = PopupBuyIn::BUTTON_TYPE;
  const bool isCustom = join.isCustomRoom;
  popup->InitBetRule(join.rule, !isCustom,
                     join.isRoomCreate && isCustom ? Purpose::CreateCustom
                     : isCustom                    ? Purpose::EntryCustom
                                                   : Purpose::EntryRoom);
}

// The popup passes the amount first and the automatic re-buy setting second, and a missing value
// counts as zero. Two dealers are drawn now because the join may run later without this row: the
// first goes into the game data in Join, the second replaces it once the buy-in is set.
void HoldemMatchRoomItem::OnBuyInChosen(HoldemMatchJoin join, const Parameters& parameters) {
  join.buyIn = ParameterAt<Decimal>(parameters, 0).value_or(Decimal());
  join.autoReBuyIn = ParameterAt<int>(parameters, 1).value_or(0);
  join.dealer = RandomDealerIndex();
  join.nextDealer = RandomDealerIndex();
  if (!GameMaster::isTableGameScene()) return Join(std::move(join));
  const Ref<GameMaster> master = GameMaster::Instance();
  // At a table the move is only reserved, and the join runs when SidePanel calls back. The
  // callback belongs to the GameMaster and holds a copy of the join, not this row, which the wait
  // could outlast.
  master->Start(SidePanel::ReserveMoveFromTable({master.Get(), [join] {
                                                   SoundManager::Instance()->StopAllFx();
                                                   Join(join);
                                                 }}));
}

// If the game data refuses the join, neither the process nor the entry event starts. The event is
// sent without waiting for the buy-in, so it counts attempts and not arrivals at the table.
void HoldemMatchRoomItem::Join(HoldemMatchJoin join) {
  if (!JoinData().SetGameData(JoinContext(join))) return;
  GameMaster::Instance()->Start(JoinHoldemProcess(join));
  SendEntryEvent(join.rule);
}

void HoldemMatchRoomItem::SendEntryEvent(const BetRule2ScriptData& rule) {
  // The event's name is built from the minimum buy-in: an amount written as 200 looks for
  // room_usdt_200_enter. Amounts with no matching kind send nothing.
  const auto kind =
      ParseEnum<TrackingManager::EventKind>(fmt::format("room_usdt_{}_enter", rule.min_buy_in.ToString()));
  if (kind) TrackingManager::Instance()->SendEvent(*kind).Done();
}

Task<> HoldemMatchRoomItem::JoinHoldemProcess(HoldemMatchJoin join) {
  const Ref<GameMaster> master = GameMaster::Instance();
  PlayerSetReBuyIn request{.houseSeq = join.rule.type, .value = join.buyIn, .refill = join.autoReBuyIn};
  // The wallet is read again because its coin may have changed since the popup or while a
  // reservation waited. Choosing 500 with 320 left asks for 320. As in EntryRoom, the sub coin is
  // left out for a friends' table.
  request.value = std::min(request.value, master->wallet->GetWalletCoin(request.houseSeq, !join.isCustomRoom));
  // A refused buy-in leaves the player where they are. The GameMaster is tested after the wait, as
  // it may have gone by the time the answer comes.
  if (!co_await HoldemBuyIn::Set(request) || !GameMaster::IsCreateInstance()) co_return;

  HoldemBuyIn::Remember(join.rule.level, request.value);
  join.buyIn = request.value;
  join.dealer = join.nextDealer;
  // Writes the game data again, now with the capped amount and the second dealer. This must come
  // before MoveToTable, so that the table does not start from the values of the first write.
  if (!JoinData().SetGameData(JoinContext(join))) co_return;
  HoldemBuyIn::ShowPayingCoin(request.houseSeq);
  HoldemBuyIn::MoveToTable();
}

Task<> HoldemMatchRoomItem::ReplayRoom(HoldemMatchRoomInfo row, HoldemMatchRoomState state) {
  Debug::Log("Replay Room {}", row.betData.id);
  if (!row.replayRoomInfo) co_return;
  const int coin = row.betData.type;
  const GameServerData::RoomInfo room = *row.replayRoomInfo;
  // Saying no to a kept seat on a level row goes on to an ordinary entry at that level, with a
  // fresh join built from the rule alone. For a friends' room, no simply closes the question.
  const auto decline = [this, row, state] {
    if (state != State::Replay) return;
    HoldemMatchJoin join{.rule = row.betData};
    Start(EntryRoom(join, true));
  };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::MatchRoomContinueQ,
                                      {this, [room, coin] { HoldemBuyIn::GoBackToKeptSeat(room, coin); }},
                                      {this, decline});
}

int HoldemMatchRoomItem::RandomDealerIndex() {
  if (GameMaster::Instance()->MainMenuType == GameMaster::MAIN_MENU_TYPE::KX)
    return m_dealerRandom.Pick(DealerSetting::kxDealer);
  return m_dealerRandom.Pick(DealerSetting::paradiseDealer);
}

// The id is tested before the level, so a rule with id 0 gets no dummies even at level 1. Levels 2
// to 4 share one range, and levels outside 1 to 4 take the widest, 1 to 6.
std::pair<int, int> HoldemMatchRoomItem::GetDummyCount() const {
  const int level = m_matchRoomInfo.betData.level;
  if (m_matchRoomInfo.betData.id == 0) return {0, 0};
  if (level == 1) return {1, 4};
  if (level >= 2 && level <= 4) return {1, 3};
  return {1, 6};
}

void HoldemMatchRoomItem::OnClickObserve() {
  const auto popup = PopupManager::Instance()->ShowPopup<PopupObserveRoomList>(POPUP_TYPE::ObserveRoomList);
  if (popup) popup->InitRoomList(m_matchRoomInfo);
}

// The row for making a room is always in the Create state and does not look at whether the rule is
// open.
void HoldemCreateCustomRoomItem::UpdateContent(const HoldemMatchRoomInfo& row) {
  m_matchRoomInfo = row;
  ShowAmounts(row.betData);
  matchRoomState(State::Create);
}

void HoldemCustomRoomItem::Describe(Fields& fields) {
  HoldemMatchRoomItem::Describe(fields);
  OPTIONAL_FIELDS(m_owner);
}

// A friends' room to enter takes precedence over a kept one when the row has both. Its number and
// channel are stored for CaptureJoin to read at the click. The room pointer refers into the row
// and is used only during this call.
void HoldemCustomRoomItem::UpdateContent(const HoldemMatchRoomInfo& row) {
  m_matchRoomInfo = row;
  ShowAmounts(row.betData);
  const GameServerData::RoomInfo* room = nullptr;
  if (row.customRoomInfo) {
    room = &*row.customRoomInfo;
    m_selectRoomNumber = room->number;
    m_selectRoomChannel = room->roomName;
    matchRoomState(State::Custom);
  } else if (row.replayRoomInfo) {
    room = &*row.replayRoomInfo;
    matchRoomState(State::CustomReplay);
  }
  if (!room) return;
  if (m_owner) {
    if (const auto owner = JoinData().GetInviteRoomOwner(room->roomName)) m_owner->SetText(*owner);
  }
  // Comes after ShowAmounts, which fills the same text with the counts for the whole level; here
  // the number in this room replaces them.
  if (m_peopleText) m_peopleText->SetText(fmt::format("{}", room->countNow));
}

}  // namespace quellin
