#pragma once

#include <memory>
#include <string>

namespace quellin {

// The web page that holds the browser build. Only a browser build has one.
class HostPage {
 public:
  static HostPage* Installed();
  static void Install(std::shared_ptr<HostPage> page);

  virtual ~HostPage() = default;
  // What the address bar shows, with its query.
  virtual std::string AbsoluteUrl() const = 0;
};

}  // namespace quellin
