/*
 * Runs the message boards, the unread badges and the tick box that keeps a screen shut for a day,
 * and checks what a player would see. Notices go in through the message manager; the tests then
 * let frames pass and read words, alpha or rectangles off the boards. Another group sets the
 * boards' place by family and measures them against the top bar, panels and slot machines in
 * several window sizes. The badge tests work on counts and saved marks held by one manager, so the
 * order of their calls matters. Expected errors are announced before the calls that log them.
 */
#include "app/game_master.h"
#include "core/player_prefs.h"
#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/input/pointer.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/toggle.h"
#include "lobby/menu/main_menu.h"
#include "net/http/routes/community.h"
#include "net/models/rolling_notice_data.h"
#include "net/nats/messages.h"
#include "tests/support/sample_screen.h"
#include "tests/support/ui_test.h"
#include "ui/boards/message_manager.h"
#include "ui/reddot/reddot_component.h"
#include "ui/toggle_day_reset.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using Family = MessageBoardBase::SceneType;

class NoticeBoardTest : public UiTest {
 protected:
  static Ref<MessageManager> Boards() { return MessageManager::Instance(); }

  // The first word of each notice that comes into view.
  std::vector<std::string> Watch(int seconds) {
    std::vector<std::string> seen;
    // Looks ten times for each second asked, six steps apart, so a notice has to stay in view
    // longer than that gap to be sure of being seen.
    for (int tick = 0; tick < seconds * 10; ++tick, Step(6)) {
      for (const Ref<SceneObject> line : AllShown("Item/Message")) {
        const std::string& text = line->GetComponent<Text>()->GetText();
        const std::string word = text.substr(0, text.find(' '));
        // A word is compared with the last one alone: a notice crossing for many ticks is noted
        // once, and one that returns after another is noted again. Two notices in a row with the
        // same first word would merge, so the tests give theirs different ones.
        if (!word.empty() && (seen.empty() || seen.back() != word)) seen.push_back(word);
      }
    }
    return seen;
  }
};

TEST_F(NoticeBoardTest, NoticesWaitForTheIntroAndRollingOnesGoFirstWithoutInterrupting) {
  Screens()->PushSequence(Screens()->GetGameUIObject(kLetterScreen), GAME_UI_MODE::UI_Intro, true);
  Boards()->EnqueueSystemMessage("one", 1500);
  Boards()->EnqueueSystemMessage("three", 1500);
  Boards()->RepeatRollingMessage("two", 2);
  EXPECT_THAT(Watch(1), ElementsAre());
  Screens()->PopSequence();
  // Although "two" is a rolling notice, it overtakes just "three"; "one", queued before it, still
  // goes first.
  EXPECT_THAT(Watch(9), ElementsAre("one", "two", "three"));
}

TEST_F(NoticeBoardTest, ASystemChatShowsInItsOwnWordsWhereItsKindIsKnown) {
  // Wraps the kind and its two values as the Base64 of their JSON. "Eve" is the second value, so
  // finding it on the board shows that the words were built from the unpacked chat.
  const auto chat = [](SystemChatScriptData::Id kind) {
    PlayerChat line;
    line.value = EncodeBase64(ToJson(SystemChat{.kind = kind, .v1 = "7", .v2 = "Eve"}));
    return line;
  };
  // The value-initialised kind is the unknown one here: it must add no word to what is seen.
  Boards()->EnqueueSystemMessage(chat(SystemChatScriptData::Id{}), 1500, false);
  Boards()->EnqueueSystemMessage(chat(SystemChatScriptData::Id::LottoWinnderSolo), 1500, true);
  Boards()->EnqueueSystemMessage(chat(SystemChatScriptData::Id::LottoWinnderSolo), 1500, false);
  EXPECT_THAT(Watch(6), ElementsAre(HasSubstr("Eve")));
}

