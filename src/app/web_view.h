#pragma once

#include <string>

#include "engine/base/event.h"

// Shows a web page inside the client, one at a time.
namespace quellin::WebView {

struct Callbacks {
  // Each gets the message or the address concerned.
  Callback<void(const std::string&)> msgCallback, errorCallback, startedCallback, hookedCallback, loadedCallback;
  Callback<> closeAction;
};

void SHOW(std::string url, Callbacks callbacks = {});
void CLOSE();
// The back key. False when no page is shown, or it has none before it.
bool TryGoBack();

}  // namespace quellin::WebView
