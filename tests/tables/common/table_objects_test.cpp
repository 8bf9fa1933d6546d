#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/animation/character_action.h"
#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "data/assets/resource_table.h"
#include "data/csv/coin_script.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"
#include "lobby/side/side_panel.h"
#include "net/models/joined_room.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_names.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/hud/player_hud.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/common/hud/table_game_top_ui.h"
#include "tables/common/results/win_result.h"
#include "tables/common/seats/base_player.h"
#include "tests/support/engine_test.h"
#include "tests/support/near.h"
#include "tests/support/ui_test.h"
#include "wallet/client_coin_manager.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

// Chips in units of 1.
Chips Counts(std::array<int64_t, 5> counts) {
  Chips chips;
  chips.list = counts;
  for (int k = 0; k < 5; ++k) chips.Total += Decimal(counts[k] * Chips::unit[k]);
  return chips;
}

class ChipStackTest : public EngineTest {
 protected:
  ChipStackTest() {
    Await(LoadAllTables());
    JoinedRoom::Get().SmallestChip = {this, [] { return std::optional<Decimal>(1); }};
  }
};

TEST_F(ChipStackTest, AFreeStackLaysTenChipsAtMostWithTheSmallestOnTop) {
  // 2 of 100, 1 of 50 and 24 of 1: 27 chips.
  const std::vector<Chips3DOne::Placement> laid = Chips3DOne::Place(Counts({24, 0, 0, 1, 2}), 10);
  ASSERT_EQ(laid.size(), 10u);
  EXPECT_EQ(laid.front().model, 0);
  EXPECT_EQ(laid.front().slot, 10) << "the first laid is the top";
  EXPECT_EQ(laid.back().slot, 1);
  const auto placed = Chips3DOne::Place(Counts({1, 0, 1, 0, 2}), 10);
  std::vector<int> models;
  for (const auto& chip : placed) models.push_back(chip.model);
  EXPECT_THAT(models, ElementsAre(0, 2, 4, 4));
  EXPECT_EQ(placed.back().slot, 1) << "the largest lies at the bottom";
}

TEST_F(ChipStackTest, ASeatColumnShowsItsCountAndAThousandUnitsFillEveryColumn) {
  GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
  EXPECT_FLOAT_EQ(Chips3D::ColumnHeight(0), -0.032f);
  EXPECT_FLOAT_EQ(Chips3D::ColumnHeight(10), -0.002f);
  EXPECT_FLOAT_EQ(Chips3D::ColumnHeight(14), -0.002f);
  EXPECT_THAT(Chips3D::ColumnCounts(Chips(Decimal(1000))), ElementsAre(10, 10, 10, 10, 10));
  EXPECT_THAT(Chips3D::ColumnCounts(Chips(Decimal(57))), ElementsAre(2, 1, 0, 1, 0));
  // Two hundreds and nothing else: the floor breaks chips down all the way, so that no column is bare.
  EXPECT_THAT(Chips3D::ColumnCounts(Chips(Decimal(200))), ElementsAre(5, 1, 4, 1, 1));
}

// Chips kept below the felt are off, so that neither they nor the merged mesh of the seat draw them.
TEST_F(ChipStackTest, ASeatColumnSwitchesOnOnlyTheChipsAboveTheFelt) {
  GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
  const Ref<Chips3D> seat = Instantiate(LoadTemplate("tables/common/chips/seat_chips"))->GetComponent<Chips3D>();
  Step(2);
  const auto shown = [&] {
    std::vector<int> counts;
    for (const Ref<SceneObject>& column : seat->Columns()) {
      const auto chips = column->Children();
      counts.push_back(static_cast<int>(std::ranges::count_if(chips, [](auto& chip) { return chip->IsActive(); })));
    }
    return counts;
  };
  EXPECT_THAT(shown(), ElementsAre(0, 0, 0, 0, 0));
  seat->SetCoin(Decimal(57), true);
  EXPECT_THAT(shown(), ElementsAre(2, 1, 0, 1, 0));
  EXPECT_TRUE(seat->Columns()[0]->Children().back()->IsActive()) << "the top of a column is its last chip";

  // A moving column shows what has passed the foot of the stack, and nothing below it, where a stack on the padded
  // rail would hang its chips over the rail's sides, as it rises and as it sinks.
  const auto lowest = [&] {
    float foot = 1;
    for (const Ref<SceneObject>& column : seat->Columns()) {
      for (const Ref<SceneObject>& chip : column->Children())
        if (chip->IsActive()) foot = std::min(foot, column->LocalPosition().y + chip->LocalPosition().y);
    }
    return foot;
  };
  for (const auto& [coin, counts] :
       {std::pair(999, std::array<int, 5>{4, 1, 4, 1, 9}), {200, std::array<int, 5>{5, 1, 4, 1, 1}}}) {
    seat->SetCoin(Decimal(coin), false);
    for (int frame = 0; frame < 12; ++frame) {
      RunFor(0.05s);
      EXPECT_GE(lowest(), Chips3D::ColumnHeight(10) - kChipHeight / 2) << coin << " at frame " << frame;
    }
    EXPECT_THAT(shown(), ElementsAreArray(counts)) << coin;
  }
  size_t merged = 0;
  for (const Ref<MeshRenderer>& renderer : seat->Object()->GetComponentsInChildren<MeshRenderer>())
    if (renderer->IsEnabled() && renderer->GetMesh() && renderer->GetMesh()->name.starts_with("Combine_"))
      merged += renderer->GetMesh()->VertexCount();
  size_t apart = 0;
  for (const Ref<SceneObject>& column : seat->Columns())
    for (const Ref<SceneObject>& chip : column->Children())
      if (chip->IsActive()) apart += chip->GetComponentInChildren<MeshRenderer>()->GetMesh()->VertexCount();
  EXPECT_EQ(merged, apart) << "the merged mesh holds the twelve chips shown, no more";
}

