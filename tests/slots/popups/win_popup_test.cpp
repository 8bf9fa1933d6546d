/*
 * Opens win popups by hand on a loaded slot scene and checks what they show and when they close.
 * The fixture loads the tables and then the scene, waits for the machine's popup manager to be
 * ready, and keeps both for the tests. A typical test opens a popup with a value, lets a stated
 * time run, and reads the window's text, the effect's clip or an object's active state. The
 * timings build on one another, so changing one RunFor shifts the moment at which the later checks
 * look.
 */
#include "data/all_tables.h"
#include "engine/animation/skeletal_view.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/template.h"
#include "engine/base/serialize.h"
#include "engine/render/3d/particles.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/popups/win_popup_manager.h"
#include "tests/support/engine_test.h"
#include "ui/animation_text.h"

namespace quellin {
namespace {

// The win popups of the three-reel test machine, opened by hand.
class WinPopupTest : public EngineTest {
 protected:
  WinPopupTest() {
    // The HUD's texts are in the tables.
    Await(LoadAllTables());
    LoadSceneNow("tests/slots/lines/Lines-90.scene");
    // The popups come up some time after the scene does, so the fixture waits through each stage.
    // The chain tests each pointer before using it, because the predicate also runs while they are
    // still null. A constructor cannot use ASSERT_TRUE, which returns from the function, hence the
    // EXPECT.
    EXPECT_TRUE(RunUntil([&] {
      main = Scenes::FindComponent<SlotMain>();
      return main && main->IsConnect() && main->WinPopup() && main->WinPopup()->IsReady();
    }));
    popups = main->WinPopup();
  }

  // Inactive windows are included because a closed popup's window is inactive, and tests look it
  // up before opening it or after it has closed. The result is null when no window has the name.
  Ref<WinPopupWindow> Window(std::string_view name) const {
    for (const Ref<WinPopupWindow>& each : popups->GetComponentsInChildren<WinPopupWindow>(Inactive::Include)) {
      if (each->Object()->Name() == name) return each;
    }
    return nullptr;
  }
  Ref<WinPopupEvent> Effect(std::string_view name) const {
    for (const Ref<WinPopupEvent>& each : popups->GetComponentsInChildren<WinPopupEvent>(Inactive::Include)) {
      if (each->Object()->Name() == name) return each;
    }
    return nullptr;
  }
  // "(none)" means that the window has no ScoreText at all, which keeps that case apart from a
  // text that exists but is still empty, as it is before a count begins.
  static std::string Score(const Ref<WinPopupWindow>& window) {
    for (const Ref<AnimationText>& text : window->GetComponentsInChildren<AnimationText>(Inactive::Include)) {
      if (text->Object()->Name() == "ScoreText") return text->GetText();
    }
    return "(none)";
  }
  // Opens a popup that closes by itself, the flag that the Kind5 test passes as false. The value
  // is captured by copy, so the callback does not depend on this function's parameter still being
  // alive.
  void Open(eWinPopupType type, float delay, WinPopupEventValue value) {
    popups->OpenPopup<WinPopupWindow>(type, true, delay,
                                      {this, [value](Ref<WinPopupWindow> window) { window->SetValue(value); }});
  }

