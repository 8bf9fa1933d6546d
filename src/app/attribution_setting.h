#pragma once

#include <string>

namespace quellin::AttributionSetting {

// Starts the attribution client.
void AttributionSettingFunc();
// Empty while the service has given this installation none.
std::string GetADID();

}  // namespace quellin::AttributionSetting
