#pragma once

#include <string>

#include "engine/scene/component.h"

namespace quellin {

// Analytics, crash reports and push messages, on the game master's object.
class AppServicesProvider final : public Component {
 public:
  // Whether the services are there, and whether the check for that has ended.
  bool IsInitialized() const { return m_isInitialized; }
  bool InitializeComplete() const { return m_initializeComplete; }

  void Initialize();
  void ReportException(const std::exception& exception);
  // The push registration token; empty until known.
  std::string regId() const;

 private:
  void OnStart() override;

  bool m_isInitialized = false, m_initializeComplete = false;
};

}  // namespace quellin
