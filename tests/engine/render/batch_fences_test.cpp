#include "engine/render/batch_fences.h"

#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace quellin {
namespace {

// A software driver as the batches meet it: a sync holds a counted fence on all that was sent before it; a wait that
// returns lets go of its sync's hold, as a signalled wait does; and a fence seen drawn may still be in the hands of
// its last drawing thread until a later fence is drawn. A fence let go of in that time is a fault.
struct DriverModel {
  struct Fence {
    int holds = 0;
    bool lastThreadInside = false;
  };
  std::vector<Fence> fences;
  std::map<int, int> syncs;  // each live hold: its sync's number, to its fence's
  int madeSyncs = 0;
  bool sentSinceFence = true;
  std::vector<std::string> faults;

  void LetGo(int sync) {
    const auto held = syncs.find(sync);
    if (held == syncs.end()) return;
    Fence& fence = fences[held->second];
    if (--fence.holds == 0 && fence.lastThreadInside) {
      faults.push_back(fmt::format("fence {} freed while its last thread held its lock", held->second));
    }
    syncs.erase(held);
  }
};

struct ModelFences {
  using Sync = int;
  DriverModel* model;

  Sync Fence() const {
    if (model->sentSinceFence) model->fences.emplace_back();
    model->sentSinceFence = false;
    ++model->fences.back().holds;
    model->syncs[++model->madeSyncs] = int(model->fences.size()) - 1;
    return model->madeSyncs;
  }
  void Flush() const {}
  void Wait(Sync sync) const {
    const int drawn = model->syncs.at(sync);
    for (int before = 0; before < drawn; ++before) model->fences[before].lastThreadInside = false;
    model->fences[drawn].lastThreadInside = true;
    model->LetGo(sync);
  }
  void Delete(Sync sync) const { model->LetGo(sync); }
};

// Batch after batch, with triangles sent between them or none (the same fence again), no fence is let go of while a
// thread may still hold it, and the syncs held stay few.
TEST(BatchFences, NoFenceIsLetGoWhileItsLastDrawingThreadMayHoldIt) {
  for (const bool sendsBetween : {true, false}) {
    SCOPED_TRACE(sendsBetween ? "triangles between batches" : "nothing between batches");
    DriverModel model;
    {
      gpu::BatchFences<ModelFences> fences(ModelFences{&model});
      for (int batch = 0; batch < 8; ++batch) {
        fences.Start();
        model.sentSinceFence = sendsBetween;
        EXPECT_LE(model.syncs.size(), 4u) << "after batch " << batch;
      }
    }
    EXPECT_EQ(model.faults, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace quellin
