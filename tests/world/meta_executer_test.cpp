#include "world/meta_executer.h"

#include "app/game_master.h"
#include "app/game_master_links.h"
#include "avatar/character_parts.h"
#include "core/config.h"
#include "data/all_tables.h"
#include "data/lang.h"
#include "net/nats/nats_executer.h"
#include "tests/support/practice_test.h"
#include "tests/support/remote_player.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

const ChannelInfo kFloor{.type = CHANNEL_TYPE::HOUSE, .house = 2, .channel = 1};

// The player on a floor's channel of the practice world server, with the game master but, as while home loads, no
// floor to put the others on.
class MetaExecuterTest : public PracticeTest {
 protected:
  MetaExecuterTest() {
    Await(LoadAllTables());
    Await(Lang::INITAsync(true));
    CreateUiManagers();
    m_master = GameMaster::FindOrCreate();
    Await(m_master->InitMasterCanvas());
    // The own avatar as the join names it; it walks nowhere.
    const Ref<SceneObject> own = SceneObject::Create("Me");
    own->SetActive(false);
    m_master->playerParts = own->AddComponent<CharacterParts>();
    m_master->playerParts->nickname = "Me";
    // The bus gives the player the key that the floor knows them by.
    m_master->natsExecuter->Init(m_master->GetComponent<GameMasterLinks>());
    m_master->natsExecuter->StartNetwork();
    m_floor = m_master->metaExecuter;
    m_floor->Connect(kFloor.type, kFloor.house, kFloor.channel, false);
    EXPECT_TRUE(RunUntil([&] { return m_floor->IsConnect(); }, 2s));
  }

  Ref<GameMaster> m_master;
  Ref<MetaExecuter> m_floor;
};

// The channel's list of those on it, its strolling bots among them, and a player who comes later: none is made, and
// none is an error.
TEST_F(MetaExecuterTest, ThoseWhoArriveBeforeTheFloorIsThereAreLetGoQuietly) {
  ASSERT_FALSE(m_master->characterGround);
  RunFor(0.2s);
  RemotePlayer other(Config::META_SERVER_URL(), "Astrid");
  ASSERT_TRUE(RunUntil([&] { return other.IsOpen(); }, 1s));
  other.Join(kFloor, {1, 0, 1});
  RunFor(0.2s);
  EXPECT_TRUE(other.Heard<META_ADD>(other.Key()));
  EXPECT_EQ(ErrorsLogged(), 0u);
  EXPECT_TRUE(m_floor->IsConnect()) << "the floor's connection stays";
}

}  // namespace
}  // namespace quellin