// A seat's chips lay their shadow on the felt under them: over the foot of the lowest chip shown and under its top,
// not across the chips above it.
TEST_F(ChipStackTest, ASeatsShadowLiesUnderItsLowestChips) {
  GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
  const Ref<Chips3D> seat = Instantiate(LoadTemplate("tables/common/chips/seat_chips"))->GetComponent<Chips3D>();
  Step(2);
  seat->SetCoin(Decimal(57), true);
  Step();
  float lowest = 1e9f;
  for (const Ref<SceneObject>& column : seat->Columns()) {
    for (const Ref<SceneObject>& chip : column->Children())
      if (chip->IsActive()) lowest = std::min(lowest, chip->Position().y);
  }
  ASSERT_LT(lowest, 1e9f) << "chips shown";
  const Bounds shadow = seat->GetComponent<ContactShadow>()->WorldBounds();
  EXPECT_GT(shadow.min.y, lowest - kChipHeight / 2);
  EXPECT_LT(shadow.max.y, lowest + kChipHeight / 2);
}

TEST_F(ChipStackTest, APendingAmountIsWhereTheNextChangeLands) {
  GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
  const Ref<Chips3D> seat = Instantiate(LoadTemplate("tables/common/chips/seat_chips"))->GetComponent<Chips3D>();
  std::vector<Decimal> told;
  seat->UpdateDataAction = {this, [&](Decimal total) { told.push_back(total); }};
  Step(2);
  seat->SetCoin(Decimal(40), true);
  seat->SetCoin(Decimal(40), true);
  EXPECT_EQ(told.size(), 1u) << "the same total changes nothing";
  seat->SyncCoin(Chips(Decimal(90)));
  EXPECT_TRUE(seat->IsSyncCoin());
  Chips bet(Decimal(5));
  seat->Add(bet, true);
  EXPECT_EQ(seat->_Chips().Total, 90);
  EXPECT_FALSE(seat->IsSyncCoin());
  seat->SyncCoin(Chips(Decimal(90)));
  EXPECT_FALSE(seat->IsSyncCoin()) << "the amount already shown leaves nothing pending";
  EXPECT_THAT(told, ElementsAre(40, 90));
}

TEST_F(ChipStackTest, APotTakesChipsOnlyOnItsFirstStacksAndNotBelowTheRoomsChip) {
  GameData::Instance()->JoinRoomChips = {1, 5, 10, 50, 100};
  GameData::Instance()->JoinRoomChipIndex = 1;
  const Ref<Chips3DList> pot = Instantiate(LoadTemplate("tables/common/chips/pot"))->GetComponent<Chips3DList>();
  Step();
  pot->AddStack(Counts({7, 2, 3, 0, 1}), 7);
  int chips = 0;
  for (int i = 0; i < std::ssize(pot->Stacks()); ++i) {
    const int here = pot->Stacks()[i]->Pos()->ChildCount();
    chips += here;
    if (i >= 7) EXPECT_EQ(here, 0) << i;
  }
  EXPECT_EQ(chips, 6) << "2 fives, 3 tens and a hundred; no ones";
  for (int run = 0; run < 200; ++run) EXPECT_LT(pot->RandomIndex(7), 7);
}