// A repeated system notice waits out the intro like the others, and is shown once however long the board runs.
TEST_F(NoticeBoardTest, ARepeatedSystemNoticeWaitsForTheIntroAndComesOnce) {
  Screens()->PushSequence(Screens()->GetGameUIObject(kLetterScreen), GAME_UI_MODE::UI_Intro, true);
  Boards()->RepeatSystemMessage("again", 1500);
  EXPECT_THAT(Watch(1), ElementsAre());
  Screens()->PopSequence();
  // Queued so that a second showing of "again" would be noticed: straight after the first it would
  // merge with it in `Watch`, but after this one it would add a third word.
  Boards()->EnqueueSystemMessage("after", 1500);
  EXPECT_THAT(Watch(12), ElementsAre("again", "after"));
}

// The chained way: each part between "<br>" fades in, stays its while, and gives way to the next as it fades out.
TEST_F(NoticeBoardTest, AChainedNoticeShowsItsPartsOneAfterAnother) {
  // The closing "<br>" leaves an empty part behind it, so two breaks give three parts.
  EXPECT_THAT(RollingNoticeMessageBoard::RestructMessage("Welcome<br>Double points<br>"),
              ElementsAre("Welcome", "Double points", ""));
  const Ref<RollingNoticeMessageBoard> board = Scenes::FindComponent<RollingNoticeMessageBoard>();
  const Ref<Text> text = board->Object()->Find("Item/Message")->GetComponent<Text>();
  // With a stay of 1 s and fades of 0.8 s, "Welcome" is full from 0.8 to 1.8 s, "Tonight" comes in
  // until 2.6 s, holds until 3.6 s and is gone by 4.4 s. The samples below fall inside these
  // spans.
  board->Start(board->coShowChainText(RollingNoticeMessageBoard::RestructMessage("Welcome<br>Tonight"), 1s));
  // Runs just the difference between the two times, so the calls have to follow one another, each
  // starting where the last one ended.
  const auto at = [&](double from, double to) {
    RunFor(to - from);
    return std::pair{text->GetText(), text->Alpha()};
  };
  const auto [first, fadingIn] = at(0.0, 0.4);
  EXPECT_EQ(first, "Welcome");
  EXPECT_GT(fadingIn, 0.05f);
  EXPECT_LT(fadingIn, 0.95f);
  EXPECT_EQ(at(0.4, 1.6), std::pair(std::string("Welcome"), 1.0f)) << "held a second after its 0.8 s fade";
  const auto [second, next] = at(1.6, 2.0);
  EXPECT_EQ(second, "Tonight");
  EXPECT_LT(next, 0.95f);
  EXPECT_EQ(at(2.0, 3.5), std::pair(std::string("Tonight"), 1.0f));
  const auto [last, fadingOut] = at(3.5, 3.9);
  EXPECT_EQ(last, "Tonight");
  EXPECT_GT(fadingOut, 0.05f);
  EXPECT_LT(fadingOut, 0.95f);
  EXPECT_EQ(at(3.9, 4.5), std::pair(std::string("Tonight"), 0.0f)) << "the last part fades out alone";
}

// Behind a notice on screen, those of one kind wait in the order they came, the rolling ones before the others.
TEST_F(NoticeBoardTest, NoticesOfOneKindGoOldestFirst) {
  Boards()->EnqueueRollingMessage("first", 2);
  Step(1);
  // The system notices are queued before the two rolling ones, so going by arrival alone would put
  // "one" ahead of "four".
  for (const char* text : {"one", "two", "three"}) Boards()->EnqueueSystemMessage(text, 1500);
  for (const char* text : {"four", "five"}) Boards()->EnqueueRollingMessage(text, 1);
  EXPECT_THAT(Watch(14), ElementsAre("first", "four", "five", "one", "two", "three"));
}

TEST_F(NoticeBoardTest, BadNoticesAreSkipped) {
  ExpectError("[RollingNotice] InvalidOptionException : {Speed : 0, time : 0}");
  ExpectError("Invalid Time");
  // Speed and time are left unset, which gives the zeros in the first expected error.
  RollingNoticeData over;
  over.eng = "over";
  Boards()->ShowRollingNotices({over});
  Boards()->EnqueueRollingMessage("timeless", 0);
  // A good notice after the two bad ones shows that they neither appear nor hold up the queue.
  Boards()->EnqueueRollingMessage("sound", 1);
  EXPECT_THAT(Watch(3), ElementsAre("sound"));
}

