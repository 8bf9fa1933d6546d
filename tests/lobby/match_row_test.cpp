#include "app/game_data.h"
#include "app/game_master.h"
#include "engine/assets/template.h"
#include "engine/base/random.h"
#include "lobby/match/holdem_match_room_item.h"
#include "tests/support/ui_test.h"
#include "ui/popups/popup_base.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

class MatchRowTest : public UiTest {
 protected:
  MatchRowTest() {
    row = Instantiate(LoadTemplate("lobby/match/match_row"), Instantiate(LoadTemplate("kit/canvas")))
              ->GetComponent<HoldemMatchRoomItem>();
  }

  static HoldemMatchRoomInfo Rule(int id, BetRule2ScriptData::State open = BetRule2ScriptData::State::Open) {
    return HoldemMatchRoomInfo({.id = id, .open = open, .type = 101, .level = 2, .people = 9, .min_buy_in = 40});
  }

  Ref<HoldemMatchRoomItem> row;
};

// The shared generator also makes the instant games' client hashes, so drawing a row must not touch it.
TEST_F(MatchRowTest, DrawingARowLeavesTheSharedGeneratorAlone) {
  Random::Shared().Seed(7);
  const uint64_t expected = Random::Shared().Bits();
  Random::Shared().Seed(7);
  row->UpdateContent(Rule(12));
  EXPECT_EQ(Random::Shared().Bits(), expected);
}

TEST_F(MatchRowTest, TheStateOfARuleDecidesTheButton) {
  using State = HoldemMatchRoomItem::HoldemMatchRoomState;
  HoldemMatchRoomInfo replay = Rule(3);
  replay.replayRoomInfo = GameServerData::RoomInfo{.roomName = "H-3", .SID = 3};
  const std::pair<HoldemMatchRoomInfo, State> cases[] = {
      {Rule(1), State::Open},
      {Rule(2, BetRule2ScriptData::State::Close), State::None},
      {Rule(4, BetRule2ScriptData::State::Wait), State::None},
      {replay, State::Replay},
  };
  for (const auto& [info, state] : cases) {
    row->UpdateContent(info);
    EXPECT_EQ(row->matchRoomState(), state) << info.betData.id;
  }
}

// The made-up players that a rule's row would count: by its level, and none for a row without a rule.
TEST_F(MatchRowTest, TheMadeUpCountOfARowGoesByItsRulesLevel) {
  const std::tuple<int, int, std::pair<int, int>> cases[] = {
      {12, 1, {1, 4}}, {12, 2, {1, 3}}, {12, 4, {1, 3}}, {12, 5, {1, 6}}, {12, 0, {1, 6}}, {0, 1, {0, 0}},
  };
  for (const auto& [id, level, count] : cases) {
    HoldemMatchRoomInfo info = Rule(id);
    info.betData.level = level;
    row->UpdateContent(info);
    EXPECT_EQ(row->GetDummyCount(), count) << "rule " << id << " at level " << level;
  }
}

// A private table's rows are told no seats, so a six-seat rule must not wear the nine-seat mark that a rule's row
// starts with.
TEST_F(MatchRowTest, APrivateTablesRowsShowNoSeatMark) {
  HoldemMatchRoomInfo six = Rule(5);
  six.betData.people = 6;
  six.customRoomInfo = GameServerData::RoomInfo{.roomName = "H-5", .SID = 5};
  for (const std::string_view name : {"lobby/match/create_row", "lobby/match/custom_row"}) {
    const Ref<SceneObject> privateRow = Instantiate(LoadTemplate(name), Instantiate(LoadTemplate("kit/canvas")));
    privateRow->GetComponent<HoldemMatchRoomItem>()->UpdateContent(six);
    EXPECT_FALSE(privateRow->Find("Seats/Icon")->IsActiveInHierarchy()) << name;
    EXPECT_FALSE(privateRow->Find("Seats/Count")->IsActiveInHierarchy()) << name;
  }
  row->UpdateContent(six);
  EXPECT_TRUE(row->Object()->Find("Seats/Icon")->IsActiveInHierarchy());
}

// A friends' table is bought into with the coin alone: a player whose 200 of the table's coin is all bonus is told
// that it is not enough there, where a public table of the rule, which takes the bonus first, opens the buy-in.
TEST_F(MatchRowTest, AFriendsTableCountsTheCoinAlone) {
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  ClientCoinManager::Instance()->InitClientCoin();
  const PlayerWalletInfo coins[] = {{.houseSeq = 101, .point = 0}, {.houseSeq = 10, .point = 200}};
  master->wallet->Init(coins, 0, 0, 0);
  const Ref<HoldemMatchRoomItem> create =
      Instantiate(LoadTemplate("lobby/match/create_row"), Instantiate(LoadTemplate("kit/canvas")))
          ->GetComponent<HoldemMatchRoomItem>();
  const std::pair<Ref<HoldemMatchRoomItem>, POPUP_TYPE> cases[] = {{create, POPUP_TYPE::PopupErrorBase},
                                                                   {row, POPUP_TYPE::BuyIn}};
  for (const auto& [item, popup] : cases) {
    item->UpdateContent(Rule(6));
    item->OnClickRoom();
    const Ref<PopupBase> shown = Popups()->GetCurrentPopup();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetPopupType(), popup);
    Popups()->ClosePopup(shown);
  }
}

// The servers give a seat that they keep back for any join: asked for another level, the player is offered that seat
// instead of the level's buy-in, and declining leaves it at that. At the seat's own rule, declining asks for a new
// table there, which opens the buy-in.
TEST_F(MatchRowTest, AKeptSeatIsOfferedBeforeAnyBuyIn) {
  const Ref<GameMaster> master = GameMaster::FindOrCreate();
  ClientCoinManager::Instance()->InitClientCoin();
  const PlayerWalletInfo coins[] = {{.houseSeq = 101, .point = 0}, {.houseSeq = 10, .point = 200}};
  master->wallet->Init(coins, 0, 0, 0);
  const GameServerData::RoomInfo kept{.roomName = "H-3", .SID = 3, .isNicknameDummy = true};
  GameData::Instance()->replayRoomData = kept;
  HoldemMatchRoomInfo keptRule = Rule(3);
  keptRule.replayRoomInfo = kept;
  const std::pair<HoldemMatchRoomInfo, std::optional<POPUP_TYPE>> cases[] = {{Rule(6), std::nullopt},
                                                                             {keptRule, POPUP_TYPE::BuyIn}};
  for (const auto& [info, afterDecline] : cases) {
    row->UpdateContent(info);
    row->OnClickRoom();
    const Ref<PopupBase> asked = Popups()->GetCurrentPopup();
    ASSERT_TRUE(asked) << info.betData.id;
    EXPECT_EQ(asked->GetPopupType(), POPUP_TYPE::MatchRoomContinueQ) << info.betData.id;
    asked->OnClick_No();
    const Ref<PopupBase> next = Popups()->GetCurrentPopup();
    EXPECT_EQ(next ? std::optional(next->GetPopupType()) : std::nullopt, afterDecline) << info.betData.id;
    if (next) Popups()->ClosePopup(next);
  }
}

}  // namespace
}  // namespace quellin
