#include <unistd.h>

#include "data/all_tables.h"
#include "data/json/slot_data_table.h"
#include "data/lang.h"
#include "engine/animation/skeletal_view.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/format.h"
#include "engine/render/bitmap.h"
#include "engine/render/canvas.h"
#include "engine/render/canvas_atlas.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "net/http/web_executer.h"
#include "scenes/scene_manager.h"
#include "slots/engine/lines/display_win_line_coins.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/features/triggers/trigger_convert.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/features/triggers/trigger_stack.h"
#include "slots/features/widgets/ui_stack_progress.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/hud/hud_manager.h"
#include "slots/hud/hud_spin.h"
#include "slots/hud/hud_user_info.h"
#include "slots/popups/win_popup_manager.h"
#include "slots/popups/win_popup_window.h"
#include "slots/rules/client_logic.h"
#include "slots/rules/slot_routes.h"
#include "slots/rules/slot_utils.h"
#include "tests/support/slot_replies.h"
#include "tests/support/slot_scene_test.h"
#include "tests/support/ui_test.h"
#include "ui/animation_text.h"
#include "ui/overlays/ui_loading.h"

namespace quellin {
namespace {

// The machines whose scenes replace engine states, each played on its own with replies its own rules drew.
class MachineSceneTest : public SlotSceneTest {
 protected:
  void Open(std::string scene) {
    SlotSceneTest::Open(std::move(scene));
    ASSERT_TRUE(RunUntil([&] { return !main->WinPopup() || main->WinPopup()->IsReady(); }));
    rules = main->virtualServer()->Logic();
    rules->Chance().Seed(3);
  }

  // In a window that shows its frames, at the size the machines are designed for.
  void OpenShown(std::string scene) {
    Screen::SetShowsFrames(true);
    Screen::SetResolution({1920, 1080});
    Open(std::move(scene));
  }

  // The pictures and glyphs that the shared atlas has painted so far.
  static int PaintedSoFar() {
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    return atlas.SpritesPainted() + atlas.GlyphsPainted();
  }

  // Each drawn, as a window draws them.
  void StepDrawn(int frames, FunctionRef<void()> after = [] {}) {
    for (int frame = 0; frame < frames; ++frame) {
      Step();
      (void)Screen::Capture();
      after();
    }
  }

  SlotBetData Find(FunctionRef<bool(const SlotBetData&)> wanted) {
    for (int bet = 0; bet < 50000; ++bet) {
      SlotBetData reply = rules->MakeSlotBetData();
      if (wanted(reply)) return reply;
    }
    ADD_FAILURE() << "the rules drew no such reply";
    return {};
  }

  // Spins with the reply; `during` is asked every frame until the base window rests again.
  void Spin(SlotBetData reply, FunctionRef<void()> during = [] {}) {
    reply.lastBalance = main->TotalUserCoin - main->TotalBet();
    expected = reply.lastBalance + reply.totalPrize;
    rules->SetCannedReplies({std::move(reply)}, 0);
    main->OnClickSpinButton();
    ASSERT_TRUE(RunUntil(
        [&] {
          during();
          const Ref<SlotMachine> window = main->curMachine;
          return window->sid == 0 && window->GetCurrState() == eState::Idle && !window->IsPlayToMachine() &&
                 !main->WinPopup()->IsOpenPopup;
        },
        240s));
  }

