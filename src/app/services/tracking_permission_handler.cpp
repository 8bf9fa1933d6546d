#include "app/tracking_permission_handler.h"

#include "core/debug.h"
#include "platform/app_services.h"

namespace quellin {

REGISTER_COMPONENT(TrackingPermissionHandler);

void TrackingPermissionHandler::OnUpdate() {
  if (TrackingConsent* consent = TrackingConsent::Installed()) consent->Update();
}

Task<> TrackingPermissionHandler::Request() {
  TrackingConsent* consent = TrackingConsent::Installed();
  if (!consent || consent->Current() != TrackingConsent::State::NotDetermined) co_return;
  const TaskSource<TrackingConsent::State> answer;
  consent->Request([answer](TrackingConsent::State state) { answer.Complete(state); });
  const TrackingConsent::State state = co_await answer.GetTask();
  Debug::Log("Authorization status changed: {}", EnumName(state));
}

}  // namespace quellin
