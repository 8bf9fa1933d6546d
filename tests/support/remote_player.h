/*
 * Plays a second client over a socket of its own, beside the client under test. What it sends goes
 * out as `Msg` frames, and each frame that arrives is decoded and appended to one list, which
 * `Heard` and `Arrival` search. Nothing is taken off that list, so both answer for the whole
 * connection, not for the present moment.
 */
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "engine/transport/web_socket.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/world.h"

namespace quellin {

// Another player on a socket of its own, sending and hearing what a second client would.
class RemotePlayer final : public Tracked {
 public:
  explicit RemotePlayer(const std::string& url, std::string nickname = "Juniper")
      : nickname(std::move(nickname)),
        m_socket(url, {.opened = [this] { m_open = true; },
                       .received = [this](std::string text) { m_heard.push_back(FromJson<Msg>(text)); }}) {}

  bool IsOpen() const { return m_open; }
  // The name by which others know this player, as `Join` sends it in `n64`: "Juniper" becomes
  // "SnVuaXBlcg==". Pass it to another player's `Heard` or `Arrival`.
  std::string Key() const { return EncodeBase64(nickname); }

  void Join(const ChannelInfo& channel, Vec3 at) {
    UserInfo user{.uid = "remote-" + nickname, .nickname = nickname, .gender = 1, .level = 21, .symbol = 1};
    user.SetDefaultParts();
    Send(META_ADDCMD{.Channel = channel.channel,
                     .UserInfo = user,
                     .Type = channel.type,
                     .house = channel.house,
                     .n64 = Key(),
                     .badge = "badge",
                     .x = at.x,
                     .y = at.y,
                     .z = at.z});
  }

  // Puts the message together by hand from the command's own `ToText`, where `Send` leaves that to
  // `Msg::MSG`.
  void MoveTo(Vec3 at) { m_socket.Send(ToJson(Msg{"META_MOVECMD", META_MOVECMD{at.x, at.y, at.z, 0}.ToText()})); }
  void Leave() { m_socket.Close(WebSocket::kNormalClosure); }
  // Any frame at all.
  void SendRaw(std::string frame) { m_socket.Send(std::move(frame)); }

  const std::string nickname;

  // Whether it heard that command about that player.
  template <class Command>
  bool Heard(const std::string& key) const {
    return std::ranges::any_of(m_heard, [&](const Msg& frame) {
      // The key is compared before the data is decoded, as the data of another command need not
      // fit `Command`.
      if (frame.Key != PacketKey(typeid(Command))) return false;
      const auto command = FromJson<Command>(frame.Data);
      // Settled at compile time by the command's fields: one with a `userList` is judged by the
      // users in that list, any other by its own `n64`.
      if constexpr (requires { command.userList; }) {
        return std::ranges::any_of(command.userList, [&](const MetaUser& user) { return user.n64 == key; });
      } else {
        return command.n64 == key;
      }
    });
  }

  // The player that a `META_ADD` it heard brought in under that key.
  std::optional<MetaUser> Arrival(const std::string& key) const {
    // The earliest arrival wins when a player came in more than once. Within a frame the single
    // `user` is tried before the list.
    for (const Msg& frame : m_heard) {
      if (frame.Key != PacketKey(typeid(META_ADD))) continue;
      const auto command = FromJson<META_ADD>(frame.Data);
      if (command.user && command.user->n64 == key) return command.user;
      for (const MetaUser& user : command.userList)
        if (user.n64 == key) return user;
    }
    return std::nullopt;
  }

 private:
  template <class T>
  void Send(const T& command) {
    m_socket.Send(ToJson(Msg::MSG(command)));
  }

  WebSocket m_socket;
  std::vector<Msg> m_heard;
  bool m_open = false;
};

}  // namespace quellin