// A rolling notice leaves the screen whole also when the window grows on its way, rather than going while in sight.
TEST_F(NoticeBoardTest, ARollingNoticeCrossesAWindowResizedOnTheWay) {
  const Ref<RollingNoticeMessageBoard> board = Scenes::FindComponent<RollingNoticeMessageBoard>();
  Boards()->EnqueueRollingMessage("Double points all weekend", 4);
  RunFor(2s);
  // Two seconds in, the notice is still on its way, so its end point has to suit the wider window
  // and not the one it set out in.
  SetScreenSize({2400, 1080});
  // The wait is bounded, and the assertion stops the test if the board stays, since the place of
  // the text means something only once the board has begun to go.
  ASSERT_TRUE(RunUntil([&] { return !board->IsShowing(); }, 5s));
  // Where the text was left as the board began to fade.
  EXPECT_LE(Pointer::ScreenRect(*board->Object()->Find("Item/Message")->Rectangle()).Max().x, 0)
      << "the notice went while in sight";
}

// A system notice crosses its box at its speed, and its board goes only once the whole text has left the box.
TEST_F(NoticeBoardTest, ASystemNoticeCrossesItsBoxWholeAtItsSpeed) {
  const Ref<SystemMessageBoard> board = Scenes::FindComponent<SystemMessageBoard>();
  Boards()->EnqueueSystemMessage("Eve won the jackpot at the table by the bar", 300);
  ASSERT_TRUE(RunUntil([&] { return board->IsShowing(); }, 5s));
  const Ref<SceneObject> text = board->Object()->Find("Item/Box/Message");
  // Taken once the board shows, so that waiting in the queue doesn't count. The text moves left,
  // hence start minus present: at speed 300 it has gone about 300 after a second, give or take 6.
  const float start = text->Rectangle()->AnchoredPosition().x;
  RunFor(1s);
  EXPECT_NEAR(start - text->Rectangle()->AnchoredPosition().x, 300, 6) << "the speed, a second on";
  ASSERT_TRUE(RunUntil([&] { return !board->IsShowing(); }, 60s));
  // The text is out when its right edge is at or beyond the left edge of the box.
  EXPECT_LE(Pointer::ScreenRect(*text->Rectangle()).Max().x,
            Pointer::ScreenRect(*board->Object()->Find("Item/Box")->Rectangle()).min.x)
      << "the notice went while in its box";
}

TEST_F(NoticeBoardTest, TheClubTextDisplacesTheSystemBoardAndOutlastsARollingNotice) {
  Boards()->EnqueueSystemMessage("jackpot", 100);
  RunFor(1s);
  // The short text is written twice with 35 spaces between, and at speed 100 it is still on the
  // board after a second.
  EXPECT_EQ(TextOf("SystemBoard/Message"), "jackpot" + std::string(35, ' ') + "jackpot");
  Boards()->StartShowClubPR(Family::HOLDEM, "Welcome\nto the club");
  Boards()->EnqueueRollingMessage("news", 1);
  // By now the rolling notice, given a time of 1, has had its turn; the club's text must be there
  // and the system board must not.
  RunFor(3s);
  EXPECT_FALSE(IsShown("SystemBoard/Item"));
  // The line break in the club's text is shown as a space, which keeps it on one line.
  EXPECT_EQ(TextOf("FixedBoard/Message"), "Welcome to the club");
  // 1920 less 575 and 550 leaves a board 795 wide.
  EXPECT_NEAR(WaitFor("FixedBoard")->Rectangle()->Size().x, 1920 - 575 - 550, 0.1);

  Boards()->UpdateClubPR(
      "Tonight at eight we hold the largest freeroll that this club has ever seen, so bring a friend");
  RunFor(3.3s);
  EXPECT_THAT(TextOf("FixedBoard/Message"), StartsWith("Tonight"));
  EXPECT_NEAR(WaitFor("FixedBoard/Message")->Rectangle()->AnchoredPosition().x, 0, 4);
  Screenshot("club");
  // The text was started for a table family, so moving the boards to home must take it away.
  Boards()->SetMessageBoardRect(Family::HOME);
  WaitForGone("FixedBoard/Item", 1s);
}

