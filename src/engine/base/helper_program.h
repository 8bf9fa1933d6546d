#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace quellin {

// A program beside this one that does one job in a process of its own, for a library that this process would
// otherwise keep in memory long after its last use. It is started at the first question, answers one at a time, and
// ends by itself once it has been idle for a while; the next question starts it again.
//
//   static HelperProgram painter("quellin-svg");
//   const std::string answer = painter.Ask(question);
class HelperProgram {
 public:
  // `name` is the file's name in this program's folder, or a whole path.
  explicit HelperProgram(std::string name);
  ~HelperProgram();
  HelperProgram(const HelperProgram&) = delete;
  HelperProgram& operator=(const HelperProgram&) = delete;

  // Sends one question and waits for its answer. A helper that ended on its own is started again. Throws
  // std::runtime_error when it cannot be started or ends before answering.
  std::string Ask(std::string_view question);

  // The helper's side: answers each question on its standard input until that closes or nothing has been asked for
  // `idle`. An answer that throws ends the helper, as the asker then sees.
  static void Serve(const std::function<std::string(std::string_view question)>& answer,
                    std::chrono::milliseconds idle);

  // How long a helper waits for its next question before it ends.
  static constexpr std::chrono::milliseconds kIdle{1000};

 private:
  void Start();
  void Stop();
  bool TryAsk(std::string_view question, std::string& answer);

  std::string m_name;
  std::mutex m_asking;
  int m_socket = -1;
};

}  // namespace quellin
