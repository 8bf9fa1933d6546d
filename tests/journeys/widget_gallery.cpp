/*
 * Builds a small gallery screen out of the engine's widgets and drives it by pointer and keyboard,
 * at two screen sizes. The gallery's actions leave their result in one status text, which the
 * steps read back to learn what a click or key did. Rows of the table list reach that same text
 * through a callback in the list's shared context. The steps run in a fixed order, and later ones
 * start from the toggles, slider, choices and status that earlier ones left.
 */
#include <numeric>

#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/input/focus.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "engine/widgets/virtual_list.h"
#include "tests/support/journey.h"

namespace quellin {
namespace {

struct GalleryContext {
  Callback<void(const std::string&)> say;
};

class GalleryRow final : public ListCell<int, GalleryContext> {
 public:
  void Describe(Fields& fields) override {
    REQUIRED_FIELDS(m_blinds, m_buyIn, m_players, m_join);
    fields.Action("OnClickJoin", &GalleryRow::OnClickJoin);
  }

  void UpdateContent(const int& blind) override {
    // Runs from 2 to 9, and is 9, a full table, for blinds 3, 11, 19 and so on: 11 gives 2 + 55 %
    // 8 = 9, while 12 gives 2 + 60 % 8 = 6.
    const int players = 2 + blind * 5 % 8;
    m_blinds->SetText(fmt::format("{} / {}", blind, 2 * blind));
    m_buyIn->SetText(fmt::format("{} – {}", 40 * blind, 200 * blind));
    m_players->SetText(fmt::format("{} / 9", players));
    m_join->SetInteractable(players < 9);
  }

 private:
  // Names the table by the row's own label, so it reports the blind that the row shows at the
  // moment of the click.
  void OnClickJoin() { GetContext().say("joined " + m_blinds->GetText()); }

  Ref<Text> m_blinds, m_buyIn, m_players;
  Ref<Button> m_join;
};

class GalleryTables final : public VirtualList<int, GalleryContext> {};

class Gallery final : public Component {
 public:
  void Describe(Fields& fields) override {
    REQUIRED_FIELDS(m_tables, m_status, m_dialog, m_side, m_progress);
    // These names are how the actions are reached from outside the class; a changed string breaks
    // that link though the code still compiles.
    fields.Action("Say", &Gallery::Say);
    fields.Action("Buy", &Gallery::Buy);
    fields.Action("ShowTab", &Gallery::ShowTab);
    fields.Action("ShowProgress", &Gallery::ShowProgress);
    fields.Action("ShowPassword", &Gallery::ShowPassword);
    fields.Action("OpenDialog", &Gallery::OpenDialog);
    fields.Action("OpenSide", &Gallery::OpenSide);
    fields.Action("CloseAll", &Gallery::CloseAll);
  }

 private:
  void OnStart() override {
    // Set before the first tab fills the list, so that no row is there to be clicked while the
    // callback is empty.
    m_tables->GetContext().say = {this, &Gallery::Say};
    ShowTab(0);
  }

  void ShowTab(int tab) {
    // The number is the count of rows, then numbered from 1: tab 0 has blinds 1 to 1000, tab 1 has
    // 1 to 3, tab 2 none. Any other tab throws from at().
    std::vector<int> blinds(std::array{1000, 3, 0}.at(tab));
    std::iota(blinds.begin(), blinds.end(), 1);
    m_tables->UpdateContents(blinds);
  }

  Routine Buy() {
    // Never read, but it must live across the wait: the button stays locked until the coroutine
    // ends, after the status has changed.
    const auto locked = Object()->FindDescendant("Buy")->GetComponent<Button>()->Lock();
    co_await Delay(2s);
    Say("bought");
  }

  void Say(const std::string& words) { m_status->SetText(words); }
  void ShowProgress(float percent) { m_progress->SetValue(percent / 100); }

  // The eye shows the password, and then hides it again.
  void ShowPassword() {
    const Ref<SceneObject> reveal = Object()->FindDescendant("Reveal");
    const auto field = reveal->GetComponentInParent<InputField>();
    // Read before the switch, since both the new type and the new icon follow from the old state.
    const bool hidden = field->ContentType() == InputContent::Password;
    field->SetContentType(hidden ? InputContent::Standard : InputContent::Password);
    reveal->FindDescendant("Icon")->GetComponent<Image>()->SetSprite(
        Sprite::Icon(hidden ? "visibility_off" : "visibility"));
  }
  void OpenDialog() { m_dialog->SetActive(true); }
  void OpenSide() { m_side->SetActive(true); }

  void CloseAll() {
    m_dialog->SetActive(false);
    m_side->SetActive(false);
  }

  Ref<GalleryTables> m_tables;
  Ref<Text> m_status;
  Ref<SceneObject> m_dialog, m_side;
  Ref<Slider> m_progress;
};

REGISTER_COMPONENT(GalleryRow);
REGISTER_COMPONENT(GalleryTables);
REGISTER_COMPONENT(Gallery);

class WidgetGallery : public Journey {
 protected:
  void Shoot(std::string_view name) {
    RunFor(0.2s);
    Screenshot(name);
  }

  bool IsOn(const char* path) { return Get<Toggle>(path)->IsOn(); }

  void UseButtons() {
    Click(Words("Slots"));
    EXPECT_EQ(TextOf("Status"), "slots");
    EXPECT_FALSE(IsClickable("Call"));
    Click("Buy");
    EXPECT_FALSE(IsClickable("Buy"));
    Shoot("locked");
    WaitFor(Words("bought"));
    EXPECT_TRUE(IsClickable("Buy"));
  }

