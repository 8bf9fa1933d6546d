#include "core/task_bunch_process.h"

#include "engine/scene/engine.h"

namespace quellin::TaskBunchProcess {
namespace {

struct Batch {
  std::vector<AnyTask> tasks;
};

}  // namespace

void Add(AnyTask task) { Service<Batch>().tasks.push_back(std::move(task)); }
Task<> WaitWhenAll() { return WhenAll(std::exchange(Service<Batch>().tasks, {})); }
void ExecuteTaskAll() { WaitWhenAll().Forget(); }

}  // namespace quellin::TaskBunchProcess
