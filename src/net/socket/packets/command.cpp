/*
 * Turns a packet's C++ type into its wire key.
 */
#include "net/socket/packets/command.h"

#include "engine/base/type_name.h"

namespace quellin {

std::string PacketKey(const std::type_info& packet) {
  const std::string name = TypeName(packet);
  // With no colon, npos + 1 wraps to 0 and the whole name is kept.
  return name.substr(name.rfind(':') + 1);
}

}  // namespace quellin
