#pragma once

namespace quellin {

// How many exceptions the program's own code has thrown so far, on any thread.
int ThrownSoFar();

}  // namespace quellin
