#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>

namespace quellin::gpu {

// The fences of a software driver's work, over a `Driver` that makes, waits for and deletes syncs: `Fence()` makes
// one on all that was sent so far, `Flush()` sends it, `Wait(sync)` returns once that is drawn, `IsDrawn(sync)` says
// whether it is without waiting, and `Delete(sync)` lets it go.
//
// The software driver calls its work drawn as soon as its last drawing thread has counted itself done, while that
// thread still holds the fence's lock; whatever then lets go of the fence (a wait, the driver itself as it sends the
// next batch or shows a frame) frees it, and the thread's unlock a moment later writes into freed memory, which the
// allocator finds corrupt some time after. So every batch, every change that the driver sends a batch for and every
// frame shown has a sync that holds its fence, deleted only once something sent after it is drawn: the threads draw in
// turn, so by then each one is done with every fence before.
//
// It also counts the batches that may not be drawn yet: those that the caller counts (`Count`) as it sends them, before
// the fence that goes with them if any, after the last batch that a wait or a look here saw drawn.
template <typename Driver>
class BatchFences {
 public:
  using Sync = typename Driver::Sync;

  explicit BatchFences(Driver driver = {}) : m_driver(driver) {}
  BatchFences(const BatchFences&) = delete;
  BatchFences& operator=(const BatchFences&) = delete;

  // Sends what was drawn so far and waits until the batch before it is drawn, so that the driver holds two at most.
  void Start() {
    const Marked started = Mark();
    m_driver.Flush();
    if (m_drawing.sync) {
      m_driver.Wait(m_drawing.sync);
      Seen(m_drawing);
      m_driver.Delete(m_drawing.sync);
      LetGoBefore(m_drawing.number);
    }
    m_drawing = started;
  }

  // Sends what was drawn so far, as the driver is about to as a batch of its own, and holds its fence.
  void SendAndHold() {
    m_held.push_back({m_driver.Fence(), ++m_made, m_counted});
    m_driver.Flush();
  }

  // The same, and gives a sync of that batch to ask whether it is drawn, which the caller deletes when it likes: the
  // batch's fence is held beside it as the others are.
  Sync SendAndMark() {
    const Marked marked = Mark();
    m_driver.Flush();
    return marked.sync;
  }

  // After a frame is shown: lets go of all that came before the last of the frames shown that is drawn, without
  // waiting. A swap, or the wait of the next frame off screen, draws the frame before, so two at most are pending.
  void FrameShown() {
    m_shown.push_back(Mark());
    m_driver.Flush();
    for (auto frame = m_shown.rbegin(); frame != m_shown.rend(); ++frame) {
      if (!m_driver.IsDrawn(frame->sync)) continue;
      Seen(*frame);
      const std::int64_t drawn = frame->number;
      for (; !m_shown.empty() && m_shown.front().number <= drawn; m_shown.pop_front()) {
        m_driver.Delete(m_shown.front().sync);
      }
      if (m_drawing.sync && m_drawing.number < drawn) {
        m_driver.Delete(m_drawing.sync);
        m_drawing = {};
      }
      LetGoBefore(drawn);
      return;
    }
  }

  // That many batches were or are about to be sent, each of which the driver may keep undrawn.
  void Count(int batches) { m_counted += batches; }
  // Everything sent is drawn, as the caller waited for it all.
  void AllDrawn() { m_seenDrawn = m_counted; }
  // The batches counted that may not be drawn yet.
  std::int64_t Undrawn() const { return m_counted - m_seenDrawn; }

 private:
  struct Marked {
    Sync sync{};
    std::int64_t number = 0;   // in the order made; at ten a frame an int would wrap within weeks
    std::int64_t counted = 0;  // the batches counted when it was made, all of them drawn once it is
  };

  // A sync to wait for, and one beside it that holds the same fence.
  Marked Mark() {
    const Marked marked{m_driver.Fence(), ++m_made, m_counted};
    m_held.push_back({m_driver.Fence(), marked.number, marked.counted});
    return marked;
  }

  void Seen(const Marked& drawn) { m_seenDrawn = std::max(m_seenDrawn, drawn.counted); }

  void LetGoBefore(std::int64_t number) {
    for (; !m_held.empty() && m_held.front().number < number; m_held.pop_front()) m_driver.Delete(m_held.front().sync);
  }

  Driver m_driver;
  std::int64_t m_made = 0;
  std::int64_t m_counted = 0, m_seenDrawn = 0;
  Marked m_drawing;            // the batch before, waited for at the next start
  std::deque<Marked> m_shown;  // frames shown, until one of them or a later one is seen drawn
  std::deque<Marked> m_held;   // each holding its fence until something after it is drawn
};

}  // namespace quellin::gpu
