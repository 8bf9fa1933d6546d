#pragma once

#include "data/all_tables.h"
#include "tests/support/engine_test.h"

namespace quellin {

// An engine with the asset rows, the English texts and every start-up table of the default edition.
class DataTest : public EngineTest {
 protected:
  DataTest() { Await(LoadAllTables()); }
};

}  // namespace quellin
