#include "app/game_master.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/emotion_quick_panel.h"
#include "lobby/side/side_panel.h"
#include "net/models/player_emotion_info.h"
#include "tests/support/holdem_table_journey.h"

namespace quellin {
namespace {

class QuickEmotions : public HoldemTableJourney {
 protected:
  static Ref<EmotionQuickPanel> Bar() { return Scenes::FindComponent<EmotionQuickPanel>(); }
};

// At a table the quick bar shows the equipped table emotions, each in its slot.
TEST_F(QuickEmotions, the_quick_bar_shows_the_equipped_table_emotions) {
  SitDown();
  WaitFor("QuickEmotions");
  // As the closet leaves it: the first and third slots filled.
  using Kind = EmotionScriptData::Kind;
  ASSERT_TRUE(GetScript<EmotionScript>()->GET(Kind::TableAct, 1) && GetScript<EmotionScript>()->GET(Kind::TableAct, 2));
  Master()->playerQuickEmotionInfo->SetEmotion(Kind::TableAct, 0, 1);
  Master()->playerQuickEmotionInfo->SetEmotion(Kind::TableAct, 2, 2);
  Master()->masterCanvas()->mainMenu->sidePanel->UpdateQuickEmotion();
  RunFor(0.5s);
  Screenshot("quick_bar");
  const std::vector<int> slots = Master()->playerQuickEmotionInfo->GetTableEmotions();
  ASSERT_FALSE(Bar()->Items().empty());
  for (size_t slot = 0; slot < Bar()->Items().size(); ++slot) {
    const int equipped = slot < slots.size() ? slots[slot] : -1;
    const auto& shown = Bar()->Items()[slot]->Data();
    EXPECT_EQ(shown ? shown->index : -1, equipped) << slot;
  }
  EXPECT_TRUE(Bar()->Items()[0]->Data() && Bar()->Items()[2]->Data());
  EXPECT_FALSE(Bar()->Items()[1]->Data());

  // A touch sends it to the table; the own seat plays it, and the bar waits while it plays.
  const Ref<Image> mask = Bar()->Items()[0]->Object()->FindDescendant("Mask")->GetComponent<Image>();
  Click("QuickEmotions/Slot0");
  WaitUntil("the emotion to come back from the table", [&] { return mask->FillAmount() > 0; });
  Screenshot("emotion_played");
  Click("QuickEmotions/Slot0");
  WaitUntil("the emotion to end", [&] { return mask->FillAmount() == 0; }, 20s);

  // The match lobby opened over the table hides the bar; closed, the table and its bar are back.
  Click("RightTop/Play");
  Click(WaitFor(Words("Hold'em")));
  Click(WaitFor(Words("USDT")));
  WaitFor("Rooms/List/Entry");
  RunFor(0.5s);
  EXPECT_FALSE(IsShown("QuickEmotions")) << "over the match lobby";
  Press(Key::Escape);
  WaitForGone("Rooms/List");
  EXPECT_TRUE(IsShown("QuickEmotions")) << "back at the table";
}

// Down the table's left edge the hands' button, the emotes and the chat stand alike and evenly apart at every shape of
// screen, though the first is the table's and the others are the lobby's, whose canvas 16:10 scales apart from it.
TEST_F(QuickEmotions, the_hands_emotes_and_chat_stand_alike_and_evenly_down_the_left_edge) {
  SitDown();
  WaitFor("GameMenu/Emotion");
  for (const Vec2i& window : {Vec2i(1024, 768), Vec2i(1440, 900), Vec2i(1920, 1080), Vec2i(2560, 1080)}) {
    SetScreenSize(window);
    RunFor(0.5s);
    const std::string at = fmt::format("at {}x{}", window.x, window.y);
    const auto rectOf = [this](const char* path) { return Pointer::ScreenRect(*WaitFor(path)->Rectangle()); };
    const Rect hands = rectOf("SafeArea/HandRanking"), emotes = rectOf("GameMenu/Emotion"),
               chat = rectOf("GameMenu/Chat");
    for (const auto& [name, button] : {std::pair{"hands", hands}, {"chat", chat}}) {
      EXPECT_NEAR(button.size.x, emotes.size.x, 1) << name << " " << at;
      EXPECT_NEAR(button.size.y, emotes.size.y, 1) << name << " " << at;
      EXPECT_NEAR(button.min.x, emotes.min.x, 1) << name << " " << at;
    }
    // Screen pixels run upwards.
    const float over = hands.min.y - emotes.Max().y, under = emotes.min.y - chat.Max().y;
    EXPECT_GT(under, 0) << at;
    EXPECT_NEAR(over, under, 1) << "the hands' button over the emotes, against the emotes over the chat, " << at;
    Screenshot(fmt::format("left-edge-{}x{}", window.x, window.y));
  }
}

}  // namespace
}  // namespace quellin
