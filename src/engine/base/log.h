#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

namespace quellin {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Safe on any thread. Game code writes through the `Debug` facade, which ends up here.
namespace Log {

using Sink = std::function<void(LogLevel, std::string_view)>;

void Write(LogLevel level, std::string_view message);

// Sends every line to `sink` instead of the standard error stream, and returns the sink it replaces.
Sink Redirect(Sink sink);

// Logs the exception being handled as an error. A cancellation is no failure and is not logged.
void CurrentException(std::string_view where);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace Log

// Runs `work`; an exception ends only that work and is logged.
template <class Work>
void Guarded(std::string_view where, Work&& work) {
  try {
    work();
  } catch (...) {
    Log::CurrentException(where);
  }
}

}  // namespace quellin
