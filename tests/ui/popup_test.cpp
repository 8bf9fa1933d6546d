/*
 * Drives popups through the popup manager inside a running UI and checks what the player sees and
 * which callbacks run. The fixture's callbacks append words to one shared list, so a single
 * comparison proves which button answered, how often and in what order. Tests show a popup, act by
 * clicks, keys or direct handler calls, then read that list, the focus or the manager's current
 * popup. A closed popup stops counting as visible at once, but its object lives on while it fades.
 * Simulated time therefore has to run before its reference turns empty, and some tests act on
 * purpose inside that gap.
 */
#include "data/assets/persistent_object_manager.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/not_yet.h"
#include "engine/input/focus.h"
#include "engine/input/input.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "net/http/web_events.h"
#include "net/nats/nats_events.h"
#include "tests/support/ui_test.h"
#include "ui/controls/nickname_text.h"
#include "ui/popups/choice_popups.h"
#include "ui/ui_events.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Rows of tests/content/screens.
constexpr POPUP_TYPE kCheckBox{900}, kTimer{901}, kSelector{902};

class PopupTest : public UiTest {
 protected:
  // The answer is captured by value because the callback runs long after the caller's temporary
  // string is gone.
  PopupButtonDelegate Note(std::string answer) {
    return {this, [this, answer] { answers.push_back(answer); }};
  }
  // The result is an empty reference when the kind cannot be shown, so tests of refused kinds
  // check it before use.
  template <class T = PopupBase>
  Ref<T> Show(POPUP_TYPE type) {
    // The order is OK, no, cancel. A click on the button labelled "Yes" therefore records "ok",
    // not "yes".
    return Popups()->ShowPopup<T>(type, Note("ok"), Note("no"), Note("cancel"));
  }

  std::vector<std::string> answers;
};

// Kinds are taken from the enum's names, so a newly added kind is checked without touching the
// test. A kind without a row is skipped, since not having one is allowed.
TEST_F(PopupTest, EveryRowHasItsTextsAndIcon) {
  for (const EnumNames::Member& kind : NamesOf<POPUP_TYPE>().Members()) {
    SCOPED_TRACE(kind.name);
    const UIPopupData* row = PersistentObjectManager::Instance()->GetUIPopupData(*ParseEnum<POPUP_TYPE>(kind.name));
    if (!row) continue;
    // An empty key means that the row has no such text and passes. A key that the language table
    // lacks fails and is printed.
    for (const std::string& key :
         {row->Title_String, row->MSG_String, row->ButtonYes_String, row->ButtonNo_String, row->ButtonCancel_String}) {
      EXPECT_TRUE(key.empty() || Lang::TryGET_UI(key)) << key;
    }
    EXPECT_TRUE(row->GetTemplate()->GetComponent<PopupBase>());
  }
  // The loop counts up from 0, so it covers icons up to and including Ticket_0. One placed after
  // that in the enum needs the bound moved.
  for (int icon = 0; icon <= ToInt(POPUP_ICON::Ticket_0); ++icon) {
    EXPECT_TRUE(PopupManager::GetPopupIcon(POPUP_ICON{icon})) << icon;
  }
}

TEST_F(PopupTest, AButtonClosesItAndAnswersOnceThoughItIsClickedTwice) {
  const auto popup = Show<PopupMsg>(POPUP_TYPE::PopupBaseYesNo);
  popup->SetMsgText("Buy \"it\"?\n\nReally?");
  // With clicks blocked, the click on "No" must neither close the popup nor record anything. The
  // final list holding "ok" alone confirms it.
  popup->isBlockedClick = true;
  Click(Words("No"));
  // Quotes inside the message are dropped and each paragraph gets its own pair: Buy "it"? turns
  // into "Buy it?", and the text after the blank line is quoted separately.
  EXPECT_THAT(TextsOf(popup), ElementsAre("\"Buy it?\"\n\n\"Really?\"", "No", "Yes"));

  popup->isBlockedClick = false;
  // The position is read once, before the first click, so that the second click lands on the same
  // spot although the popup is closing by then.
  const Vec2 yes = CenterOf(Words("Yes"));
  ClickAt(yes);
  ClickAt(yes);
  EXPECT_THAT(answers, ElementsAre("ok"));
  EXPECT_FALSE(Popups()->IsPopupVisible());
  // The popup is already invisible to the manager here. The extra time lets the fade end, after
  // which the object itself must be gone.
  RunFor(0.3s);
  EXPECT_FALSE(popup);
}

