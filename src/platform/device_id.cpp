#include "platform/device_id.h"

#include "engine/base/files.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace quellin {
namespace {

std::string MachineIdentity() {
  const std::filesystem::path own = DataFolder() / "machine-id";
  for (const std::filesystem::path& file : {own, {"/etc/machine-id"}, {"/var/lib/dbus/machine-id"}}) {
    const std::string text = ReadFileIfPresent(file).value_or("");
    if (!IsBlank(text)) return std::string(Trim(text));
  }
  const std::string made = NewGuid();
  WriteFileAtomically(own, made);
  return made;
}

}  // namespace

// The machine's identity is confidential, so only a keyed hash of it leaves.
std::string DeviceId() { return EncodeHex(HmacSha256(MachineIdentity(), "quellin device")).substr(0, 40); }

}  // namespace quellin
