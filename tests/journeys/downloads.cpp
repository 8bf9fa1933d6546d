/*
 * Runs content downloads, the start-up check and the card game against a practice server that
 * serves a temporary content folder. The Downloading fixture fills that folder, points the asset
 * store at the server, writes its own contents table and loads the street. The tests then go
 * through the check with PassCheck or StartCheck, and use Servers().faults to delay, lose, spoil
 * or refuse replies. CardPairs adds a web executer to the same fixture and plays the game that is
 * offered while the check waits.
 */
#include "app/game_master.h"
#include "core/config.h"
#include "core/player_prefs.h"
#include "data/all_tables.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/slider.h"
#include "net/http/routes/patch_game.h"
#include "net/http/web_executer.h"
#include "platform/browser.h"
#include "platform/permissions.h"
#include "scenes/extra_contents.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/extra_contents_panel.h"
#include "scenes/scene_events.h"
#include "scenes/scene_manager.h"
#include "tests/support/journey.h"
#include "tests/support/ui_test.h"
#include "ui/overlays/ui_loading.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr CONTENTS_TYPE kScene = CONTENTS_TYPE::Scene;
constexpr char kPub[] = "Game_Holdem_Pub_1", kArena[] = "Game_Holdem_Tournament_2",
               kAnnex[] = "Game_Holdem_Tournament_3";
constexpr char kPubScene[] = "tests/scenes/pub/room/Game-Holdem-Pub-1.scene";

// A fresh installation on the street, with three worlds to download. The pub is two files.
class Downloading : public Journey {
 protected:
  Downloading() {
    // The server hands out only what is copied here: the catalog's two files and the packs that
    // lie directly in the tests folder, since directory_iterator does not descend into subfolders.
    std::filesystem::copy(DefaultContentFolder() / "remote/catalog.hash", m_served.Path());
    std::filesystem::copy(DefaultContentFolder() / "remote/catalog.tsv", m_served.Path());
    for (const auto& file : std::filesystem::directory_iterator(DefaultContentFolder() / "tests")) {
      if (file.path().extension() == ".pack") std::filesystem::copy(file.path(), m_served.Path());
    }
    Servers().settings.contentFolder = m_served.Path();
    Assets().Open({.withTestContent = true});
    // The store asks below "content" on the practice server, which is why the faults in the tests
    // name paths such as content/TestPubRoom*.
    Assets().SetServerUrl(Config::WEB_SERVER_URL() + "content");

    Await(LoadAllTables());
    ExtraContentsData_Table::NewCreate();
    // Doubled braces are fmt's way to write a literal brace. The numbered fields put the same name
    // into label and contents, so a world's label is also the name it is downloaded by.
    ExtraContentsData_Table::Instance()->ReadJson(fmt::format(
        R"([{{"TYPE":1,"label":"{0}","contents":"{0}"}}, {{"TYPE":1,"label":"Fitting_Room","contents":"Fitting_Room"}},
            {{"TYPE":1,"label":"{1}","contents":"{1}"}}, {{"TYPE":1,"label":"{2}","contents":"{2}"}}])",
        kPub, kArena, kAnnex));
    // The using-declaration makes FinishLoading nameable from here. The pointer taken through
    // Table still has the type of a pointer to a member of MetaTable, so it can be called on the
    // real table without a cast.
    struct Table : MetaTable {
      using MetaTable::FinishLoading;
    };
    Await((*ExtraContentsData_Table::Instance().*&Table::FinishLoading)());
    Await(ExtraContentsData_Table::Instance()->Init());

    CreateUiManagers();
    SceneManager::Instance()->LoadScene("tests/scenes/Street-Main.scene");
    WaitForScene("The street");
  }

  // Takes a text that the scene shows as the sign of its arrival. The loading screen may outlast
  // that text, so its end is awaited as well.
  void WaitForScene(std::string sign) {
    WaitFor(Words(sign));
    WaitUntil("the loading screen has gone", [] { return !UILoading::Instance()->IsLoading(); });
  }

  // Over the title screen, which a screen of no importance stands in for.
  void StartCheck() {
    const Ref<InGameUIScene> title = Make<InGameUIScene>();
    title->TargetObject = title->Object();
    GameUIManager::Instance()->PushSequence(title);
    GameUIManager::Instance()->PushSequence(GAME_UI_MODE::UI_CheckAddressable);
  }
  // True only while the check is the current sequence, so the title has to be pushed before it in
  // StartCheck, not after.
  static bool IsChecking() { return GameUIManager::Instance()->IsCurrentUISequence(GAME_UI_MODE::UI_CheckAddressable); }
  void PassCheck() {
    StartCheck();
    WaitUntil("the check is over", [] { return !IsChecking(); });
    WaitForGone("MiniGame");
  }

  static Ref<ExtraContentsManager> Packs() { return ExtraContentsManager::Instance(); }

  TemporaryFolder m_served;
};