// A seated player's idle pose: idle 1 lies at (-1, -1) of the blend and idle 2 at (-2, -2).
TEST_F(ChipStackTest, ANewIdleBlendReplacesTheLastAndNoneStartsAtSpeedNought) {
  const Ref<SceneObject> figure = SceneObject::Create("Figure");
  const Ref<Animator> animator = figure->AddComponent<Animator>();
  const Ref<BasePlayer> seat = figure->AddComponent<BasePlayer>();
  seat->SetPlayer(figure->AddComponent<CharacterAction>());
  const auto pose = [&] { return Vec2(animator->GetFloat("idleX"), animator->GetFloat("idleY")); };

  seat->UpdateIdle(2, false, 0.5f);
  RunFor(0.5s);
  seat->UpdateIdle(1, false, 1);
  RunFor(1.1s);
  EXPECT_EQ(pose(), Vec2(-1, -1));
  RunFor(1.5s);
  EXPECT_EQ(pose(), Vec2(-1, -1)) << "the first blend ended when the second began";

  seat->UpdateIdle(2, false, 0);  // as every emote's end does
  RunFor(1s);
  EXPECT_EQ(pose(), Vec2(-1, -1)) << "speed 0 keeps the pose";
  seat->UpdateIdle(2, false, 1);
  RunFor(0.5s);
  EXPECT_LT(pose().x, -1.1f) << "no blend of speed 0 holds the pose back";
  EXPECT_GT(pose().x, -1.9f);
  seat->DirectUpdateIdle(0);
  EXPECT_EQ(pose(), Vec2(0, 0));
  RunFor(0.5s);
  EXPECT_EQ(pose(), Vec2(0, 0)) << "nothing is left blending";
}

TEST_F(ChipStackTest, ATableModelShowsForItsLevelsAndListsItsChairsByName) {
  for (const auto& [level, group] : {std::pair(0, 1), {2, 1}, {3, 1}, {4, 5}, {5, 5}, {6, 7}, {7, 7}}) {
    EXPECT_EQ(IngameTableAndChair::LevelGroup(level), group) << level;
  }
  const Ref<IngameTableAndChair> table = Make<IngameTableAndChair>(nullptr, "Table");
  for (const char* name : {"Chair1", "Chair10", "Chair2"}) Make<BaseChair>(table->Object(), name);
  std::vector<std::string> names;
  for (const Ref<BaseChair>& chair : table->Chairs()) names.push_back(chair->Object()->Name());
  EXPECT_THAT(names, ElementsAre("Chair1", "Chair10", "Chair2")) << "as text";
  table->m_gameLevel = INFO::ROOM_LEVEL::START_3;
  table->SetActive(4);
  EXPECT_TRUE(table->Object()->IsActive());
  table->SetActive(7);
  EXPECT_FALSE(table->Object()->IsActive());
}

TEST(CardFaces, EachCardByteShowsItsOwnCellOfTheNineColumnAtlas) {
  std::set<int> cells;
  for (int card = 1; card <= 52; ++card) {
    const int suit = (card - 1) / 13, rank = (card - 1) % 13 + 1;
    const int cell = std::array{26, 39, 52, 13}[suit] - rank;  // clubs, hearts, diamonds, spades
    EXPECT_EQ(CardMaterial::cardList[card], cell) << card;
    const Vec2 shift = CardMaterial::Shift(card);
    EXPECT_NEAR(shift.x, (cell % 9) * 0.111f, 1e-5) << card;
    EXPECT_NEAR(shift.y, 1 - (cell / 9) * 0.165f, 1e-5) << card;
    cells.insert(cell);
  }
  EXPECT_EQ(cells.size(), 52u);
  EXPECT_NEAR(CardMaterial::Shift(1).x, 0.777f, 1e-5);
  EXPECT_NEAR(CardMaterial::Shift(1).y, 0.67f, 1e-5);
  EXPECT_EQ(CardMaterial::Shift(52), Vec2(0, 1));
  EXPECT_EQ(CardMaterial::Shift(0), CardMaterial::Shift(53)) << "no card, and the back";
  EXPECT_NEAR(CardMaterial::Shift(0).y, 0.175f, 1e-5);
  EXPECT_EQ(CardMaterial::Shift(99), CardMaterial::Shift(0)) << "a byte out of range shows the back";
}

TEST(CardFaces, OnlyTheSevenStatesOfAHoldemCardPlay) {
  using S = HOLDEM_CARD_STATE;
  EXPECT_EQ(CardControl_Holdem::TypeOfState(S::SQUEEZE_3), CardControl_Holdem_AnimType::Table_Squeeze_Holdem_3);
  EXPECT_EQ(CardControl_Holdem::TypeOfState(S::BRING), CardControl_Holdem_AnimType::Table_CardBring_Holdem);
  EXPECT_FALSE(CardControl_Holdem::TypeOfState(S::Max));
  EXPECT_FALSE(CardControl_Holdem::TypeOfState(S::None));
}

class CardTurnTest : public EngineTest {};