// Where a board floats over the screen.
Rect OnScreen(const Ref<SceneObject>& object) {
  // A new window size or family may still wait for layout; without the flush the corners could be
  // those of the previous case. Corners 0 and 2 lie opposite each other, so their difference is
  // the size.
  Layout::Flush();
  const auto corners = object->Rectangle()->WorldCorners();
  return {Vec2(corners[0]), Vec2(corners[2] - corners[0])};
}

// The boards float under the top bar: on no family of screens, and in no window, do they cover the clock, the
// player's name and wallet, or the buttons beside them; nor does the rolling notice cover the club's text.
TEST_F(NoticeBoardTest, TheBoardsKeepClearOfTheTopBarOnEveryFamily) {
  ExpectError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  GameMaster::FindOrCreate();
  const auto menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), Instantiate(LoadTemplate("kit/canvas")));
  menu->GetComponent<MainMenu>()->SetEnabled(false);
  const Ref<MessageBoardBase> system = Scenes::FindComponent<SystemMessageBoard>(),
                              fixed = Scenes::FindComponent<FixedMessageBoard>(),
                              rolling = Scenes::FindComponent<RollingNoticeMessageBoard>();
  // Compares a board's `Item` with four parts of the menu. The clock is passed in because it has
  // two places, one for the lobby families and one for the tables.
  const auto clear = [&](const Ref<MessageBoardBase>& board, const std::string& clock, const std::string& where) {
    const Rect shown = OnScreen(board->Object()->Find("Item"));
    for (const std::string& bar :
         {clock, std::string("Profile"), std::string("MenuButtons"), std::string("Side/RightTop")})
      EXPECT_FALSE(shown.Overlaps(OnScreen(menu->Find(bar))))
          << board->Object()->Name() << " over " << bar << " " << where;
  };
  const std::string kLobby = "ClockPlaces/Lobby", kTable = "ClockPlaces/Table";
  const std::pair<Family, std::string> families[] = {
      {Family::HOME, kLobby},   {Family::WORLD, kLobby},     {Family::INDOOR, kLobby},    {Family::SLOT, kLobby},
      {Family::HOLDEM, kTable}, {Family::BACCARA_S, kTable}, {Family::BACCARA_M, kTable}, {Family::BLACKJACK, kTable}};
  for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1920, 1080), Vec2i(2400, 1080)}) {
    SetScreenSize(window);
    for (const auto& [family, clock] : families) {
      // Names the family and the window in a failure, as the same checks run for 24 pairs of them.
      const std::string where = fmt::format("at {} in {}x{}", EnumName(family), window.x, window.y);
      Boards()->SetMessageBoardRect(family);
      clear(system, clock, where);
      // The club's text is tried at the four table families, and has to be started anew for each
      // since it belongs to a family.
      if (clock == kTable) {
        Boards()->StartShowClubPR(family, "Freeroll at eight");
        clear(fixed, clock, where);
        // A rolling notice may cross the screen while the club's text stays.
        EXPECT_FALSE(OnScreen(fixed->Object()->Find("Item")).Overlaps(OnScreen(rolling->Object()->Find("Item"))))
            << where;
      }
      clear(rolling, clock, where);
    }
  }
}

