#include "social/chat/chat_button.h"

#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using TOPIC_KIND = PlayerChat::TOPIC_KIND;

class ChatButtonTest : public EngineTest {};

TEST_F(ChatButtonTest, KeepsEachLineSaysSoAndDropsAChannelsLines) {
  const Ref<ChatButton> button = Make<ChatButton>();
  button->UpdateChatText({.kind = TOPIC_KIND::GAME, .value = "before the callback"});
  int changes = 0;
  button->UpdateChatFunc = {button, [&changes] { ++changes; }};
  button->UpdateChatText({.kind = TOPIC_KIND::WORLD, .value = "hi"});
  button->UpdateChatText({.kind = TOPIC_KIND::GAME, .value = "nice hand"});
  EXPECT_EQ(changes, 2);
  ASSERT_EQ(button->chatList().size(), 3u);

  button->RemoveChannelChats(TOPIC_KIND::GAME);
  ASSERT_EQ(button->chatList().size(), 1u);
  EXPECT_EQ(button->chatList().front().value, "hi");
  EXPECT_EQ(changes, 2) << "a removal is not announced";
}

}  // namespace
}  // namespace quellin