TEST_F(CardTurnTest, ATurnMovesInTheFrameItStartsLiftsMostHalfwayAndEndsFaceUpOrDownAtRest) {
  const Ref<CardControl> card = Make<CardControl>();
  card->oriPos = {1, 2, 3};
  Step();  // into a frame that has a length
  card->DoTurnOpen(0.5f);
  EXPECT_NEAR(card->currentEulerAngles.z, -180 + 6, 1e-3f) << "a thirtieth of the turn in its first frame";
  Step(14);  // a quarter of a second gone
  EXPECT_NEAR(card->Object()->LocalPosition().y, 2 + CardControl::h, 1e-5f);
  Step(15);
  EXPECT_EQ(card->currentEulerAngles.z, 0);
  EXPECT_EQ(card->Object()->LocalPosition(), card->oriPos);

  card->DoTurnClose(0.5f);
  EXPECT_NEAR(card->currentEulerAngles.z, -6, 1e-3f) << "turning back the other way";
  Step(14);
  EXPECT_NEAR(card->Object()->LocalPosition().y, 2 + CardControl::h, 1e-5f);
  Step(15);
  EXPECT_EQ(card->currentEulerAngles.z, -180) << "face down";
  EXPECT_EQ(card->Object()->LocalPosition(), card->oriPos);
  card->TurnOpen();
  EXPECT_EQ(card->currentEulerAngles.z, 0) << "at once";
}

TEST(SeatHud, ThePositionBadgesFollowTheNumberInTheHand) {
  struct Case {
    int participants, turn, badge;
    TableGameHUD::BLIND_STATE_BACK back;
  };
  using B = TableGameHUD::BLIND_STATE_BACK;
  for (const Case& c :
       {Case{2, 0, 1, B::SBBB}, Case{2, 1, 2, B::OTHERS}, Case{3, 0, 0, B::OTHERS}, Case{3, 2, 2, B::SBBB},
        Case{9, 8, 8, B::OTHERS}, Case{5, 4, 8, B::OTHERS}, Case{6, 4, 7, B::OTHERS}}) {
    const auto badge = TableGameHUD::BadgeOf(c.participants, c.turn);
    ASSERT_TRUE(badge) << c.participants << " " << c.turn;
    EXPECT_EQ(badge->sprite, c.badge) << c.participants << " " << c.turn;
    EXPECT_EQ(badge->back, c.back) << c.participants << " " << c.turn;
  }
  EXPECT_FALSE(TableGameHUD::BadgeOf(1, 0));
  EXPECT_FALSE(TableGameHUD::BadgeOf(4, 4));
  EXPECT_FALSE(TableGameHUD::BadgeOf(12, 0));
  EXPECT_EQ(TableGameHUD::WinRatioText(0.4567), "45.7%");
  EXPECT_EQ(TableGameHUD::WinRatioText(1), "100%");
  EXPECT_EQ(TableGameHUD::WinRatioText(0), "0%");
}

// Card bytes come from the server: one beyond the faces shows no face, in the bar's folded cards and in a seat's big
// cards alike, and the card beside it is still shown.
using CardBytesTest = UiTest;

TEST_F(CardBytesTest, AByteBeyondTheFacesShowsNone) {
  const auto sprite = [](const Ref<SceneObject>& holder, std::string_view path) {
    const std::shared_ptr<Sprite>& shown = holder->Find(path)->GetComponent<Image>()->GetSprite();
    return shown ? shown->name : "";
  };
  const Ref<SceneObject> canvas = Instantiate(LoadTemplate("kit/canvas"));
  const Ref<FoldCards> folded = Instantiate(LoadTemplate("tables/common/betting/betting_bar"), canvas)
                                    ->GetComponentInChildren<FoldCards>(Inactive::Include);
  ASSERT_TRUE(folded);
  folded->SetCardImage(14, 200);
  folded->ActiveFoldCards();
  EXPECT_TRUE(folded->Object()->IsActive());
  EXPECT_EQ(sprite(folded->Object(), "Card0"), "Card-14");
  EXPECT_EQ(sprite(folded->Object(), "Card1"), "");

  const Ref<TableGameHUD> seat =
      Instantiate(LoadTemplate("tables/common/hud/seat_hud"), canvas)->GetComponent<TableGameHUD>();
  EXPECT_EQ(seat->ActiveCard({255, 27}, false, false, {}, -1, -1), TableGameHUD::kNoHandName);
  EXPECT_EQ(sprite(seat->Object(), "Showdown/Card0"), "");
  EXPECT_EQ(sprite(seat->Object(), "Showdown/Card1"), "Card-27");
}

// While a seat's big cards stand in for its box, the bet, the position badge and the crown round the box go with it,
// and they come back with the box.
using SeatBoxTest = UiTest;

