#include "tables/common/seats/dealer_setting.h"

#include <gmock/gmock.h>

#include "data/assets/persistent_object_manager.h"
#include "engine/animation/animator.h"
#include "engine/assets/template.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;
// The voices that a dealer speaks with are the long-lived objects' own.
class DealerSettingTest : public EngineTest {
 protected:
  DealerSettingTest() { Instantiate(LoadTemplate(PersistentObjectManager::kTemplate)); }
};

// One model shows at a time, named by an index that is a woman's below 100 and a man's from there. Hold'em's
// controller drives either; a man keeps his at blackjack, and a kind of game without one leaves it as it was.
TEST_F(DealerSettingTest, ShowsTheModelOfAnIndexAndDrivesItByItsGamesController) {
  const Ref<SceneObject> dealer = Instantiate(LoadTemplate("avatar/acting/dealer"));
  const Ref<DealerSetting> setting = dealer->GetComponent<DealerSetting>();
  const Ref<Animator> animator = dealer->GetComponent<Animator>();
  const auto shown = [&] {
    std::vector<std::string> models;
    for (const Ref<SceneObject> child : dealer->Children()) {
      const std::string& name = child->Name();
      if (child->IsActive() && (name.starts_with("Woman") || name.starts_with("Man"))) models.push_back(name);
    }
    return models;
  };

  ASSERT_FALSE(animator->Controller());
  setting->SetDealer(3, GAMETYPE::TEXASHOLDEM);
  EXPECT_THAT(shown(), ElementsAre("Woman3"));
  const AssetRef<AnimatorController> holdem = animator->Controller();
  EXPECT_TRUE(holdem);
  EXPECT_TRUE(setting->IsSetDealer(3));

  setting->SetDealer(101, GAMETYPE::BLACKJACK_MULTI);
  EXPECT_THAT(shown(), ElementsAre("Man1"));
  EXPECT_TRUE(setting->IsMan());
  EXPECT_TRUE(setting->IsSetDealer(1));
  EXPECT_FALSE(setting->IsSetDealer(101));
  EXPECT_EQ(animator->Controller(), holdem);

  setting->SetDealer(7, GAMETYPE::ALL);
  EXPECT_THAT(shown(), ElementsAre("Woman7"));
  EXPECT_FALSE(setting->IsMan());
  EXPECT_EQ(animator->Controller(), holdem);
}

}  // namespace
}  // namespace quellin
