/*
 * Sends game messages to the engine's log and, through Record, to the client log of
 * DebugLogManager. The switch silences Log and LogWarning in the engine's log alone, while errors
 * pass it by. Logger puts its title in front and goes through the same functions.
 */
#include "core/debug.h"

#include "core/diagnostics/debug_log_manager.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace Debug {
namespace {

struct Switch {
  bool enabled = false;
};

void Record(LogType type, std::string_view message) {
  if (Engine::Exists()) DebugLogManager::Instance()->Log(type, message);
}

}  // namespace

void Log(std::string_view message) {
  if (ENABLED_LOG()) Log::Write(LogLevel::Info, message);
  Record(LogType::Log, message);
}

void LogWarning(std::string_view message) {
  if (ENABLED_LOG()) Log::Write(LogLevel::Warning, message);
  Record(LogType::Warning, message);
}

void LogError(std::string_view message) {
  Log::Write(LogLevel::Error, message);
  Record(LogType::Error, message);
}

void LogException(const std::exception& exception) {
  Log::Write(LogLevel::Error, exception.what());
  Record(LogType::Exception, exception.what());
}

void LogErrorFormatWith(fmt::string_view format, fmt::format_args args) {
  // Record is not called, which is what keeps this message out of the client log.
  Log::Write(LogLevel::Error, fmt::vformat(format, args));
}

// The engine is tested first, so without one the answer is yes and Service is not asked.
bool ENABLED_LOG() { return !Engine::Exists() || Service<Switch>().enabled; }
void SetEnabledLog(bool enabled) { Service<Switch>().enabled = enabled; }

}  // namespace Debug

Logger::Logger(std::string_view title, std::string_view titleColor)
    : m_prefix(fmt::format("<Color=#{}>[{}]</Color> ", titleColor, title)) {}

// The message goes in as a value, so braces in it are printed and not read as a pattern.
void Logger::Log(std::string_view message) const { Debug::Log("{}{}", m_prefix, message); }
void Logger::Warning(std::string_view message) const { Debug::LogWarning("{}{}", m_prefix, message); }
void Logger::Error(std::string_view message) const { Debug::LogError("{}{}", m_prefix, message); }

}  // namespace quellin