TEST_F(SeatBoxTest, TheMarksRoundASeatsBoxGoAndComeBackWithIt) {
  const Ref<SceneObject> canvas = Instantiate(LoadTemplate("kit/canvas"));
  const Ref<TableGameHUD> seat =
      Instantiate(LoadTemplate("tables/common/hud/seat_hud"), canvas)->GetComponent<TableGameHUD>();
  seat->UpdateBettingValue(Chips(6), Chips(6), 2, false);
  seat->UpdateRoleName(3, 0);
  seat->ActiveCrown(true);
  const std::array<std::string_view, 3> marks{"Bet", "Badge", "Crown"};
  for (const std::string_view mark : marks) ASSERT_TRUE(seat->Object()->Find(mark)->IsActive()) << mark;
  seat->ChangeHUDAndBigCard(false);
  for (const std::string_view mark : marks) EXPECT_FALSE(seat->Object()->Find(mark)->IsActive()) << mark;
  seat->ChangeHUDAndBigCard(true);
  for (const std::string_view mark : marks) EXPECT_TRUE(seat->Object()->Find(mark)->IsActive()) << mark;
}

// A seat's box fades at 5 a second from wherever it stands, taking its first step in the frame that the fade starts;
// the player's own turn timer comes in from nothing and goes out to gone at the same speed, a frame behind, and is put
// away as it reaches 0.
TEST_F(SeatBoxTest, ABoxFadesInAFifthOfASecondFromWhereItStandsAndTheOwnTimerAFrameBehind) {
  const Ref<SceneObject> canvas = Instantiate(LoadTemplate("kit/canvas"));
  const Ref<TableGameHUD> seat =
      Instantiate(LoadTemplate("tables/common/hud/seat_hud"), canvas)->GetComponent<TableGameHUD>();
  const Ref<BoxCollider> chair = Make<BoxCollider>();
  seat->SetTarget(nullptr, nullptr, nullptr, chair);
  chair->SetEnabled(true);
  seat->DirectHide();
  seat->Show();
  EXPECT_NEAR(seat->Alpha(), 1 / 12.f, 1e-4f) << "the frame that the fade starts in takes its step";
  Step(5);
  EXPECT_NEAR(seat->Alpha(), 6 / 12.f, 1e-4f);
  seat->Hide();
  EXPECT_NEAR(seat->Alpha(), 5 / 12.f, 1e-4f) << "back from halfway";
  Step(4);
  EXPECT_NEAR(seat->Alpha(), 1 / 12.f, 1e-4f);
  Step();
  EXPECT_EQ(seat->Alpha(), 0);
  seat->Show();
  Step(11);
  EXPECT_EQ(seat->Alpha(), 1) << "a whole fade in twelve frames";

  const Ref<MainHUD> own = Instantiate(LoadTemplate("tables/holdem/canvas/public_card_panel"), canvas)
                               ->GetComponentInChildren<MainHUD>(Inactive::Include);
  ASSERT_TRUE(own);
  const Ref<CanvasGroup> timer = own->Object()->Find("Timer")->GetComponent<CanvasGroup>();
  own->TimerActive(0, 20, false);
  EXPECT_TRUE(timer->Object()->IsActive());
  EXPECT_EQ(timer->Alpha(), 0);
  Step(11);
  EXPECT_NEAR(timer->Alpha(), 11 / 12.f, 1e-4f);
  Step();
  EXPECT_EQ(timer->Alpha(), 1);
  own->TimerDeactive();
  EXPECT_EQ(timer->Alpha(), 1);
  Step(11);
  EXPECT_NEAR(timer->Alpha(), 1 / 12.f, 1e-4f);
  EXPECT_TRUE(timer->Object()->IsActive());
  Step();
  EXPECT_EQ(timer->Alpha(), 0);
  EXPECT_FALSE(timer->Object()->IsActive());
}

// What is to happen as the player's own turn timer starts and stops is held once however often it is added, and is
// forgotten together once cleared.
TEST_F(SeatBoxTest, TheOwnTimersStartAndEndActionsRunOnceEachTimeUntilCleared) {
  const Ref<MainHUD> own =
      Instantiate(LoadTemplate("tables/holdem/canvas/public_card_panel"), Instantiate(LoadTemplate("kit/canvas")))
          ->GetComponentInChildren<MainHUD>(Inactive::Include);
  ASSERT_TRUE(own);
  std::vector<std::string> ran;
  const Callback<> started(this, [&] { ran.push_back("start"); });
  const Callback<> ended(this, [&] { ran.push_back("end"); });
  for (int twice = 0; twice < 2; ++twice) {
    own->AddTimerStartAction(started);
    own->AddTimerEndAction(ended);
  }
  own->TimerActive(0, 20, false);
  Step();
  own->TimerDeactive();
  EXPECT_THAT(ran, ElementsAre("start", "end"));
  own->ClearTimerAction();
  Step(12);
  own->TimerActive(0, 20, false);
  ASSERT_TRUE(own->IsTimerRunning());
  own->TimerDeactive();
  EXPECT_THAT(ran, ElementsAre("start", "end")) << "cleared, neither runs";
}

