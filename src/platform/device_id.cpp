#include "platform/device_id.h"

#include <map>
#include <mutex>

#include "engine/base/files.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace quellin {

std::string MachineIdentity(std::span<const std::filesystem::path> systemFiles) {
  const std::filesystem::path own = DataFolder() / "machine-id";
  const auto held = [](const std::filesystem::path& file) { return ReadFileIfPresent(file).value_or(""); };
  if (const std::string text = held(own); !IsBlank(text)) return std::string(Trim(text));
  for (const std::filesystem::path& file : systemFiles) {
    if (const std::string text = held(file); !IsBlank(text)) return std::string(Trim(text));
  }
  // A folder that takes no files still gives the same identity to every request of this run.
  static std::mutex guard;
  static std::map<std::filesystem::path, std::string> unsaved;
  const std::scoped_lock lock(guard);
  if (const auto found = unsaved.find(own); found != unsaved.end()) return found->second;
  const std::string made = NewGuid();
  try {
    WriteFileAtomically(own, made);
  } catch (const std::filesystem::filesystem_error&) {
    unsaved.emplace(own, made);
  }
  return made;
}

// The machine's identity is confidential, so only a keyed hash of it leaves.
std::string DeviceId() {
  static const std::filesystem::path kSystemFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
  return EncodeHex(HmacSha256(MachineIdentity(kSystemFiles), "quellin device")).substr(0, 40);
}

}  // namespace quellin
