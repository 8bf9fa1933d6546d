/*
 * Answers calls for tracking, attribution, app services, web pages and gallery codes by reporting
 * them through `NotYet` and giving back an empty result. Whatever a caller may wait for is still
 * completed: the start is marked as done, the web view's close action runs, and the tasks finish.
 */
#include "app/app_services_provider.h"
#include "app/attribution_setting.h"
#include "app/qr_code_manager.h"
#include "app/tracking_manager.h"
#include "app/tracking_permission_handler.h"
#include "app/web_view.h"
#include "engine/base/not_yet.h"

namespace quellin {

REGISTER_COMPONENT(AppServicesProvider);
REGISTER_COMPONENT(TrackingPermissionHandler);

void TrackingManager::EventInfo::Done() const { NotYet("TrackingManager"); }
void TrackingManager::SetUserProperties(PropertiesKind, const std::string&) { NotYet("TrackingManager"); }
void TrackingManager::SetUserID(const std::string&) { NotYet("TrackingManager"); }

void AttributionSetting::AttributionSettingFunc() { NotYet("AttributionSetting"); }

std::string AttributionSetting::GetADID() {
  NotYet("AttributionSetting");
  return {};
}

void AppServicesProvider::OnStart() {
  NotYet("AppServicesProvider");
  // Set although nothing was started, so that a wait for this flag ends.
  m_initializeComplete = true;
}

void AppServicesProvider::Initialize() { NotYet("AppServicesProvider"); }
void AppServicesProvider::ReportException(const std::exception&) { NotYet("AppServicesProvider"); }

std::string AppServicesProvider::regId() const {
  NotYet("AppServicesProvider");
  return {};
}

void WebView::SHOW(std::string, Callbacks callbacks) {
  NotYet("WebView::SHOW", Unbuilt::Screen);
  // Runs before `SHOW` returns, so the caller must be ready for its close action by the time it
  // calls.
  callbacks.closeAction();
}

bool WebView::TryGoBack() {
  NotYet("WebView::TryGoBack");
  return false;
}

void WebView::CLOSE() { NotYet("WebView::CLOSE"); }

Task<std::string> QRCodeManager::QRCodeSelectFromGallery() {
  NotYet("QRCodeManager::QRCodeSelectFromGallery", Unbuilt::Screen);
  // The same answer as for a picture in which no code is found.
  co_return "";
}

Task<> TrackingPermissionHandler::Request() {
  NotYet("TrackingPermissionHandler::Request");
  co_return;
}

}  // namespace quellin