TEST(WinDigits, SeparatorsStandAfterEveryThirdDigitAndADigitRollsOntoItself) {
  const DigitRow::Layout layout = DigitRow::Lay("1234567", 10);
  EXPECT_EQ(layout.separators, 2);
  ASSERT_EQ(layout.digits.size(), 7u);
  EXPECT_EQ(layout.digits.front(), std::pair(9, 7));
  EXPECT_EQ(layout.digits.back(), std::pair(3, 1));
  EXPECT_EQ(DigitRow::Roll(0).size(), 21u);
  EXPECT_EQ(DigitRow::Roll(9).size(), 30u);
  EXPECT_EQ(DigitRow::Roll(9).back(), 9);
}

// A won amount counted up over the lobby, as the daily card pick shows it: a tap shows it whole, a second tap closes it
// at once, and the amount reaches the wallet once whichever way it closes.
class WinResultTest : public UiTest {
 protected:
  WinResultTest() {
    Await(LoadAllTables());
    master = GameMaster::FindOrCreate();
    ClientCoinManager::Instance()->InitClientCoin();
    SoundManager::Instance();
  }

  // The club's kind pays in the house coin.
  Decimal House() const { return master->wallet->GetWalletCoin(Houses::kDefault); }
  // The counting sound, which loops while the digits roll.
  static bool IsCounting() { return Sounding(true) > 0; }
  static int Sounding(bool looping) {
    return static_cast<int>(std::ranges::count_if(
        SoundManager::Instance()->GetComponentsInChildren<AudioSource>(),
        [&](const Ref<AudioSource>& source) { return source->IsPlaying() && source->Loops() == looping; }));
  }

  Ref<GameMaster> master;
};

TEST_F(WinResultTest, ATapShowsTheWholeAmountAndItIsCreditedOnceWhicheverWayItCloses) {
  for (const int taps : {0, 1, 2}) {
    SCOPED_TRACE(taps);
    const PlayerWalletInfo coin{.houseSeq = Houses::kDefault, .point = 1000};
    master->wallet->Init(std::span(&coin, 1), 0, 0, 0);
    const Ref<WinResult> win =
        ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<WinResult>(ResourceType::WinResult);
    win->ActiveCountingChips(WinResult::CHIP_KIND::CLUB, 1234567, WinResult::REWARD_TYPE::DAILY);
    RunFor(0.1s);
    EXPECT_TRUE(IsCounting());
    if (taps >= 1) {
      win->OnClickSkip();
      RunFor(0.2s);
      EXPECT_EQ(win->ShownDigits(), "#######");
    }
    if (taps == 2) {
      RunFor(1.2s);  // into the closing fade
      win->OnClickSkip();
      Step();
      EXPECT_FALSE(win) << "the second tap closes it at once";
      EXPECT_EQ(House(), 1235567);
    }
    RunFor(4s);
    EXPECT_FALSE(win);
    EXPECT_EQ(House(), 1235567);
    EXPECT_FALSE(IsCounting()) << "the counting sound ends with the count";
  }
}

// An amount shown for information: it fades in from nothing after a pause, counts up, tells its caller, and stays until
// it is faded away; nothing is credited.
TEST_F(WinResultTest, AnAmountForInformationCountsUpAndStaysWithoutBeingCredited) {
  const PlayerWalletInfo coin{.houseSeq = Houses::kDefault, .point = 1000};
  master->wallet->Init(std::span(&coin, 1), 0, 0, 0);
  const Ref<WinResult> win =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<WinResult>(ResourceType::WinResult);
  const Ref<CanvasGroup> group = win->Object()->GetComponent<CanvasGroup>();
  int told = 0;
  win->Start(win->ActiveInformationValueCounting(WinResult::CHIP_KIND::CLUB, 1234567, {this, [&] { ++told; }}));
  RunFor(0.4s);
  EXPECT_EQ(win->ShownDigits(), "");
  RunFor(0.15s);
  EXPECT_GT(group->Alpha(), 0.1f) << "fading in from nothing";
  EXPECT_LT(group->Alpha(), 0.9f);
  RunFor(0.15s);
  EXPECT_EQ(group->Alpha(), 1);
  EXPECT_EQ(Sounding(false), 1) << "the counting sound, once";
  EXPECT_FALSE(IsCounting());
  RunFor(5s);
  EXPECT_EQ(win->ShownDigits(), "#######");
  EXPECT_EQ(told, 1);
  ASSERT_TRUE(win) << "it never closes by itself";
  EXPECT_EQ(House(), 1000);
  win->FadeIN();
  RunFor(0.3s);
  EXPECT_EQ(group->Alpha(), 0) << "faded away";
  EXPECT_EQ(House(), 1000);
}