  ClientLogic* rules = nullptr;
  Decimal expected;
};

TEST_F(MachineSceneTest, AMachinePlaysTheBaseMusicAtRestAndHasALandingSoundForEachFeatureSymbol) {
  Open("slots/machines/aps2/Lagoon-2.scene");
  const Ref<iAudio> audio = main->Resource()->Audio();
  ASSERT_TRUE(audio);
  EXPECT_TRUE(audio->IsPlayingBGM(iAudio::BGM_BASE));
  for (const std::string_view key : {"W_01_landing", "W_02_landing", "reel_stop", "Bigwin"}) {
    audio->Play(key);
    EXPECT_TRUE(audio->IsActive(key)) << key;
  }
  audio->Play("N_01_landing");
  EXPECT_FALSE(audio->IsActive("N_01_landing")) << "a plain symbol lands without a sound of its own";
}

TEST_F(MachineSceneTest, TheBaseMusicPlaysOnFromSpinToSpin) {
  Open("slots/machines/aps2/Lagoon-2.scene");
  const Ref<AudioSource> music = main->Resource()->Audio()->MusicSource();
  ASSERT_TRUE(music->IsPlaying());
  const float halfway = music->Clip()->Length() / 2;
  music->Play(halfway);
  Spin(Find([](const SlotBetData& each) { return each.totalPrize == 0 && each.turn.size() == 1; }));
  EXPECT_TRUE(main->Resource()->Audio()->IsPlayingBGM(iAudio::BGM_BASE));
  EXPECT_GE(music->Position(), halfway) << "the music started over when the reels came to rest";
}

TEST_F(MachineSceneTest, Aps15RevealsItsMysteryTilesBeforeTheWin) {
  Open("slots/machines/aps15/Orchard-15.scene");
  const SlotConfiguration& configuration = main->virtualServer()->Configuration();
  const SlotBetData reply = Find([&](const SlotBetData& each) {
    const SymbolStrips window = WindowOf(configuration, each.turn[0]);
    return each.totalPrize > 0 && std::ranges::any_of(window, [](const SymbolStrip& reel) {
             return std::ranges::count(reel, "W_01") + std::ranges::count(reel, "H_01") > 0;
           });
  });
  Spin(reply);
  const Ref<SlotMachine> window = main->curMachine;
  int revealed = 0;
  for (const TriggerSymbolPosInfo& item : window->Trigger()->Convert->Settings()[0].triggerItems) {
    EXPECT_EQ(window->fake_landing_strips[item.pos.x][item.pos.y], "Q_01");
    EXPECT_EQ(window->getSymbol(item.pos)->m_symbol_name, item.symbolName);
    ++revealed;
  }
  EXPECT_GT(revealed, 0);
  EXPECT_EQ(main->TotalUserCoin, expected);
}

TEST_F(MachineSceneTest, Aps19ConvertsBeforeTheWinAndItsFirstReelsWildStartsANearMiss) {
  Open("slots/machines/aps19/Storm-19.scene");
  const SlotBetData reply = Find([](const SlotBetData& each) {
    const SpinResult& turn = each.turn[0];
    return each.turn.size() == 1 && !turn.convert.empty() && (turn.convert[0].convertPos[0] & 7) == 0;
  });
  const SymbolStrips window = WindowOf(main->virtualServer()->Configuration(), reply.turn[0]);
  const bool wildFirst = std::ranges::count(window[0], "W_01") > 0;
  bool nearMiss = false;
  // The fourth reel's landing sets the last one turning under the near-miss light.
  Spin(reply, [&] { nearMiss |= main->curMachine->getReel(4)->ReelStatus() == Reel::eReelStatus::spin_nearmiss; });
  EXPECT_EQ(nearMiss, wildFirst);
  for (const ConvertInfo& info : reply.turn[0].convert) {
    for (const GridPos& pos : SlotUtils::BitToPosSymbol(info.convertPos)) {
      EXPECT_EQ(main->curMachine->getSymbol(pos)->m_symbol_name, info.symbolName);
    }
  }
  EXPECT_EQ(main->TotalUserCoin, expected);
}

TEST_F(MachineSceneTest, Aps4LeavesTheBalanceOfASpinThatStartsRespinsToTheirEnd) {
  Open("slots/machines/aps4/Temple-4.scene");
  const SlotBetData reply = Find([](const SlotBetData& each) {
    return each.turn.size() > 1 && each.turn[0].featureCount > 0 && each.turn[0].prize > 0;
  });
  const Decimal before = main->TotalUserCoin;
  bool sawRespins = false;
  Spin(reply, [&] {
    if (main->curMachine->sid < 20) return;
    sawRespins = true;
    EXPECT_EQ(main->TotalUserCoin, before - main->TotalBet()) << "paid before the respins ended";
  });
  EXPECT_TRUE(sawRespins);
  EXPECT_EQ(main->TotalUserCoin, expected);
}

TEST_F(MachineSceneTest, ABonusTicketWhoseRequestFailsLeavesTheWindowAtRestAndTheNextSpinPlays) {
  Open("slots/machines/aps2/Lagoon-2.scene");
  SlotData_Property* row = SlotData_Table::Instance()->GetProperty(2);
  ASSERT_TRUE(row);
  SlotEventListData tickets{.slotIdx = 2, .items = std::vector<SlotEventListItem>(7)};
  tickets.items[4].count = 1;
  row->ticket.SetValue(tickets);
  row->ticketIndex.SetValue(4);
  const Decimal before = main->TotalUserCoin;
  rules->SetCannedReplies({SlotBetData{}}, 0);
  ExpectError("cannot be shown");
  ExpectError("Error : 4");
  main->OnClickSpinButton();
  RunFor(3s);
  EXPECT_EQ(main->curMachine->GetCurrState(), eState::Idle);
  EXPECT_EQ(main->TotalUserCoin, before) << "a ticket takes no stake";
  EXPECT_FALSE(main->curMachine->getReel(0)->IsReciveStop());

  // A reply without the free spins that the ticket buys has nothing to play either.
  row->ticket.SetValue(tickets);
  row->ticketIndex.SetValue(4);
  SlotBetData single = Find([](const SlotBetData& each) { return each.turn.size() == 1; });
  single.lastBalance = main->TotalUserCoin;
  rules->SetCannedReplies({single}, 0);
  ExpectError("without the turns of its free spins");
  main->OnClickSpinButton();
  RunFor(3s);
  EXPECT_EQ(main->curMachine->GetCurrState(), eState::Idle);
  EXPECT_EQ(main->curMachine->sid, 0);
  EXPECT_EQ(main->TotalUserCoin, single.lastBalance + single.totalPrize);

  row->ticketIndex.SetValue(-1);
  row->ticket.SetValue(std::nullopt);
  Spin(Find([](const SlotBetData& each) { return each.turn.size() == 1; }));
  EXPECT_EQ(main->TotalUserCoin, expected) << "the next spin plays";
}

TEST_F(MachineSceneTest, Aps3DropsItsResultAroundASymbolItCannotDraw) {
  Open("slots/machines/aps3/Tumble-3.scene");
  ExpectError("Faild AddSymbol - Name:Q_09, Coord:{2,1}");
  SlotBetData reply = Find([](const SlotBetData& each) { return each.turn.size() == 1 && each.totalPrize == 0; });
  ConvertInfo unknown;
  unknown.symbolName = "Q_09";
  unknown.convertPos = {0, 0, 0b10, 0, 0};
  reply.turn[0].convert = {unknown};
  Spin(reply);
  EXPECT_FALSE(main->curMachine->getCell({2, 1})->ChildSymbol()) << "the cell stays empty";
  EXPECT_TRUE(main->curMachine->getCell({2, 0})->ChildSymbol());
  EXPECT_EQ(main->TotalUserCoin, expected);
}

TEST_F(MachineSceneTest, Aps11ShowsNoFiveOfAKind) {
  Open("slots/machines/aps11/Aztec-11.scene");
  // Its rules draw none; the reply of a server may still say so.
  SlotBetData reply = Find([](const SlotBetData& each) {
    return each.turn.size() == 2 && each.turn[0].prize > 0 && each.turn[0].winType == eWinType::Normal;
  });
  reply.turn[0].isFiveOfKind = true;
  bool shown = false;
  Spin(reply, [&] { shown |= main->WinPopup()->CurrentType() == eWinPopupType::Kind5; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(main->TotalUserCoin, expected);
}

// Tells when its object is shown.
class ShownProbe final : public Component {
 public:
  Callback<> onShown;

 private:
  void OnEnable() override {
    if (onShown) onShown();
  }
};

// A machine taken away while it starts, as when the player closes its small window, ends its start quietly wherever
// that was. Its resources are let go each time, as a closed window lets them go, so that each start loads them again.
// Comet's own start goes on after the shared one.
TEST_F(MachineSceneTest, AMachineTakenAwayWhileItStartsEndsItsStartQuietly) {
  Await(LoadAllTables());
  for (const std::string_view scene : {"slots/machines/aps3/Tumble-3.scene", "slots/machines/aps20/Comet-20.scene"}) {
    for (int frames = 0;; ++frames) {
      SCOPED_TRACE(fmt::format("{} taken away after {} frames", scene, frames));
      LoadSceneNow(scene);
      const Ref<SlotMain> starting = Scenes::FindComponent<SlotMain>();
      ASSERT_TRUE(starting);
      Step(frames);
      const bool started =
          starting->IsConnect() && starting->curMachine && starting->curMachine->GetCurrState() == eState::Idle;
      starting->Object()->Destroy();
      RunFor(0.5s);
      Assets().UnloadUnused();
      if (started || HasFailure()) break;
    }
  }
}

// A bonus spin waits for its reply on the window's state that receives it. A refused reply stops the window, which
// forgets its states, that one among them: the bonus spin ends there.
TEST_F(MachineSceneTest, ABonusSpinWhoseWindowAFailureStopsWhileItWaitsForTheReplyEndsThere) {
  Open("slots/machines/aps2/Lagoon-2.scene");
  SlotData_Property* row = SlotData_Table::Instance()->GetProperty(main->SlotIndex());
  ASSERT_TRUE(row);
  // One ticket of the fourth kind, a bonus, and a result source that has not answered yet.
  row->ticket.SetValue(SlotEventListData{.slotIdx = main->SlotIndex(), .items = {{}, {}, {}, {.count = 1}}});
  row->ticketIndex.SetValue(3);
  main->virtualServer()->_serverType = eServerType::None;
  main->OnClickSpinButton();
  ASSERT_EQ(main->virtualServer()->CurFreeEvent(), eFreeEvent::LB);
  RunFor(0.1s);
  ASSERT_EQ(main->curMachine->GetCurrState(), eState::SpinResponse);
  main->curMachine->ChangeState(eState::Error);
  RunFor(1s);
  EXPECT_TRUE(main->curMachine->IsStopped());
  EXPECT_EQ(main->TurnIndex, 0) << "no turn of the bonus is played";
}

// While a machine starts, its stack gauge stays hidden: here when its free-spin window is readied, which is shown for
// that while. The gauge shows once the machine has started.
TEST_F(MachineSceneTest, AMachinesStackGaugeShowsOnlyOnceItHasStarted) {
  Await(LoadAllTables());
  LoadSceneNow("slots/machines/aps38/Harvest-38.scene");
  Ref<SlotMachine> base, free;
  for (const Ref<SlotMachine>& window : Scenes::FindComponents<SlotMachine>(Inactive::Include)) {
    (window->sid == 0 ? base : free) = window;
  }
  ASSERT_TRUE(base && base->uiStack && free && !free->Object()->IsActiveInHierarchy());
  const Ref<SceneObject> gauge = base->uiStack->Object();
  std::optional<bool> shownWhileStarting;
  free->Object()->AddComponent<ShownProbe>()->onShown = {free,
                                                         [&] { shownWhileStarting = gauge->IsActiveInHierarchy(); }};
  ASSERT_TRUE(RunUntil([&] {
    main = Scenes::FindComponent<SlotMain>();
    return main && main->IsConnect() && main->curMachine && main->curMachine->GetCurrState() == eState::Idle;
  }));
  ASSERT_TRUE(shownWhileStarting.has_value());
  EXPECT_FALSE(*shownWhileStarting);
  EXPECT_TRUE(gauge->IsActiveInHierarchy());
}

// A machine that counts symbols at each bet level towards its feature shows the count beside its reels, with the
// pictures of what it counts: without them a player cannot tell that anything is being collected.
TEST_F(MachineSceneTest, EveryMachineThatCollectsSymbolsShowsWhatItCollectsAndHowFarItHasCome) {
  Await(LoadAllTables());
  Await(SlotData_Table::CreateInstanceAsync());
  int collecting = 0;
  for (const SlotData_Property* row : SlotData_Table::Instance()->TestSlotList()) {
    if (!row->label.starts_with("Aps")) continue;
    SCOPED_TRACE(row->label);
    LoadSceneNow(row->scenePath);
    Ref<SlotMachine> base;
    for (const Ref<SlotMachine>& window : Scenes::FindComponents<SlotMachine>(Inactive::Include)) {
      if (window->sid == 0) base = window;
    }
    ASSERT_TRUE(base);
    const Ref<TriggerStack> stack = base->Trigger()->Stack;
    if (stack && stack->StackType() == eStackType::Landing) {
      ++collecting;
      ASSERT_TRUE(base->uiStack) << "the machine collects with no gauge to show it";
      int icons = 0;
      for (const Ref<SceneObject>& child : base->uiStack->Object()->Children()) {
        if (!child->Name().starts_with("Icon")) continue;
        const Ref<Image> picture = child->GetComponent<Image>();
        EXPECT_TRUE(picture && picture->GetSprite()) << child->Name();
        ++icons;
      }
      EXPECT_GT(icons, 0) << "the gauge does not show what it collects";
    }
  }
  EXPECT_GE(collecting, 4);
}

// A machine is built once its server has answered, after the ready step behind its loading screen, and then has the
// programs made of what its spins show with no loading screen before it: a win's popup, with the celebration's radial
// glow and its rays' own texture, and a stack's flash over a cell. In a process of its own.
TEST_F(MachineSceneTest, TheProgramsOfAWinsPopupAndOfTheEffectsOverTheWindowAreMadeOnceTheMachineIsBuilt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledOnceShown = [&] {
    // At the size it is designed for, where the rays cover enough pixels to take a texture of their own.
    OpenShown("slots/machines/aps2/Lagoon-2.scene");
    Step();
    const int ready = gpu::Stats().programsCompiled;

    main->WinPopup()->OpenPopup<WinPopupWindow>(eWinPopupType::Bigwin);
    const Ref<SceneObject> flash = main->Resource()->Instantiate(nullptr, "ufx_stack", 1, main->curMachine->Object());
    if (!flash) std::exit(101);
    StepDrawn(90);
    if (!main->WinPopup()->IsOpenPopup || main->WinPopup()->CurrentType() != eWinPopupType::Bigwin) std::exit(100);
    std::exit(std::min(gpu::Stats().programsCompiled - ready, 99));
  };
  EXPECT_EXIT(compiledOnceShown(), testing::ExitedWithCode(0), "") << "the programs compiled once they were shown";
}

// Its scene's loading screen stays until the machine is built and readied, so that no frame shown through the fade
// compiles the programs of what the built machine shows. In a process of its own.
TEST_F(MachineSceneTest, TheLoadingScreenFadesOnlyOnceTheMachineIsBuiltAndReadied) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto compiledAsItFades = [&] {
    Screen::SetShowsFrames(true);
    Screen::SetResolution({1920, 1080});
    Await(LoadAllTables());
    CreateUiManagers();
    SceneManager::Instance()->LoadScene("slots/machines/aps2/Lagoon-2.scene");
    const Ref<UILoading> loading = UILoading::Instance();
    const Ref<CanvasGroup> screen = loading->Object()->GetComponent<CanvasGroup>();
    int compiled = 0;
    int framesAfter = 30;
    for (int frame = 0; frame < 1200 && framesAfter > 0; ++frame) {
      const int before = gpu::Stats().programsCompiled;
      Step();
      (void)Screen::Capture();
      const bool arrived = Scenes::Active()->Name() == "Lagoon-2";
      if (arrived && (!loading->IsLoading() || screen->Alpha() < 1)) compiled += gpu::Stats().programsCompiled - before;
      if (arrived && !loading->IsLoading()) --framesAfter;
    }
    main = Scenes::FindComponent<SlotMain>();
    if (framesAfter > 0 || !main || !main->IsConnect()) std::exit(100);
    std::exit(std::min(compiled, 99));
  };
  EXPECT_EXIT(compiledAsItFades(), testing::ExitedWithCode(0), "") << "the programs compiled as the screen faded";
}

// The machine's ready step paints what its spins show and its rest does not, the symbols' blurred pictures, the stop
// button and every symbol that the strips may land, sharp and blurred, so that no frame of its first spin paints a
// picture into the atlas, not even one that lands a wild, which the reels do not show at rest. In a process of its
// own, whose atlas starts empty.
TEST_F(MachineSceneTest, AMachinesFirstSpinPaintsNothingIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto isShown = [](const Ref<SceneObject>& object) { return object && object->IsActiveInHierarchy(); };
  const auto paintedBySpinning = [&] {
    OpenShown("slots/machines/aps1/Caverns-1.scene");
    Step();
    (void)Screen::Capture();
    const auto wilds = [&] {
      int count = 0;
      for (const Ref<SlotSymbol>& symbol : main->GetComponentsInChildren<SlotSymbol>()) {
        count += symbol->m_symbol_name.starts_with("W_");
      }
      return count;
    };
    if (wilds() > 0) std::exit(101);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.SpritesPainted();
    const SlotConfiguration& configuration = main->virtualServer()->Configuration();
    bool blurred = false;
    Spin(Find([&](const SlotBetData& reply) {
           const SymbolStrips window = WindowOf(configuration, reply.turn[0]);
           return !reply.totalPrize.Sign() && std::ranges::any_of(window, [](const SymbolStrip& reel) {
             return std::ranges::count(reel, "W_01") > 0;
           });
         }),
         [&] {
           (void)Screen::Capture();
           for (const Ref<SlotSymbol>& symbol : main->GetComponentsInChildren<SlotSymbol>()) {
             blurred |= isShown(symbol->Object()->Find("Main/Blur"));
           }
         });
    if (!blurred) std::exit(100);
    if (wilds() == 0) std::exit(102);
    std::exit(std::min(atlas.SpritesPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedBySpinning(), testing::ExitedWithCode(0), "") << "the pictures the first spin painted";
}

// The ready step paints the line coins' glyphs too, their glows blurred, whose amounts are set only as a line pays, so
// that the frames of the first coin paint none. In a process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, AMachinesFirstLineCoinPaintsNoGlyphIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByTheCoin = [&] {
    OpenShown("slots/machines/aps1/Caverns-1.scene");
    StepDrawn(10);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.GlyphsPainted();
    const Ref<Cell> cell = main->curMachine->getCell({2, 1});
    const Ref<SceneObject> coin = Await(main->curMachine->LineCoins()->CreateObject(cell->GetWorldPosition(), Vec3(0)));
    if (!coin) std::exit(100);
    // A multiplied line shows its multiplier after its amount.
    coin->GetComponent<DisplayWinLineCoinItem>()->SetText(4500, 3, {this, [] {}});
    bool multiplied = false;
    StepDrawn(90, [&] { multiplied |= coin->Find("Multiplier")->IsActiveInHierarchy(); });
    if (!multiplied) std::exit(101);
    std::exit(std::min(atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedByTheCoin(), testing::ExitedWithCode(0), "") << "the glyphs the first line coin painted";
}

// The ready step paints the figures of the amounts that count, the win popup's and the win box's at the bottom, which
// show only as they count, so that the frames of the first big win paint none of them; and the minus of a slots result
// below zero. In a process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, AMachinesFirstCountingAmountsPaintNoGlyphIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByCounting = [&] {
    OpenShown("slots/machines/aps1/Caverns-1.scene");
    StepDrawn(10);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.GlyphsPainted();
    Ref<WinPopupWindow> window;
    main->WinPopup()->OpenPopup<WinPopupWindow>(eWinPopupType::Bigwin, true, 0,
                                                {this, [&](Ref<WinPopupWindow> opened) {
                                                   window = opened;
                                                   opened->SetValue(WinPopupEventValue(Decimal(9876543), 2));
                                                 }});
    const Ref<HudWinCoin> box = main->GetComponentInChildren<HudWinCoin>();
    if (!box) std::exit(100);
    box->UpdateWinCoin(Decimal(1234567), eHudState::None);
    main->WinLoseAll.SetValue(Decimal(-1234));
    StepDrawn(240);
    if (!window ||
        window->Object()->Find("ScoreText/Value")->GetComponent<Text>()->GetText() != Format("N0", Decimal(9876543))) {
      std::exit(101);
    }
    std::exit(std::min(atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedByCounting(), testing::ExitedWithCode(0), "") << "the glyphs the first counts painted";
}

// A spin's reply paints the sizes that the balance shrinks to as the win counts it to a figure more, and
// then to five more at once, while the reels still run, so that the frames that count paint none; so does the reels'
// own amount at the sizes that its clip scales it to, though the ready step left the atlas nearly full. Each machine in
// a process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, AWinThatLengthensTheBalancePaintsNoGlyphAsItCounts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByCounting = [&](std::string_view scene) {
    OpenShown(std::string(scene));
    StepDrawn(10);
    const SlotBetData won = Find([](const SlotBetData& each) {
      return each.turn.size() == 1 && !each.turn[0].hitlines.empty() && each.turn[0].winType == eWinType::Normal &&
             !each.turn[0].isFiveOfKind;
    });
    const Ref<HudUserInfoUI> balance = main->Hud()->Layouts().front()->userInfo();
    const Ref<Text> balanceText = balance->Object()->FindDescendant("DivisionUserCoin")->GetComponent<Text>();
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    int painted = 0;
    bool counting = false;
    // What the frames draw, not what the reply paints as it comes.
    const auto drawn = [&] {
      const int before = atlas.GlyphsPainted();
      (void)Screen::Capture();
      if (counting) painted += atlas.GlyphsPainted() - before;
    };
    const auto shrunkAfter = [&](auto&& lengthen) {
      const float fitted = balanceText->FittedFontSize();
      counting = true;
      lengthen();
      for (int frame = 0; frame < 120; ++frame) {
        Step();
        drawn();
      }
      return balanceText->FittedFontSize() < fitted;
    };
    const auto spinTo = [&](std::string_view balanceAfter) {
      SlotBetData reply = won;
      reply.totalPrize = reply.turn[0].prize = Decimal::Parse(balanceAfter) - (main->TotalUserCoin - main->TotalBet());
      Spin(reply, drawn);
      if (main->TotalUserCoin != expected) std::exit(100);
    };
    // The first win's line sentence is painted for that first win.
    spinTo("500000001000");
    if (!shrunkAfter([&] { spinTo("5000000000000.25"); })) std::exit(101);
    if (!shrunkAfter([&] { spinTo("500000000000000000.25"); })) std::exit(102);
    std::exit(std::min(painted, 99));
  };
  for (const std::string_view scene : {"slots/machines/aps2/Lagoon-2.scene", "slots/machines/aps6/Safari-6.scene"}) {
    EXPECT_EXIT(paintedByCounting(scene), testing::ExitedWithCode(0), "") << scene;
  }
}

// Slot points that arrive from outside the machine, such as a bought top-up or a minutes-jackpot prize, have the sizes
// that they lengthen the balance to painted as they arrive, so that the frames that count it paint none. In a process
// of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, PointsFromOutsideThatLengthenTheBalancePaintNoGlyphAsItCounts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByCounting = [&] {
    OpenShown("slots/machines/aps2/Lagoon-2.scene");
    StepDrawn(10);
    const Ref<HudUserInfoUI> balance = main->Hud()->Layouts().front()->userInfo();
    const Ref<Text> balanceText = balance->Object()->FindDescendant("DivisionUserCoin")->GetComponent<Text>();
    const float fitted = balanceText->FittedFontSize();
    const Decimal after = main->TotalUserCoin * 1000000 + Decimal::Parse("0.25");
    // Only a machine that plays against the server takes in points from outside. A minutes-jackpot prize reaches the
    // balance by the same path as a top-up, with an announcement of its own that is not the balance's.
    balance->Object()->FindDescendant("CanvasGet")->SetActive(false);
    main->virtualServer()->_serverType = eServerType::Server;
    SlotMinutesJackpotRewardData prize;
    prize.rewardMoney = after - main->TotalUserCoin;
    main->virtualServer()->Executer()->OnActionNetworkResponse(prize);
    main->virtualServer()->_serverType = eServerType::Test;
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.GlyphsPainted();
    StepDrawn(120);
    if (balanceText->GetText() != Format(SlotUtils::BalanceFormat, after)) std::exit(100);
    if (balanceText->FittedFontSize() >= fitted) std::exit(101);
    std::exit(std::min(atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedByCounting(), testing::ExitedWithCode(0), "") << "the glyphs the balance's count painted";
}

// A window that only a feature opens, hidden while the machine readies, is readied as if shown: the symbols that only
// it lands, sharp and blurred, so that the frames of the free spins that open it paint none. Each in a process of its
// own, whose atlas starts empty.
TEST_F(MachineSceneTest, AWindowThatAFeatureOpensPaintsNoSymbolAsItShows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string_view scene;
    int sid;
    std::string_view symbol;
  };
  // Each machine's wild that lands only in the free spins of its window 12, on its middle reels.
  const Case cases[] = {{"slots/machines/aps2/Lagoon-2.scene", 12, "W_02"},
                        {"slots/machines/aps6/Safari-6.scene", 12, "W_02"}};
  const auto paintedByTheWindow = [&](const Case& each) {
    OpenShown(std::string(each.scene));
    StepDrawn(10);
    const Ref<SlotMachine> free = main->GetMachine(each.sid);
    if (!free || free->Object()->IsActiveInHierarchy()) std::exit(100);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.SpritesPainted();
    free->ChangeMachine(true, false);
    for (int reel = 1; reel <= 3; ++reel) {
      if (!free->convertSymbol({reel, 1}, std::string(each.symbol), "")) std::exit(101);
    }
    StepDrawn(3);
    // As its reels run.
    int blurred = 0;
    for (const Ref<SlotSymbol>& symbol : free->GetComponentsInChildren<SlotSymbol>()) {
      if (symbol->m_symbol_name != each.symbol) continue;
      symbol->Object()->Find("Main/Normal")->SetActive(false);
      symbol->Object()->Find("Main/Blur")->SetActive(true);
      ++blurred;
    }
    if (blurred != 3) std::exit(102);
    StepDrawn(3);
    std::exit(std::min(atlas.SpritesPainted() - painted, 99));
  };
  for (const Case& each : cases) {
    EXPECT_EXIT(paintedByTheWindow(each), testing::ExitedWithCode(0), "") << each.scene;
  }
}

// A bonus board opens over the reels with no loading screen before it, and the ready step has painted what it shows
// from its opening to its outcome: the pick's chests opening on their spins, the wheel growing from nothing and the
// numbers of its sectors. Each in a process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, ABonusBoardPaintsNothingFromItsOpeningToItsOutcome) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    std::string_view scene, tapped;
  };
  const Case cases[] = {{"slots/machines/aps2/Lagoon-2.scene", "Item2"},
                        {"slots/machines/aps6/Safari-6.scene", "WheelSpin"}};
  const auto paintedByTheBoard = [&](const Case& each) {
    OpenShown(std::string(each.scene));
    StepDrawn(10);
    const MiniGameList& board = main->virtualServer()->Configuration().Data().miniGame.value().front();
    const int painted = PaintedSoFar();
    bool tapped = false, finished = false;
    main->curMachine->Start(main->Resource()->minigameManager()->LoadMinigame(
        board.idx, static_cast<int>(board.count.size()) - 1, {this, [&] { finished = true; }}));
    for (int frame = 0; frame < 1200 && !finished; ++frame) {
      StepDrawn(1);
      for (const Ref<Button>& button : Scenes::FindComponents<Button>()) {
        if (!tapped && button->Object()->Name() == each.tapped && button->IsInteractable()) {
          button->Press();
          tapped = true;
        }
      }
    }
    if (!tapped || !finished) std::exit(100);
    std::exit(std::min(PaintedSoFar() - painted, 99));
  };
  for (const Case& each : cases) {
    EXPECT_EXIT(paintedByTheBoard(each), testing::ExitedWithCode(0), "") << each.scene;
  }
}

