#include "platform/browser.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/scene/engine.h"

namespace quellin::Browser {
namespace {

struct InstalledBrowser {
  Opener open;
};

}  // namespace

bool Open(const std::string& url) {
  const Opener& open = Service<InstalledBrowser>().open;
  return open && (url.starts_with("http://") || url.starts_with("https://")) && open(url);
}

void Install(Opener opener) { Service<InstalledBrowser>().open = std::move(opener); }

Opener OfDesktop() {
  return [](const std::string& url) {
#if defined(__linux__)
    // The window library hands the address to xdg-open in a process that it does not wait for, and so reports
    // success whether or not that program is there.
    if (std::system("command -v xdg-open >/dev/null 2>&1") != 0) return false;
#endif
    return SDL_OpenURL(url.c_str()) == 0;
  };
}

}  // namespace quellin::Browser