TEST_F(PopupTest, TheScrimTakesClicksOnlyWhereTheMessageLetsIt) {
  const auto popup = Show<PopupMsg>(POPUP_TYPE::PopupBaseYesNo);
  popup->SetYesText("Sure");
  popup->SetNoText("Never");
  popup->SetCancelText("Later");
  EXPECT_THAT((std::vector{popup->YesText(), popup->NoText(), popup->CancelText()}),
              ElementsAre("Sure", "Never", "Later"));
  const Ref<Button> scrim = popup->Object()->FindDescendant("Scrim")->GetComponent<Button>();
  // Going false, true, false covers both switching on and switching off, whatever state the
  // template starts in.
  for (const bool clickable : {false, true, false}) {
    popup->SetClickableBackGround(clickable);
    EXPECT_EQ(scrim->IsInteractable(), clickable);
  }
}

// Tab goes on from the field whose check brought the message up, not from the form's first field.
TEST_F(PopupTest, TheFieldThatHadTheFocusGetsItBackAsTheMessageGoes) {
  Instantiate(LoadTemplate("tests/controls"));
  Click("Note");
  const Ref<SceneObject> field = Focus::Selected();
  ASSERT_TRUE(field && field->Name() == "Note");
  Show<PopupMsg>(POPUP_TYPE::PopupBaseYesNo);
  Click(Words("Yes"));
  // No time is run between the click and this check, so the focus has to return as the message
  // closes, not when its fade is over.
  EXPECT_EQ(Focus::Selected(), field);
  // Being selected is not enough: the typed key shows that the field takes input again.
  Type("x");
  EXPECT_EQ(field->GetComponent<InputField>()->GetText(), "x");

  // Nothing had the focus, so nothing gets it.
  Focus::Select(nullptr);
  // In the second half the fade is allowed to finish, so a focus handed out late would be noticed
  // too.
  Show<PopupMsg>(POPUP_TYPE::PopupBaseYesNo);
  Click(Words("Yes"));
  RunFor(0.3s);
  EXPECT_FALSE(Focus::Selected());
}

// A message that takes the place of another, as one of a kind shown once does, keeps the keys from the field under
// both, and gives the field the focus as the last of them goes: whether the focus had moved to the first message's
// button or to nothing.
TEST_F(PopupTest, AFieldUnderAMessageThatOutlivesTheFirstGetsTheFocusOnlyAsThatOneGoes) {
  Instantiate(LoadTemplate("tests/controls"));
  Click("Note");
  const Ref<InputField> field = Focus::Selected()->GetComponent<InputField>();
  ASSERT_TRUE(field);
  // Each round repeats the whole exchange, once with the focus on the first message's button and
  // once with no focus at all.
  for (const bool toButton : {true, false}) {
    SCOPED_TRACE(toButton);
    // The round before leaves "y" in the field, which would spoil the comparisons with an empty
    // text and with "y".
    field->SetText("");
    Click("Note");
    ASSERT_EQ(Focus::Selected(), field->Object());
    const auto first = Show<PopupMsg>(POPUP_TYPE::PopupBaseOK);
    Focus::Select(toButton ? first->GetComponentInChildren<Button>()->Object() : nullptr);
    Show<PopupMsg>(POPUP_TYPE::PopupBaseYesNo);
    // The first message goes while the second is still up. Giving the focus back at this point
    // would let the player type under an open message.
    Popups()->ClosePopup(first);
    EXPECT_NE(Focus::Selected(), field->Object());
    Type("x");
    EXPECT_EQ(field->GetText(), "");

    Click(Words("Yes"));
    EXPECT_EQ(Focus::Selected(), field->Object());
    Type("y");
    EXPECT_EQ(field->GetText(), "y");
    // Lets the closed messages fade out entirely before the next round shows new ones.
    RunFor(0.3s);
  }
}

