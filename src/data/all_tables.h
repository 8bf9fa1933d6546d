#pragma once

#include "engine/tasks/task.h"

namespace quellin {

// Makes the asset rows and loads the language and every start-up table, without the screens that the client does it
// behind: for a scene that runs on its own, and for tools and tests.
Task<> LoadAllTables();

}  // namespace quellin
