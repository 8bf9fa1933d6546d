/*
 * Turns the servers' room lists into table rows and draws each row to suit its game.
 * Receive_WebRoom filters a web answer into dataList, from which CreateRoomByRoomKind sorts a copy
 * and gives it to the scroll view together with the click target; Receive_Room fills the view
 * straight from a socket packet, in the order received. Rows are rewritten for one room after
 * another, so UpdateContent resets the overlays before it applies those of the new room. A click
 * hands the row's RoomData to the UI_TableGameList_NEW above the panel. The panel also remembers
 * the last game it was given, which decides the set of dealers that RandomDealerIndex picks from.
 */
#include "lobby/rooms/room_list_panel.h"

#include <algorithm>

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/rooms/ui_table_game_list.h"
#include "net/http/routes/room.h"
#include "net/socket/packets/room.h"
#include "tables/baccarat/roads/baccara_mini_chart.h"
#include "tables/baccarat/roads/simple64.h"
#include "tables/common/seats/dealer_setting.h"
#include "ui/overlays/wait_overlay.h"

namespace quellin {
namespace {

bool IsBaccarat(GAMETYPE game) { return game == GAMETYPE::BACCARA || game == GAMETYPE::BACCARA_MULTI; }
bool IsBlackjack(GAMETYPE game) { return game == GAMETYPE::BLACKJACK || game == GAMETYPE::BLACKJACK_MULTI; }

template <class Room>
std::vector<bool> SeatsOf(const Room& room, int count) {
  // A negative count gives an empty list, where converting it to a size would ask for a huge one.
  // With a count of 5 and seats 0 and 3 taken, the result is true, false, false, true, false.
  std::vector<bool> seats(std::max(count, 0));
  for (int seat = 0; seat < std::ssize(seats); ++seat) seats[seat] = room.IsSeat(seat);
  return seats;
}

}  // namespace

REGISTER_COMPONENT(RoomListItem_NEW);
REGISTER_COMPONENT(RoomListScrollView_NEW);
REGISTER_COMPONENT(RoomListPanel_NEW);

void RoomListPanel_NEW::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_roomListScroll);
  OPTIONAL_FIELDS(m_singleRoomCountText);
}

void RoomListPanel_NEW::OnCreate() { _tableGameList = Object()->GetComponentInParent<UI_TableGameList_NEW>(); }

void RoomListPanel_NEW::Receive_WebRoom(const GameServerDataRoomInfoResponse& room, RoomType kind) {
  m_gameType = room.gameType;
  // Single baccarat has no rows, only a count of rooms; a missing, zero or negative count reads
  // "0". The rows already shown stay as they are.
  if (room.gameType == GAMETYPE::BACCARA) {
    if (m_singleRoomCountText) {
      m_singleRoomCountText->SetText(room.b_s_c && *room.b_s_c > 0 ? fmt::format("{}", *room.b_s_c) : "0");
    }
    return;
  }
  if (kind == RoomType::CUSTOM) return;

  const bool inPub = GameMaster::IsIndoorHoldemPub();
  dataList.clear();
  for (const GameServerData::RoomInfo& each : room.list) {
    if (GameMaster::KOR() && each.isDummy) continue;
    if (each.seat == 0 && !inPub) continue;
    // The history is parsed only for multi baccarat, the one game whose rows draw a chart. Any "s"
    // within `kind` makes a speed room.
    dataList.push_back({.gameType = each.GameType,
                        .isDummy = each.isDummy,
                        .roomName = each.roomName,
                        .roomNumber = each.number,
                        .dealerIndex = each.dealer,
                        .countNow = each.countNow,
                        .countMax = each.countMax,
                        .seats = SeatsOf(each, each.countMax),
                        .baccaraRecords = each.GameType == GAMETYPE::BACCARA_MULTI ? Simple64::GetHistory(each.History)
                                                                                   : std::vector<std::string>(),
                        .area = each.area,
                        .isSpeedRoom = Contains(each.kind, "s"),
                        .isDummyPlay = each.isNicknameDummy,
                        .isClubTable = inPub});
  }
  UIGameWaitPacket::EndWaitPacket();
  CreateRoomByRoomKind();
}

void RoomListPanel_NEW::CreateRoomByRoomKind() {
  // Works on a copy, so dataList keeps the dummy rooms that are taken out for a player about to
  // watch.
  std::vector<RoomData> rows = dataList;
  if (GameData::Instance()->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Start)) {
    std::erase_if(rows, [](const RoomData& row) { return row.isDummy; });
  }
  std::ranges::sort(rows, [](const RoomData& a, const RoomData& b) { return CompareRoomList(a, b) < 0; });
  // Without a list above the panel no click target is set here.
  if (_tableGameList) m_roomListScroll->SetData({_tableGameList.Get(), &UI_TableGameList_NEW::OnClickRoom});
  m_roomListScroll->UpdateContents(std::move(rows));
}

