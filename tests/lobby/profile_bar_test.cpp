#include "app/game_master.h"
#include "core/text/color_util.h"
#include "data/csv/coin_script.h"
#include "engine/assets/template.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "lobby/menu/main_menu.h"
#include "lobby/profile/main_menu_profile.h"
#include "net/http/web_executer.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

// The profile bar of the lobby's menu, on its own: the menu does not start.
class ProfileBarTest : public UiTest {
 protected:
  ProfileBarTest() {
    m_master->webExecuter = Make<WebExecuter>();
    m_menu->SetEnabled(false);
  }

  Ref<Text> BarText(std::string_view path) const { return m_bar->Object()->Find(path)->GetComponent<Text>(); }

  Ref<GameMaster> m_master = GameMaster::FindOrCreate();
  Ref<MainMenu> m_menu = Instantiate(LoadTemplate("lobby/main_menu_kx"), Instantiate(LoadTemplate("kit/canvas")))
                             ->GetComponent<MainMenu>();
  Ref<MainMenuProfile> m_bar = m_menu->mainMenuProfile;
};

// A whole-number change shows as text alone: after a fifth of a second, signed, in the colour of a gain or a loss,
// and in big blinds where the bar counts in them; it stays a second and fades out in 0.7 s. Nothing changes for 0,
// and no kind stands for gold.
TEST_F(ProfileBarTest, AChangeShownAsTextOnlyIsSignedColouredAndFades) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  const Ref<Text> amount = BarText("Change/Float/Amount");
  const Ref<CanvasGroup> change = m_bar->Object()->Find("Change")->GetComponent<CanvasGroup>();
  const Ref<Image> icon = m_bar->Object()->Find("Change/Float/Icon")->GetComponent<Image>();
  ASSERT_TRUE(amount && change && icon);
  struct Case {
    int64_t value;
    WalletKind kind;
    int house;  // whose icon shows
    bool inBigBlinds;
    const char* text;
    Color color;
  };
  const Case cases[] = {
      {1234567, WalletKind::Gold, Houses::kGold, false, "+1,234,567", ColorUtil::WALLET_INC},
      {-50, WalletKind::Silver, Houses::kSilver, false, "-50", ColorUtil::WALLET_DEC},
      {100, WalletKind::None, Houses::kGold, true, "+2 BB", ColorUtil::WALLET_INC},
  };
  m_bar->UpdateBBValue(50);
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    m_bar->UpdateBBState(each.inBigBlinds);
    amount->SetText("before");
    change->SetAlpha(0);
    m_bar->FloatingValueInTextOnly(each.value, each.kind);
    RunFor(0.1s);
    EXPECT_EQ(amount->GetText(), "before") << "written at once";
    RunFor(0.2s);
    EXPECT_EQ(amount->GetText(), each.text);
    EXPECT_EQ(amount->GetColor(), each.color);
    EXPECT_FLOAT_EQ(change->Alpha(), 1);
    EXPECT_EQ(icon->GetSprite(), m_bar->GetWalletCoinIcon(each.house));
    RunFor(1.2s);
    EXPECT_GT(change->Alpha(), 0.2f) << "faded too soon";
    EXPECT_LT(change->Alpha(), 1) << "not fading";
    RunFor(0.5s);
    EXPECT_FLOAT_EQ(change->Alpha(), 0);
  }

  amount->SetText("before");
  m_bar->FloatingValueInTextOnly(0, WalletKind::Gold);
  RunFor(2s);
  EXPECT_EQ(amount->GetText(), "before");
}

// The buy-in box counts up to its amount by a hundredth of what was added each frame; an addition of nothing, or less,
// shows the amount at once.
TEST_F(ProfileBarTest, TheBuyInAmountCountsUpByWhatWasAdded) {
  AllowError("playerQuickEmotionInfo");  // the side panel starts without a signed-in player
  m_bar->houseKind = Houses::kGold;
  m_bar->UpdateBuyINvalue(300);
  RunFor(1s);
  const Ref<Text> shown = BarText("BuyIn/Amount");
  ASSERT_EQ(shown->GetText(), "300");
  const auto figure = [&] { return std::stod(shown->GetText()); };

  m_bar->Start(m_bar->CoCountEffectValue(200));
  EXPECT_EQ(shown->GetText(), "100") << "from the amount before the addition";
  Step(50);
  EXPECT_GT(figure(), 190);
  EXPECT_LT(figure(), 210);
  Step(49);
  EXPECT_LT(figure(), 300);
  Step(2);
  EXPECT_EQ(shown->GetText(), "300");

  for (const int added : {0, -40}) {
    shown->SetText("-");
    m_bar->Start(m_bar->CoCountEffectValue(added));
    EXPECT_EQ(shown->GetText(), "300") << added;
  }
}

}  // namespace
}  // namespace quellin