TEST_F(Downloading, content_download) {
  PassCheck();
  // Kept as the yardstick for the failures below: after each of them the same number of bytes must
  // still be outstanding.
  const int64_t size = Packs()->GetCanDownloadBytes(kScene, kPub);
  EXPECT_EQ(size, Assets().DownloadSize(kPub));

  ExpectError("was not downloaded");
  Servers().faults.LoseReply("content/TestPubDecor*", 2);  // a kept connection that is cut is tried once more
  // The false reply is exactly as long as the real pack, so its length gives nothing away and only
  // its contents can. The loop's first pass meets the lost replies, the second this one.
  Servers().faults.Answer("content/TestPubDecor*", std::string(Assets().DownloadSize("TestPubDecor"), 'x'));
  for (const char* fault : {"cut", "corrupted"}) {
    ASSERT_TRUE(SceneManager::Instance()->LoadScene(kPubScene));
    WaitFor(WordsWith("The download did not finish"));
    WaitUntil("the loading screen has gone", [] { return !UILoading::Instance()->IsLoading(); });
    Screenshot(fault);
    // Only TestPubDecor is tampered with, yet the whole size of the pub must still be due, with no
    // record and nothing running, so that the next attempt starts from the same state.
    EXPECT_EQ(Packs()->GetCanDownloadBytes(kScene, kPub), size);
    EXPECT_FALSE(Packs()->HasDownloadRecord(kScene, kPub));
    EXPECT_FALSE(Packs()->IsDownloadingAnyContents());
    Click(Words("OK"));
    WaitForScene("The street");
  }

  // One of the pub's two files is held back for 3 seconds. Two seconds into the download the bar
  // must therefore stand somewhere in the middle, neither empty nor full.
  Servers().faults.Delay("content/TestPubRoom*", 3s);
  SceneManager::Instance()->LoadScene(kPubScene);
  WaitFor(Words("Downloading The Pub"));
  RunFor(2s);
  const float shown = UILoading::Instance()->GetComponentInChildren<Slider>()->Value();
  EXPECT_TRUE(shown > 0.2f && shown < 0.8f) << shown;
  Screenshot("downloading");
  WaitForScene("The pub");
  EXPECT_EQ(PlayerPrefs::GetInt("EXTRA_CONTENTS__Scene_Game_Holdem_Pub_1"), 1);
  EXPECT_EQ(Assets().DownloadSize(kPub), 0);

  std::string opened;
  // One expression both keeps the address for the check below and returns whether there was one.
  Browser::Install([&](const std::string& url) { return !(opened = url).empty(); });
  // Neither entry is accepted as the running version, so the check stops at the notice. In
  // start_up_check the list holds Config::BUNDLE_VERSION, and the check gets through.
  SceneEvents::Get().RequiredVersions = {this, [] { return std::vector<std::string>{"0.1.0", "0.0.107"}; }};
  StartCheck();
  WaitFor(WordsWith("A new version"));
  RunFor(1s);
  Screenshot("outdated");
  Click(Words("OK"));
  EXPECT_EQ(opened, Config::URL_SOCIAL_TOLVARY());
  EXPECT_TRUE(Engine::Get().IsQuitRequested());
  // The request to quit does not end the check, so the title never becomes current for an outdated
  // client.
  EXPECT_TRUE(IsChecking());
}