// The message template quotes its messages; a row may turn that off, and an empty flag keeps the template's.
TEST_F(PopupTest, ARowsQuotationFlagDecidesUnlessItIsEmpty) {
  // The row's flag is a string, templateIgnores is the popup's own setting before the row is
  // applied, and quoted is the expected outcome.
  struct Case {
    const char* flag;
    bool templateIgnores, quoted;
  };
  // An empty flag leaves templateIgnores in charge. Any other flag here overrides it: "True" turns
  // the quotes off, while "false" and also "yes" keep them on, even over a template that ignores
  // them.
  for (const auto& [flag, templateIgnores, quoted] :
       {Case{"", false, true}, Case{"", true, false}, Case{"false", true, true}, Case{"yes", true, true},
        Case{"True", false, false}}) {
    const auto popup = Show<PopupMsg>(POPUP_TYPE::PopupBaseYesNo);
    // A copy of the row is changed, so the edited flag does not reach the data that other popups
    // are shown from.
    UIPopupData row = popup->DataProperty();
    row.IgnoreQuotationMarks = flag;
    // The template's setting goes in before Init takes the row, so that an empty flag has
    // something to keep.
    popup->IgnoreQuotationMarks = templateIgnores;
    popup->Init(row);
    popup->SetMsgText("Buy it?\n\nReally?");
    EXPECT_EQ(popup->MsgText(), quoted ? "\"Buy it?\"\n\n\"Really?\"" : "Buy it?\n\nReally?") << flag;
    Popups()->ClosePopup();
  }
}

TEST_F(PopupTest, TheBackKeyAndSceneLoadsCloseOnlyManagedPopupsAndRunNoCallback) {
  const auto insistent = Show(POPUP_TYPE::NetworkMessage_Error), plain = Show(POPUP_TYPE::GameEnd);
  // Shown with its last two arguments false, this popup stays outside the manager: it is newest,
  // yet the current popup below is still the insistent one.
  const auto unmanaged = Popups()->ShowPopup(POPUP_TYPE::GameEnd, {}, {}, {}, false, false);
  Popups()->ClosePopup();
  // The first close takes the plain popup. The second finds the insistent one on top and has to
  // leave it open.
  Popups()->ClosePopup();
  EXPECT_TRUE(plain->IsClosed());
  EXPECT_EQ(Popups()->GetCurrentPopup(), insistent);
  Scenes::Activate(Scenes::Create("Extra"), LoadMode::Additive);
  Step();
  // Even an additive load removes the managed popup that the back key could not close, while the
  // unmanaged one survives it.
  EXPECT_TRUE(unmanaged && !insistent);
  EXPECT_THAT(answers, IsEmpty());
  EXPECT_FALSE(Show(POPUP_TYPE::None));
}

