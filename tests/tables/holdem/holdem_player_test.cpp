#include "tables/holdem/holdem_player.h"

#include <gmock/gmock.h>

#include "app/game_data.h"
#include "avatar/animation/character_action.h"
#include "data/all_tables.h"
#include "data/csv/emotion_scripts.h"
#include "data/json/animation_tables.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "net/models/joined_room.h"
#include "tables/common/chips/chips_3d.h"
#include "tests/support/engine_test.h"
#include "tests/tables/holdem/holdem_controller_test.h"

namespace quellin {
namespace {

using BETSTATE = User::BETSTATE;
using testing::ElementsAre;
using State = HOLDEM_CARD_STATE;

// The seats of the real table, with nobody sitting in them: every gesture that waits for an avatar goes on at once.
class HoldemSeatTest : public EngineTest {
 protected:
  HoldemSeatTest() {
    Await(LoadAllTables());
    GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
    JoinedRoom::Get().SmallestChip = {this, [] { return std::optional<Decimal>(1); }};
    table = Instantiate(LoadTemplate("tables/holdem/holdem_table"));
    seat = table->FindDescendant("Seat3")->GetComponent<HoldemPlayer>();
    Await(seat->InitAsync());
    Step(2);
  }

  static HOLDEM_BETTING Bet(BETSTATE state, Decimal coin, Decimal left) {
    HOLDEM_BETTING cmd{.coin = Chips(coin), .betState = state, .userCoin = Chips(left)};
    cmd.CardOpenType = CARD::CardOpenType::GET_CARD;
    return cmd;
  }

