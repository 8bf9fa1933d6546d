// The crash game's HUD, sky, strip and player list on its test server, its scene as it runs on its own.
#include "instant/airplane/airplane_hud.h"

#include <gtest/gtest.h>

#include "engine/animation/skeletal_view.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/input_field.h"
#include "instant/airplane/airplane_main.h"
#include "tests/instant/instant_hud_test.h"
#include "ui/boards/message_boards.h"

namespace quellin {
namespace {

// The corners of the panels that the games stand in, in the canvas's units.
constexpr float kPanelRadius = 20;

// The sky stands below the band and holds what it shows: the plane through its whole round, the multiplier, the
// countdown and "Flew away!" apart from each other, at 16:9, 4:3, 16:10 and 21:9.
TEST_F(InstantHudTest, TheAirplaneSkyHoldsItsPartsBelowTheBandOfTheNotices) {
  const Ref<SceneObject> rolling =
      Scenes::FindComponent<RollingNoticeMessageBoard>(Inactive::Include)->Object()->Find("Item");
  const Ref<SceneObject> root = OpenGame("instant/airplane/airplane");
  const auto part = [&](std::string_view name) { return root->FindDescendant(name); };
  const auto onScreen = [](const Ref<SceneObject>& object) { return Pointer::ScreenRect(*object->Rectangle()); };
  const auto inside = [](const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.Max().x <= outer.Max().x + kSlack && inner.Max().y <= outer.Max().y + kSlack;
  };
  const Ref<SkeletalView> plane = part("Air")->GetComponent<SkeletalView>();
  for (const Vec2i& window :
       {Vec2i(1280, 720), Vec2i(1600, 900), Vec2i(1920, 1080), Vec2i(1024, 768), Vec2i(1280, 800), Vec2i(2560, 1080)}) {
    SCOPED_TRACE(fmt::format("{}x{}", window.x, window.y));
    SetScreenSize(window);
    RunFor(0.1s);
    const Rect band = onScreen(rolling), sky = onScreen(part("Sky"));
    for (const char* shown : {"Past", "Players", "Sky"}) EXPECT_FALSE(onScreen(part(shown)).Overlaps(band)) << shown;
    const Rect value = onScreen(part("TextCurrentValue")), flew = onScreen(part("Flew")),
               countdown = onScreen(part("TextCurrentBettingTime"));
    for (const auto& [name, rect] : {std::pair{"multiplier", value}, {"Flew away", flew}, {"countdown", countdown}}) {
      EXPECT_TRUE(inside(rect, sky)) << name;
    }
    EXPECT_FALSE(flew.Overlaps(value));
    EXPECT_FALSE(countdown.Overlaps(value));
    EXPECT_FALSE(countdown.Overlaps(onScreen(part("Ground")))) << "the countdown on the ground line";
    // The trail behind a steep climb is cut off at the ground line, not drawn over the strip below it.
    Ref<SceneObject> clip = part("Trail")->Parent();
    while (clip && !clip->GetComponent<Mask>()) clip = clip->Parent();
    ASSERT_TRUE(clip);
    const Rect ground = onScreen(part("Ground"));
    EXPECT_FALSE(onScreen(clip).Overlaps(Rect{ground.min + Vec2(0, 1), ground.size - Vec2(0, 2)}))
        << "the trail's mask takes in the ground";
    // The multiplier's digits as wide as they are set, and as tall as a digit, about 0.75 of the font's size, in the
    // middle of their box: early in the climb a flight's value, and from its top a long flight's.
    const Ref<Text> multiplier = part("TextCurrentValue")->GetComponent<Text>();
    const auto digits = [&](std::string_view shown) {
      multiplier->SetText(std::string(shown));
      const float scale = value.size.x / multiplier->Rectangle()->Size().x;
      const Vec2 inked(multiplier->PreferredWidth() * scale, multiplier->FontSize() * 0.75f * scale);
      return Rect{value.Center() - inked / 2.f, inked};
    };
    // Every phase's clip to its last frame keeps the plane and its glow off the sky's border and out of its rounded
    // corners.
    const float corner = kPanelRadius * Canvas::Of(*part("Sky"))->ScaleFactor();
    const Rect within{sky.min + Vec2(corner), sky.size - Vec2(2 * corner)};
    for (const char* clip : {"Ready", "Betting", "Play", "End"}) {
      ASSERT_TRUE(plane->Play(clip));
      const float length = plane->Length(clip);
      for (float at = 0; at <= length + 0.01f; at += std::min(0.05f, length / 20)) {
        plane->Seek(std::min(at, length));
        for (const char* drawn : {"Picture", "Shadow"}) {
          EXPECT_TRUE(inside(onScreen(part(drawn)), within)) << drawn << " " << at << " s into " << clip;
        }
        if (std::string_view(clip) != "Play") continue;
        // The plane's glyph leaves a margin in its box.
        const Rect box = onScreen(part("Picture"));
        const Rect picture{box.min + box.size * 0.1f, box.size * 0.8f};
        EXPECT_FALSE(picture.Overlaps(digits(at < 6 ? "2.50x" : "10.00x")))
            << "the plane flies through the multiplier " << at << " s into its climb";
      }
    }
    multiplier->SetText("");
  }
  root->Destroy();
  RunFor(0.1s);
}

// The multiplier is its decimal value to two places, a midpoint rounded away from zero, as money is.
TEST_F(InstantHudTest, TheAirplaneMultiplierIsItsDecimalValueToTwoPlaces) {
  const Ref<SceneObject> root = Scenes::Active()->CreateRoot("Game");
  Instantiate(LoadTemplate("instant/airplane/airplane"), root);
  RunFor(0.1s);
  const Ref<AirplaneHudInfo> info = root->GetComponentInChildren<AirplaneHudInfo>();
  const Ref<Text> shown = root->FindDescendant("TextCurrentValue")->GetComponent<Text>();
  for (const auto& [value, text] :
       {std::pair{1.005_dec, "1.01x"}, {2.675_dec, "2.68x"}, {12.3_dec, "12.30x"}, {0_dec, ""}}) {
    info->SetCurrentValue(value);
    EXPECT_EQ(shown->GetText(), text) << text;
  }
}

// On its own test server, which asks nobody to sign in, the airplane takes a bet and pays the cash-out pressed in
// flight: the scene takes the bet along only when a stored session ends while it plays the real servers.
TEST_F(InstantHudTest, TheAirplanePaysACashOutOnItsTestServer) {
  const Ref<Airplane::AirplaneMain> main = Open<Airplane::AirplaneMain>("instant/airplane/airplane");
  const std::string buttons = Scenes::FindComponent<AirplaneHudBetting>()->Object()->Name();
  const auto phase = [&] { return main->GetCurrState(); };
  bool isPaid = false;
  // A flight may end before the button could be pressed: then the next round.
  for (int round = 0; round < 10 && !isPaid; ++round) {
    ASSERT_TRUE(RunUntil([&] { return phase() == Airplane::eState::Betting; }, 30s));
    Click(Target("ButtonBet").In(buttons));
    ASSERT_TRUE(RunUntil([&] { return phase() == Airplane::eState::Play; }, 30s));
    if (!RunUntil([&] { return IsClickable(Target("ButtonBetCollect").In(buttons)); }, 1s)) continue;
    Click(Target("ButtonBetCollect").In(buttons));
    const std::shared_ptr<const Airplane::HeldBet> bet = main->Bet();
    ASSERT_TRUE(
        RunUntil([&] { return bet->collect != Airplane::HeldBet::Ask::Sent || phase() != Airplane::eState::Play; }));
    isPaid = bet->collect == Airplane::HeldBet::Ask::Done;
    EXPECT_FALSE(main->HasLeft()) << "round " << round;
  }
  EXPECT_TRUE(isPaid);
}

// However many past rounds there are, the strip shows the newest row of them, and opened, all of them.
TEST_F(InstantHudTest, TheAirplaneStripShowsItsNewestRoundsHoweverManyThereAre) {
  const Ref<SceneObject> root = OpenGame("instant/airplane/airplane");
  const Ref<AirplaneHudBoard> board = Scenes::FindComponent<AirplaneHudBoard>();
  const Ref<SceneObject> viewport = root->FindDescendant("PastViewport"), plate = root->FindDescendant("PastOpened");
  // The values whose cells stand wholly inside the viewport.
  const auto shown = [&] {
    RunFor(0.1s);
    const Rect area = Pointer::ScreenRect(*viewport->Rectangle());
    std::vector<std::string> texts;
    for (const auto& cell : Scenes::FindComponents<AirplaneHudPastBoardScrollItem>()) {
      const Rect rect = Pointer::ScreenRect(*cell->Object()->Rectangle());
      if (cell->IsActiveInHierarchy() && rect.min.x >= area.min.x - 0.5f && rect.min.y >= area.min.y - 0.5f &&
          rect.Max().x <= area.Max().x + 0.5f && rect.Max().y <= area.Max().y + 0.5f) {
        texts.push_back(cell->Object()->FindDescendant("TextPastValue")->GetComponent<Text>()->GetText());
      }
    }
    std::ranges::sort(texts);
    return texts;
  };
  // The first update comes to a list that has held nothing yet.
  for (const auto& [window, count] : {std::pair{Vec2i(1920, 1080), 30},
                                      {Vec2i(1920, 1080), 5},
                                      {Vec2i(1600, 900), 20},
                                      {Vec2i(1600, 900), 30},
                                      {Vec2i(1280, 720), 10},
                                      {Vec2i(1280, 720), 30}}) {
    SCOPED_TRACE(fmt::format("{} rounds at {}x{}", count, window.x, window.y));
    SetScreenSize(window);
    std::vector<std::string> values;
    for (int i = 0; i < count; ++i) values.push_back(fmt::format("{}.{:02}", 1 + i / 10, i));
    std::vector<std::string> newest(values.end() - std::min(count, 10), values.end());
    std::ranges::sort(newest);
    board->OnValueChangedPastBoard(false);
    board->OnUpdatePastBoard(values);
    EXPECT_EQ(shown(), newest);
    EXPECT_FALSE(plate->IsActiveInHierarchy());
    board->OnValueChangedPastBoard(true);
    std::ranges::sort(values);
    EXPECT_EQ(shown(), values);
    // The rows below the first stand on a plate of their own, which holds every row.
    EXPECT_EQ(plate->IsActiveInHierarchy(), count > 10);
    for (const auto& cell : Scenes::FindComponents<AirplaneHudPastBoardScrollItem>()) {
      if (count > 10 && cell->IsActiveInHierarchy()) {
        const Rect rect = Pointer::ScreenRect(*cell->Object()->Rectangle()),
                   under = Pointer::ScreenRect(*plate->Rectangle());
        EXPECT_TRUE(rect.min.y >= under.min.y && rect.Max().y <= under.Max().y) << "a row off the plate";
      }
    }
  }
  root->Destroy();
  RunFor(0.1s);
}

// The round's players: the own row shows its name as it is, in yellow, every other row its name masked; a row that
// cashed out reads its multiplier and winnings, in green.
TEST_F(InstantHudTest, TheAirplanesPlayerListMasksOnlyOtherPlayersNames) {
  const Ref<SceneObject> root = OpenGame("instant/airplane/airplane");
  Scenes::FindComponent<AirplaneHudBoard>()->OnUpdateBoard({
      {.nickname = "player", .betMoney = 100, .isMe = true},
      {.nickname = "Marlow", .betMoney = 100},
      {.nickname = "Zoë", .betMoney = 100, .collectValue = 1.53_dec, .rewardValue = 153},
  });
  RunFor(0.1s);
  constexpr Color kOwn{1, 0.92156863f, 0.015686275f, 1}, kOther{1, 1, 1, 1}, kCollected{0, 1, 0, 1};
  std::map<std::string, std::pair<std::string, Color>> rows;
  for (const auto& row : Scenes::FindComponents<AirplaneHudBoardScrollItem>()) {
    if (!row->IsActiveInHierarchy()) continue;
    std::string texts;
    for (const char* name : {"TextBetMoney", "TextCollectValue", "TextRewardValue"})
      texts += (texts.empty() ? "" : ", ") + row->Object()->FindDescendant(name)->GetComponent<Text>()->GetText();
    const Ref<Text> nickname = row->Object()->FindDescendant("TextNickname")->GetComponent<Text>();
    rows[nickname->GetText()] = {texts, nickname->GetColor()};
  }
  const std::map<std::string, std::pair<std::string, Color>> expected{
      {"player", {"100, -, -", kOwn}}, {"***low", {"100, -, -", kOther}}, {"**ë", {"100, 1.53, 153", kCollected}}};
  EXPECT_EQ(rows, expected);
  root->Destroy();
  RunFor(0.1s);
}

TEST_F(InstantHudTest, AirplaneTextsAndSteppers) {
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked("player"), "***yer");
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked("abab"), "****");
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked(""), "");
  EXPECT_EQ(AirplaneHudBoardScrollItem::Masked("김철수"), "**수") << "by characters: a name in any script stays text";

  AirplaneStepper bets{.list = {100, 200, 300, 400, 500}};
  EXPECT_EQ(bets.Typed(250), 250);
  EXPECT_TRUE(bets.StepUp());
  EXPECT_EQ(bets.current, 2);
  bets.Typed(250);
  // Typing an end of the list leaves nothing pending.
  EXPECT_EQ(bets.Typed(100), 100);
  EXPECT_TRUE(bets.StepUp());
  EXPECT_EQ(bets.current, 1);
  EXPECT_EQ(bets.Typed(999), 500);
  EXPECT_FALSE(bets.StepUp());
}

}  // namespace
}  // namespace quellin
