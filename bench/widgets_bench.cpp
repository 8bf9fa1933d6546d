/*
 * Measures two costs of the widget kit: scrolling a virtual list, and a frame in which nothing
 * changes. The first is a ratio between a long and a short list, so it does not depend on the
 * speed of the machine. The second is absolute: a screen full of idle controls must cause no
 * allocation, layout or text shaping.
 */
#include <numeric>

#include "bench/figures.h"
#include "engine/assets/template.h"
#include "engine/input/input.h"
#include "engine/text/text.h"
#include "engine/text/text_layout.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/virtual_list.h"
#include "tests/support/canvas_test.h"

namespace quellin {
namespace {

class NumberCell final : public ListCell<int> {
 public:
  void UpdateContent(const int& number) override { GetComponentInChildren<Text>()->SetText(std::to_string(number)); }
};

class WidgetsBench : public CanvasTest {
 protected:
  WidgetsBench() { Screen::SetResolution({1920, 1080}); }

  // Goes to and fro over the same number of rows in the middle of the list, whatever its length.
  double CostOfScrolling(int rows) {
    const Ref<SceneObject> cell = Instantiate(LoadTemplate("kit/list_row"));
    Instantiate(LoadTemplate("kit/label"), cell);
    cell->AddComponent<NumberCell>();
    const auto list =
        Instantiate(LoadTemplate("kit/virtual_list"), m_canvas->Object())->AddComponent<VirtualList<int>>();
    list->SetCellTemplate(cell);
    std::vector<int> numbers(rows);
    // Starting at a million gives each row seven digits in both lists, so the cost of a cell's
    // text does not depend on the row count.
    std::iota(numbers.begin(), numbers.end(), 1'000'000);
    list->UpdateContents(numbers);

    const float start = list->Scroll()->MaxOffset().y / 2;
    const double cost = QuickCostOf([&] {
      for (int frame = -100; frame < 100; ++frame) {
        // The offset falls from start + 3000 to start at frame 0, then climbs to start + 2970.
        list->Scroll()->SetOffset(kVertical, start + 30.f * std::abs(frame));
        Step();
      }
    });
    // Both objects go at once, since this method is called repeatedly by turns and leftovers would
    // weigh on the next measurement.
    list->Object()->DestroyNow();
    cell->DestroyNow();
    return cost;
  }
};

TEST_F(WidgetsBench, LongList) {
  ReportAtMost(
      "scrolling 100,000 rows, against 100",
      MiddleRatio(kCostTurns, [&] { return CostOfScrolling(100'000); }, [&] { return CostOfScrolling(100); }), 1.2);
}

TEST_F(WidgetsBench, ControlsAtRest) {
  const auto grid = Add<GridLayout>({{0, 0}, {1920, 1080}});
  for (int i = 0; i < 40; ++i) {
    for (const char* name : {"primary_button", "text_field", "slider", "checkbox", "scroll_view"}) {
      Instantiate(LoadTemplate(std::string("kit/") + name), grid->Object());
    }
  }
  Input::Post(Device::PointerMove{{50, 1030}});
  RunFor(1s);
  // Both counters are running totals, so they are read before the frame and subtracted after it.
  // The frame itself runs inside the first report, which must therefore stay ahead of the other
  // two.
  const int64_t rebuilds = Layout::RebuildCount();
  const size_t shaped = TextLayout::ShapeCount();
  ReportAtMost("allocations in a frame of 200 resting controls", AllocationsIn([&] { Step(); }), 0, "");
  ReportAtMost("layouts in that frame", Layout::RebuildCount() - rebuilds, 0, "");
  ReportAtMost("texts shaped in that frame", TextLayout::ShapeCount() - shaped, 0, "");
}

}  // namespace
}  // namespace quellin
