#pragma once

#include <string>
#include <vector>

namespace quellin {

// How the program was opened.
struct Launch {
  std::vector<std::string> arguments;
  std::string address;  // the link that the system opened it for, if any
};

// Loads the first scene, from which everything else follows. The engine exists, and `Config` holds the deployment.
void StartClient(Launch launch = {});

// Ends the run after this frame.
void QuitClient();

}  // namespace quellin
