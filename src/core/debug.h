#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/base/enum.h"

namespace quellin {

NAMED_ENUM(LogType, Error, Assert, Warning, Log, Exception);

// How game code logs: to the engine's log, and to the client log that a player can send with an inquiry. Never give it
// cards, tokens or passwords. Main thread only; without an engine, only the engine's log is written.
namespace Debug {

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(const std::exception& exception);

// Debug::Log("seat {} is empty", seat)
template <class First, class... Rest>
void Log(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
  Log(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

template <class First, class... Rest>
void LogWarning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
  LogWarning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

template <class First, class... Rest>
void LogError(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) {
  LogError(fmt::vformat(format, fmt::make_format_args(first, rest...)));
}

void LogErrorFormatWith(fmt::string_view format, fmt::format_args args);

// An error that stays out of the client log.
template <class... Args>
void LogErrorFormat(fmt::format_string<Args...> format, Args&&... args) {
  LogErrorFormatWith(format, fmt::make_format_args(args...));
}

// Whether `Log` and `LogWarning` reach the engine's log at their own level. Off until a developer signs in.
bool ENABLED_LOG();
void SetEnabledLog(bool enabled);

}  // namespace Debug

// Logs under a coloured title.
class Logger {
 public:
  static constexpr std::string_view Color_Green = "00FF00";

  explicit Logger(std::string_view title, std::string_view titleColor = Color_Green);

  void Log(std::string_view message) const;
  void Warning(std::string_view message) const;
  void Error(std::string_view message) const;

  // Given the pattern and its values, as `Debug::Log` is.
  template <class First, class... Rest>
  void Log(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) const {
    Log(fmt::vformat(format, fmt::make_format_args(first, rest...)));
  }

  template <class First, class... Rest>
  void Warning(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) const {
    Warning(fmt::vformat(format, fmt::make_format_args(first, rest...)));
  }

  template <class First, class... Rest>
  void Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest) const {
    Error(fmt::vformat(format, fmt::make_format_args(first, rest...)));
  }

 private:
  std::string m_prefix;
};

}  // namespace quellin
