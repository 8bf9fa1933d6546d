/*
 * Checks a text that counts up to a value, and the binding of its child texts by name. CountTo
 * hands the counter one fixed set of options, whose callbacks record the shown values and the
 * completions, and the tests compare those records with the text after stepping the engine.
 */
#include "ui/animation_text.h"

#include "engine/text/text.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

class AnimationTextTest : public EngineTest {
 protected:
  void CountTo(Decimal value, Decimal duration) {
    m_counter->OnUpdate(value, {.duration = duration,
                                .onUpdate = {this, [this](Decimal shown) { m_shown.push_back(shown); }},
                                .onComplete = {this, [this] { ++m_completions; }},
                                .completeDelay = 0.5f,
                                .format = "#,0"});
  }

  Ref<AnimationText> m_counter = Make<Text>(nullptr, "Amount")->Object()->AddComponent<AnimationText>();
  std::vector<Decimal> m_shown;
  int m_completions = 0;
};

TEST_F(AnimationTextTest, CountsFromTheLastValueGivenThenWaitsAndCompletes) {
  Step();
  CountTo(1000, 1);
  Step(3);
  m_shown.clear();
  CountTo(2000, 1);
  // These 62 steps bring 61 shown values and the final text, but no completion yet, because
  // completeDelay holds it back for another 0.5.
  Step(62);
  ASSERT_EQ(m_shown.size(), 61u);
  EXPECT_GT(m_shown.front(), 1000);
  EXPECT_TRUE(std::ranges::is_sorted(m_shown));
  EXPECT_EQ(m_counter->GetText(), "2,000");
  EXPECT_EQ(m_completions, 0);
  Step(30);
  EXPECT_EQ(m_completions, 1);
}

TEST_F(AnimationTextTest, WithoutADurationShowsTheValueAndCallsNothing) {
  CountTo(1234, 0);
  RunFor(1s);
  EXPECT_EQ(m_counter->GetText(), "1,234");
  EXPECT_TRUE(m_shown.empty() && m_completions == 0);
}

NAMED_ENUM(Texts, Hidden, Absent, Amount);

TEST_F(AnimationTextTest, AViewBindsItsWidgetsByName) {
  ExpectError("(Absent)");
  ExpectError("Already Enroll Type.");
  const auto hidden = Make<Text>(m_counter->Object(), "Hidden");
  hidden->SetActive(false);
  // Binding finds Hidden although it is inactive, and Amount on the counter's own object. Both
  // errors must be announced beforehand.
  m_counter->Bind<Text, Texts>();
  m_counter->Bind<Text>();
  EXPECT_EQ(m_counter->Get<Text>(Texts::Hidden), hidden);
  EXPECT_FALSE(m_counter->Get<Text>(Texts::Absent));
  EXPECT_EQ(m_counter->Get<Text>(Texts::Amount), m_counter->GetComponent<Text>());
}

}  // namespace
}  // namespace quellin
