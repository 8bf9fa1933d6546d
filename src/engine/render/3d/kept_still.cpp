#include "engine/render/3d/kept_still.h"

#include <algorithm>
#include <limits>
#include <ranges>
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
    m_overMade = false;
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
    const bool depthCopied = m_still != nullptr;
    if (!depthCopied) m_still = std::make_unique<RenderTexture>(size, 1, format);
    // Either way drawn with its rows as the target keeps them, so that each pixel is the target's own.
    m_still->KeepRowsAsTheTarget();
    if (!depthCopied) m_frame = RenderTexture::OverDepthOf(*m_still);
    m_kept = 0;
    m_frameAsStill = {};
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
    m_overMade = false;
    m_frameAsStill = {};
    ++gpu::Stats().stillKept;
  }
  const auto rest = [&] { draw(things, kAll); };
  if (over && DrawOver(*over, things, size, format, pixels, draw, covered)) {
    m_failures = 0;
    ++gpu::Stats().keptStillShown;
    return;
  }
  if (m_frame) {
    m_frameAsStill = {};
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
  m_overMade = false;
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
  // Frames for which a piece that the picture holds otherwise, or another number of pieces, holds still before the
  // picture takes it, so that what moves and stops for a frame or two costs nothing more.
  constexpr int kSettled = 10;
  // Draws of the calls within the cells, beyond which the view keeps fewer of them.
  constexpr size_t kMostDraws = 80;
  const float most = kMostMoving * pixels.size.x * pixels.size.y;
  const auto areaOf = [](const std::vector<Rect>& cells) {
    float area = 0;
    for (const Rect& cell : cells) area += cell.size.x * cell.size.y;
    return area;
  };
  // Where the cells would take too many draws, only the calls before the first that draws from the atlas or a texture
  // are kept, and the rest are the caller's, until the number of calls has held at another for a while: one that
  // changes back and forth would otherwise have every other frame drawn as it always is.
  if (m_fewerAt != kNone) {
    m_otherCallsFor = over.calls.size() == m_fewerAt ? 0 : m_otherCallsFor + 1;
    if (m_otherCallsFor >= kSettled) m_fewerAt = kNone;
  }
  const size_t calls = m_fewerAt != kNone ? over.plainCalls : over.calls.size();
  if (calls == 0) return false;
  const size_t pieces = calls < over.calls.size() ? over.firstPieces[calls] : over.keys.size();
  const std::span<const std::string> keys(over.keys.data(), pieces);
  const std::vector<size_t> before = Matched(keys, m_overKeys);
  std::vector<int> stillFor(pieces);
  for (size_t i = 0; i < pieces; ++i) stillFor[i] = before[i] == kNone ? 0 : m_stillFor[before[i]] + 1;
  m_piecesFor = pieces == m_overKeys.size() ? m_piecesFor + 1 : 0;
  m_overKeys.assign(keys.begin(), keys.end());
  m_stillFor = std::move(stillFor);

  std::optional<std::vector<Rect>> moving = covered(things);
  if (!moving) return false;
  // Only the cells of what the view draws over its picture need its depth.
  const std::vector<Rect> drawnOver = *moving;
  // What differs from the picture, as it is now and as the picture holds it, and what shows another camera's picture.
  std::vector<Rect> changed, showing;
  bool whole = !m_overMade || !m_over, update = whole, paused = false;
  if (!whole) {
    const std::vector<size_t> held = Matched(keys, m_overHeld);
    std::vector<bool> holds(m_overHeld.size());
    for (size_t i = 0; i < pieces; ++i) {
      if (held[i] != kNone) {
        holds[held[i]] = true;
      } else {
        (keys[i].empty() ? showing : changed).push_back(over.pixels[i]);
        update |= !keys[i].empty() && m_stillFor[i] >= kSettled;
        paused |= !keys[i].empty() && m_stillFor[i] > 0;
      }
    }
    for (size_t i = 0; i < holds.size(); ++i) {
      if (!holds[i]) changed.push_back(m_overPixels[i]);
    }
    update |= pieces != m_overHeld.size() && m_piecesFor >= kSettled;
    paused |= pieces != m_overHeld.size() && m_piecesFor > 0;
  } else {
    for (size_t i = 0; i < pieces; ++i) {
      if (keys[i].empty()) showing.push_back(over.pixels[i]);
    }
  }
  moving->insert(moving->end(), showing.begin(), showing.end());
  std::vector<Rect> cells;
  if (!update) {
    std::vector<Rect> all = *moving;
    all.insert(all.end(), changed.begin(), changed.end());
    cells = Cells(all, pixels, kCell);
    // Sooner where what changed would have most of the view drawn as it always is.
    update = paused && areaOf(cells) > most;
  }
  // The picture takes what changed within the cells that it covers, or is made again where they are most of it.
  std::vector<Rect> updated;
  if (update) {
    if (!whole) updated = Cells(changed, pixels, kCell);
    whole |= areaOf(updated) > most;
    cells = Cells(*moving, pixels, kCell);
  }
  if (areaOf(cells) > most) return false;

  // Each call within each of the cells, from the first of its pieces that reaches into it to the last.
  const auto eachDraw = [&](const std::vector<Rect>& within, auto&& drawn) {
    const auto reaches = [](const Rect& cell, const Rect& pixels) {
      const Rect both = cell.Intersection(pixels);
      return both.size.x > 0 && both.size.y > 0;
    };
    for (size_t call = 0; call < calls; ++call) {
      const size_t first = over.firstPieces[call];
      const size_t end = call + 1 < calls ? over.firstPieces[call + 1] : pieces;
      for (const Rect& cell : within) {
        if (!reaches(cell, over.calls[call])) continue;
        size_t low = first;
        while (low < end && !reaches(cell, over.pixels[low])) ++low;
        if (low == end) continue;
        size_t high = end;
        while (!reaches(cell, over.pixels[high - 1])) --high;
        drawn(cell, call, low, high);
      }
    }
  };
  const auto drawCalls = [&](const std::vector<Rect>& within) {
    eachDraw(within, [&](const Rect& cell, size_t call, size_t first, size_t last) {
      gpu::SetScissor(cell);
      over.drawPieces(call, first, last);
    });
    gpu::SetViewport(pixels);
  };
  // Each draw costs the main thread and the driver's set-up: a view with many calls over many cells keeps only the
  // first that draw from their vertices, as a window does, and that frame is drawn as it always is.
  size_t draws = 0;
  eachDraw(cells, [&](const Rect&, size_t, size_t, size_t) { ++draws; });
  if (calls > over.plainCalls && draws > kMostDraws) {
    m_fewerAt = over.calls.size();
    m_otherCallsFor = 0;
    m_overMade = false;
    return false;
  }
  // Where the frame is drawn in a picture of its own, the target takes only colour from it, and what is kept over the
  // view writes no depth.
  if (!m_over) {
    m_over = m_frame ? RenderTexture::OverDepthOf(*m_still) : RenderTexture::WithDepthOfTarget(size, format);
    if (!m_over) return false;
    // As the view's picture, for the target that it was made for, also where this is first made for another.
    m_over->KeepRowsAs(*m_still);
  }
  if (update) {
    m_overMade = false;
    const RenderTexture::Scope scope(*m_over);
    gpu::SetViewport(pixels);
    if (whole) {
      if (!m_still->CopyWithDepthToTarget(pixels, !m_frame)) return false;
      over.draw(0, calls);
    } else {
      m_still->CopyWithDepthToTarget(updated, false);
      drawCalls(updated);
    }
    m_overHeld.assign(keys.begin(), keys.end());
    m_overPixels.assign(over.pixels.begin(), over.pixels.begin() + std::ptrdiff_t(pieces));
    m_overMade = true;
    ++gpu::Stats().overKept;
  }
  // The view's own pixels in the cells, and what moves over them in the picture that tests the kept depth: where the
  // target's depth takes no copy, that is the frame's own, and the target takes its colour only in the cells of what
  // the view draws there.
  if (m_frame) {
    // The frame's own picture holds the view's colour wherever nothing is drawn over it, so that what moves is drawn
    // there straight away: a software driver's copy into a target waits until all that it was sent is drawn, which
    // here would be the pictures of the cameras before this one, while the main thread has more to send.
    const std::vector<Rect> framed = Cells(drawnOver, pixels, kCell);
    if (!framed.empty()) {
      const RenderTexture::Scope scope(*m_frame);
      gpu::SetViewport(pixels);
      if (!FrameAsStill() && !m_still->CopyWithDepthToTarget(pixels, false)) return false;
      m_frameAsStill = {};
      draw(things, std::numeric_limits<size_t>::max());
    }
    gpu::SetViewport(pixels);
    if (!m_over->CopyWithDepthToTarget(pixels, false)) return false;
    // A cell that the frame's picture gives whole takes nothing from the view's: each copy costs a setting up.
    std::vector<Rect> unframed;
    for (const Rect& cell : cells) {
      if (std::ranges::find(framed, cell) == framed.end()) unframed.push_back(cell);
    }
    m_still->CopyWithDepthToTarget(unframed, false);
    if (!framed.empty() && m_frame->CopyWithDepthToTarget(framed, false)) {
      // The copies above have waited for what moves, so this one waits for nothing.
      const RenderTexture::Scope scope(*m_frame);
      gpu::SetViewport(pixels);
      if (m_still->CopyWithDepthToTarget(framed, false))
        m_frameAsStill = {m_frame->Generation(), m_still->Generation()};
    }
    gpu::ClearDepth();
  } else {
    gpu::SetViewport(pixels);
    if (!m_over->CopyWithDepthToTarget(pixels)) return false;
    m_still->CopyWithDepthToTarget(cells, false);
    draw(things, std::numeric_limits<size_t>::max());
  }
  drawCalls(cells);
  over.drawn = calls;
  ++gpu::Stats().keptOverShown;
  return true;
}

bool KeptStill::FrameAsStill() const {
  return m_frameAsStill.first != 0 && m_frameAsStill == std::pair(m_frame->Generation(), m_still->Generation());
}

std::vector<size_t> KeptStill::Matched(std::span<const std::string> keys, std::span<const std::string> others) {
  // How far a run of pieces added or taken away is looked past.
  constexpr size_t kAhead = 8;
  std::vector<size_t> matched(keys.size(), kNone);
  const auto same = [&](size_t i, size_t j) { return !keys[i].empty() && keys[i] == others[j]; };
  for (size_t i = 0, j = 0; i < keys.size() && j < others.size();) {
    if (same(i, j)) {
      matched[i++] = j++;
      continue;
    }
    size_t ahead = 1;
    for (; ahead <= kAhead; ++ahead) {
      if (i + ahead < keys.size() && same(i + ahead, j)) {
        i += ahead;
        break;
      }
      if (j + ahead < others.size() && same(i, j + ahead)) {
        j += ahead;
        break;
      }
    }
    if (ahead > kAhead) {
      ++i;
      ++j;
    }
  }
  return matched;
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
