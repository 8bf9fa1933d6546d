#include "slots/engine/symbols/slot_memory_pool.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"
#include "tests/support/objects_made_in_play.h"

namespace quellin {
namespace {

// A pool on a moved, scaled object, and templates kept out of the scene.
class SlotMemoryPoolTest : public EngineTest {
 protected:
  SlotMemoryPoolTest() {
    pool->Object()->SetLocalPosition({5, 6, 0});
    pool->Object()->SetLocalScale(2);
  }

  static Ref<SceneObject> Template(std::string name) {
    return SceneObject::Create(std::move(name), Scenes::Dormant()->Holder());
  }

  Ref<SlotMemoryPool> pool = Make<SlotMemoryPool>(nullptr, "Pool");
};

TEST_F(SlotMemoryPoolTest, APoolIsMadeOnceANameAndGrowsByItsFirstBatchSize) {
  const Ref<SceneObject> coin = Template("ufx_coin");
  pool->CreatePool(coin, 1);
  EXPECT_EQ(pool->Object()->LocalPosition(), Vec3(0)) << "its own object is put at the origin";
  EXPECT_EQ(pool->Object()->LocalScale(), Vec3(1));
  const Ref<SceneObject> elsewhere = SceneObject::Create("Elsewhere");
  pool->CreatePool(coin, 5, elsewhere);
  EXPECT_EQ(pool->Root("ufx_coin"), pool->Object()) << "the second call changes nothing";
  EXPECT_EQ(pool->CopyCount(), 1);

  const Ref<SceneObject> first = pool->Spawner(coin, 5);
  EXPECT_EQ(first->Name(), "ufx_coin");
  EXPECT_TRUE(first->IsActive());
  pool->Spawner(coin, 5);
  EXPECT_EQ(pool->CopyCount(), 2) << "one more copy each time the stack runs dry";

  pool->Spawner(Template("ufx_coin"), 5);
  EXPECT_EQ(pool->CopyCount(), 3) << "a second template of that name is served by the first's pool";
}

TEST_F(SlotMemoryPoolTest, ReturnedCopiesAreReusedLastFirstAndNoCopyIsPutAwayTwice) {
  const Ref<SceneObject> gem = Template("prefab_H_01");
  const Ref<SceneObject> a = pool->Spawner(gem, 3), b = pool->Spawner(gem, 3), c = pool->Spawner(gem, 3);
  pool->Despawner(b);
  EXPECT_FALSE(b->IsActive());
  EXPECT_TRUE(pool->IsActive("prefab_H_01")) << "two copies are still out";
  pool->Despawner(b);
  EXPECT_EQ(pool->Spawner(gem, 3), b) << "the copy returned last comes out first";
  pool->Despawner(a);
  pool->Despawner(b);
  pool->Despawner(c);
  EXPECT_FALSE(pool->IsActive("prefab_H_01"));
  EXPECT_EQ(pool->CopyCount(), 3);

  pool->Despawner("prefab_H_01");
  EXPECT_FALSE(pool->IsActive("prefab_H_01")) << "a keyed return with nothing out does nothing";
  pool->Despawner(SceneObject::Create("stranger"));
  EXPECT_FALSE(pool->IsContain("stranger"));
  EXPECT_FALSE(pool->Root("stranger"));
}

TEST_F(SlotMemoryPoolTest, AKeyedReturnPutsAwayTheOldestCopyOut) {
  const Ref<SceneObject> sound = Template("sfx_coin");
  const Ref<SceneObject> first = pool->Spawner(sound, 5), second = pool->Spawner(sound, 5),
                         third = pool->Spawner(sound, 5);
  pool->Despawner("sfx_coin");
  EXPECT_FALSE(first->IsActive());
  EXPECT_TRUE(second->IsActive());
  second->DestroyNow();
  pool->Despawner("sfx_coin");
  EXPECT_TRUE(third->IsActive()) << "a copy destroyed while out is passed over";
  pool->Despawner("sfx_coin");
  EXPECT_FALSE(third->IsActive());
}

// What a machine's steady spins make and do not keep, as its bench counts them: a pool's one growth to the most copies
// that a spin shows at once stays for the spins after, and so do a template loaded as it first shows and the first
// batch of a pool that a manager there before first fills, as a feature's reels do that first land a symbol; copies
// never put back, which grow a pool again and again, pools of one template made again and again, a template loaded
// again and again, and objects made at each spin, destroyed or kept, all count.
TEST_F(SlotMemoryPoolTest, SpinsMakeNothingThatTheyDoNotKeepOnlyWhereThePoolsServeThem) {
  const Ref<SceneObject> gem = Template("prefab_H_01");
  SceneObject::Create("Plate", gem);
  SceneObject::Create("Flare", gem);  // three objects a copy
  Ref<SlotMemoryPool> effects, sounds;
  std::vector<Ref<SlotMemoryPool>> reels;
  std::vector<Ref<SceneObject>> held;
  const auto showOn = [&](const Ref<SlotMemoryPool>& on, int copies, bool putBack) {
    std::vector<Ref<SceneObject>> out;
    for (int i = 0; i < copies; ++i) out.push_back(on->Spawner(gem, 5));
    if (putBack) {
      for (const Ref<SceneObject>& copy : out) on->Despawner(copy);
    }
  };
  const auto show = [&](int copies, bool putBack) { showOn(effects, copies, putBack); };
  struct Case {
    std::string what;
    std::function<void(int spin)> spin;
    uint64_t notKept;
  };
  const std::vector<Case> cases = {
      {"copies shown and put back", [&](int) { show(4, true); }, 0},
      {"one spin showing more at once than any before", [&](int spin) { show(spin == 3 ? 8 : 4, true); }, 0},
      // A copy a batch: from two to four in two batches.
      {"a pool of single copies growing to a new most at once, all put back",
       [&](int spin) { showOn(sounds, spin == 3 ? 4 : 2, true); }, 0},
      // The same with one of the four never back: one batch of the two stays.
      {"a pool of single copies growing to a new most at once, one left out",
       [&](int spin) {
         if (spin == 3) sounds->Spawner(gem, 5);
         showOn(sounds, spin == 3 ? 3 : 2, true);
       },
       3},
      // A copy more held at each spin into the next, all put back as the machine comes to rest: a batch a spin from the
      // third on, one of the four kept.
      {"a pool of single copies holding one more at each spin, all put back at rest",
       [&](int spin) {
         held.push_back(sounds->Spawner(gem, 5));
         if (spin == 5) {
           for (const Ref<SceneObject>& copy : std::exchange(held, {})) sounds->Despawner(copy);
         }
       },
       9},
      {"a feature's reels first landing the symbol, one of them more at once later",
       [&](int spin) {
         for (size_t reel = 0; reel < reels.size(); ++reel) showOn(reels[reel], reel == 0 && spin == 3 ? 8 : 1, true);
       },
       0},
      // As a window's win box, whose manager holds no pool yet: a batch of five at its first use, two more at once.
      {"a feature's reel first landing the symbol, then more at once than a batch holds",
       [&](int spin) { showOn(reels[0], spin == 3 ? 11 : 1, true); }, 0},
      {"a template loaded as it first shows",
       [&](int spin) {
         if (spin == 2) SceneObject::Create("ufx_linecoin", Scenes::Dormant()->Holder());
         show(1, true);
       },
       0},
      // Twelve from five: a batch at the sixth and at the eleventh, one of them kept.
      {"copies never put back", [&](int) { show(2, false); }, 15},
      // The same from a feature's reel whose pool is first made within the play: its first batch is its first use.
      {"copies never put back on a feature's reel", [&](int) { showOn(reels[0], 2, false); }, 15},
      // Copies destroyed while out never come back to their pool: twelve from five again.
      {"copies destroyed while out",
       [&](int) {
         for (int i = 0; i < 2; ++i) effects->Spawner(gem, 5)->DestroyNow();
       },
       15},
      {"an object made and destroyed at each spin", [&](int) { SceneObject::Create("Spark")->DestroyNow(); }, 6},
      {"an object made and kept at each spin", [&](int) { SceneObject::Create("Spark"); }, 6},
      // One batch of the template's copies stays, in whichever pool; the other five pools' do not.
      {"a pool of the same template made anew at each spin",
       [&](int) {
         const Ref<SlotMemoryPool> again = effects->Object()->AddComponent<SlotMemoryPool>();
         again->Despawner(again->Spawner(gem, 5));
       },
       75},
      {"a template loaded again at each spin",
       [&](int) { SceneObject::Create("ufx_winbox", Scenes::Dormant()->Holder()); }, 5},
  };
  for (const Case& each : cases) {
    effects = Make<SlotMemoryPool>(nullptr, "Effects");
    effects->CreatePool(gem, 5);  // as the machine is built
    sounds = Make<SlotMemoryPool>(nullptr, "Sounds");
    sounds->CreatePool(gem, 1);  // a copy a batch, as a sound the machine plays, two at once so far
    showOn(sounds, 2, true);
    reels = {Make<SlotMemoryPool>(nullptr, "Reel0"), Make<SlotMemoryPool>(nullptr, "Reel1"),
             Make<SlotMemoryPool>(nullptr, "Reel2")};  // with no symbol shown yet
    ObjectsMadeInPlay look;
    for (int spin = 0; spin < 6; ++spin) {
      look.Spin();
      each.spin(spin);
    }
    look.End();
    SceneObject::Create("Spark");  // after the play, as the machine comes to rest
    EXPECT_EQ(look.NotKept(), each.notKept) << each.what;
  }
}

// What a machine's long spins hand out and never put back, looked at as they begin and end at rest: a reel hands out
// other symbols at each spin but as many, so only copies left out count, however seldom, even one in forty, which the
// pool's first batch still holds and which so passes the objects made.
TEST_F(SlotMemoryPoolTest, CopiesLeftOutAtRestCountHoweverSeldomTheyAreLeft) {
  const Ref<SceneObject> gem = Template("prefab_H_01"), coin = Template("prefab_H_02"), flare = Template("ufx_flare");
  std::vector<Ref<SceneObject>> landed;
  struct Case {
    std::string what;
    std::function<void(int spin, const Ref<SlotMemoryPool>& reel, const Ref<SlotMemoryPool>& effects)> spin;
    int notPutBack;
  };
  const std::vector<Case> cases = {
      {"a reel landing other symbols, as many",
       [&](int spin, const Ref<SlotMemoryPool>& reel, const Ref<SlotMemoryPool>&) {
         for (const Ref<SceneObject>& each : std::exchange(landed, {})) reel->Despawner(each);
         for (int row = 0; row < 3; ++row) landed.push_back(reel->Spawner(spin % 2 ? gem : coin, 3));
       },
       0},
      {"effects shown and put back",
       [&](int, const Ref<SlotMemoryPool>&, const Ref<SlotMemoryPool>& effects) {
         effects->Despawner(effects->Spawner(flare, 5));
       },
       0},
      {"one copy in forty left out",
       [&](int spin, const Ref<SlotMemoryPool>&, const Ref<SlotMemoryPool>& effects) {
         const Ref<SceneObject> copy = effects->Spawner(flare, 5);
         if (spin % 40 != 39) effects->Despawner(copy);
       },
       2},
  };
  for (const Case& each : cases) {
    const Ref<SlotMemoryPool> reel = Make<SlotMemoryPool>(nullptr, "Reel");
    const Ref<SlotMemoryPool> effects = Make<SlotMemoryPool>(nullptr, "Effects");
    landed.clear();
    for (int row = 0; row < 3; ++row) landed.push_back(reel->Spawner(gem, 3));  // the reel at rest
    const ObjectsMadeInPlay look;
    for (int spin = 0; spin < 80; ++spin) each.spin(spin, reel, effects);
    EXPECT_EQ(look.CopiesNotPutBack(), each.notPutBack) << each.what;
  }
}

}  // namespace
}  // namespace quellin
