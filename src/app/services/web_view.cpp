#include "app/web_view.h"

#include "core/debug.h"
#include "data/lang.h"
#include "net/secrets.h"
#include "platform/app_services.h"
#include "platform/browser.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

// Asks the page for its browser's name, which comes back as a message.
constexpr std::string_view kAskUserAgent = R"(window.bridge.postMessage("ua=" + navigator.userAgent);)";

struct Shown {
  Ref<PopupBase> popup;
  std::unique_ptr<EmbeddedBrowser::View> webView;
  Callback<> _closeAction;  // the current caller's
};

Shown& Current() { return Service<Shown>(); }

void RunCloseActionOnce() {
  const Callback<> action = std::exchange(Current()._closeAction, nullptr);
  action();
}

// A "close" from the page takes the view away; the frame stays until it is closed.
void OnMessage(const WebView::Callbacks& callbacks, const std::string& message) {
  if (message == "close") {
    Current().webView.reset();
    RunCloseActionOnce();
  }
  Debug::Log("PageMessage[{}]", message);
  callbacks.msgCallback(message);
}

}  // namespace

void WebView::SHOW(std::string url, Callbacks callbacks) {
  if (!EmbeddedBrowser::Installed()) {
    // A page that cannot be shown anywhere is closed at once, so that whoever waits for it goes on.
    if (!OpenInBrowser(url)) callbacks.closeAction();
    return;
  }
  Current().popup = PopupManager::GetInstance()->ShowPopup(POPUP_TYPE::WebView);
  if (Current().popup) Current().popup->CancelFunc = {Forever(), [] { WebViewManager::CloseWebView(); }};
  WebViewManager::ShowWebView(url, std::move(callbacks));
}

bool WebView::OpenInBrowser(const std::string& url) {
  if (Browser::Open(url)) return true;
  PopupManager::GetInstance()->ShowPopupMsg(Lang::GET_UI("WEBVIEW_UNAVAILABLE"));
  return false;
}

void WebView::CLOSE() {
  if (const Ref<PopupBase> popup = Current().popup) popup->OnClick_Close();
}

bool WebView::TryGoBack() {
  if (!WebViewManager::CanGoBack()) return false;
  WebViewManager::GoBack();
  return true;
}

void WebViewManager::ShowWebView(const std::string& url, WebView::Callbacks callbacks) {
  Current()._closeAction = callbacks.closeAction;
  try {
    EmbeddedBrowser::Events events;
    events.message = [callbacks](const std::string& message) { OnMessage(callbacks, message); };
    events.error = [callbacks](const std::string& text) {
      Debug::Log("PageError[{}]", text);
      callbacks.errorCallback(text);
    };
    events.loaded = [callbacks](const std::string& address) {
      Debug::Log("PageLoaded[{}]", WithoutQuery(address));
      callbacks.loadedCallback(address);
      if (Current().webView) Current().webView->RunScript(std::string(kAskUserAgent));
    };
    events.started = [callbacks](const std::string& address) {
      Debug::Log("PageStarted[{}]", WithoutQuery(address));
      callbacks.startedCallback(address);
    };
    events.hooked = [callbacks](const std::string& address) {
      Debug::Log("PageHooked[{}]", WithoutQuery(address));
      callbacks.hookedCallback(address);
    };
    Current().webView = EmbeddedBrowser::Installed()->Open({}, std::move(events));
    Current().webView->Load(url);
  } catch (const std::exception& error) {
    Debug::Log("### {}", error.what());
  }
}

void WebViewManager::CloseWebView() {
  if (!Current().webView) return;
  Current().webView.reset();
  RunCloseActionOnce();
}

bool WebViewManager::CanGoBack() { return Current().webView && Current().webView->CanGoBack(); }

void WebViewManager::GoBack() {
  if (CanGoBack()) Current().webView->GoBack();
}

}  // namespace quellin