TEST_F(Downloading, pack_panel) {
  PassCheck();
  const auto indicator = Instantiate(LoadTemplate("scenes/download_indicator"), Scenes::Find("Street"));
  indicator->GetComponent<ExtraContents>()->Init();
  std::string movedTo;
  // Records the destination instead of moving there, so the panel stays open for the rest of the
  // test.
  SceneEvents::Get().DownloadCompleteMove = {this, [&](CONTENTS_TYPE, const std::string& name) { movedTo = name; }};
  const auto panel = GameUIManager::Instance()->PushSequence<ExtraContentsPanel>(GAME_UI_MODE::ExtraContentsPanel);

  EXPECT_FALSE(IsShown("NoData"));

  // A pack by itself ends with the offer to go there.
  Click("Game_Holdem_Tournament_3/Download");
  Click(Words("Yes"));
  WaitFor(WordsWith("Go to The Annex now?"));
  RunFor(1s);
  Click(Words("Yes"));
  EXPECT_EQ(movedTo, kAnnex);
  WaitFor("Game_Holdem_Tournament_3/Complete");
  EXPECT_TRUE(IsShown(Words("Save"))) << "the worlds' choices are kept";

  // With the pub's room file held for 10 seconds, the worlds behind it have to queue: the arena
  // stays at 0 %, while the pub is already under way and offers no Cancel.
  Servers().faults.Delay("content/TestPubRoom*", 10s);
  Click("All/Download");
  Click(Words("Yes"));
  RunFor(1s);
  Screenshot("queued");
  EXPECT_EQ(TextOf("Game_Holdem_Tournament_2/Percent"), "0 %");
  EXPECT_EQ(TextOf("Game_Holdem_Pub_1/Percent"), TextOf(indicator));
  EXPECT_FALSE(IsShown("Game_Holdem_Pub_1/Cancel"));
  // The rows' bars and figures line up whether or not a row can be cancelled.
  for (const std::string part : {"/Bar", "/Percent"}) {
    const Rect pub = Pointer::ScreenRect(*WaitFor("Game_Holdem_Pub_1" + part)->Rectangle());
    const Rect arena = Pointer::ScreenRect(*WaitFor("Game_Holdem_Tournament_2" + part)->Rectangle());
    EXPECT_NEAR(pub.min.x, arena.min.x, 0.5f) << part;
    EXPECT_NEAR(pub.Max().x, arena.Max().x, 0.5f) << part;
  }

  // Only what is still waiting can be cancelled.
  Click("All/Cancel");
  Click(Words("Yes"));
  WaitFor("Game_Holdem_Tournament_2/Download");
  WaitFor(Words("The Pub is downloaded."));
  Click(Words("OK"));
  // The indicator hides its contents once the pub is done, as the cancelled arena leaves nothing
  // to fetch.
  EXPECT_FALSE(IsShown(indicator->Find("Holder")));
  EXPECT_FALSE(Packs()->IsAlreadyDownloaded(kScene, kArena));

  // An edited option outlasts presses on the tabs, and is stored only on confirming.
  Click("Game_Holdem_Pub_1/Spawn");
  for (const int tab : {1, 0}) panel->OnClickTab(tab);
  EXPECT_EQ(AllShown("Spawn").size(), 3u);
  EXPECT_TRUE(Packs()->IsOnContentOption(kScene, kPub, true));
  Screenshot("edited");
  Click("Confirm");
  // The default of -1 tells an option stored as off, which is 0, from one that was never stored.
  EXPECT_EQ(PlayerPrefs::GetInt("EXTRA_CONTENTS_OPTION__Scene_Game_Holdem_Pub_1", -1), 0);
  EXPECT_TRUE(Packs()->IsOnContentOption(kScene, kArena, false));
}