// A control whose popup has no row is not left dead: the player is told that it is coming soon, each time, and the
// caller still gets nothing.
TEST_F(PopupTest, AKindWithoutARowSaysItIsComingSoonAndGivesNothing) {
  constexpr POPUP_TYPE kUnbuilt{950};
  std::vector<std::string> asked;  // heard rather than read in the log, which names each only once in a process
  NotYetCalled().Add(this, [&](std::string_view screen, Unbuilt) { asked.emplace_back(screen); });
  for (int time = 0; time < 2; ++time) {
    EXPECT_FALSE(Show(kUnbuilt));
    // The caller got an empty reference, so the note has to be fetched as the manager's current
    // popup.
    const Ref<PopupBase> told = Popups()->GetCurrentPopup();
    ASSERT_TRUE(told);
    EXPECT_TRUE(told->IsCurrentType(POPUP_TYPE::CommingSoon));
    EXPECT_THAT(told.As<PopupMsg>()->MsgText(), testing::HasSubstr("This is coming soon."));
    EXPECT_FALSE(told->Object()->FindDescendant("Icon")->IsActive())
        << "a play arrow reads as if something would start";
    told->OnClick_OK();
    Step();
  }
  // The listener writes into a local vector, so it must be removed before that vector goes out of
  // scope.
  NotYetCalled().RemoveAll(this);
  // Each also passes on an empty list, which is why the size is checked separately.
  EXPECT_THAT(asked, testing::Each(fmt::format("the popup {}", EnumName(kUnbuilt))));
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_THAT(answers, IsEmpty()) << "the caller's buttons belong to the popup that was not shown";

  EXPECT_FALSE(Show(POPUP_TYPE::None));
  EXPECT_FALSE(Popups()->IsPopupVisible()) << "no kind at all asks for nothing";
}

// A key pressed again on a screen still to come replaces its note rather than stacking a second one under it.
TEST_F(PopupTest, AScreenAskedForAgainBeforeItsNoteIsAnsweredSaysSoOnce) {
  constexpr POPUP_TYPE kUnbuilt{950};
  EXPECT_FALSE(Show(kUnbuilt));
  // The second request arrives 0.1 s later, while the first note is still unanswered.
  RunFor(0.1s);
  EXPECT_FALSE(Show(kUnbuilt));
  RunFor(0.3s);
  // Components are counted in the scene instead of asking the manager, so a leftover note hidden
  // under the new one would show up as a second.
  EXPECT_EQ(Scenes::FindComponents<PopupBase>().size(), 1u);
  Click(Words("OK"));
  RunFor(0.3s);
  EXPECT_FALSE(Popups()->IsPopupVisible());
}

TEST_F(PopupTest, AnErrorGivesWayOnlyToOneAtLeastAsImportant) {
  // The name marks whose callback ran. The "no" callback is left empty because an error is
  // answered by OK or cancelled.
  const auto show = [&](POPUP_TYPE type, ERROR_ORDER order, std::string name) {
    return Popups()->ShowOnlyOnePopup_Order(type, order, Note("ok " + name), {}, Note("cancel " + name));
  };
  // A popup of another kind lies underneath and must outlast all the errors.
  const auto bystander = Show(POPUP_TYPE::GameEnd);
  // A lower number is more important. "a" at Error_2 gives way to "b" at Error_0 and is cancelled,
  // while "c" at Error_1 is refused without any callback. "d" equals "b" in order but is of
  // another kind, so it replaces "b" and cancels it.
  show(POPUP_TYPE::PopupErrorBase, ERROR_ORDER::Error_2, "a");
  show(POPUP_TYPE::PopupErrorBase, ERROR_ORDER::Error_0, "b");
  EXPECT_FALSE(show(POPUP_TYPE::PopupErrorBase, ERROR_ORDER::Error_1, "c"));
  const auto last = show(POPUP_TYPE::ServerErrorCode, ERROR_ORDER::Error_0, "d");
  // The same kind at the same order reuses the open popup and swaps its callbacks. OK then reports
  // "ok e", and nothing is recorded for "d".
  EXPECT_EQ(show(POPUP_TYPE::ServerErrorCode, ERROR_ORDER::Error_0, "e"), last);
  last->OnClick_OK();
  EXPECT_THAT(answers, ElementsAre("cancel a", "cancel b", "ok e"));
  EXPECT_EQ(Popups()->GetCurrentPopup(), bystander);
}

