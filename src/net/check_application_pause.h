#pragma once

#include "engine/scene/component.h"

namespace quellin {

// Remembers whether the application is paused.
class CheckApplicationPause : public Component {
 protected:
  bool ApplicationPause() const { return m_applicationPause; }

 private:
  void OnPause() override { m_applicationPause = true; }
  void OnResume() override { m_applicationPause = false; }

  bool m_applicationPause = false;
};

}  // namespace quellin