// A world still to be fetched is asked for once; a fetch under way holds nothing up, and a table sends the player back
// to a fetched world while its option is on.
TEST_F(Downloading, world_map_gate) {
  PassCheck();
  const Ref<GameMaster> master = Make<GameMaster>();
  int moves = 0;
  const Callback<> move{this, [&] { ++moves; }};

  // Both calls come before the question is answered. They must share a single popup, and its OK
  // must run the callback once, not twice.
  for (int twice = 0; twice < 2; ++twice) master->TryMoveWorldMap(SceneType::Game_Holdem_Tournament_2, move);
  WaitFor(WordsWith("The Arena needs a download of"));
  RunFor(1s);
  Screenshot("asked");
  EXPECT_EQ(AllShown(WordsWith("The Arena needs")).size(), 1u);
  EXPECT_EQ(moves, 0);
  Click(Words("OK"));
  EXPECT_EQ(moves, 1);

  EXPECT_EQ(master->GetMoveSceneFromSpawnOption(SceneType::Game_Holdem_Tournament_3), SceneType::Home);
  Packs()->Download(kScene, kAnnex);
  master->TryMoveWorldMap(SceneType::Game_Holdem_Tournament_3, move);
  // A move asked for during the fetch is dropped, not kept for later: the count stays at 1 here,
  // and the repeated call after the fetch brings it to 2, not 3.
  EXPECT_EQ(moves, 1);
  WaitUntil("the annex is fetched", [] { return !Packs()->IsDownloadingAnyContents(); });
  master->TryMoveWorldMap(SceneType::Game_Holdem_Tournament_3, move);
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(master->GetMoveSceneFromSpawnOption(SceneType::Game_Holdem_Tournament_3),
            SceneType::Game_Holdem_Tournament_3);
  Packs()->SetContentOption(kScene, kAnnex, false);
  EXPECT_EQ(master->GetMoveSceneFromSpawnOption(SceneType::Game_Holdem_Tournament_3), SceneType::Home);
}

TEST_F(Downloading, start_up_check) {
  struct Refusing final : Permissions {
    int TargetLevel() const override { return level; }
    bool IsGranted(std::string_view) const override { return false; }
    void Request(const std::vector<std::string>& names, Callback<void(const std::string&, Answer)> answered) override {
      // Each request is noted and denied before Request returns. emplace_back gives back the
      // stored name, which is passed on to the callback.
      for (const std::string& name : names) answered(asked.emplace_back(name), Answer::Denied);
    }
    // The Android API level decides what the check asks for: at 33 it is the notifications alone,
    // at 30 nothing, and at 28 the storage, whose refusal quits.
    int level = 33;
    std::vector<std::string> asked;
  };
  const auto permissions = std::make_shared<Refusing>();
  Permissions::Install(permissions);

  // Neither refused notifications nor a damaged catalog stop the start.
  ExpectError("the remote catalog");
  Servers().faults.Answer("content/catalog.hash", "0123", 2);
  SceneEvents::Get().RequiredVersions = {this, [] { return std::vector{std::string(Config::BUNDLE_VERSION)}; }};
  PassCheck();
  EXPECT_THAT(permissions->asked, testing::ElementsAre("android.permission.POST_NOTIFICATIONS"));
  WaitFor(WordsWith("could not check for new content"));
  Click(Words("OK"));

  // An error in the content step does.
  permissions->level = 30;
  // The lambda contains no co_await or co_return, so it is no coroutine and throws as soon as it
  // is called, before there is a task to wait for.
  SceneEvents::Get().CheckAddressable_Slot = {this, []() -> Task<DownloadList> { throw DataError("No slot list"); }};
  StartCheck();
  WaitFor(WordsWith("No slot list"));
  EXPECT_TRUE(IsChecking());
  EXPECT_EQ(permissions->asked.size(), 1u);

  permissions->level = 28;
  StartCheck();
  WaitUntil("refused storage quits", [] { return Engine::Get().IsQuitRequested(); });
}

class CardPairs : public Downloading {
 protected:
  // The street is already loaded when this runs, as the base class is constructed first. The
  // executer is kept across loads so that later scene changes do not take it away from the slot
  // that hands it out.
  CardPairs() {
    Scenes::KeepAcrossLoads(m_web->Object());
    SceneEvents::Get().Executer = {this, [this] { return m_web; }};
  }

  // Watches the preview as a player does, and gives the cards by their faces.
  std::map<std::string, std::set<std::string>> Memorise() {
    std::map<std::string, std::set<std::string>> cards;
    Click("Ready");
    // The faces can be read only during the preview, so they are collected within the wait itself,
    // until the first card can be clicked. The sets absorb repeated sightings, which leaves each
    // face with the paths of its cards.
    WaitUntil("the board opens", [&] {
      for (const Ref<SceneObject> face : Scenes::Find("Board")->Children()) {
        const std::string name = face->Find("Face")->GetComponent<Image>()->GetSprite()->name;
        if (name != "back") cards[name].insert("Board/" + face->Name());
      }
      return IsClickable("Board/Card0");
    });
    return cards;
  }

