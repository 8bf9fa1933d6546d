#include "engine/render/3d/kept_still.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/gpu.h"

namespace quellin {

void KeptStill::Draw(std::vector<std::string> keys, size_t depthWriters, Vec2i size, RenderFormat format,
                     const Rect& pixels, FunctionRef<void(size_t first, size_t last)> draw,
                     FunctionRef<std::optional<std::vector<Rect>>(size_t first)> covered, Over* over) {
  constexpr size_t kAll = std::numeric_limits<size_t>::max();
  size_t still = 0;
  while (!m_refused && still < std::min(keys.size(), m_keys.size()) && keys[still] == m_keys[still]) ++still;
  m_keys = std::move(keys);
  // The first key is what all the things share.
  const size_t things = still > 0 ? still - 1 : 0;
  if (things < m_kept) m_kept = 0;
  if (things == 0) {
    m_overKept = kNone;
    draw(0, kAll);
    return;
  }
  if (!m_still || m_still->Size() != size || m_still->Format() != format) {
    m_frame = nullptr;
    m_over = nullptr;
    m_still = RenderTexture::WithDepthOfTarget(size, format);
    // A window on a software driver keeps 32 bits of depth, which no picture here can hold: the frame is drawn over
    // the picture in one of its own, whose colour alone the target takes. It tests the picture's own depth rather than
    // a copy, which what is drawn over the picture leaves as it was while it holds every thing that writes depth.
    if (!m_still) {
      m_still = std::make_unique<RenderTexture>(size, 1, format);
      m_frame = RenderTexture::OverDepthOf(*m_still);
    }
    m_kept = 0;
  }
  if (m_frame && things < depthWriters) {
    draw(0, kAll);
    return;
  }
  if (m_kept != things) {
    const RenderTexture::Scope scope(*m_still);
    gpu::SetViewport(pixels);
    draw(0, things);
    m_kept = things;
    m_overKept = kNone;
    ++gpu::Stats().stillKept;
  }
  const auto rest = [&] { draw(things, kAll); };
  if (over && DrawOver(*over, things, size, format, pixels, draw, covered)) {
    m_failures = 0;
    ++gpu::Stats().keptStillShown;
    return;
  }
  if (m_frame) {
    bool copied = false;
    {
      const RenderTexture::Scope scope(*m_frame);
      gpu::SetViewport(pixels);
      copied = m_still->CopyWithDepthToTarget(pixels, false);
      if (copied) rest();
    }
    gpu::SetViewport(pixels);
    if (copied && m_frame->CopyWithDepthToTarget(pixels, false)) {
      // The copy leaves the target's own depth as it was, and the screen is not cleared under a view that covers it.
      gpu::ClearDepth();
      m_failures = 0;
      ++gpu::Stats().keptStillShown;
      return;
    }
  } else if (m_still->CopyWithDepthToTarget(pixels)) {
    m_failures = 0;
    ++gpu::Stats().keptStillShown;
    rest();
    return;
  }
  // A screenshot's target may keep another kind of depth than the window's: the picture is made for the next target.
  m_frame = nullptr;
  m_over = nullptr;
  m_still = nullptr;
  m_kept = 0;
  m_overKept = kNone;
  if (++m_failures == 2) {
    Log::Warning("The target takes no copy of a view's depth, so the view is drawn in full each frame");
    m_refused = true;
  }
  draw(0, kAll);
}

bool KeptStill::DrawOver(Over& over, size_t things, Vec2i size, RenderFormat format, const Rect& pixels,
                         FunctionRef<void(size_t first, size_t last)> draw,
                         FunctionRef<std::optional<std::vector<Rect>>(size_t first)> covered) {
  // A frame drawn over the picture costs its copy and what moves drawn twice over: where what moves covers most of
  // the view, it is drawn as it always is.
  constexpr float kMostMoving = 0.5f;
  // Wide enough that a speck covers few cells, and few enough rows that the calls over them stay few.
  constexpr int kCell = 32;
  size_t kept = 0;
  while (kept < std::min(over.keys.size(), m_overKeys.size()) && over.keys[kept] == m_overKeys[kept]) ++kept;
  m_overKeys = over.keys;
  // The keys of the frame before are those of the picture only while it is made again wherever they change: a frame
  // drawn as it always is may find fewer of them the same, and the next, all of them again.
  if (kept < m_overKept) m_overKept = kNone;
  if (std::none_of(over.keys.begin(), over.keys.begin() + std::ptrdiff_t(kept),
                   [](const std::string& key) { return !key.empty(); })) {
    m_overKept = kNone;
    return false;
  }
  std::optional<std::vector<Rect>> moving = covered(things);
  if (!moving) return false;
  for (size_t i = 0; i < kept; ++i) {
    if (over.keys[i].empty()) moving->push_back(over.pixels[i]);
  }
  const std::vector<Rect> cells = Cells(*moving, pixels, kCell);
  float area = 0;
  for (const Rect& cell : cells) area += cell.size.x * cell.size.y;
  if (area > kMostMoving * pixels.size.x * pixels.size.y) return false;

  // Runs of calls, each of those that show another camera's picture alone, in their order.
  const auto eachRun = [&](auto&& run) {
    for (size_t first = 0; first < kept;) {
      size_t last = first + 1;
      while (!over.keys[first].empty() && last < kept && !over.keys[last].empty()) ++last;
      run(first, last, over.keys[first].empty());
      first = last;
    }
  };
  // Where the frame is drawn in a picture of its own, the target takes only colour from it, and what is kept over the
  // view writes no depth.
  if (!m_over) {
    m_over = m_frame ? RenderTexture::OverDepthOf(*m_still) : RenderTexture::WithDepthOfTarget(size, format);
    m_overKept = kNone;
    if (!m_over) return false;
  }
  if (m_overKept != kept) {
    const RenderTexture::Scope scope(*m_over);
    gpu::SetViewport(pixels);
    if (!m_still->CopyWithDepthToTarget(pixels, !m_frame)) {
      m_overKept = kNone;
      return false;
    }
    eachRun([&](size_t first, size_t last, bool changing) {
      if (!changing) over.draw(first, last);
    });
    m_overKept = kept;
    ++gpu::Stats().overKept;
  }
  // The view's own pixels under what moves, and what moves over them, in the picture that tests the kept depth: in
  // the frame's own where the target's depth takes no copy, whose colour those cells then take.
  const auto drawMoving = [&] {
    m_still->CopyToTarget(cells);
    draw(things, std::numeric_limits<size_t>::max());
  };
  if (m_frame) {
    {
      const RenderTexture::Scope scope(*m_frame);
      gpu::SetViewport(pixels);
      drawMoving();
    }
    gpu::SetViewport(pixels);
    if (!m_over->CopyWithDepthToTarget(pixels, false)) return false;
    m_frame->CopyToTarget(cells);
    gpu::ClearDepth();
  } else {
    gpu::SetViewport(pixels);
    if (!m_over->CopyWithDepthToTarget(pixels)) return false;
    drawMoving();
  }
  eachRun([&](size_t first, size_t last, bool changing) {
    if (changing) {
      over.draw(first, last);
      return;
    }
    for (const Rect& cell : cells) {
      gpu::SetScissor(cell);
      over.draw(first, last);
    }
    gpu::SetViewport(pixels);
  });
  over.drawn = kept;
  ++gpu::Stats().keptOverShown;
  return true;
}

std::vector<Rect> KeptStill::Cells(std::span<const Rect> covered, const Rect& pixels, int cell) {
  const Vec2i origin = glm::round(pixels.min);
  const Vec2i count = (Vec2i(glm::round(pixels.size)) + cell - 1) / cell;
  if (count.x <= 0 || count.y <= 0) return {};
  std::vector<uint8_t> marked(size_t(count.x) * size_t(count.y));
  for (const Rect& rect : covered) {
    const Rect within = rect.Intersection(pixels);
    if (within.size.x <= 0 || within.size.y <= 0) continue;
    const Vec2i low = glm::clamp(Vec2i(glm::floor((within.min - Vec2(origin)) / float(cell))), Vec2i(0), count - 1);
    const Vec2i high =
        glm::clamp(Vec2i(glm::ceil((within.Max() - Vec2(origin)) / float(cell))) - 1, Vec2i(0), count - 1);
    for (int y = low.y; y <= high.y; ++y)
      for (int x = low.x; x <= high.x; ++x) marked[size_t(y) * size_t(count.x) + size_t(x)] = 1;
  }
  // Rectangles still open at the row below, in cells: first column, end column, first row.
  struct Open {
    int first, end, row;
  };
  std::vector<Rect> cells;
  std::vector<Open> open, next;
  const auto close = [&](const Open& run, int endRow) {
    const Vec2 min = Vec2(origin) + Vec2(float(run.first * cell), float(run.row * cell));
    const Vec2 max = Vec2(origin) + Vec2(float(run.end * cell), float(endRow * cell));
    cells.push_back(Rect{min, max - min}.Intersection(pixels));
  };
  for (int y = 0; y <= count.y; ++y) {
    next.clear();
    for (int x = 0; y < count.y && x < count.x;) {
      if (!marked[size_t(y) * size_t(count.x) + size_t(x)]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < count.x && marked[size_t(y) * size_t(count.x) + size_t(end)]) ++end;
      const auto same = std::ranges::find_if(open, [&](const Open& run) { return run.first == x && run.end == end; });
      next.push_back(same != open.end() ? *same : Open{x, end, y});
      if (same != open.end()) same->end = -1;
      x = end;
    }
    for (const Open& run : open) {
      if (run.end >= 0) close(run, y);
    }
    std::swap(open, next);
  }
  return cells;
}

}  // namespace quellin
