#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "net/socket/packets/command.h"

namespace quellin {

// A server packet of any class.
struct ServerPacket {
  // Throws DataError for an unknown key, and for data that is not an object of that class.
  static ServerPacket Read(const Msg& frame);

  // Null unless it is a delayed command.
  std::shared_ptr<IDelayCommand> AsDelayed() const {
    return isDelayed ? std::static_pointer_cast<IDelayCommand>(command) : nullptr;
  }

  const std::type_info* type = nullptr;
  std::shared_ptr<ICommand> command;
  bool isDelayed = false;
  bool isForced = false;
};

// A packet's JSON fit for the log: without cards, keys and tokens.
std::string MaskPacket(std::string_view data);

}  // namespace quellin