// The rolling notice, and the system notice which takes turns with it, pass in a band under the top bar that the
// screens leave free: home's panels and buttons and a full screen's body start below it, and a table keeps how many
// watch under it (its seats are the table journey's).
TEST_F(NoticeBoardTest, TheNoticesPassInABandThatTheScreensLeaveFree) {
  ExpectError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  GameMaster::FindOrCreate();
  const auto canvas = Instantiate(LoadTemplate("kit/canvas"));
  const auto menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), canvas);
  menu->GetComponent<MainMenu>()->SetEnabled(false);
  const auto panel = Instantiate(LoadTemplate("lobby/support_game_panel"), canvas);
  const auto screen = Instantiate(LoadTemplate("tests/screens/letter"), canvas);
  const auto topBar = Instantiate(LoadTemplate("tables/common/hud/top_bar"), canvas);
  const Ref<SceneObject> system = Scenes::FindComponent<SystemMessageBoard>()->Object()->Find("Item"),
                         rolling = Scenes::FindComponent<RollingNoticeMessageBoard>()->Object()->Find("Item");
  // Pairs a family with the objects that must stay clear while the boards stand in its place: five
  // objects against two boards in four windows make 40 comparisons.
  const std::pair<Family, std::vector<Ref<SceneObject>>> families[] = {
      {Family::HOME, {panel->Find("Area"), menu->Find("Side/Buttons/Chat"), menu->Find("Side/RightArea/RightPanel")}},
      {Family::SLOT, {screen->Find("SafeArea/Body")}},
      {Family::HOLDEM, {topBar->Find("Watching")}},
  };
  // The last window is 4:3, narrower in shape than the others, where things laid out across the
  // width come closest together.
  for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1920, 1080), Vec2i(2400, 1080), Vec2i(1440, 1080)}) {
    SetScreenSize(window);
    for (const auto& [family, below] : families) {
      Boards()->SetMessageBoardRect(family);
      for (const Ref<SceneObject>& shown : below) {
        for (const Ref<SceneObject>& board : {system, rolling}) {
          // Both boards' measured objects are called `Item`, so the message names the parent
          // instead.
          EXPECT_FALSE(OnScreen(board).Overlaps(OnScreen(shown)))
              << board->Parent()->Name() << " over " << shown->Name() << " at " << EnumName(family) << " in "
              << window.x << "x" << window.y;
        }
      }
    }
  }
}

// A machine's title plate stands on its frame, below the band: every machine, since each is made from the one
// cabinet with its own reels.
TEST_F(NoticeBoardTest, AMachinesTitleStandsBelowTheBandOfTheNotices) {
  // The table has to be loaded before its instance is asked for the machines.
  Await(SlotData_Table::CreateInstanceAsync());
  std::vector<const SlotData_Property*> machines = SlotData_Table::Instance()->TestSlotList();
  std::erase_if(machines, [](const SlotData_Property* row) { return !row->label.starts_with("Aps"); });
  // Guards the loops below: were the filter to match nothing, they would compare nothing and the
  // test would pass.
  ASSERT_GE(machines.size(), 14u);
  const Ref<SceneObject> rolling = Scenes::FindComponent<RollingNoticeMessageBoard>()->Object()->Find("Item");
  // Set once, ahead of the window changes, so the boards have to keep their place for this family
  // through each resize.
  Boards()->SetMessageBoardRect(Family::SLOT);
  for (const Vec2i& window : {Vec2i(1280, 720), Vec2i(1920, 1080), Vec2i(2400, 1080), Vec2i(1440, 1080)}) {
    SetScreenSize(window);
    for (const SlotData_Property* row : machines) {
      // Loaded beside what is already there, since the rolling board has to remain to be measured
      // against.
      const Ref<Scene> scene = LoadSceneNow(row->scenePath, LoadMode::Additive);
      Step(2);
      const Ref<SceneObject> marquee = scene->Holder()->Find("Slot/Root/SlotUI/Marquee");
      // Stops at a machine without a plate, which could not be measured, and names it.
      ASSERT_TRUE(marquee) << row->label;
      const Rect title = OnScreen(marquee), band = OnScreen(rolling);
      EXPECT_FALSE(title.Overlaps(band)) << row->label << " in " << window.x << "x" << window.y << ": title "
                                         << title.min.y << ".." << title.Max().y << ", band " << band.min.y << ".."
                                         << band.Max().y;
      // Unloaded before the next machine comes, so that one cabinet at a time stands in the scene.
      Scenes::Unload(scene);
      Step(1);
    }
  }
}

class ReddotTest : public UiTest {
 protected:
  using enum ReddotCategory;

