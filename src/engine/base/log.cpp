/*
 * Delivers each line under one lock to the installed sink, or to standard error while there is
 * none. Redirect swaps the sink under that lock, so it waits for a line that another thread is
 * delivering.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

#include "engine/base/errors.h"

namespace quellin::Log {
namespace {

struct Output {
  std::recursive_mutex mutex;  // a sink may log
  Sink sink;
};

Output& TheOutput() {
  static auto& output = *new Output;  // never destroyed: destructors of other statics log
  return output;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
  Output& output = TheOutput();
  const std::scoped_lock lock(output.mutex);
  if (output.sink) return output.sink(level, message);
  constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
  fmt::print(stderr, "{}{}\n", kPrefixes[static_cast<int>(level)], message);
}

Sink Redirect(Sink sink) {
  Output& output = TheOutput();
  const std::scoped_lock lock(output.mutex);
  return std::exchange(output.sink, std::move(sink));
}

// Call this only while an exception is being handled: the bare throw raises it again to sort it by
// type, and with none in flight it would terminate the program.
void CurrentException(std::string_view where) {
  try {
    throw;
  } catch (const Cancelled&) {
    return;
  } catch (const std::exception& exception) {
    Error("{} failed: {}", where, exception.what());
  } catch (...) {
    Error("{} failed with an unknown exception", where);
  }
}

}  // namespace quellin::Log
