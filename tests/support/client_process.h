#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace quellin {

// Past the title and the start-up check of the content, at the real pace of the program.
inline constexpr int kFramesOfAStart = 720;
// The start-up display's last step, which the title gives once its choices are shown.
inline constexpr std::string_view kTitleShown = "UpdateStep : 46";

// The real client in a process of its own, drawing off screen without sound, with its output in a pipe. It ends by
// itself after `frames` frames.
class ClientProcess {
 public:
  // What the program may not write into its data folder.
  enum class Denied { Nothing, Room };

  ClientProcess(const std::filesystem::path& deployment, const std::filesystem::path& data,
                Denied denied = Denied::Nothing, int frames = kFramesOfAStart);
  ~ClientProcess();
  ClientProcess(const ClientProcess&) = delete;
  ClientProcess& operator=(const ClientProcess&) = delete;

  // Whether it has ended by itself; reads what it printed meanwhile.
  bool HasEnded();
  // Whether it has printed that by now.
  bool HasPrinted(std::string_view part);
  // From now on, it is asked to quit as a closed window asks it once its title has shown its choices: its start is
  // over then, and the rest of its frames would only draw the title again. Off screen each such frame costs the driver
  // as much as the start's, so on a busy machine those frames were nearly all of a start's time. Asked in `HasEnded`.
  void QuitAtTitle() { m_quitsAtTitle = true; }
  void Kill();
  pid_t Id() const { return m_id; }
  bool EndedWell() const;
  const std::string& Output() const { return m_printed; }
  std::vector<std::string> Errors() const;

 private:
  void Read();

  pid_t m_id = -1;
  int m_output = -1;
  int m_status = 0;
  bool m_ended = false;
  bool m_quitsAtTitle = false, m_askedToQuit = false;
  std::string m_printed;
};

// The resident memory of a process, by its id in /proc ("self" for this one), in bytes.
size_t ResidentBytes(const std::string& process = "self");

}  // namespace quellin