  static Ref<ReddotManager> Dots() { return ReddotManager::Instance(); }
  // Hands over a list in the order given, with just the number of each notice filled in. `first`
  // tells the manager that this is the first listing, which affects how many count as new.
  static void ListNotices(std::vector<int> numbers, bool first = false) {
    std::vector<ApplyLangNoticeInfo> list(numbers.size());
    for (size_t i = 0; i < list.size(); ++i) list[i].seq = numbers[i];
    Dots()->ConvertNoticeData(true, Notice, list, first);
  }
};

TEST_F(ReddotTest, ReadNoticesDoNotHideTheUnreadAndOldMarksAreDropped) {
  ListNotices({9, 8, 7}, true);
  // Of three notices in a first listing just one counts as new, though all three go into the saved
  // record.
  EXPECT_EQ(Dots()->GetReddotNewCount(Notice), 1);
  EXPECT_EQ(PlayerPrefs::GetString("REDDOT_Notice_Record"), "9,8,7");
  Dots()->RemoveData(Dots()->GetReddotData(Notice, 7));
  // Taking away the mark of 7 leaves the count alone, so 7 was not the one counted.
  EXPECT_EQ(Dots()->GetReddotNewCount(Notice), 1);

  ListNotices({10, 9, 8});
  // 10 joins the one still unread, which makes two.
  EXPECT_EQ(Dots()->GetReddotNewCount(Notice), 2);
  EXPECT_TRUE(PlayerPrefs::HasKey("REDDOT_Notice_8"));
  // 8 is still listed and keeps its mark; 7 has left the list, so no key for it may stay behind in
  // the preferences.
  EXPECT_FALSE(PlayerPrefs::HasKey("REDDOT_Notice_7"));
}

TEST_F(ReddotTest, MailCountsDownOneByOne) {
  Dots()->ConvertMailRequest(3);
  // Four reads for three mails: the last finds none left and the count stays at 0 instead of going
  // below it.
  for (const int left : {2, 1, 0, 0}) {
    Dots()->Read(Mail);
    EXPECT_EQ(Dots()->GetReddotNewCount(Mail), left);
  }
}

TEST_F(ReddotTest, ABadgeSumsItsCategoriesAndFollowsWhenTheyChange) {
  Screens()->PushSequence(kHomeScreen);
  ListNotices({1});
  Dots()->New(Patch, 0, 2);
  Step();
  // One notice and two patches: the badge starts out covering both categories.
  EXPECT_EQ(TextOf("Unread/Dot"), "3");

  Get<ReddotComponent>("Unread")->SetReddotCategory({Mail});
  // The badge now follows mail alone, and there is none yet, so a longer list of notices must not
  // bring the dot back.
  ListNotices({2, 1});
  EXPECT_FALSE(IsShown("Unread/Dot"));
  Dots()->ConvertMailRequest(5);
  EXPECT_EQ(TextOf("Unread/Dot"), "5");
}

using DayResetTest = UiTest;

TEST_F(DayResetTest, TickingTheBoxKeepsTheScreenShutUntilMidnight) {
  constexpr auto kKey = PlayerPrefs::Key::NEW_SLOT_DAY;
  const auto box =
      Instantiate(LoadTemplate("ui/not_today"), Screens()->Object())->GetComponent<ToggleDayResetComponent>();
  // The box calls its own `Save` when it changes, so the click below is enough to store the day.
  box->Init(kKey, {box, &ToggleDayResetComponent::Save});
  // Saving while the box is not ticked must write nothing, or merely closing the screen would keep
  // it shut.
  box->Save();
  EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
  Click(Words("Don't show again today"));
  EXPECT_EQ(PlayerPrefs::GetString(kKey), "2026-03-02");

  // The day just stored is today's for the test, and it keeps the screen shut, as does a later
  // one. An earlier day opens it, and so does text that is no date, so a spoilt entry can't hide
  // the screen for good.
  for (const auto& [stored, opens] : std::initializer_list<std::pair<const char*, bool>>{
           {"2026-03-02", false}, {"2026-03-01", true}, {"2027-01-01", false}, {"soon", true}}) {
    PlayerPrefs::SetString(kKey, stored);
    EXPECT_EQ(ToggleDayResetComponent::CanEventUIOpenDay(kKey), opens) << stored;
  }
}

}  // namespace
}  // namespace quellin
