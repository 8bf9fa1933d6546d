#include "social/chat/chat_bubble.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "data/lang.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/scene/rect_transform.h"
#include "social/chat/chat_sticker.h"
#include "tables/common/hud/player_hud.h"
#include "tests/support/ui_test.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

using ALL_HUD_STATE = MainHUD::ALL_HUD_STATE;

class ChatBubbleTest : public UiTest {
 protected:
  ChatBubbleTest() {
    Await(Lang::INITAsync(true));
    ClientCoinManager::Instance()->InitClientCoin();
    GameData::Instance()->BetRuleScript.ChangeDataList({{.id = 8001, .type = Houses::kDefault, .min_buy_in = 2500}});
    canvas = Instantiate(LoadTemplate("kit/canvas"));
    bubble = Instantiate(LoadTemplate("social/chat/chat_bubble"), canvas)->GetComponent<ChatBubble>();
    Step();
  }

  static PlayerChat System(std::string value) {
    return {.kind = PlayerChat::TOPIC_KIND::SYSTEM, .value = std::move(value)};
  }
  static std::string RoomCreated(std::string data) {
    return EncodeRecord(NatsRecords::SystemChatInfo{.data = std::move(data)});
  }

  Ref<SceneObject> canvas;
  Ref<ChatBubble> bubble;
};

TEST_F(ChatBubbleTest, ANewRoomLineOffersTheRoomAndALineThatCannotBeReadOffersNothing) {
  const std::string coin = ClientCoinManager::Instance()->GetClientCoinData(Houses::kDefault)->script->coin;
  const std::string good = RoomCreated(std::to_string(Houses::kDefault) + ",8001");
  bubble->SetSystemChat(System(good));
  EXPECT_EQ(bubble->TextShown(), FormatText(Lang::GET_UI("SYSTEM_CHAT_KIND_0"), coin, "2,500"));
  EXPECT_TRUE(bubble->IsButtonShown());

  // Not Base64, or not the record: the bubble keeps what it showed, without the button.
  for (const std::string& value : {std::string("%%%"), EncodeBase64("[1]")}) {
    bubble->SetSystemChat(System(good));
    bubble->SetSystemChat(System(value));
    EXPECT_FALSE(bubble->IsButtonShown()) << value;
  }
  // The record, with numbers that are not numbers or a rule that the tables do not have: no text, no button.
  for (const std::string& data :
       {std::string("x,8001"), std::string("8001"), std::to_string(Houses::kDefault) + ",9999"}) {
    bubble->SetSystemChat(System(good));
    bubble->SetSystemChat(System(RoomCreated(data)));
    EXPECT_FALSE(bubble->IsButtonShown()) << data;
    EXPECT_EQ(bubble->TextShown(), "") << data;
  }
}

TEST_F(ChatBubbleTest, ATextGrowsToTheWidestAndThenWrapsAndAStickerWithoutAPictureStaysHidden) {
  bubble->SetMaximumChatBubble({400, 56});
  bubble->SetText({.value = "Hi"}, true);
  const Ref<RectTransform> text = bubble->Object()->Find("Bubble/Text")->Rectangle();
  EXPECT_LT(text->Size().x, 400);
  EXPECT_GE(text->Size().y, 56) << "one word still has the least height";
  bubble->SetText({.value = std::string(40, 'w') + " and a great deal more to say than fits on a line"}, true);
  EXPECT_EQ(text->Size().x, 400);
  EXPECT_GT(text->Size().y, 56);

  bubble->SetText({.value = "3", .isChatSticker = true}, true);
  EXPECT_TRUE(bubble->bubbleSticker()->IsShown());
  EXPECT_EQ(bubble->TextShown(), "");
  bubble->SetText({.value = "999", .isChatSticker = true}, true);
  EXPECT_FALSE(bubble->bubbleSticker()->IsShown());
}

TEST_F(ChatBubbleTest, ASeatsStickerShowsForTwoSecondsAndNotWhileTheTableShowsNoBoxes) {
  const Ref<MainHUD> main = Make<MainHUD>(canvas);
  main->SetChatSticker(1, canvas);
  const Ref<ChatSticker> sticker = main->chatStickerList().at(0)->GetComponent<ChatSticker>();
  EXPECT_EQ(sticker->Kind(), ChatSticker::StickerKind::TableGame);
  sticker->Show(1, true);
  EXPECT_TRUE(sticker->IsShown());
  RunFor(1.5s);
  sticker->Show(2, true);
  RunFor(0.6s);
  EXPECT_FALSE(sticker->IsShown()) << "the first show's hide still comes";

  main->SetHudState(ALL_HUD_STATE::RESULT);
  sticker->Show(1, true);
  EXPECT_FALSE(sticker->IsShown());
}

}  // namespace
}  // namespace quellin
