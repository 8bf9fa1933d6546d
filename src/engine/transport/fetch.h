#pragma once

#include "engine/tasks/task.h"
#include "engine/transport/http_client.h"

namespace quellin {

// `const HttpReply reply = co_await Fetch({.url = address, .timeout = 10s});`
// A failure is a reply like any other. Cancelling the task abandons the request.
Task<HttpReply> Fetch(HttpRequest request);

}  // namespace quellin
