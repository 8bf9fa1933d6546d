/*
 * Checks when the channel button locks, with a real cool-down object beside it: the lock depends
 * on both the reported channel title and the running cool-down.
 */
#include "lobby/profile_bar/channel_button.h"

#include "engine/assets/template.h"
#include "engine/widgets/button.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

class ChannelButtonTest : public UiTest {
 protected:
  ChannelButtonTest() {
    coolDown = Make<CoolDownUI>();
    channel = Instantiate(LoadTemplate("tests/lobby/channel_button"))->GetComponent<ChannelButton>();
    Step();
  }

  // Both signs must agree, so a button that is merely disabled, without its loading mark, does not
  // count as locked.
  bool IsLocked() {
    return !channel->Mybutton()->IsInteractable() && channel->Object()->Find("Plate/Loading")->IsActive();
  }

  Ref<CoolDownUI> coolDown;
  Ref<ChannelButton> channel;
};

TEST_F(ChannelButtonTest, IsLockedWithoutAChannelAndForThreeSecondsAfterAChange) {
  EXPECT_TRUE(IsLocked()) << "no channel reported yet";
  channel->ChangedTitle("1");
  Step();
  EXPECT_FALSE(IsLocked());

  coolDown->StartCoolTimeRate(CoolDownUI::CoolDownKind::Channel, 3);
  RunFor(1.5s);
  EXPECT_TRUE(IsLocked());
  // 1.5 and 1.6 seconds make 3.1, just past the cool-down of 3.
  RunFor(1.6s);
  EXPECT_FALSE(IsLocked());

  // The world's connection closed: no channel, no cool-down, and still locked.
  channel->ChangedTitle("");
  Step();
  EXPECT_TRUE(IsLocked());
}

}  // namespace
}  // namespace quellin
