#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"

namespace quellin {

// What the operating system lets the application do only once the player has agreed.
class Permissions {
 public:
  enum class Answer { Granted, Denied, DeniedForGood };

  // Null where the system asks for none, as on a desktop.
  static Permissions* Installed();
  static void Install(std::shared_ptr<Permissions> permissions);

  virtual ~Permissions() = default;

  // The system level that the application's package declares, not the device's own.
  virtual int TargetLevel() const = 0;
  virtual bool IsGranted(std::string_view permission) const = 0;
  // Asks in one prompt, and answers for each permission on the main thread.
  virtual void Request(const std::vector<std::string>& permissions,
                       Callback<void(const std::string&, Answer)> answered) = 0;
};

}  // namespace quellin
