#include "tests/support/journey.h"

#include "engine/base/not_yet.h"

namespace quellin {

Journey::Journey() {
  NotYetCalled().Add(this, [this](std::string_view operation, Unbuilt) {
    // Told once only.
    if (m_allowedNotYet.emplace(operation).second) ADD_FAILURE() << operation << " is not built yet";
  });
}

Journey::~Journey() { NotYetCalled().RemoveAll(this); }

}  // namespace quellin