  Ref<SlotMain> main;
  Ref<WinPopupManager> popups;
};

TEST_F(WinPopupTest, EveryRowHasItsObjectsAndSharedNamesAreMadeOnce) {
  for (const WinpopupData_Property& row : WinpopupData_Table::Instance()->TableList()) {
    EXPECT_TRUE(Effect(row.fxName)) << row.fxName;
    EXPECT_TRUE(Window(row.popupName)) << row.popupName;
  }
  // Each comparison adds 0 or 1, so a copy of the effect made per tier would give 4 here, not 1.
  int jackpots = 0;
  for (const Ref<WinPopupEvent>& each : popups->GetComponentsInChildren<WinPopupEvent>(Inactive::Include)) {
    jackpots += each->Object()->Name() == "ufx_jackpot";
  }
  EXPECT_EQ(jackpots, 1) << "the four tiers share one effect";
}

TEST_F(WinPopupTest, ABigWinStaysForItsEffectAndDelayCountsOnceAndClosesByItself) {
  const Ref<WinPopupEvent> effect = Effect("ufx_bigwin");
  effect->SetActive(true);  // created, as the manager's first showing does
  effect->SetActive(false);
  // The play time is the opening and the idle clip together. It is read from the effect, so the
  // waits below follow the clips if their lengths change.
  const float play = effect->GetDestroyTime(main);
  EXPECT_FLOAT_EQ(play, effect->GetSkeleton()->Length("open") + effect->GetSkeleton()->Length("idle"));
  Open(eWinPopupType::Bigwin, 3, WinPopupEventValue(Decimal(1234), 1.f));
  EXPECT_TRUE(popups->IsOpenPopup);
  RunFor(0.2s);
  EXPECT_TRUE(popups->Object()->Find("ufx_burst_coin_1_Lv")->IsActive());
  EXPECT_FALSE(popups->Object()->Find("ufx_burst_coin_2_Lv")->IsActive());

  // A second popup waits for the first.
  Open(eWinPopupType::Megawin, 0, WinPopupEventValue(Decimal(5)));
  EXPECT_EQ(popups->CurrentType(), eWinPopupType::Bigwin);

  RunFor(2s);
  EXPECT_EQ(Score(Window("popup_win")), "1,234") << "counted up once, though the effect delivered it twice";
  // 2.2 s have passed already, so this stops 0.1 s before play + 3, with the popup still open. The
  // 0.8 s that follow reach 0.7 s past that point, which leaves room for the fades.
  RunFor(Seconds(play + 3 - 2.2f - 0.1f));
  EXPECT_TRUE(popups->IsOpenPopup);
  RunFor(0.8s);
  EXPECT_FALSE(popups->IsOpenPopup) << "the time ran out and the fades ended";
  EXPECT_FALSE(Window("popup_win")->IsActive());
  EXPECT_FALSE(Effect("ufx_bigwin")->IsActive());
}

TEST_F(WinPopupTest, ATapSkipsToTheWholeAmountAndShortensTheTime) {
  Open(eWinPopupType::Bigwin, 3, WinPopupEventValue(Decimal(99999), 1.f));
  RunFor(0.1s);
  // At 0.1 s the effect has not yet delivered the value, so the text is empty. The tap must
  // therefore bring the amount itself, not merely finish a count under way.
  EXPECT_EQ(Score(Window("popup_win")), "");
  popups->ActionCloseButton();
  Step();
  EXPECT_EQ(Score(Window("popup_win")), "99,999");
  EXPECT_EQ(Effect("ufx_bigwin")->GetSkeleton()->CurrentClip(), "idle") << "the opening was put at its end";
  EXPECT_TRUE(popups->IsOpenPopup);
  // What was left is the popup's time less its opening: 1.6 s of idle and 3 s of delay, then the 0.5 s fade.
  RunFor(4.4s);
  EXPECT_TRUE(popups->IsOpenPopup);
  // After the tap 4.6 s remain, so at 4.4 s the popup is still open. With the fade it ends at
  // about 5.1 s, inside the 5.3 s allowed here.
  EXPECT_TRUE(RunUntil([&] { return !popups->IsOpenPopup; }, 0.9s)) << "sooner than the 6.5 s of an untouched one";
}

TEST_F(WinPopupTest, APopupThatDoesNotCloseByItselfWaitsForATap) {
  popups->OpenPopup<WinPopupWindow>(eWinPopupType::Kind5, false);
  RunFor(10s);
  EXPECT_TRUE(popups->IsOpenPopup);
  // One tap may just skip ahead and leave the popup open, as in the test above, so a second
  // follows. The step between them puts the taps in different frames.
  popups->ActionCloseButton();
  Step();
  popups->ActionCloseButton();
  ASSERT_TRUE(RunUntil([&] { return !popups->IsOpenPopup; }, 2s));
}

// The caption beside the spins agrees with their number. A win with cents reads in whole points.
TEST_F(WinPopupTest, TheFreeSpinResultShowsTheSpinsAtOnceAndCountsTheWin) {
  // Both wins must read "1,234": cutting off the cents of 1233.5 would give 1,233. The second pair
  // also has a single spin, for the singular caption.
  for (const auto& [spins, win] : {std::pair(10, Decimal(1234)), std::pair(1, Decimal::Parse("1233.5"))}) {
    Open(eWinPopupType::FreespinResult, 0, WinPopupEventValue(spins, win, 1));
    // At 0.7 s the number of spins is already whole while the win is not. The further 1.2 s bring
    // the win to its end at 1.9 s.
    RunFor(0.7s);
    const Ref<WinPopupWindow> window = Window("popup_freespin_result");
    std::string count;
    for (const Ref<AnimationText>& text : window->GetComponentsInChildren<AnimationText>(Inactive::Include)) {
      if (text->Object()->Name() == "CountText") count = text->GetText();
    }
    EXPECT_EQ(count, std::to_string(spins));
    const Ref<SceneObject> caption = window->Object()->FindDescendant("CountCaption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetComponent<Text>()->GetText(), spins == 1 ? "spin played" : "spins played");
    EXPECT_NE(Score(window), "1,234") << "still counting";
    RunFor(1.2s);
    EXPECT_EQ(Score(window), "1,234");
    // The popup must be gone before the next round, since a popup opened while another is up waits
    // for it.
    popups->ActionCloseButton();
    ASSERT_TRUE(RunUntil([&] { return !popups->IsOpenPopup; }, 10s));
  }
}

TEST_F(WinPopupTest, TheFreeSpinEffectShowsItsExtraPictureOnlyOnceItsOpeningHasPlayed) {
  const Ref<SceneObject> spark = Effect("ufx_freespin")->Object()->FindDescendant("Spark");
  // Without this the check at 0.2 s could pass merely because the object started out hidden. At
  // 1.5 s the opening is over and the picture is up.
  spark->SetActive(true);  // left up by an earlier popup
  Open(eWinPopupType::Freespin, 0, WinPopupEventValue(Decimal(10)));
  RunFor(0.2s);
  EXPECT_FALSE(spark->IsActive());
  RunFor(1.3s);
  EXPECT_TRUE(spark->IsActive());
}

// The box of the spins won comes with its number, also when an earlier popup left it up, and the caption under it
// agrees with the number.
TEST_F(WinPopupTest, TheFreeSpinBoxShowsOnlyWithTheSpinsWon) {
  const Ref<WinPopupWindow> window = Window("popup_freespin");
  const Ref<SceneObject> box = window->Object()->FindDescendant("ScoreText");
  const Ref<SceneObject> caption = window->Object()->FindDescendant("Caption");
  ASSERT_TRUE(box && caption);
  // Both types use this one window, so the second and third rounds meet the box as the round
  // before left it. With 1 between 10 and 3, the caption has to change to the singular and back.
  for (const int spins : {10, 1, 3}) {
    Open(spins == 10 ? eWinPopupType::Freespin : eWinPopupType::FreespinAdd, 0, WinPopupEventValue(Decimal(spins)));
    RunFor(0.2s);
    // The box is checked through the hierarchy, since it is out of sight whenever one of its
    // parents is inactive, whatever its own flag says.
    EXPECT_FALSE(box->IsActiveInHierarchy()) << spins << " spins: an empty box while the title bursts in";
    RunFor(0.5s);
    EXPECT_TRUE(box->IsActiveInHierarchy());
    EXPECT_EQ(Score(window), std::to_string(spins));
    EXPECT_EQ(caption->GetComponent<Text>()->GetText(), spins == 1 ? "free spin won" : "free spins won");
    popups->ActionCloseButton();
    ASSERT_TRUE(RunUntil([&] { return !popups->IsOpenPopup; }, 10s));
  }
}

TEST_F(WinPopupTest, AnEffectPlayedByAnAnimatorLastsAsLongAsItsClipsAndTheirEventShowsTheValue) {
  const Ref<WinPopupEvent> effect =
      Instantiate(LoadTemplate("tests/slots/lines/ufx_animated_fixture"))->GetComponent<WinPopupEvent>();
  ASSERT_TRUE(effect->GetAnimator());
  // No clip has been started by the test at this point, so the length must come from the two clips
  // together.
  EXPECT_FLOAT_EQ(effect->GetDestroyTime(main), 2.0f) << "its opening and its idle, not the state it is in";

  // Its clip's event delivers the value, as a skeleton's does.
  std::vector<Decimal> shown;
  effect->SetValue(WinPopupEventValue(Decimal(250)),
                   {this, [&](WinPopupEventValue value) { shown.push_back(value.win); }});
  RunFor(0.3s);
  EXPECT_TRUE(shown.empty());
  RunFor(0.3s);
  // The event falls between 0.3 s and 0.6 s. Comparing the whole list also catches a value
  // delivered twice.
  EXPECT_EQ(shown, std::vector{Decimal(250)});
}

TEST_F(WinPopupTest, NothingOpensForNoneForATypeWithoutARowOrForOneWhoseObjectsAreMissing) {
  popups->OpenPopup<WinPopupWindow>(eWinPopupType::None);
  EXPECT_FALSE(popups->IsOpenPopup);
  // A row whose window is gone opens nothing, rather than leaving the popup open for ever.
  Window("popup_plain")->Object()->Destroy();
  // A frame passes so that the destroyed window is gone before the manager is asked to open it.
  Step();
  popups->OpenPopup<WinPopupWindow>(eWinPopupType::Kind5);
  EXPECT_FALSE(popups->IsOpenPopup);
}

// A machine's skin and clips for a popup's effect reach the effect that the type shows, and play at its next opening.
TEST_F(WinPopupTest, AMachinesSkinAndClipsReachTheEffectOfItsTypeAndPlayAtItsNextOpening) {
  const Ref<WinPopupEvent> jackpot = Effect("ufx_jackpot"), big = Effect("ufx_bigwin");
  ASSERT_TRUE(jackpot && big);
  // The skin is set through one tier and the clips through another, yet both must land on the one
  // effect that the tiers share. The call for None must leave the other effects as they are.
  Await(popups->SetFxSkeletonSkin(eWinPopupType::JackpotMajor, "Multi_25"));
  Await(popups->SetFxSkeletonAnimation(eWinPopupType::JackpotGrand, "idle", "open"));
  Await(popups->SetFxSkeletonSkin(eWinPopupType::None, "Other"));
  EXPECT_EQ(jackpot->SkeletonSkinName, "Multi_25");
  EXPECT_EQ(big->SkeletonSkinName, "default");

  // Returns text even without a skeleton, so a missing one fails the comparison with a readable
  // message instead of dereferencing null.
  const auto clip = [](const Ref<WinPopupEvent>& effect) {
    return effect->GetSkeleton() ? std::string(effect->GetSkeleton()->CurrentClip()) : "(no skeleton)";
  };
  Open(eWinPopupType::JackpotMinor, 0, WinPopupEventValue(Decimal(500)));
  RunFor(0.2s);
  // The two clips were swapped above: "idle" now serves as the opening and "open" as the idle.
  // Seeing them in this order, at 0.2 s and 1.8 s, shows that both names were taken over.
  EXPECT_EQ(clip(jackpot), "idle") << "another tier of the same effect opens with it";
  RunFor(1.6s);
  EXPECT_EQ(clip(jackpot), "open") << "then idles on the other";
  popups->ActionCloseButton();
  ASSERT_TRUE(RunUntil([&] { return !popups->IsOpenPopup; }, 10s));

  Open(eWinPopupType::Bigwin, 0, WinPopupEventValue(Decimal(500)));
  RunFor(0.2s);
  EXPECT_EQ(clip(big), "open") << "another effect keeps its own";
}

TEST_F(WinPopupTest, TheJackpotEffectShowsTheTierOnItsPictures) {
  EXPECT_EQ(WinPopupEvent_Jackpot::SpriteKey(eWinPopupType::JackpotMajor), "B-MAJOR");
  EXPECT_EQ(WinPopupEvent_Jackpot::SpriteKey(eWinPopupType::Jackpot), "");
  const Ref<WinPopupEvent_Jackpot> effect = Effect("ufx_jackpot").As<WinPopupEvent_Jackpot>();
  ASSERT_TRUE(effect && !effect->_images.empty());
  effect->Initialized(eWinPopupType::JackpotMajor);
  RunFor(0.2s);
  // The sprite is looked at after a short wait, and the assertion ends the test if there is none,
  // because the next line reads its name.
  ASSERT_TRUE(effect->_images[0]->GetSprite());
  EXPECT_EQ(effect->_images[0]->GetSprite()->name, "B-MAJOR");
}

// On a machine that draws on a layer of its own, every particle system of the popups takes that layer, the coin bursts
// beside the effects' roots included; the rest keeps its own.
TEST_F(WinPopupTest, ThePopupsParticlesTheCoinBurstsAmongThemDrawOnTheMachinesLayer) {
  // Sets the layer through the machine's own field description, the way serialized data would, and
  // the next line confirms that the name was understood.
  ReadFields(ParseJson(R"({"_slotLayer": "SLOT_2"})"), [&](Fields& fields) { main->Describe(fields); });
  ASSERT_EQ(main->SlotLayer(), eSlotLayer::SLOT_2);
  // The panel is no particle system, so it serves as the control. Its layer is noted before
  // SetData runs, or a change made there would go unseen.
  const int before = popups->Object()->Find("BlackPanel")->Layer();
  Await(popups->SetData(main));
  for (const int level : {1, 2, 3}) {
    const Ref<SceneObject> burst = popups->Object()->Find(fmt::format("ufx_burst_coin_{}_Lv", level));
    ASSERT_TRUE(burst && burst->GetComponent<ParticleSystem>());
    EXPECT_EQ(burst->Layer(), 29) << burst->Name();
  }
  EXPECT_EQ(popups->Object()->Find("BlackPanel")->Layer(), before);
}

}  // namespace
}  // namespace quellin
