#pragma once

#include <filesystem>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quellin {

// Makes a folder read-only for this thread until the end of the scope. Root writes anywhere, unless the thread gives
// up that right meanwhile, as it does here.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {
    chmod(m_folder.c_str(), S_IRUSR | S_IXUSR);
    if (geteuid() != 0) return;
    syscall(SYS_capget, &m_header, m_rights);
    __user_cap_data_struct fewer[2] = {m_rights[0], m_rights[1]};
    fewer[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_lowered = syscall(SYS_capset, &m_header, fewer) == 0;
  }
  ~ReadOnlyFolder() {
    if (m_lowered) syscall(SYS_capset, &m_header, m_rights);
    chmod(m_folder.c_str(), S_IRWXU);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::filesystem::path m_folder;
  __user_cap_header_struct m_header{.version = _LINUX_CAPABILITY_VERSION_3, .pid = 0};
  __user_cap_data_struct m_rights[2]{};
  bool m_lowered = false;
};

}  // namespace quellin