// The ready step paints the popup's caption for a single free spin, whose letters stand elsewhere than the caption for
// many, and a free-spin window's multiplier beside its win, at each size that its own clip and the win's give it. In a
// process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, OneFreeSpinWonAndAWinsMultiplierPaintNothingIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByThem = [&] {
    OpenShown("slots/machines/aps6/Safari-6.scene");
    StepDrawn(10);
    const int painted = PaintedSoFar();
    Ref<WinPopupWindow> popup;
    main->WinPopup()->OpenPopup<WinPopupWindow>(eWinPopupType::Freespin, true, 0,
                                                {this, [&](Ref<WinPopupWindow> opened) {
                                                   popup = opened;
                                                   opened->SetValue(WinPopupEventValue(Decimal(1)));
                                                 }});
    StepDrawn(120);
    const Ref<SceneObject> caption = popup ? popup->Object()->FindDescendant("Caption") : nullptr;
    if (!caption || caption->GetComponent<Text>()->GetText() != Lang::GET_UI("WINPOPUP_FREESPIN_CAPTION_ONE")) {
      std::exit(100);
    }
    const Ref<SlotMachine> free = main->GetMachine(12);
    free->ChangeMachine(true, false);
    const Ref<SlotUI_TotalWinText> win = free->GetComponentInChildren<SlotUI_TotalWinText>();
    if (!win) std::exit(101);
    win->ShowDisplayWinText(Decimal(300), 3);
    StepDrawn(240);
    std::exit(std::min(PaintedSoFar() - painted, 99));
  };
  EXPECT_EXIT(paintedByThem(), testing::ExitedWithCode(0), "") << "what the caption and the multiplier painted";
}

