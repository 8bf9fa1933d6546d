#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/debug.h"
#include "engine/base/ref.h"
#include "engine/tasks/cancel.h"
#include "engine/tasks/task.h"

namespace quellin {

// The client log: the latest lines, written to a password-protected zip file every five minutes.
class DebugLogManager final : public Tracked {
 public:
  static constexpr size_t SAVE_LOG_COUNT = 3000;
  static constexpr std::string_view FILE_NAME = "log.zip";

  static Ref<DebugLogManager> Instance();
  static std::filesystem::path LOG_FILE_PATH();

  DebugLogManager();

  void Log(LogType type, std::string_view message);
  // Oldest first.
  const std::deque<std::string>& Lines() const { return logs; }

  // Neither of these fails: a log that cannot be kept must not stop the game.
  Task<> LogSave();
  // Appends the file's lines.
  void LogLoad();

  // Ends the periodic saves, without a last one.
  void Close() { cancellationTokenSource.Cancel(); }

 private:
  Task<> SavePeriodically();

  std::deque<std::string> logs;
  CancelSource cancellationTokenSource;
};

}  // namespace quellin