TEST_F(PopupTest, SeveralExpiredRequestsLeadToTheTitleThroughOnePopup) {
  UiEvents::Get().TitleWanted.Add(this, [this] { answers.push_back("title"); });
  // Two expired requests in a row must share one popup: a single OK leads to the title once and
  // leaves nothing open.
  WebEvents::Get().TokenExpired();
  WebEvents::Get().TokenExpired();
  RunFor(0.3s);
  Click(Words("OK"));
  EXPECT_THAT(answers, ElementsAre("title"));
  EXPECT_FALSE(Popups()->IsPopupVisible());
}

TEST_F(PopupTest, ARouteErrorShowsTheTextOfItsCode) {
  NatsEvents::Get().RequestFailed("Tournament/Join", 1);
  // The text's key is built from the route and the code: "Tournament/Join" with 1 gives
  // ERROR_TOURNAMENT_JOIN_1. The added quotes are those the message popup puts around its text.
  EXPECT_EQ(Popups()->GetCurrentPopup().As<PopupMsg>()->MsgText(), '"' + Lang::GET_UI("ERROR_TOURNAMENT_JOIN_1") + '"');
}

TEST_F(PopupTest, ACopiedNicknameIsShownAsItWasWritten) {
  const auto name = Instantiate(LoadTemplate("tests/widgets/nickname"))->GetComponent<NickNameClickableText>();
  // The name looks like markup. It has to be copied and displayed letter by letter, not turned
  // into bold type.
  name->SetText("<b>Eve</b>");
  name->OnTextClick({}, name->text->GetText());
  EXPECT_EQ(Input::Clipboard(), "<b>Eve</b>");
  const Ref<SceneObject> message = Popups()->GetCurrentPopup()->Object()->FindDescendant("Message");
  EXPECT_EQ(message->GetComponent<Text>()->ShownText(), "\"The nickname <b>Eve</b> has been copied.\"");
}

TEST_F(PopupTest, TheInputPopupReportsItsText) {
  const auto popup = Show<PopupMsgInput>(POPUP_TYPE::PopupBaseInput);
  popup->OkButtonInteractable(false);
  // The OK button follows each change of the text: "DELET" keeps it disabled and the added "E"
  // enables it.
  popup->ValueChangedFunc = {
      this, [&](const Parameters& text) { popup->OkButtonInteractable(ParameterAt<std::string>(text) == "DELETE"); }};
  popup->OkFunc = {this, [&](const Parameters& text) { answers.push_back(*ParameterAt<std::string>(text)); }};
  Fill("Input", "DELET");
  EXPECT_FALSE(IsClickable("Yes"));
  // Typing relies on the field still having the focus after Fill, so the letter is appended.
  Type("E");
  Click("Yes");
  EXPECT_THAT(answers, ElementsAre("DELETE"));
}

// A value put in beforehand is the field's text: OK reports it untouched.
TEST_F(PopupTest, TheInputPopupStartsWithTheValueGivenIt) {
  const auto popup = Show<PopupMsgInput>(POPUP_TYPE::PopupBaseInput);
  popup->OkFunc = {this, [&](const Parameters& text) { answers.push_back(*ParameterAt<std::string>(text)); }};
  popup->InitInputValue("Eve");
  Click("Yes");
  EXPECT_THAT(answers, ElementsAre("Eve"));
}

TEST_F(PopupTest, TheCheckBoxIsReportedBeforeOk) {
  // Three clicks would give three entries if each were reported. The single "ticked" shows that
  // the final state is reported when OK is pressed, ahead of the OK callback.
  Show<PopupCheckBox>(kCheckBox)->OnCheck = {this, [&](bool on) { answers.push_back(on ? "ticked" : "clear"); }};
  for (int clicks = 0; clicks < 3; ++clicks) Click("CheckBox");
  Click(Words("Yes"));
  EXPECT_THAT(answers, ElementsAre("ticked", "ok"));
}

