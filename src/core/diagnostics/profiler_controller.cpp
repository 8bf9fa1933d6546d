/*
 * Shows a small box with averaged frame time, memory use and draw calls while the component is
 * enabled. The first OnEnable builds the box; later ones only show it again. OnUpdate takes one
 * time sample per frame and rewrites the label.
 */
#include "core/diagnostics/profiler_controller.h"

#include <numeric>

#include "core/debug.h"
#include "core/file_util.h"
#include "core/scene/game_util.h"
#include "engine/base/processor_time.h"
#include "engine/render/canvas.h"
#include "engine/render/gpu.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "platform/device_info.h"

namespace quellin {
namespace {

struct StatInfo {
  std::string_view Cat, Name, Unit;
};

// By category, then by name.
constexpr StatInfo kStats[] = {
    {"Internal", "Main Thread", "TimeNanoseconds"},
    {"Memory", "GC Reserved Memory", "Bytes"},
    {"Memory", "System Used Memory", "Bytes"},
    {"Render", "Draw Calls Count", "Count"},
};

// The divisions by this are whole-number ones, so 1.9 MB shows as 1.
constexpr int64_t kMegabyte = 1 << 20;
constexpr int kAboveEverything = 32000;

Ref<RectTransform> AddRectangle(std::string name, Ref<SceneObject> parent) {
  return SceneObject::Create(std::move(name), parent)->AddComponent<RectTransform>();
}

}  // namespace

REGISTER_COMPONENT(ProfilerController);

void GetAvailableProfilerStats::EnumerateProfilerStats() {
  std::string text = "Available stats:\n";
  for (const StatInfo& stat : kStats) text += fmt::format("{}\t\t - {}\t\t - {}\n", stat.Cat, stat.Name, stat.Unit);
  FileManager::WriteToFile("AvailableStats.txt", text);
  Debug::Log(text);
}

void ProfilerController::Describe(Fields& fields) { OPTIONAL_FIELDS(m_consoleBackground); }

void ProfilerController::OnEnable() {
  m_frameNanoseconds.fill(0);
  // Sets the starting point, so the first sample covers the time since enabling and not the
  // thread's whole past.
  m_threadTime = ThreadNanoseconds();
  if (!m_overlay) MakeBox();
  m_overlay->SetActive(true);
  GetAvailableProfilerStats::EnumerateProfilerStats();
}

void ProfilerController::OnDisable() { GameUtil::SafeActive(m_overlay, false); }

void ProfilerController::OnUpdate() {
  const int64_t threadTime = ThreadNanoseconds();
  // A ring of 15 samples: the sixteenth has index 15, and 15 % 15 = 0 overwrites the first. The
  // exchange stores the new reading and yields the previous one, which gives the time spent since
  // the last update.
  m_frameNanoseconds[m_nextSample++ % m_frameNanoseconds.size()] = threadTime - std::exchange(m_threadTime, threadTime);
  // Divides by all 15 slots, with unused ones counting as zero. A first frame of 15 ms therefore
  // shows as 1.0 ms, and the figure is a full average from the fifteenth frame on.
  const double average =
      std::accumulate(m_frameNanoseconds.begin(), m_frameNanoseconds.end(), 0.0) / m_frameNanoseconds.size();
  statsText = fmt::format("Frame Time: {:.1f} ms\nGC Memory: {} MB\nSystem Memory: {} MB\nDraw Calls: {}\n",
                          average * 1e-6, DeviceInfo::HeapMemory() / kMegabyte,
                          DeviceInfo::ResidentMemory() / kMegabyte, gpu::Stats().drawCalls);
  m_label->SetText(statsText);
}

void ProfilerController::MakeBox() {
  m_overlay = AddRectangle("Overlay", Object())->Object();
  m_overlay->AddComponent<Canvas>()->SetSortingOrder(kAboveEverything);

  // Y grows upwards, so (0, 1) is the top left corner and the -30 below moves the box down.
  const Vec2 topLeft(0, 1);
  const Ref<RectTransform> box = AddRectangle("Box", m_overlay);
  box->SetAnchors(topLeft, topLeft);
  box->SetPivot(topLeft);
  box->SetAnchoredPosition({10, -30});
  box->SetSize({250, 115});
  const Ref<Image> background = box->Object()->AddComponent<Image>();
  background->SetSprite(m_consoleBackground);
  background->SetPreserveAspect(false);
  // White leaves the sprite's own colours unchanged. Without a sprite the box is black at 70%
  // opacity, which keeps the text readable.
  background->SetColor(m_consoleBackground ? kWhite : kBlack.WithAlpha(0.7f));
  background->SetRadius(8);
  // The box lies above everything, so it must let clicks through to what is beneath.
  background->SetRaycastTarget(false);

  const Ref<RectTransform> lines = AddRectangle("Stats", box->Object());
  lines->Stretch();
  // Leaves 12 units free on each side, so the text gets 226 by 91 of the box's 250 by 115.
  lines->SetOffsets(Vec2(12), Vec2(-12));
  m_label = lines->Object()->AddComponent<Text>();
  m_label->SetAlign(TextAlign::TopLeft);
  m_label->SetFontSize(17);
}

}  // namespace quellin
