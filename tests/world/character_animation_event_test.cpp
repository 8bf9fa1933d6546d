/*
 * Sends emotes in through the bus executer's receive action and checks which avatar played a
 * gesture, by its last playing condition. Two kinds of receiver can answer: the one standing in
 * the scene and the one each avatar carries. The tests switch them off in turn to tell which of
 * them acted. Senders are matched by the Base64 form of their nickname.
 */
#include "world/character_animation_event.h"

#include "data/json/animation_tables.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "net/models/user.h"
#include "net/nats/nats_executer.h"
#include "tests/world/street_test.h"
#include "world/character_ground.h"
#include "world/character_nav.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

// A street with the player's avatar, another player, and the scene's receiver of emotes.
class CharacterAnimationEventTest : public StreetTest {
 protected:
  // The ground and the scene's receiver are members, so they exist before this body sets the
  // executer. The closing Step lets a frame pass with everything in place before a test sends an
  // emote.
  CharacterAnimationEventTest() {
    m_master->natsExecuter = m_master->Object()->AddComponent<NatsExecuter>();
    m_master->characterGround = m_ground;
    MakeOwnAvatar();
    m_ground->movableCharacterTransform = SceneObject::Create("Players");
    MetaUser ida = FromJson<MetaUser>(R"({"x":2,"y":0,"z":1,"userInfo":{"nickname":"Ida"}})");
    // The JSON carries just the plain nickname, so the key is set by hand and must equal the one
    // the tests pass to Receive.
    ida.n64 = EncodeBase64("Ida");
    m_ground->AddPlayer(ida);
    m_ida = m_ground->GetPlayerNav(ida.n64);
    Step();
  }

  // What the bus hands on.
  void Receive(std::string n64, int emotionIndex) {
    m_master->natsExecuter->RecvEmotionInfoAction({.n64 = std::move(n64), .emotionIndex = emotionIndex});
  }
  // Looks up the name in the same table of world gestures, so expectations follow the table
  // instead of repeating its strings.
  static std::string Gesture(int index) {
    return WorldPlayerAnim_Table::Instance()->GetAnimName(GamePlayerAnimType::WorldAct, index);
  }

  Ref<CharacterGround> m_ground = Make<CharacterGround>();
  Ref<CharacterAnimationEvent> m_receiver = Make<CharacterAnimationEvent>();
  Ref<CharacterNav> m_ida;
};

TEST_F(CharacterAnimationEventTest, PlaysTheGestureOnTheSendersAvatarOrTheOwn) {
  // If both gestures had the same name, the checks below could not tell one emote from the other.
  ASSERT_NE(Gesture(0), Gesture(4));
  Receive(EncodeBase64("Ida"), 4);  // a bow: no voice
  EXPECT_EQ(m_ida->LastPlayingCondition(), Gesture(4));

  const Ref<CharacterNav> own = m_master->playerParts->action;
  Receive(MetaExecuter::nickname64(), 0);
  EXPECT_EQ(own->LastPlayingCondition(), Gesture(0));
  // Ida still holds gesture 4, so the player's own emote did not reach her avatar.
  EXPECT_EQ(m_ida->LastPlayingCondition(), Gesture(4));
}

TEST_F(CharacterAnimationEventTest, SkipsAnUnknownSenderOrEmote) {
  // Compared with the earlier state, since the avatar may already have played something on its
  // own.
  const std::string before = m_ida->LastPlayingCondition();
  Receive(EncodeBase64("Nobody"), 0);
  Receive(EncodeBase64("Ida"), 999);
  EXPECT_EQ(m_ida->LastPlayingCondition(), before);

  // Left with the scene's receiver alone.
  for (const Ref<CharacterNav> avatar : {m_ida, m_master->playerParts->action})
    avatar->GetComponent<CharacterAnimationEvent>()->DestroyComponentNow();
  // The avatars' own receivers are destroyed first; otherwise Ida's would still play the emote and
  // hide the silence of this one.
  m_receiver->Object()->SetActive(false);
  Receive(EncodeBase64("Ida"), 4);
  EXPECT_EQ(m_ida->LastPlayingCondition(), before) << "an inactive receiver hears nothing";
}

TEST_F(CharacterAnimationEventTest, AnAvatarsOwnReceiverPlaysItsEmotesAlone) {
  ASSERT_TRUE(m_ida->GetComponent<CharacterAnimationEvent>()) << "the assembler gives each walking avatar one";
  const std::string before = m_ida->LastPlayingCondition();
  m_ida->Object()->SetActive(false);  // culled: its receiver is asleep, and the scene's leaves it to that one
  Receive(EncodeBase64("Ida"), 4);
  m_ida->Object()->SetActive(true);
  // Waking the avatar does not replay the emote: what arrives during sleep is dropped, not queued.
  EXPECT_EQ(m_ida->LastPlayingCondition(), before);

  // The same message now plays, so the silence before came from the sleeping receiver and not from
  // the message.
  Receive(EncodeBase64("Ida"), 4);
  EXPECT_EQ(m_ida->LastPlayingCondition(), Gesture(4));
}

}  // namespace
}  // namespace quellin
