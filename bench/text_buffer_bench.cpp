/*
 * Counts the heap allocations made while one label is refilled a thousand times through a borrowed
 * string builder, and expects none.
 */
#include "bench/figures.h"
#include "core/text/text_buffer.h"
#include "engine/text/text.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using TextBufferBench = EngineTest;

TEST_F(TextBufferBench, SteadyState) {
  const Ref<Text> label = Make<Text>();
  std::string display = GameUtil::NewString(SB_BYTE::BYTE_64);
  const auto update = [&](int frame) {
    StringBuilderZeroGC& builder = GameUtil::GetStringBuilder(SB_BYTE::BYTE_64);
    StringBuilderExtension::AppendFormat(builder, "{0} {1:0000} of 1000 ({2:0.0}%)", "Downloading file", frame,
                                         static_cast<float>(frame) / 10)
        .SetText(label, display);
  };
  // One update runs before the count, with the widest text of the run, "1000 of 1000 (100.0%)", so
  // that buffers grown on first use are not charged to the loop.
  update(1000);
  const size_t allocations = AllocationsIn([&] {
    for (int frame = 0; frame < 1000; ++frame) update(frame);
  });
  ReportAtMost("1,000 updates of a label through a text buffer", allocations, 0, "allocations");
}

}  // namespace
}  // namespace quellin