  void ClearBoard(const std::map<std::string, std::set<std::string>>& cards) {
    for (const auto& [face, pair] : cards) {
      for (const std::string& card : pair) Click(card);
      RunFor(0.5s);
      // The map is ordered by face name, so for the same set of faces this picture shows the same
      // stage of the game, wherever the cards lie.
      if (face == "C_Q") Screenshot("playing");
    }
  }

  void Save(std::string_view name) {
    Fill("Result/Name", name);
    Click("Result/Save");
  }

  Ref<WebExecuter> m_web = Make<WebExecuter>();
};

TEST_F(CardPairs, card_pairs) {
  // A record of 1.5 seconds goes in before play, on level 2, the number that the Hard game saves
  // under. It is there to take first place and leave the player the second.
  Await(m_web->Call(PatchGame::MiniGameRecordHandle{.level = 2, .nickname = "Quick", .time = 1.5f},
                    {.baseUrl = Config::WEB_SERVER_URL()}));
  // Holding back the catalog's hash keeps the check busy long enough for the card game to be
  // opened from it.
  Servers().faults.Delay("content/catalog.hash", 5s);
  StartCheck();
  RunFor(1s);
  Screenshot("checking");
  Click("Invite/Play");
  RunFor(1s);
  Screenshot("levels");

  // Three misses lose the easy game.
  Click("Easy");
  auto cards = Memorise();
  ASSERT_EQ(cards.size(), 3u);
  for (int chances = 3; chances > 0; --chances) {
    EXPECT_THAT(TextOf("Chances"), testing::HasSubstr(std::to_string(chances)));
    Click(*cards["S_A"].begin());
    // Two different faces make a miss, so the chances read 3, 2 and 1 over the rounds. Missed
    // cards can be clicked again, which lets each round use the same two.
    Click(*cards["D_K"].begin());
  }
  WaitFor(Words("Out of chances"));
  Screenshot("lost");
  // The check has finished behind the game by now, and the game must stay open regardless.
  EXPECT_FALSE(IsChecking());

  Click("Failed/ChooseLevel");
  Click("Nomal");
  EXPECT_EQ(Memorise().size(), 4u);
  Click("Reset");
  // Reset deals a new board that has to be previewed again, with the level's four pairs unchanged.
  EXPECT_EQ(Memorise().size(), 4u);
  Click("Table/ChooseLevel");
  Click("Hard");
  cards = Memorise();
  ASSERT_EQ(cards.size(), 6u);
  ClearBoard(cards);

  // Read before saving, to be compared with the time in the player's row of the ranking.
  const std::string time = TextOf("Score");
  Save("Al");
  WaitFor(WordsWith("3 to 12 characters"));
  Click(Words("OK"));
  Servers().faults.Refuse("PatchGame/SaveRecord");
  Save("Ada");
  RunFor(1s);
  Screenshot("name");
  // The refused save must leave the form and its name in place, so a second press is enough to
  // send it again.
  Click("Result/Save");

  EXPECT_EQ(Get<Text>(Words("Ada").In("Ranking"))->GetColor(), Color(0, 1, 0, 1));
  EXPECT_EQ(Get<Text>(Words("Quick"))->GetColor(), kWhite);
  EXPECT_THAT(TextsOf("Ranking"), testing::ElementsAre("1", "Quick", "01.50", "2", "Ada", time));
  EXPECT_THAT(Received("PatchGame/SaveRecord").back(), testing::StartsWith(R"({"level":2,"nickname":"Ada","time":)"));
  RunFor(1s);
  Screenshot("ranking");

  const Ref<SceneObject> game = WaitFor("MiniGame");
  Click("Result/Close");
  // The reference turns empty when the object it points to is destroyed, which shows that the game
  // was removed and not just hidden.
  WaitUntil("the game has gone", [&] { return !game; });
}

}  // namespace
}  // namespace quellin