// Negative puts `a` first. Rooms with isDummyPlay lead, then rooms with a free place, then real
// rooms before dummies, then the higher number. Of ordinary rooms 3 (2 of 7), 5 (1 of 7) and 9 (7
// of 7) the order is 5, 3, 9: the full one goes last in spite of its number.
int RoomListPanel_NEW::CompareRoomList(const RoomData& a, const RoomData& b) {
  if (a.isDummyPlay != b.isDummyPlay) return a.isDummyPlay ? -1 : 1;
  const bool aFull = a.countNow == a.countMax, bFull = b.countNow == b.countMax;
  if (aFull != bFull) return aFull ? 1 : -1;
  if (a.isDummy != b.isDummy) return a.isDummy ? 1 : -1;
  return b.roomNumber - a.roomNumber;
}

void RoomListPanel_NEW::Receive_Room(const ROOM& room, GAMETYPE type, RoomType roomType) {
  m_gameType = type;
  if (roomType == RoomType::CUSTOM) return;
  _tableGameList = Object()->GetComponentInParent<UI_TableGameList_NEW>();
  std::vector<RoomData> rows;
  for (const ROOM::Ch& each : room.list) {
    if (each.area == 6) continue;
    // Fields not named here, such as the room name and the dummy flags, keep their defaults.
    rows.push_back({.gameType = type,
                    .roomNumber = each.number,
                    .dealerIndex = each.dealer,
                    .countNow = each.countNow,
                    .countMax = each.countMax,
                    .seats = SeatsOf(each, each.countMax),
                    .baccaraRecords = type == GAMETYPE::BACCARA_MULTI ? Simple64::GetHistory(each.History)
                                                                      : std::vector<std::string>(),
                    .area = each.area,
                    .isSpeedRoom = Contains(each.kind, "s")});
  }
  // An empty result leaves the earlier rows on screen.
  if (!rows.empty()) m_roomListScroll->UpdateContents(std::move(rows));
}

std::span<const int> RoomListPanel_NEW::dealerIndexs() const {
  if (m_gameType != GAMETYPE::TEXASHOLDEM) return DealerSetting::torvenDealer;
  if (GameMaster::Instance()->MainMenuType == GameMaster::MAIN_MENU_TYPE::KX) return DealerSetting::kxDealer;
  return DealerSetting::paradiseDealer;
}

int RoomListPanel_NEW::RandomDealerIndex(GAMETYPE type) {
  // Has to be set first, since dealerIndexs chooses by it. The panel goes on remembering this game
  // afterwards.
  m_gameType = type;
  const std::span<const int> dealers = dealerIndexs();
  return Random::Shared().Pick(dealers);
}

// Stores nothing, despite its name: it returns the number of places, and 0 for a game not listed,
// which includes single baccarat and blackjack.
int RoomListPanel_NEW::SetCountMax(GAMETYPE type) {
  switch (type) {
    case GAMETYPE::TEXASHOLDEM:
      return 7;
    case GAMETYPE::BACCARA_MULTI:
    case GAMETYPE::BLACKJACK_MULTI:
      return 5;
    default:
      return 0;
  }
}

void RoomListItem_NEW::Describe(Fields& fields) {
  REQUIRED_FIELDS(_backgroundImage, _personCountText, m_blackjackTable, m_holdemTable, m_baccaraTable,
                  m_baccaraCountText, m_blackjackSeats, m_holdemSeats, _backgroundSpr, m_speedRoomObj, m_blockPanel,
                  m_replayBtn, m_nowPlaying, m_button);
  OPTIONAL_FIELDS(m_clubInfoGroup, m_miniChart);
}

void RoomListItem_NEW::OnCreate() {
  m_button->Clicked.Add(this, &RoomListItem_NEW::OnClickRoom);
  if (!GameMaster::IsIndoorHoldemPub()) return;
  // Shifts the table and the count by the height of the club info. The offset is added to the
  // current position, so this belongs in the one-time set-up; repeated for each room it would move
  // them further every time.
  for (const Ref<SceneObject>& moved : {m_holdemTable, _personCountText->Object()}) {
    const Ref<RectTransform> rect = moved->GetComponent<RectTransform>();
    rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(0, CLUB_INFO_HEIGHT));
  }
}

