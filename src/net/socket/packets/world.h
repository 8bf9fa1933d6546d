#pragma once

#include <vector>

#include "net/models/channel_info.h"
#include "net/models/user.h"
#include "net/socket/packets/command.h"

// What a world server sends. `n64` is a player's key: Base64 of the nickname.
namespace quellin {

NAMED_ENUM(META_ERROR, OK, USER_MAX, NOT_EXIST_CHANNEL);

struct META_CHANNEL : ICommand {
  struct ChannelInfo : quellin::ChannelInfo {
    std::string TopicName() const { return Topic(); }
  };

  std::vector<ChannelInfo> list;
  RECORD_FIELDS(list)
};

struct META_ADD : ICommand {
  int channel = 0;  // -1 when the entry failed, whatever `user` holds
  std::optional<MetaUser> user;
  std::vector<MetaUser> userList;  // on this player's own entry: those who are there already
  META_ERROR error = META_ERROR::OK;
  RECORD_FIELDS(channel, user, userList, error)
};

struct META_CHANGE : ICommand {
  std::optional<MetaUser> user;
  RECORD_FIELDS(user)
};

struct META_MOVE : ICommand {
  std::string n64;
  float x = 0, y = 0, z = 0;
  int r = 0;  // yaw in degrees
  RECORD_FIELDS(n64, x, y, z, r)
};

struct META_SYMBOLCHANGE : ICommand {
  std::string n64;
  int symbol = 0, frame = 0;
  RECORD_FIELDS(n64, symbol, frame)
};

struct META_EXIT : ICommand {
  std::string n64;
  RECORD_FIELDS(n64)
};

}  // namespace quellin
