#include "platform/browser.h"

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
  return [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

}  // namespace quellin::Browser
