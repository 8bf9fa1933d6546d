/*
 * Gathers tasks in one shared list, which a wait takes whole, so tasks added afterwards belong to
 * the next batch.
 */
#include "core/task_bunch_process.h"

#include "engine/scene/engine.h"

namespace quellin::TaskBunchProcess {
namespace {

struct Batch {
  std::vector<AnyTask> taskList;
};

}  // namespace

void Add(AnyTask task) { Service<Batch>().taskList.push_back(std::move(task)); }
Task<> WaitWhenAll() { return WhenAll(std::exchange(Service<Batch>().taskList, {})); }
void ExecuteTaskAll() { WaitWhenAll().Forget(); }

}  // namespace quellin::TaskBunchProcess
