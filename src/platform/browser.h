#pragma once

#include <functional>
#include <string>

// The device's web browser.
namespace quellin::Browser {

using Opener = std::function<bool(const std::string& url)>;

// False when it could not be opened, and for anything but an http(s) address.
bool Open(const std::string& url);

// For this engine. There is none by default, so no test starts a real browser.
void Install(Opener opener);
Opener OfDesktop();

}  // namespace quellin::Browser
