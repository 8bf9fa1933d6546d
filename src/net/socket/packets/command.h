#pragma once

#include <string>
#include <typeinfo>

#include "engine/base/decimal.h"
#include "engine/base/json.h"
#include "engine/tasks/routine.h"

// The envelope of the game servers' sockets, and the bases that tell the handler how to treat a packet. Packets are
// aggregates, spelt as the wire spells them. A member that a frame leaves out keeps its default.
namespace quellin {

// Base of every server packet. A new one is also listed in server_packet.cpp.
struct ICommand {
  void Describe(Fields&) {}
};

// Goes to its handlers as soon as it is read, past the queue.
struct IForceCommand : ICommand {};

// Holds the queue while its animation plays, where delayed processing is on.
struct IDelayCommand : ICommand {
  bool IsEnd = false;       // set by the handler
  float WaitLimitTime = 0;  // seconds; after them the connection is given up
  Routine CommandProcess;   // stopped when the queue is cleared

  RECORD_FIELDS(IsEnd, WaitLimitTime)
};

template <int kWaitLimitSeconds>
struct DelayCommand : IDelayCommand {
  DelayCommand() { WaitLimitTime = kWaitLimitSeconds; }
};

// A packet travels under the name of its class, without any namespace.
std::string PacketKey(const std::type_info& packet);

// One frame.
struct Msg {
  std::string Key;
  std::string Data;  // the packet's JSON, as a text
  int64_t time = 0;  // the server's UTC in ticks; 0 from the client
  RECORD_FIELDS(Key, Data, time)

  template <class T>
  static Msg MSG(const T& packet) {
    return {PacketKey(typeid(T)), ToJson(packet)};
  }
};

struct MsgSend {
  std::string Key, Data;
  RECORD_FIELDS(Key, Data)

  template <class T>
  static MsgSend MSG(const T& packet) {
    return {PacketKey(typeid(T)), ToJson(packet)};
  }
};

// Any client frame, packed.
struct PCMD {
  std::string bin;  // Base64 of the gzip of the frame's text
  RECORD_FIELDS(bin)
};

NAMED_ENUM(ADD_ERROR, NONE, CONTENTS_CLOSED, TOKEN, LEVEL, HOUSE_MEMBER, HOLDEM_JOIN, HOUSE_ADMIN, FULL,
           LOSS_LIMIT_OVER, AGENT);
NAMED_ENUM(ERROR, OK, FULL, NOROOM, TIMEERROR, NOJOIN, LACKUSER, END, YOUWIN, HOUSE_ADMIN, REBUYIN_OVER, OUT_PLAYER,
           SAME_DEVICE);

}  // namespace quellin

// Inside `Describe(Fields& fields)`: an enum that travels as its member's name.
#define FIELD_BY_NAME(member) ::quellin::DescribeByName(fields, #member, member)