// The counting sound loops, so it must end however the count does: with the overlay gone or hidden under its screen
// (whose routines then stop), or with a second count started over the first.
TEST_F(WinResultTest, TheCountingSoundEndsWhenTheCountIsCutShort) {
  const std::pair<const char*, void (*)(WinResult&)> ways[] = {
      {"gone with its screen", [](WinResult& win) { win.Object()->Destroy(); }},
      {"hidden with its screen", [](WinResult& win) { win.Object()->SetActive(false); }},
      {"a second count over the first",
       [](WinResult& win) { win.ActiveCountingChips(WinResult::CHIP_KIND::CLUB, 89, WinResult::REWARD_TYPE::NONE); }},
  };
  for (const auto& [way, cut] : ways) {
    SCOPED_TRACE(way);
    const Ref<WinResult> win =
        ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<WinResult>(ResourceType::WinResult);
    win->ActiveCountingChips(WinResult::CHIP_KIND::CLUB, 1234567, WinResult::REWARD_TYPE::DAILY);
    RunFor(0.1s);
    ASSERT_TRUE(IsCounting());
    cut(*win);
    RunFor(6s);
    EXPECT_FALSE(IsCounting());
    if (win) win->Object()->Destroy();
    Step();
  }
}

// A stopped counting sound's source goes back to the pool and may carry another effect by the time the count's last
// stop comes (after a tap, when the digits written at once end, and again as the overlay goes): that effect plays on.
TEST_F(WinResultTest, AStoppedCountingSoundLeavesTheEffectsAfterItPlaying) {
  const Ref<WinResult> win =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<WinResult>(ResourceType::WinResult);
  win->ActiveCountingChips(WinResult::CHIP_KIND::CLUB, 1234567, WinResult::REWARD_TYPE::DAILY);
  RunFor(0.1s);
  win->OnClickSkip();
  Step();
  ASSERT_FALSE(IsCounting());
  // More effects than the pool holds, so that one of them is played on the counting sound's old source.
  std::vector<Ref<AudioSource>> after;
  for (int each = 0; each < 12; ++each)
    after.push_back(SoundManager::Instance()->PlayFX(SOUND_TYPE::FX_BigwheelSpin, true));
  for (const auto& [when, wait] : {std::pair("the digits written", 0.5s), std::pair("the overlay gone", 3.0s)}) {
    RunFor(wait);
    EXPECT_EQ(std::ranges::count_if(after, [](const Ref<AudioSource>& source) { return source->IsPlaying(); }), 12)
        << when;
  }
  EXPECT_FALSE(win);
  SoundManager::Instance()->StopAllFx();
}

// A rig whose camera tilts below it, as the tables have them.
class TableCameraTest : public UiTest {
 protected:
  TableCameraTest() {
    control = Instantiate(LoadTemplate("tests/tables/rig"))->GetComponent<CameraControl>();
    camera = control->TargetCamera();
  }

  Ref<Camera> camera;
  Ref<CameraControl> control;
};

TEST_F(TableCameraTest, TheWheelAndAPinchStayWithinTheZoomRange) {
  control->CameraZoom(-5);
  EXPECT_FLOAT_EQ(camera->Object()->Position().y, 2);
  control->CameraZoom(9);
  EXPECT_FLOAT_EQ(camera->Object()->Position().y, 4.655f);
  control->CameraZoom(-1.655f);
  EXPECT_FLOAT_EQ(control->ResetCameraZoomIn(), 3);
  EXPECT_FLOAT_EQ(camera->Object()->Position().y, 4.655f);
  control->PichPerformed(100);
  control->PichPerformed(100);
  EXPECT_FLOAT_EQ(camera->Object()->Position().y, 4.655f) << "the first update and a still pinch zoom by nothing";
  control->PichPerformed(160);
  EXPECT_NEAR(camera->Object()->Position().y, 4.555f, 1e-4) << "fingers apart come closer";
}

TEST_F(TableCameraTest, ADragTiltsOnlyBetweenItsTwoEnds) {
  control->cameraType = CameraControl::CAMEARA_TYPE::ACTIVE;
  control->MousePressed();
  ASSERT_TRUE(control->IsDrag());
  control->Drag({0, 5000});
  EXPECT_NEAR(control->Tilt(), control->endRot, 1e-3);
  control->Drag({0, -50000});
  EXPECT_NEAR(control->Tilt(), control->startRot, 1e-3);
  control->MouseUp();
  EXPECT_FALSE(control->IsDrag());
}

TEST_F(TableCameraTest, ASqueezeDrawsTheCameraInAndItReturnsToRestInASecond) {
  const Vec3 rest = camera->Object()->LocalPosition();
  control->IsZoomActive(true);
  control->SetProcess(2);
  EXPECT_THAT(camera->Object()->LocalPosition(), Near(control->ZoomTargetPos));
  control->IsZoomActive(false);
  RunFor(1.1s);
  EXPECT_THAT(camera->Object()->LocalPosition(), Near(rest));
  EXPECT_NEAR(camera->Object()->Euler().x, control->startRot, 1e-2);
}

