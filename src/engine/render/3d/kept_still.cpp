#include "engine/render/3d/kept_still.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/gpu.h"

namespace quellin {

void KeptStill::Draw(std::vector<std::string> keys, size_t depthWriters, Vec2i size, RenderFormat format,
                     const Rect& pixels, FunctionRef<void(size_t first, size_t last)> draw) {
  constexpr size_t kAll = std::numeric_limits<size_t>::max();
  size_t still = 0;
  while (!m_refused && still < std::min(keys.size(), m_keys.size()) && keys[still] == m_keys[still]) ++still;
  m_keys = std::move(keys);
  // The first key is what all the things share.
  const size_t things = still > 0 ? still - 1 : 0;
  if (things < m_kept) m_kept = 0;
  if (things == 0) {
    draw(0, kAll);
    return;
  }
  if (!m_still || m_still->Size() != size || m_still->Format() != format) {
    m_frame = nullptr;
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
    ++gpu::Stats().stillKept;
  }
  const auto rest = [&] { draw(things, kAll); };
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
  m_still = nullptr;
  m_kept = 0;
  if (++m_failures == 2) {
    Log::Warning("The target takes no copy of a view's depth, so the view is drawn in full each frame");
    m_refused = true;
  }
  draw(0, kAll);
}

}  // namespace quellin