TEST_F(PopupTest, AClosedPopupTakesNoClickWhileItFades) {
  const auto popup = Show<PopupCheckBox>(kCheckBox);
  // Lets the popup settle before the box's position is read, since the click later goes to that
  // fixed point.
  RunFor(1s);
  const Vec2 box = CenterOf("CheckBox");
  Popups()->ClosePopup();
  ClickAt(box);
  // Without this check a popup already gone would leave nothing to prove about clicks during the
  // fade.
  ASSERT_TRUE(popup) << "still fading";
  EXPECT_FALSE(popup->Object()->FindDescendant("CheckBox")->FindDescendant("On")->IsActive());
}

TEST_F(PopupTest, TheTimerCancelsInRealTimeButNotAfterALateAnswer) {
  // At a tenth of normal speed a timer in game time would need 50 s of real time, far beyond the
  // steps below.
  Time::SetScale(0.1f);
  Show<PopupTimerMsg>(kTimer)->SetTimer(5s);
  // The 5 s must end between 295 and 325 steps, which at 60 steps a second are about 4.9 s and 5.4
  // s.
  Step(295);
  EXPECT_THAT(answers, IsEmpty());
  Step(30);
  EXPECT_THAT(answers, ElementsAre("cancel"));

  const auto second = Show<PopupTimerMsg>(kTimer);
  second->SetTimer(0.1s);
  // The answer comes before the 0.1 s are over. The 30 steps then run past that time, and no
  // second "cancel" may appear.
  second->OnClick_OK();
  Step(30);
  EXPECT_THAT(answers, ElementsAre("cancel", "ok"));
}

// A popup whose time runs out was what the player's click on its way was aimed at: for a moment that click lands on
// nothing. After an answer, the next click goes to what the popup uncovers at once.
TEST_F(PopupTest, ATimerThatRunsOutCatchesTheClickMeantForItForAMoment) {
  const Ref<Button> underneath = AddButtonUnderEverything();
  int through = 0;
  underneath->Clicked.Add(this, [&] { ++through; });
  const auto lapsed = Show<PopupTimerMsg>(kTimer);
  lapsed->SetTimer(0.5s);
  RunFor(0.2s);
  const Vec2 spot = CenterOf(lapsed);
  // The empty reference is tested first because the popup may be gone altogether, and IsClosed
  // must not be called on it then.
  WaitUntil("the time to run out", [&] { return !lapsed || lapsed->IsClosed(); });
  // The click 0.3 s after the lapse is swallowed and the one 0.3 s later passes, so the catching
  // has to end between those two moments.
  RunFor(0.3s);
  ClickAt(spot);
  EXPECT_EQ(through, 0) << "the click meant for the popup went through";
  RunFor(0.3s);
  ClickAt(spot);
  EXPECT_EQ(through, 1);

  const auto answered = Show<PopupTimerMsg>(kTimer);
  answered->SetTimer(5s);
  RunFor(0.2s);
  answered->OnClick_OK();
  // No time passes after the answer, so this click checks that an answered timer leaves nothing
  // behind to catch it.
  ClickAt(spot);
  EXPECT_EQ(through, 2) << "after an answer the next click is the player's own";
  EXPECT_THAT(answers, ElementsAre("cancel", "ok"));
}

TEST_F(PopupTest, TheSelectorRunsOneChoiceAndCloses) {
  const auto popup = Show<PopupMsgMultiSelector>(kSelector);
  popup->SetBtn("Walk there", {this, [&] { answers.push_back("walk"); }}, "Go home",
                {this, [&] { answers.push_back("home"); }});
  popup->SetIcon(POPUP_ICON::Move_0, POPUP_ICON::Home_0, POPUP_ICON::None);
  RunFor(0.3s);
  EXPECT_FALSE(IsShown("Choice2"));
  Screenshot("selector");
  // The other choice's position is kept from before the first click, so the second click aims at
  // it while the popup is going away. The one recorded answer shows that it was ignored.
  const Vec2 other = CenterOf("Choice0");
  Click(Words("Go home"));
  ClickAt(other);
  RunFor(0.6s);
  EXPECT_FALSE(popup);
  EXPECT_THAT(answers, ElementsAre("home"));
}

}  // namespace
}  // namespace quellin