  void UseList() {
    Drag(Words("Join"), {0, 160});
    // The status still holds the word from UseButtons; a click on Join would have replaced it.
    EXPECT_EQ(TextOf("Status"), "bought") << "a drag that starts on a button scrolls, and clicks nothing";
    EXPECT_FALSE(IsShown(Words("1 / 2")));
    Scroll("Tables", 4);
    WaitFor(Words("12 / 24"));
    Drag("Tables/Scrollbar/Handle", {0, -1000});
    WaitFor(Words("1000 / 2000"));
    Tap(Words("6 seats"));
    Click(Words("Join"));
    // The list stood at row 1000 before the tab changed, so this also shows that the new tab
    // starts from its first row.
    EXPECT_EQ(TextOf("Status"), "joined 1 / 2");
    Click(Words("Private"));
    EXPECT_THAT(TextsOf("Tables"), testing::ElementsAre("No private table is open."));
    Shoot("empty-list");
    Click(Words("All tables"));
  }

  // Down goes row by row past the full tables, and on past the last row in view.
  void UseListByKeyboard() {
    Click(Words("All tables"));
    for (int stop = 0; stop < 3; ++stop) Press(Key::Tab);
    // Reads the first text under the parent of the selected control, which for a Join button is
    // its row's blinds. Something must be selected when it is called.
    const auto focused = [] { return Focus::Selected()->Parent()->GetComponentInChildren<Text>()->GetText(); };
    EXPECT_EQ(focused(), "1 / 2");
    // Nine presses are enough, as rows 3 and 11 are passed over; the limit of 20 ends the loop if
    // the focus gets stuck, and the status check below then fails.
    for (int press = 0; press < 20 && focused() != "12 / 24"; ++press) {
      Press(Key::Down);
      EXPECT_NE(focused(), "11 / 22") << "a full table cannot be joined";
    }
    Shoot("list-by-keys");
    Press(Key::Return);
    EXPECT_EQ(TextOf("Status"), "joined 12 / 24");
  }

  void UseFormByPointer() {
    Fill("Nickname", "Mina 민아 🍒");
    Fill("Password", "secret");
    EXPECT_EQ(TextOf("Password"), "••••••");
    Click("Reveal");
    EXPECT_EQ(TextOf("Password"), "secret");
    Click("Reveal");
    EXPECT_EQ(TextOf("Password"), "••••••");
    Click("Music");
    Tap(Words("Keep me signed in"));
    Click("Tournament");
    Click("Week");
    EXPECT_TRUE(!IsOn("Music") && IsOn("Remember") && !IsOn("Cash") && IsOn("Tournament") && !IsOn("Day"));
    Drag("Volume/Handle", {1000, 0});
    // The drag goes far past the end of the track, so the volume stops at 100, which ShowProgress
    // turns into 1.
    EXPECT_EQ(Get<Slider>("Progress")->Value(), 1);
    Tap("Quality");
    Hover(Words("High quality"));
    Shoot("dropdown");
    Click(Words("High quality"));
    EXPECT_EQ(TextOf("Quality"), "High quality");
  }

  void UseFormByKeyboard() {
    Click("Password");
    Press(Key::Tab, Key::LeftShift);
    Shoot("selection");
    Type("Bo");
    Press(Key::Return);
    // Stepping back into the nickname selects all of it, so the typed letters replace the old name
    // instead of adding to it.
    EXPECT_EQ(TextOf("Status"), "Bo");
    for (int stop = 0; stop < 3; ++stop) Press(Key::Tab);
    // Space opens the list at the choice the pointer left, High quality, and two steps up reach
    // Low quality.
    for (const Key key : {Key::Space, Key::Up, Key::Up, Key::Return}) Press(key);
    EXPECT_EQ(TextOf("Quality"), "Low quality");
    for (const Key key : {Key::Tab, Key::Space, Key::Tab, Key::Left, Key::Left, Key::Down, Key::Space}) Press(key);
    EXPECT_TRUE(IsOn("Music") && !IsOn("Remember"));
    // Two steps left from the 100 that the pointer drag left.
    EXPECT_EQ(Get<Slider>("Volume")->Value(), 90);
  }

  void UseDialog() {
    Click("Back");
    EXPECT_FALSE(IsClickable("Fold"));
    // Round the dialog's three controls, and on to the second.
    for (int stop = 0; stop < 5; ++stop) Press(Key::Tab);
    Shoot("dialog");
    Press(Key::Return);
    EXPECT_EQ(TextOf("Status"), "left");
    EXPECT_FALSE(IsShown("Dialog"));
  }

  void UseSidePanel() {
    Click("Settings");
    Fill("Note", "Two");
    Press(Key::Return);
    Type("lines");
    // In this field Return breaks the line, where in the nickname it submits.
    EXPECT_EQ(Get<InputField>("Note")->GetText(), "Two\nlines");
    Click("Option15");
    EXPECT_EQ(TextOf("Status"), "option 15");
    Shoot("side-panel");
    ClickAt({20, 20});
    EXPECT_FALSE(IsShown("Side"));
  }
};

TEST_F(WidgetGallery, widget_gallery) {
  Await(Lang::INITAsync(true));
  for (const Vec2i& size : {Vec2i(1280, 720), Vec2i(2400, 1080)}) {
    SetScreenSize(size);
    const Ref<SceneObject> gallery = Instantiate(LoadTemplate("tests/gallery/gallery"));
    Shoot(fmt::format("{}x{}", size.x, size.y));
    UseButtons();
    UseList();
    UseListByKeyboard();
    UseFormByPointer();
    UseFormByKeyboard();
    UseDialog();
    UseSidePanel();
    // Gone before the next size builds its own, so that lookups by name cannot find a widget of
    // the old gallery.
    gallery->DestroyNow();
  }
}

}  // namespace
}  // namespace quellin