void RoomListItem_NEW::UpdateContent(const RoomData& itemData) {
  Object()->SetActive(true);
  SetRoomPlayerList(itemData.gameType, itemData.seats);
  m_roomData = itemData;
  // A reused row may still carry the previous room's overlays and disabled button.
  m_blockPanel->SetActive(false);
  m_replayBtn->SetActive(false);
  m_nowPlaying->SetActive(false);
  m_button->SetInteractable(true);

  const auto background = [&](size_t index) {
    // An index beyond the sprites supplied leaves the background as it was.
    if (index < _backgroundSpr.size()) _backgroundImage->SetSprite(_backgroundSpr[index]);
  };
  switch (itemData.gameType) {
    case GAMETYPE::TEXASHOLDEM:
      m_blockPanel->SetActive(itemData.isDummyPlay);
      m_replayBtn->SetActive(itemData.isDummyPlay);
      background(2);
      if (m_clubInfoGroup && !GameMaster::IsIndoorHoldemPub()) m_clubInfoGroup->SetActive(false);
      break;
    case GAMETYPE::BACCARA:
      background(0);
      break;
    case GAMETYPE::BACCARA_MULTI:
      background(0);
      if (m_miniChart) {
        // Comes before the records are added, so that a reused row's chart does not start from the
        // previous table's.
        m_miniChart->DataInit();
        for (const std::string& record : itemData.baccaraRecords) m_miniChart->AddMainChartData(record);
        m_miniChart->DrawingChart();
      }
      break;
    case GAMETYPE::BLACKJACK:
    case GAMETYPE::BLACKJACK_MULTI:
      background(1);
      break;
    default:
      break;
  }
  m_speedRoomObj->SetActive(itemData.isSpeedRoom);

  const GameData& join = *GameData::Instance();
  // Checked last, because the mark overrides the replay button and the button state set above.
  // Join data alone is not enough: the player must be in a table scene, and a dummy row is not
  // marked even when its number matches.
  if (!itemData.isDummy && itemData.gameType == join.JoinGameType && itemData.roomNumber == join.JoinRoomNumber &&
      GameMaster::isTableGameScene()) {
    SetNowPlayingRoom();
  }
}

void RoomListItem_NEW::SetRoomPlayerList(GAMETYPE gameType, const std::vector<bool>& seats) {
  m_baccaraTable->SetActive(IsBaccarat(gameType));
  m_blackjackTable->SetActive(IsBlackjack(gameType));
  m_holdemTable->SetActive(gameType == GAMETYPE::TEXASHOLDEM);
  _personCountText->Object()->SetActive(!IsBaccarat(gameType));

  // Walks over the marks, not the seats, so marks beyond the room's size are switched off. With 7
  // marks and 5 seats, marks 5 and 6 go dark, and the result is the number of marks lit.
  const auto mark = [&](const std::vector<Ref<SceneObject>>& marks) {
    int taken = 0;
    for (size_t seat = 0; seat < marks.size(); ++seat) {
      const bool isTaken = seat < seats.size() && seats[seat];
      marks[seat]->SetActive(isTaken);
      taken += isTaken;
    }
    return taken;
  };
  int taken = 0;
  const std::string_view format = "ROOMLIST_PERSON_COUNT";
  // Baccarat has no seat marks, so the flags are counted directly and shown in its own text; the
  // common one is hidden for it. The single games match no branch and count 0 taken.
  if (gameType == GAMETYPE::BACCARA_MULTI) {
    taken = static_cast<int>(std::ranges::count(seats, true));
    m_baccaraCountText->SetText(FormatText(Lang::GET_UI(format), taken, seats.size()));
  } else if (gameType == GAMETYPE::BLACKJACK_MULTI) {
    taken = mark(m_blackjackSeats);
  } else if (gameType == GAMETYPE::TEXASHOLDEM) {
    taken = mark(m_holdemSeats);
  }
  _personCountText->SetText(FormatText(Lang::GET_UI(format), taken, seats.size()));
}

void RoomListItem_NEW::SetNowPlayingRoom() {
  m_blockPanel->SetActive(true);
  m_nowPlaying->SetActive(true);
  m_replayBtn->SetActive(false);
  // Keeps the player from joining the table they are at; the next UpdateContent makes the button
  // usable again.
  m_button->SetInteractable(false);
}

void RoomListItem_NEW::OnClickRoom() {
  const auto& onClick = GetContext().OnClickEvent;
  Debug::Log("OnClickRoom : {} IsClickEventNull {}", ToJson(m_roomData), !onClick);
  // Without a click target the click is only logged.
  if (onClick) onClick(m_roomData);
}

}  // namespace quellin