TEST_F(TableCameraTest, WithoutAChoiceTheFirstViewIsTakenAfterFiveSecondsForEveryTable) {
  std::vector<int> chosen;
  EXPECT_TRUE(TableGameTopUI::IsFirstCameraSetting());
  const auto popup = Popups()->ShowPopup<TableGameSelectCamera>(POPUP_TYPE::Popup_Camera);
  ASSERT_TRUE(popup);
  popup->SetSelectCam({this, [&](int index) { chosen.push_back(index); }});
  RunFor(4.5s);
  EXPECT_TRUE(chosen.empty());
  RunFor(1s);
  EXPECT_THAT(chosen, ElementsAre(1));
  for (const auto key : {PlayerPrefs::Key::BaccaraDefaultCamera, PlayerPrefs::Key::BlackjackDefaultCamera,
                         PlayerPrefs::Key::HoldemDefaultCamera}) {
    EXPECT_EQ(PlayerPrefs::GetInt(key), 1);
  }
  EXPECT_FALSE(TableGameTopUI::IsFirstCameraSetting());
}

// The question goes without the player's answer when its time runs out or the player's turn comes: a click on its
// way to it then lands on nothing, where it fell on the table underneath. After the player's own choice the next
// click is the player's own.
TEST_F(TableCameraTest, AQuestionThatGoesUnansweredKeepsTheClickMeantForIt) {
  const Ref<Button> underneath = AddButtonUnderEverything();
  int through = 0;
  underneath->Clicked.Add(this, [&] { ++through; });
  const auto ask = [&] {
    const auto popup = Popups()->ShowPopup<TableGameSelectCamera>(POPUP_TYPE::Popup_Camera);
    popup->SetSelectCam({this, [](int) {}});
    RunFor(0.5s);
    return popup;
  };
  const auto clickAfterItWent = [&](Ref<TableGameSelectCamera> popup, Vec2 spot) {
    WaitUntil("the question to go", [&] { return !popup || popup->IsClosed(); });
    RunFor(0.3s);
    ClickAt(spot);
    RunFor(0.5s);
  };

  Ref<TableGameSelectCamera> popup = ask();
  const Vec2 spot = CenterOf(popup);
  clickAfterItWent(popup, spot);
  EXPECT_EQ(through, 0) << "after the five seconds";

  popup = ask();
  popup->ChooseNow();
  clickAfterItWent(popup, spot);
  EXPECT_EQ(through, 0) << "at the player's turn";

  WaitForGone(Words("From above"));
  popup = ask();
  Click(Words("From above"));
  clickAfterItWent(popup, spot);
  EXPECT_EQ(through, 1) << "after the player's choice";
}

// A table's top bar over the lobby, with its side panel.
class TopBarTest : public UiTest {
 protected:
  TopBarTest() { Await(GameMaster::FindOrCreate()->InitMasterCanvas()); }

  // Of the bar's three buttons, those in the side panel's top right group.
  static std::vector<std::string> Lent() {
    const Ref<SceneObject> group = SidePanel::Instance()->GetRightTop()->Object();
    std::vector<std::string> names;
    for (const char* name : {"Camera", "ChangeSeat", "ObserverCamera"})
      if (group->Find(name)) names.emplace_back(name);
    return names;
  }
  Ref<TableGameTopUI> Open() {
    const Ref<TableGameTopUI> bar =
        Instantiate(LoadTemplate("tables/common/hud/top_bar"), Screens()->Object())->GetComponent<TableGameTopUI>();
    Step();
    EXPECT_THAT(Lent(), ElementsAre("Camera", "ChangeSeat", "ObserverCamera"));
    return bar;
  }
  static void Enter(std::string_view scene) { SceneManager::Instance()->SetSceneName(std::string(scene)); }
};

// The bar lends its three buttons to the top right group. Away from a table it gives them back, as it does when it
// goes; at a table it keeps them there.
TEST_F(TopBarTest, ItLendsItsButtonsAndTakesThemBackAwayFromATable) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<TableGameTopUI> bar = Open();
  Enter(SceneNames::SceneName_Game_Holdem_1F);
  bar->DestoryIconArea();
  Step();
  EXPECT_EQ(Lent().size(), 3u) << "at a table";
  Enter(SceneNames::SceneName_Home);
  bar->DestoryIconArea();
  Step();
  EXPECT_THAT(Lent(), IsEmpty()) << "at home";

  Open()->Object()->Destroy();
  Step();
  EXPECT_THAT(Lent(), IsEmpty()) << "with the bar gone";
}

}  // namespace
}  // namespace quellin
