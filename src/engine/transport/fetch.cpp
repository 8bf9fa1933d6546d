/*
 * Turns the callback into a coroutine result; the frame owns the transfer, so destroying it
 * abandons the request.
 */
#include "engine/transport/fetch.h"

namespace quellin {

Task<HttpReply> Fetch(HttpRequest request) {
  const TaskSource<HttpReply> source;
  const HttpTransfer transfer(std::move(request), [source](const HttpReply& reply) { source.Complete(reply); });
  co_return co_await source.GetTask();
}

}  // namespace quellin
