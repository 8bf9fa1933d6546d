#include "engine/render/batch_fences.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/base/function_ref.h"

namespace quellin {
namespace {

// A software driver as its fences meet the client. Each batch of work sent gets a counted fence, held by the driver
// while the batch is its last one sent and until it sees the batch drawn as it starts another; each sync holds the
// fence of all sent before it, and lets go of it when a wait or a look sees it drawn. A fence seen drawn may still be
// in the hands of its last drawing thread until a later fence is drawn: one let go of by all before that is a fault.
struct DriverModel {
  std::vector<int> holds;        // by fence
  std::vector<bool> sceneLetGo;  // by fence: whether the driver has seen its batch drawn and let go of it
  std::map<int, int> syncs;      // each sync still holding: its number, to its fence
  int madeSyncs = 0;
  int drawnUpTo = -1;  // the last fence drawn; the ones before it are too
  bool sentSinceFence = true;
  std::vector<std::string> faults;

  int Last() const { return int(holds.size()) - 1; }

  void Release(int fence) {
    if (--holds[fence] == 0 && fence >= drawnUpTo) faults.push_back(fmt::format("fence {} freed too soon", fence));
  }
  void LetGo(int sync) {
    const auto held = syncs.find(sync);
    if (held == syncs.end()) return;
    const int fence = held->second;
    syncs.erase(held);
    Release(fence);
  }
  // What was sent since the last fence goes as a batch of its own, as the batch before it is drawn.
  void Send() {
    if (!sentSinceFence) return;
    sentSinceFence = false;
    drawnUpTo = std::min(drawnUpTo + 1, Last());
    if (!holds.empty()) Release(Last());  // no longer the last sent
    for (int fence = 0; fence <= std::min(drawnUpTo, Last()); ++fence) {
      if (holds[fence] > 0 && !sceneLetGo[fence]) {
        sceneLetGo[fence] = true;
        Release(fence);
      }
    }
    holds.push_back(2);  // as the last sent, and by its batch until seen drawn
    sceneLetGo.push_back(false);
  }
  void DrawAll() { drawnUpTo = Last(); }
};

struct ModelFences {
  using Sync = int;
  DriverModel* model;

  Sync Fence() const {
    model->Send();
    ++model->holds[model->Last()];
    model->syncs[++model->madeSyncs] = model->Last();
    return model->madeSyncs;
  }
  void Flush() const { model->Send(); }
  void Wait(Sync sync) const {
    model->drawnUpTo = std::max(model->drawnUpTo, model->syncs.at(sync));
    model->LetGo(sync);
  }
  bool IsDrawn(Sync sync) const {
    if (model->syncs.at(sync) > model->drawnUpTo) return false;
    model->LetGo(sync);
    return true;
  }
  void Delete(Sync sync) const { model->LetGo(sync); }
};

// Frames of none to three batches and changes sent as batches each, shown in a window (the swap draws the frame) or off
// screen (the next frame waits for the one before it), or batches alone: no fence is freed before something sent
// after it is drawn, whoever lets go of it last, and the syncs kept stay few.
TEST(BatchFences, NoFenceIsFreedBeforeSomethingSentAfterItIsDrawn) {
  enum class Shown { Never, InAWindow, OffScreen };
  for (const Shown shown : {Shown::Never, Shown::InAWindow, Shown::OffScreen}) {
    SCOPED_TRACE(fmt::format("shown {}", int(shown)));
    DriverModel model;
    gpu::BatchFences<ModelFences> fences(ModelFences{&model});
    for (int frame = 0; frame < 12; ++frame) {
      if (shown == Shown::OffScreen) model.DrawAll();
      for (int batch = 0; batch < (shown == Shown::Never ? 1 : frame % 4); ++batch) {
        model.sentSinceFence = true;
        fences.Start();
      }
      if (shown == Shown::Never) continue;
      for (int target = 0; target < frame % 3; ++target) {
        model.sentSinceFence = true;
        fences.SendAndHold();
        model.Send();  // the change itself
      }
      model.sentSinceFence = true;
      model.Send();  // the swap
      if (shown == Shown::InAWindow) model.DrawAll();
      fences.FrameShown();
      EXPECT_LE(model.syncs.size(), 10u) << "after frame " << frame;
    }
    model.sentSinceFence = true;
    model.Send();
    EXPECT_EQ(model.faults, std::vector<std::string>{});
  }
}

// The batches that may not be drawn yet are those counted after the last that a wait or a look saw drawn: batches only
// sent are never seen so, a long batch waits for the one before it, a frame shown in a window is seen drawn, and a
// wait for everything draws it all.
TEST(BatchFences, CountsAsUndrawnOnlyWhatWasSentAfterTheLastSeenDrawn) {
  DriverModel model;
  gpu::BatchFences<ModelFences> fences(ModelFences{&model});
  const auto sent = [&](FunctionRef<void()> send) {
    fences.Count(1);
    model.sentSinceFence = true;
    send();
  };
  for (int batch = 0; batch < 20; ++batch) sent([&] { fences.SendAndHold(); });
  EXPECT_EQ(fences.Undrawn(), 20) << "only sent";
  for (int batch = 0; batch < 20; ++batch) sent([&] { fences.Start(); });
  EXPECT_EQ(fences.Undrawn(), 1) << "each long one waited for the one before";
  for (int frame = 0; frame < 3; ++frame) {
    for (int target = 0; target < 5; ++target) sent([&] { fences.SendAndHold(); });
    model.sentSinceFence = true;
    model.Send();  // the swap
    model.DrawAll();
    fences.FrameShown();
    EXPECT_EQ(fences.Undrawn(), 0) << "after frame " << frame << " was shown in a window";
  }
  for (int target = 0; target < 5; ++target) sent([&] { fences.SendAndHold(); });
  fences.AllDrawn();
  EXPECT_EQ(fences.Undrawn(), 0) << "all waited for";
}

}  // namespace
}  // namespace quellin
