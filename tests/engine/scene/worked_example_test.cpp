// A small feature written the way all of them are: a service with an event, a record, a component that a template
// wires, and tests that drive them through the engine.
#include "engine/base/decimal.h"
#include "engine/base/finally.h"
#include "engine/scene/action.h"
#include "engine/scene/scene.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

NAMED_ENUM(TicketKind, Single, Season = 10);

struct Ticket {
  TicketKind kind = TicketKind::Single;
  Decimal price;

  RECORD_FIELDS(kind, price)
};

// Quotes a price, and takes a second over each sale.
class TicketShop final : public Tracked {
 public:
  void Quote(Decimal price) { PriceChanged(m_price = price); }

  Task<Ticket> Buy(TicketKind kind) {
    co_await RealDelay(1s);
    co_return Ticket{kind, m_price};
  }

  Event<Decimal> PriceChanged;

 private:
  Decimal m_price;
};

// Sells one ticket at a time, and blinks its lamp after each sale.
class TicketPanel final : public Component {
 public:
  void Describe(Fields& fields) override {
    REQUIRED_FIELDS(m_lamp);
    OPTIONAL_FIELDS(m_blinkSeconds);
    fields.Action("OnClickBuy", &TicketPanel::OnClickBuy);
  }

  void SetLamp(Ref<SceneObject> lamp) { m_lamp = lamp; }
  Decimal ShownPrice() const { return m_shownPrice; }
  const std::vector<Ticket>& Sold() const { return m_sold; }

 private:
  void OnEnable() override { m_shop->PriceChanged.Add(this, &TicketPanel::ShowPrice); }
  void OnDisable() override { m_shop->PriceChanged.Remove(this, &TicketPanel::ShowPrice); }
  void ShowPrice(Decimal price) { m_shownPrice = price; }

  void OnClickBuy(TicketKind kind) {
    if (!m_buying) Start(Buy(kind));
  }

  // A task: money is at stake, so it runs to its end even if the panel is hidden or destroyed.
  Task<> Buy(TicketKind kind) {
    m_buying = true;
    const Finally done([this] { m_buying = false; });
    m_sold.push_back(co_await m_shop->Buy(kind));
    if (IsActiveInHierarchy()) Restart(m_blink, Blink());
  }

  // A routine: mere show, which stops with the panel.
  Routine Blink() {
    m_lamp->SetActive(true);
    co_await Delay(m_blinkSeconds);
    m_lamp->SetActive(false);
  }

  Ref<SceneObject> m_lamp;
  float m_blinkSeconds = 0.5f;

  Ref<TicketShop> m_shop = &Service<TicketShop>();
  Decimal m_shownPrice;
  std::vector<Ticket> m_sold;
  Routine m_blink;
  bool m_buying = false;
};

REGISTER_COMPONENT(TicketPanel);

class TicketPanelTest : public EngineTest {
 protected:
  TicketPanelTest() {
    const Ref<TicketPanel> original = Make<TicketPanel>(Scenes::Dormant()->Holder());
    original->SetLamp(SceneObject::Create("Lamp", original->Object()));
    original->Object()->Find("Lamp")->SetActive(false);
    panel = Instantiate(original);
    lamp = panel->Object()->Find("Lamp");
    click.actions.push_back({panel, "OnClickBuy", 10});
    Service<TicketShop>().Quote(2.50_dec);
  }

  Ref<TicketPanel> panel;
  Ref<SceneObject> lamp;
  ActionEvent<> click;
};

TEST_F(TicketPanelTest, ADoubleClickBuysOneTicketAndBlinks) {
  click();
  click();
  RunFor(1.2s);
  ASSERT_EQ(panel->Sold().size(), 1u);
  EXPECT_EQ(panel->Sold()[0].kind, TicketKind::Season);
  EXPECT_TRUE(lamp->IsActive());
  RunFor(0.5s);
  EXPECT_FALSE(lamp->IsActive());
}

TEST_F(TicketPanelTest, AHiddenPanelFinishesItsSaleButFollowsNoPrices) {
  click();
  panel->SetActive(false);
  Service<TicketShop>().Quote(3);
  RunFor(2s);
  EXPECT_EQ(panel->Sold().size(), 1u);
  EXPECT_EQ(panel->ShownPrice(), 2.50_dec);
}

}  // namespace
}  // namespace quellin
