#pragma once

#include "engine/tasks/task.h"

// Collects the tasks of one loading step, to be awaited together.
namespace quellin::TaskBunchProcess {

void Add(AnyTask task);
// Takes the batch and leaves a fresh one. Ends when all its tasks have, and fails if any of them did.
Task<> WaitWhenAll();
// The same with nobody waiting; a failure is logged.
void ExecuteTaskAll();

}  // namespace quellin::TaskBunchProcess