// The announcement of a minutes-jackpot prize, which stands see-through above the balance until one comes, has its
// rays and its words painted by the ready step, at the sizes that the words shrink from as they come in. In a process
// of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, AMinutesJackpotsAnnouncementPaintsNothingAsItShows) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByIt = [&] {
    OpenShown("slots/machines/aps2/Lagoon-2.scene");
    StepDrawn(10);
    const int painted = PaintedSoFar();
    // Only a machine that plays against the server hears of a prize.
    main->virtualServer()->_serverType = eServerType::Server;
    SlotMinutesJackpotRewardData prize;
    prize.rewardMoney = Decimal(5);
    main->virtualServer()->Executer()->OnActionNetworkResponse(prize);
    main->virtualServer()->_serverType = eServerType::Test;
    const Ref<SceneObject> shown = main->Hud()->Layouts().front()->userInfo()->Object()->FindDescendant("CanvasGet");
    StepDrawn(30);
    if (shown->GetComponent<CanvasGroup>()->Alpha() < 1) std::exit(100);
    StepDrawn(150);
    std::exit(std::min(PaintedSoFar() - painted, 99));
  };
  EXPECT_EXIT(paintedByIt(), testing::ExitedWithCode(0), "") << "what the announcement painted";
}

// A stall while the reels run, a frame so long that each step carries the symbols a whole cell, ends: the reels went
// round within it for ever, and the reply that stops them could never come in. In a process of its own, which an
// alarm ends should a frame never end.
TEST_F(MachineSceneTest, AStallWhileTheReelsWaitForTheReplyEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto stalled = [&] {
    Open("slots/machines/aps2/Lagoon-2.scene");
    alarm(60);
    const auto all = [&](Reel::eReelStatus status) {
      return std::ranges::all_of(window->Reels(), [&](const Ref<Reel>& reel) { return reel->ReelStatus() == status; });
    };
    // Nothing has told them where to stop yet.
    window->DoSpin({}, {}, {}, {}, window->ReelCount());
    Step(30);
    if (!all(Reel::eReelStatus::spin)) std::exit(100);
    Engine::Get().Step(1s);
    for (const Ref<Reel>& reel : window->Reels()) reel->SetStopStrips(0, reel->DefaultRowCellCount());
    std::exit(RunUntil([&] { return all(Reel::eReelStatus::stop); }) ? 0 : 101);
  };
  EXPECT_EXIT(stalled(), testing::ExitedWithCode(0), "") << "the reels after a stall";
}

