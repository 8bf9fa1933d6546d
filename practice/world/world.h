#pragma once

#include <list>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "net/models/channel_info.h"
#include "net/models/user.h"
#include "net/socket/packets/client.h"
#include "practice/frame/commands.h"

namespace quellin::practice {

// The world server: who is on which channel, and where. It relays each player's moves, looks and exit to the others
// of the channel, and fills the casino floors with bots that stroll between the tables.
class World final : public Tracked {
 public:
  static constexpr int kChannelMax = 100;
  static constexpr int kChannelsPerKind = 3;
  static constexpr int kBotsPerFloor = 6;

  explicit World(Servers& servers);

  // Of that kind and house, with how many are on each.
  std::vector<ChannelInfo> Channels(CHANNEL_TYPE type, int house) const;

  void Join(Peer& peer, const META_ADDCMD& add);
  void Move(Peer& peer, const META_MOVECMD& move);
  void Change(Peer& peer, const META_CHANGECMD& change);
  void ChangeSymbol(Peer& peer, const META_SYMBOLCHANGECMD& change);
  void ListChannels(Peer& peer, const META_CHANNELCMD& request);
  void Leave(Peer& peer);

  // Those on a channel, bots included.
  std::vector<MetaUser> Present(CHANNEL_TYPE type, int house, int channel) const;

 private:
  using Key = std::tuple<CHANNEL_TYPE, int, int>;
  struct Player {
    Ref<Peer> peer;  // none for a bot
    Key channel;
    MetaUser user;
    int step = 0;  // of a bot's stroll
  };

  std::string Url() const;
  int CountOn(const Key& channel) const;
  Player* Find(const Peer& peer);
  template <class Packet>
  void SendToChannel(const Key& channel, const Packet& packet, const Peer* except = nullptr);
  void FillWithBots(const Key& channel);
  void WalkBots();

  Servers& m_servers;
  std::list<Player> m_players;
};

}  // namespace quellin::practice
