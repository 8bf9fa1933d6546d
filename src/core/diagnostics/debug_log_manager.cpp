/*
 * Keeps recent log lines in memory and copies them to a zip file. Log adds to the deque, LogSave
 * writes the whole deque as one text, and LogLoad appends what an earlier save left. The
 * constructor starts the periodic saves, which run until Close cancels their token.
 */
#include "core/diagnostics/debug_log_manager.h"

#include "core/config.h"
#include "core/file_util.h"
#include "engine/base/date_time.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/tasks/wait.h"

namespace quellin {
namespace {

constexpr Seconds kSaveInterval = 5min;

}  // namespace

Ref<DebugLogManager> DebugLogManager::Instance() { return &Service<DebugLogManager>(); }
std::filesystem::path DebugLogManager::LOG_FILE_PATH() { return DataFolder() / FILE_NAME; }

DebugLogManager::DebugLogManager() { SavePeriodically().Forget(); }

void DebugLogManager::Log(LogType type, std::string_view message) {
  const std::string typeName = EnumName(type);
  Log::Info("Log -> type : {}, message : {} ", typeName, message);
  // Makes room before adding, so at the limit each new line pushes out the oldest.
  if (logs.size() >= SAVE_LOG_COUNT) logs.pop_front();
  const DateTime now = DateTime::Now();
  logs.push_back(fmt::format("[{:02}:{:02}:{:02}.{:03}][{}] {}", now.Hour(), now.Minute(), now.Second(),
                             now.Millisecond(), typeName, message));
}

Task<> DebugLogManager::LogSave() {
  try {
    Log::Info("log save -> path : {}", LOG_FILE_PATH().string());
    // The text is complete before the wait begins, so lines logged during the write go into the
    // next save.
    std::string text;
    for (const std::string& line : logs) text.append(line).push_back('\n');
    co_await FileUtil::CompressAndWriteFileAsync(LOG_FILE_PATH(), std::move(text), Config::LOG_PASSWORD());
  } catch (const std::runtime_error& error) {
    Log::Warning("The client log was not saved: {}", error.what());
  }
}

void DebugLogManager::LogLoad() {
  try {
    Log::Info("log load -> path : {}", LOG_FILE_PATH().string());
    const std::string text = FileUtil::DecompressFromFile(LOG_FILE_PATH(), Config::LOG_PASSWORD());
    for (std::string& line : Split(text, '\n', EmptyParts::Drop)) logs.push_back(std::move(line));
  } catch (const std::runtime_error& error) {
    Log::Warning("The client log was not loaded: {}", error.what());
  }
}

Task<> DebugLogManager::SavePeriodically() {
  while (true) {
    // The wait comes first, so nothing is saved at start-up. The next wait begins only after the
    // save has ended, so saves of this loop never overlap.
    co_await RealDelay(kSaveInterval, cancellationTokenSource.Token());
    co_await LogSave();
  }
}

}  // namespace quellin
