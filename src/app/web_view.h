#pragma once

#include <memory>
#include <string>

#include "engine/base/event.h"

// Shows a web page inside the client, one at a time: a popup frames it, and the platform's embedded browser shows it
// above the popup. The page says "close" through its bridge to close it. Where the platform has no embedded browser,
// as on a desktop, the device's browser opens the page instead.
namespace quellin {

namespace WebView {

struct Callbacks {
  // Each gets the message or the address concerned.
  Callback<void(const std::string&)> msgCallback, errorCallback, startedCallback, hookedCallback, loadedCallback;
  Callback<> closeAction;
};

void SHOW(std::string url, Callbacks callbacks = {});
// Opens the page in the device's browser, and tells the player where there is none. False then.
bool OpenInBrowser(const std::string& url);
// As the popup's close button does.
void CLOSE();
// The back key. False when no page is shown, or it has none before it.
bool TryGoBack();

}  // namespace WebView

namespace WebViewManager {

void ShowWebView(const std::string& url, WebView::Callbacks callbacks);
// Runs the caller's close action, once.
void CloseWebView();
bool CanGoBack();
void GoBack();

}  // namespace WebViewManager

}  // namespace quellin