// The ready step paints what automatic spins show: the panel of counts, the endless sign in place of the count, and the
// buttons that a spin shows in the spin button's place, so that neither opening the panel nor the spins it starts
// paint any picture or glyph. In a process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, AMachinesFirstAutomaticSpinsPaintNothingIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByAutomaticSpins = [&] {
    OpenShown("slots/machines/aps1/Caverns-1.scene");
    StepDrawn(10);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.SpritesPainted() + atlas.GlyphsPainted();
    const Ref<HudSpin> spin = main->Hud()->Layouts().front()->hudSpin();
    spin->OnClickAutoPanel();
    StepDrawn(30);
    spin->OnClickAutoPanel(-1);
    StepDrawn(240);
    if (spin->SpinButtonState() != eSpinButtonState::Autospin) std::exit(100);
    std::exit(std::min(atlas.SpritesPainted() + atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedByAutomaticSpins(), testing::ExitedWithCode(0), "") << "what the automatic spins painted";
}

// The ready step paints the pictures of a winning symbol's effect at each size that its clip lifts them to, and a big
// win's title and emblem as they burst in from their largest, their glows blurred, so that the frames of the first such
// win paint none of them: those frames painted some milliseconds of them each; and what a burst shows only once its
// opening has played, the free spins' extra picture. In a process of its own, whose atlas starts empty.
TEST_F(MachineSceneTest, AMachinesFirstWinningSymbolAndBigWinPaintNothingIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByTheWin = [&] {
    OpenShown("slots/machines/aps1/Caverns-1.scene");
    StepDrawn(10);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.SpritesPainted() + atlas.GlyphsPainted();
    // As a win shows them: the symbol's effect over its cell, and the celebration, without the window that counts.
    const Ref<Cell> cell = main->curMachine->getCell({2, 1});
    const Ref<SceneObject> lifted = main->Resource()->Instantiate(nullptr, "prefab_H_01_win", 1, cell->Object());
    const Ref<SceneObject> burst = main->WinPopup()->Object()->FindDescendant("ufx_megawin");
    if (!lifted || !burst) std::exit(100);
    burst->SetActive(true);
    burst->GetComponent<SkeletalView>()->Play("open");
    StepDrawn(90);
    burst->SetActive(false);
    const Ref<SceneObject> freeSpins = main->WinPopup()->Object()->FindDescendant("ufx_freespin");
    const Ref<SceneObject> spark = freeSpins ? freeSpins->FindDescendant("Spark") : nullptr;
    if (!spark || spark->IsActive()) std::exit(101);
    freeSpins->SetActive(true);
    freeSpins->GetComponent<SkeletalView>()->Play("open");
    StepDrawn(30);
    // As its opening ends.
    spark->SetActive(true);
    StepDrawn(30);
    std::exit(std::min(atlas.SpritesPainted() + atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedByTheWin(), testing::ExitedWithCode(0), "") << "what the first win painted";
}

// The ready step paints the sentence that names a paying line, its words and figures, set only as a line pays, so
// that the frame of the first such win paints none of them: it painted some forty glyphs. In a process of its own,
// whose atlas starts empty.
TEST_F(MachineSceneTest, AMachinesFirstPayingLineSentencePaintsNoGlyphIntoTheAtlas) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto paintedByTheSentence = [&] {
    OpenShown("slots/machines/aps38/Harvest-38.scene");
    StepDrawn(10);
    const CanvasAtlas& atlas = CanvasAtlas::Shared();
    const int painted = atlas.GlyphsPainted();
    const Ref<SlotUI_LineWinText> sentence = main->GetComponentInChildren<SlotUI_LineWinText>(Inactive::Include);
    if (!sentence) std::exit(100);
    for (const auto& [line, win] : {std::pair(19, "86.40"), std::pair(0, "1234567.5")}) {
      sentence->ShowDisplayLineWinText(line, Decimal::Parse(win));
      StepDrawn(30);
    }
    std::exit(std::min(atlas.GlyphsPainted() - painted, 99));
  };
  EXPECT_EXIT(paintedByTheSentence(), testing::ExitedWithCode(0), "") << "the glyphs the first paying line painted";
}

// A whole free-spin round, respins inside it included: once each has finished counting, the round's closing popup and
// the HUD's Win box read every turn's prize after the one that started the round, and the balance the reply's. The
// respins' counts add no free spins: the popup and the counter read the spins the round played.
TEST_F(MachineSceneTest, AFreeSpinRoundsClosingPopupAndTheWinBoxEndOnTheRoundsTotal) {
  Open("slots/machines/aps6/Safari-6.scene");
  const SlotBetData reply = Find([](const SlotBetData& each) {
    const bool respins = std::ranges::any_of(each.turn, [](const SpinResult& turn) { return turn.reelIdx >= 20; });
    return respins && each.turn[0].prize > 0 && each.turn[1].reelIdx >= 10 && each.totalPrize > 2 * each.turn[0].prize;
  });
  const Decimal roundWon = reply.totalPrize - reply.turn[0].prize;
  // Read in whole points, as every slot amount is.
  const Decimal roundShown = roundWon.Round(0, Rounding::HalfAwayFromZero);
  const int freeSpins = reply.turn[0].featureCount;
  ASSERT_EQ(std::ranges::count(reply.turn, reply.turn[1].reelIdx, &SpinResult::reelIdx), freeSpins);
  const auto figure = [](const Ref<SceneObject>& shown) {
    std::string text = shown->GetComponent<AnimationText>()->GetText();
    std::erase(text, ',');
    return text.empty() ? Decimal(-1) : Decimal::Parse(text);
  };
  const Ref<WinPopup_FreespinResult> result = Scenes::FindComponent<WinPopup_FreespinResult>(Inactive::Include);
  ASSERT_TRUE(result);
  const Ref<SceneObject> popupScore = result->Object()->FindDescendant("ScoreText");
  const Ref<SceneObject> popupCount = result->Object()->FindDescendant("CountText");
  const Ref<SlotMachine> free = main->GetMachine(reply.turn[1].reelIdx);
  Decimal countShown = -1;
  const Ref<SceneObject> winBox = main->Hud()->Layouts().front()->winCoin()->TransWinCoin();
  std::vector<Decimal> popupFigures;
  Spin(reply, [&] {
    if (!result->Object()->IsActiveInHierarchy()) return;
    popupFigures.push_back(figure(popupScore));
    countShown = figure(popupCount);
  });
  ASSERT_FALSE(popupFigures.empty()) << "the round's closing popup never showed";
  EXPECT_EQ(popupFigures.back(), roundShown) << "the closing popup's last figure";
  // It counts up to it, and holds it a while.
  EXPECT_LT(std::ranges::count(popupFigures, roundShown), std::ssize(popupFigures));
  EXPECT_GE(std::ranges::count(popupFigures, roundShown), 30);
  EXPECT_EQ(countShown, freeSpins) << "the spins played";
  EXPECT_EQ(free->FreespinCountMax, freeSpins);
  EXPECT_EQ(free->FreespinCount, 0) << "left at the end";
  RunFor(2s);
  EXPECT_EQ(figure(winBox), roundShown) << "the HUD's Win box";
  EXPECT_EQ(main->TotalUserCoin, expected);
}

}  // namespace
}  // namespace quellin
