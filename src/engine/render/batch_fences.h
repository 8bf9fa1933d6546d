#pragma once

namespace quellin::gpu {

// The fences that bound the batches sent to a software driver (see `kBatchTriangles`), over a `Driver` that makes,
// waits for and deletes syncs: `Fence()` makes one on all that was sent so far, `Wait(sync)` returns once that is
// drawn, and `Delete(sync)` lets it go.
//
// The software driver calls a batch drawn as soon as its last drawing thread has counted itself done, while that
// thread still holds the fence's lock; the wait may then let go of the fence, and the thread's unlock a moment later
// writes into freed memory, which the allocator finds corrupt some time after. So each batch has a second sync that
// holds its fence, and that is deleted only once the batch after it is drawn: the threads draw their batches in turn,
// so by then each one is done with the fence before.
template <typename Driver>
class BatchFences {
 public:
  using Sync = typename Driver::Sync;

  explicit BatchFences(Driver driver = {}) : m_driver(driver) {}
  BatchFences(const BatchFences&) = delete;
  BatchFences& operator=(const BatchFences&) = delete;

  // Sends what was drawn so far and waits until the batch before it is drawn, so that the driver holds two at most.
  void Start() {
    const Sync started = m_driver.Fence();
    const Sync held = m_driver.Fence();
    m_driver.Flush();
    if (m_drawing) {
      m_driver.Wait(m_drawing);
      m_driver.Delete(m_drawing);
    }
    if (m_drawnHeld) m_driver.Delete(m_drawnHeld);
    m_drawnHeld = m_drawingHeld;
    m_drawingHeld = held;
    m_drawing = started;
  }

 private:
  Driver m_driver;
  Sync m_drawing{};      // the batch before, waited for at the next start
  Sync m_drawingHeld{};  // holding the fence of `m_drawing`
  Sync m_drawnHeld{};    // holding the fence of the batch before that, until `m_drawing` is drawn
};

}  // namespace quellin::gpu