  Ref<SceneObject> table;
  Ref<HoldemPlayer> seat;
};

TEST_F(HoldemSeatTest, ChoosesTheChipSizeToPickUpByUnitsOfTheSmallestChip) {
  for (const auto& [amount, unit, size] : {std::tuple(4, 1.0, 0),
                                           {7, 1.0, 1},
                                           {10, 1.0, 2},
                                           {49, 1.0, 2},
                                           {50, 1.0, 3},
                                           {100, 1.0, 4},
                                           {2, 0.5, 0},
                                           {3, 0.5, 1}}) {
    EXPECT_EQ(HoldemPlayer::GetCoinIndex(Decimal(amount), Decimal(unit)), size) << amount << " by " << unit;
  }
  EXPECT_EQ(HoldemPlayer::GetCoinIndex(10, 0), 0) << "no unit known";
}

TEST_F(HoldemSeatTest, BetsGoToThePilesInTurnAndTheStackShowsWhatIsLeft) {
  ASSERT_EQ(seat->BetChipList.size(), 3u);
  seat->ClearBettingIndex();
  for (const auto& [coin, left] : {std::pair(10, 90), {20, 70}, {30, 40}, {5, 35}}) {
    seat->Start(seat->CoSetTurn(Bet(BETSTATE::RAISE, coin, left)));
    RunFor(0.5s);
  }
  EXPECT_EQ(seat->BetChipList[0]->_Chips().GetCoin(), 15) << "the first and the fourth";
  EXPECT_EQ(seat->BetChipList[1]->_Chips().GetCoin(), 20);
  EXPECT_EQ(seat->BetChipList[2]->_Chips().GetCoin(), 30);
  EXPECT_EQ(seat->MyChips->_Chips().GetCoin(), 35);
  seat->ClearBetChips();
  RunFor(0.5s);
  for (const Ref<Chips3DOne>& pile : seat->BetChipList) EXPECT_EQ(pile->_Chips().GetCoin(), 0);
}

TEST_F(HoldemSeatTest, AFoldPlaysOnlyForCardsInHandAndShowsWhatTheOpenTypeSays) {
  seat->Start(seat->CoSetTurn(Bet(BETSTATE::DIE, 0, 100)));
  RunFor(0.2s);
  EXPECT_FALSE(seat->HoleCards()[0]->Object()->IsActive()) << "no cards brought, no gesture";

  seat->SendCard0(nullptr, HoldemPlayer::kFlightTime);
  seat->SendCard1(nullptr, HoldemPlayer::kFlightTime);
  seat->Start(seat->SetCard(14, 27));
  RunFor(1.5s);
  ASSERT_TRUE(seat->IsCanSqueeze);
  EXPECT_TRUE(seat->IsSetCard()) << "the dealt cards give way to the brought ones";
  EXPECT_EQ(seat->HoleCards()[1]->CurrentCardState(), State::BRING);

  HOLDEM_BETTING fold = Bet(BETSTATE::DIE, 0, 100);
  fold.CardOpenType = CARD::CardOpenType::OPEN_LEFT;
  fold.Card2 = 27;
  seat->Start(seat->CoSetTurn(fold));
  RunFor(0.5s);
  EXPECT_FALSE(seat->IsCanSqueeze);
  EXPECT_EQ(seat->HoleCards()[0]->CurrentCardState(), State::FOLD_CLOSE);
  EXPECT_EQ(seat->HoleCards()[1]->CurrentCardState(), State::FOLD_OPEN);
  EXPECT_EQ(seat->HoleCards()[1]->CardIndex(), 27);
}

// A seat's hole cards as a hand is taken up again: a folded seat shows what its open type lets be seen, any other
// has its cards brought, and at a showdown both turn over.
TEST_F(HoldemSeatTest, TheHoleCardsAreShownAsTheOpenTypeSaysForAFoldedSeatAndAnother) {
  using OPEN = CARD::CardOpenType;
  struct Case {
    bool folded;
    OPEN open;
    State first, second;
    int firstCard, secondCard;
  };
  const Case cases[] = {
      {false, OPEN::GET_CARD, State::BRING, State::BRING, 0, 0},
      {false, OPEN::OPEN_RIGHT, State::BRING, State::BRING, 0, 0},
      {true, OPEN::OPEN_ALL_BACK, State::FOLD_CLOSE, State::FOLD_CLOSE, 0, 0},
      {true, OPEN::OPEN_RIGHT, State::FOLD_OPEN, State::FOLD_CLOSE, 14, 0},
      {true, OPEN::OPEN_LEFT, State::FOLD_CLOSE, State::FOLD_OPEN, 0, 27},
      {false, OPEN::OPEN_ALL, State::FOLD_OPEN, State::FOLD_OPEN, 14, 27},
      {true, OPEN::OPEN_SHOWDOWN, State::Turn_OPEN, State::Turn_OPEN, 14, 27},
  };
  for (const Case& c : cases) {
    seat->MyPlayerInfo().UserState = BaseUser::STATE::GAME;
    seat->MyPlayerInfo().BetState = c.folded ? BETSTATE::DIE : BETSTATE::CALL;
    seat->HodemCardInit(c.open, 14, 27);
    const auto cards = seat->HoleCards();
    const std::string what = fmt::format("{} {}", c.folded ? "folded" : "in the hand", static_cast<int>(c.open));
    EXPECT_EQ(cards[0]->CurrentCardState(), c.first) << what;
    EXPECT_EQ(cards[1]->CurrentCardState(), c.second) << what;
    EXPECT_EQ(cards[0]->CardIndex(), c.firstCard) << what;
    EXPECT_EQ(cards[1]->CardIndex(), c.secondCard) << what;
  }
}

// A player who leaves with a chip in hand: the chip stays the seat's, and the next player's hand is looked up anew.
TEST_F(HoldemSeatTest, TheHandChipOutlivesTheAvatarThatHeldIt) {
  const auto sitDown = [&] {
    const Ref<SceneObject> figure = SceneObject::Create("Figure");
    figure->AddComponent<Animator>();
    SceneObject::Create("Bip001 R Hand", figure);
    seat->SetPlayer(figure->AddComponent<CharacterAction>());
    return figure;
  };
  const Ref<SceneObject> first = sitDown();
  seat->PlayerHandChipAdd(Chips(Decimal(5)));
  ASSERT_EQ(seat->HandChip->Object()->Parent(), first->Find("Bip001 R Hand"));

  seat->removeUser(true);
  Step(2);
  EXPECT_FALSE(first);
  ASSERT_TRUE(seat->HandChip);
  EXPECT_EQ(seat->HandChip->Object()->Parent(), seat->Object());
  EXPECT_FALSE(seat->HandChip->Object()->IsActive());

  const Ref<SceneObject> next = sitDown();
  seat->PlayerHandChipAdd(Chips(Decimal(10)));
  EXPECT_EQ(seat->HandChip->Object()->Parent(), next->Find("Bip001 R Hand")) << "not the hand of the one who left";
}

// A listener goes from the one cue it is taken off, and from no other.
TEST_F(HoldemSeatTest, AVoiceCueReachesItsListenersUntilEachIsTakenOff) {
  std::vector<std::string> heard;
  const Callback<void(VoicPlayerType)> first(table,
                                             [&](VoicPlayerType type) { heard.push_back("first " + EnumName(type)); });
  const Callback<void(VoicPlayerType)> second(
      table, [&](VoicPlayerType type) { heard.push_back("second " + EnumName(type)); });
  seat->AddVoiceCallBackListener(VoicPlayerType::Call, first);
  seat->AddVoiceCallBackListener(VoicPlayerType::Call, second);
  seat->AddVoiceCallBackListener(VoicPlayerType::Fold, first);
  seat->NotifyVoice(VoicPlayerType::Call);
  EXPECT_THAT(heard, ElementsAre("first Call", "second Call"));

  heard.clear();
  seat->RemoveVoiceCallBackListener(VoicPlayerType::Call, first);
  seat->RemoveVoiceCallBackListener(VoicPlayerType::Call, first);
  seat->RemoveVoiceCallBackListener(VoicPlayerType::Check, second);
  for (const VoicPlayerType type : {VoicPlayerType::Call, VoicPlayerType::Fold, VoicPlayerType::Check}) {
    seat->NotifyVoice(type);
  }
  EXPECT_THAT(heard, ElementsAre("second Call", "first Fold")) << "taking off one not there changes nothing";
}

TEST_F(HoldemSeatTest, TheBettingAllowanceStartsAtSevenHundredMillion) {
  seat->TotalBettingLimit.InitTotalBetting();
  seat->TotalBettingLimit.UpdateTotalBetting(1000);
  EXPECT_EQ(seat->TotalBettingLimit.totalBettingLeft, 699'999'000);
  seat->MyChips->SetCoin(Decimal(20), true);
  EXPECT_TRUE(seat->IsRebuyIn(20)) << "equal to the big blind";
  EXPECT_FALSE(seat->IsRebuyIn(19));
  EXPECT_EQ(seat->RebuyInValue(50), 30);
}

// Every stack but the player's own, which lies on the padded rail, lies on the felt clear of the rail. The seat on the
// player's left, whose right side runs towards the rail before the player, had half of its stack under that rail, and
// what showed of it lay just behind the player's own stack as if it were part of it; the seat at the dealer's left,
// whose right side runs to where the felt ends, had its stack beyond the table. No two seats' stacks meet.
TEST_F(HoldemSeatTest, EveryStackButThePlayersOwnLiesOnTheFeltClearOfTheRail) {
  // The felt, in the table's space: 2.6 m by 1.26 m about (0, 0.87), its corners rounded 0.6 m; the rail's foot lies
  // 1.5 cm in over its edge, and a chip is 2 cm across from its middle.
  constexpr Vec2 kHalf(1.3f, 0.63f), kMiddle(0, 0.87f);
  constexpr float kCorner = 0.6f, kClear = 0.015f + 0.02f;
  const Mat4 space = glm::inverse(table->WorldMatrix());
  std::vector<std::pair<int, Vec2>> columns;
  for (int index = 0; index < 9; ++index) {
    const Ref<HoldemPlayer> seat = table->FindDescendant(fmt::format("Seat{}", index))->GetComponent<HoldemPlayer>();
    for (const Ref<SceneObject>& column : seat->MyChips->Columns()) {
      const Vec3 at = space * Vec4(column->Position(), 1);
      for (const auto& [other, there] : columns) {
        if (other != index)
          EXPECT_GT(glm::distance(there, Vec2(at.x, at.z)), 0.045f) << "seat " << index << " meets seat " << other;
      }
      columns.emplace_back(index, Vec2(at.x, at.z));
      if (index == 4) continue;
      const Vec2 beyond = glm::abs(Vec2(at.x, at.z) - kMiddle) - (kHalf - kCorner);
      const float in = kCorner - glm::length(glm::max(beyond, Vec2(0))) - std::min(std::max(beyond.x, beyond.y), 0.f);
      EXPECT_GE(in, kClear) << "seat " << index << "'s " << column->Name();
    }
  }
}

// No seat's stack lies under its own two cards, where its hands hold them or where they are turned up to the table: the
// stack before the left arm of the seat at the dealer's left stood its biggest chips on the edge of its shown card.
TEST_F(HoldemSeatTest, EachSeatsStackLiesClearOfItsOwnCards) {
  constexpr float kHalfWidth = 0.095f / 2, kHalfLength = 0.133f / 2, kChipRadius = 0.02f;
  for (int index = 0; index < 9; ++index) {
    const Ref<HoldemPlayer> at = table->FindDescendant(fmt::format("Seat{}", index))->GetComponent<HoldemPlayer>();
    if (at != seat) Await(at->InitAsync());
    at->SendCard0(nullptr, HoldemPlayer::kFlightTime);
    at->SendCard1(nullptr, HoldemPlayer::kFlightTime);
    at->Start(at->SetCard(14, 27));
    RunFor(1.5s);
    for (const bool shown : {false, true}) {
      if (shown) {
        at->OpenCard(14, 27);
        RunFor(1s);
      }
      for (const Ref<CardControl_Holdem>& card : at->HoleCards()) {
        const Mat4 toCard = glm::inverse(card->Object()->WorldMatrix());
        for (const Ref<SceneObject>& column : at->MyChips->Columns()) {
          const Vec3 from = toCard * Vec4(column->Position(), 1);
          EXPECT_TRUE(std::abs(from.x) >= kHalfWidth + kChipRadius || std::abs(from.z) >= kHalfLength + kChipRadius)
              << "seat " << index << "'s " << column->Name() << " under its " << (shown ? "shown " : "held ")
              << card->Object()->Name();
        }
      }
    }
  }
}

// Every view that the player chooses looks from the player's own side of the table: each seat's "D" reads upright in
// it, not mirrored and not upside down, wherever the seat faces.
TEST_F(HoldemSeatTest, TheDealerButtonReadsUprightFromThePlayersSide) {
  const Ref<SceneObject> lens = table->FindDescendant("HoldemCamera")->FindDescendant("Lens");
  for (int index = 0; index < 9; ++index) {
    const Ref<SceneObject> letter =
        table->FindDescendant(fmt::format("Seat{}", index))->FindDescendant("DealerButton")->FindDescendant("Letter");
    EXPECT_GT(glm::dot(letter->Up(), lens->Up()), 0.5f) << "seat " << index << " upside down";
    EXPECT_GT(glm::dot(letter->Right(), lens->Right()), 0.5f) << "seat " << index << " reads right to left";
    EXPECT_GT(glm::dot(letter->Forward(), lens->Forward()), 0.5f) << "seat " << index << " turned away";
  }
}

// Every all-in emotion has its pair of pushes, each with the two markers between which the stack slides.
TEST_F(HoldemSeatTest, EveryAllInEmotionHasAPushForEitherPlaceAtTheTable) {
  const auto rows = GetScript<EmotionScript>()->GET_KIND_ALL(EmotionScriptData::Kind::AllIn);
  ASSERT_FALSE(rows.empty());
  for (const EmotionScriptData* row : rows) {
    for (const int sub : {0, 1}) {
      const int index = row->index + sub;
      EXPECT_FALSE(GamePlayerAnim_Table::Instance()->GetAnimName(GamePlayerAnimType::AllIn, index).empty())
          << row->title << ", push " << sub;
      EXPECT_GE(GamePlayerAnim_Table::Instance()->GetAnimEventFrame(GamePlayerAnimType::AllIn, index).size(), 2u)
          << row->title << ", push " << sub;
    }
  }
}

// Each seat pushes all in with the first of its emotion's pair of pushes at screen seats 4 and 5 and the second
// elsewhere, by its own place: not by the player's, so a seated player's table played the first everywhere and a
// watched table the second.
class HoldemAllInPushTest : public HoldemControllerSeatingTest, public testing::WithParamInterface<bool> {};

TEST_P(HoldemAllInPushTest, EachSeatPushesWithTheGestureOfItsOwnPlace) {
  const bool watching = GetParam();
  GameData::Instance()->tournamentData = TournamentData{};  // chips of its own, the wallet untouched
  const auto rows = GetScript<EmotionScript>()->GET_KIND_ALL(EmotionScriptData::Kind::AllIn);
  ASSERT_GE(rows.size(), 2u);
  const auto owned = [&](int serverSeat) { return rows[serverSeat % rows.size()]->index; };
  if (watching) WatchOrSit(true);
  for (int serverSeat = 0; serverSeat < 9; ++serverSeat) {
    const bool mine = serverSeat == 0 && !watching;
    UserInfo who = mine ? Player(me, "Me") : Player("u" + std::to_string(serverSeat), "P");
    who.emotion.emplace();
    who.emotion->tbh = std::to_string(owned(serverSeat));
    Sit(serverSeat, who);
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        for (int seat = 0; seat < 9; ++seat) {
          if (!table->GetPlayer(seat)->_Player() || table->IsSitAniPlaying(seat)) return false;
        }
        return true;
      },
      30s));
  ASSERT_EQ(table->PosIndex, watching ? -1 : 4);
  for (int seat = 0; seat < 9; ++seat) {
    const Ref<HoldemPlayer> at = table->GetPlayer(seat).As<HoldemPlayer>();
    at->SetLastAnimType(GamePlayerAnimType::Check);  // in the middle of a hand
    at->Start(at->CoSetTurn({.coin = Chips(100), .betState = User::BETSTATE::MAX, .userCoin = Chips(0)}));
  }
  RunFor(0.5s);
  for (int seat = 0; seat < 9; ++seat) {
    const Ref<CharacterAction> figure = table->GetPlayer(seat)->_Player();
    const int push = owned(table->GetReverseRotate(seat)) + (seat == 4 || seat == 5 ? 0 : 1);
    const std::string clip = GamePlayerAnim_Table::Instance()->GetAnimName(GamePlayerAnimType::AllIn, push);
    EXPECT_EQ(figure->LastPlayingCondition(), clip) << "seat " << seat;
    EXPECT_EQ(figure->CurrentAnimatorInfo().name, clip) << "seat " << seat << " plays it";
  }
}

INSTANTIATE_TEST_SUITE_P(SeatedOrWatching, HoldemAllInPushTest, testing::Bool());

}  // namespace
}  // namespace quellin
