/*
 * Keeps one list of everyone standing on a channel, players and bots alike, and turns packets into
 * changes of that list and messages to the channel. An entry with a peer is a player, one without
 * is a bot, and a channel is the triple of type, house and number. Join puts a player in; Leave
 * takes it out on an exit packet, a closed socket or a move to another channel. A timer drives
 * WalkBots, which moves the bots and removes those left without company. The commands and the
 * route at the end reach all this through the World of their servers.
 */
#include "practice/world/world.h"

#include <algorithm>
#include <cmath>

#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"
#include "net/http/routes/channel.h"
#include "net/socket/packets/client.h"
#include "net/socket/packets/world.h"
#include "practice/frame/routes.h"
#include "practice/world/dress.h"

namespace quellin::practice {
namespace {

constexpr Seconds kBotStep = 0.5s;
constexpr int kBotStepsPerWalk = 12;  // a bot picks a new spot every six seconds
// FillWithBots uses a name once per channel and stops early when none is free, so there must be at
// least kBotsPerFloor of them.
constexpr const char* kBotNames[] = {"Maren",  "Tobiah", "Silvie", "Odrin", "Calla",   "Bastien",
                                     "Ysolde", "Ferris", "Nadia",  "Lucan", "Irvette", "Pellam"};

// Aisles of the first casino floor, between its tables, bar and doors. None is on the entrance's carpet behind where
// a player arrives (0, 0, -6): one standing there would stand between the player and the camera.
constexpr Vec3 kFloorSpots[] = {{-6, 0, -9},  {0, 0, -3},  {-4, 0, -5},  {4, 0, -5},  {-10, 0, -6}, {10, 0, -6},
                                {-12, 0, -1}, {12, 0, -1}, {-7, 0, 7.5}, {0, 0, 7.5}, {7, 0, 7.5},  {-13, 0, 8},
                                {13, 0, 8},   {0, 0, 1.5}, {-7, 0, 0.5}, {7, 0, 0.5}};

constexpr int kBadRequest = -1;

bool IsFloor(CHANNEL_TYPE type, int channel) { return type == CHANNEL_TYPE::HOUSE && channel == 1; }

// Turns away NaN, infinities and anything 10000 or more from zero: 9999.5 passes, -10000 does not.
bool IsReasonable(float value) { return std::isfinite(value) && std::abs(value) < 1e4f; }

}  // namespace

World::World(Servers& servers) : m_servers(servers) {
  m_servers.Get<Sockets>();
  // Sets off the first tick; WalkBots arms the next one itself each time it runs.
  m_servers.timers.After(this, kBotStep, [this] { WalkBots(); });
}

std::string World::Url() const { return m_servers.UrlOf(Port::World) + "/meta-1/"; }

std::vector<ChannelInfo> World::Channels(CHANNEL_TYPE type, int house) const {
  std::vector<ChannelInfo> channels;
  for (int channel = 1; channel <= kChannelsPerKind; ++channel) {
    channels.push_back({.type = type,
                        .house = house,
                        .channel = channel,
                        .url = Url(),
                        .count = CountOn({type, house, channel}),
                        .max = kChannelMax,
                        .wrtime = DateTime::UtcNow()});
  }
  return channels;
}

int World::CountOn(const Key& channel) const {
  // Bots count too, both in the channel lists and against kChannelMax in Join.
  return static_cast<int>(std::ranges::count(m_players, channel, &Player::channel));
}

std::vector<MetaUser> World::Present(CHANNEL_TYPE type, int house, int channel) const {
  std::vector<MetaUser> users;
  for (const Player& player : m_players) {
    if (player.channel == Key{type, house, channel}) users.push_back(player.user);
  }
  return users;
}

// Null when the peer is on no channel; a bot cannot match, having no peer. The pointer stays good
// while others come and go, since list nodes do not move, but it ends with the player's own Leave.
World::Player* World::Find(const Peer& peer) {
  const auto found = std::ranges::find_if(m_players, [&](const Player& player) { return player.peer.Get() == &peer; });
  return found == m_players.end() ? nullptr : &*found;
}

// Bots are passed over, as they have no peer to send to. With `except` left null nobody is
// excluded, because that test is reached only for entries that have a peer.
template <class Packet>
void World::SendToChannel(const Key& channel, const Packet& packet, const Peer* except) {
  for (const Player& player : m_players) {
    if (player.channel == channel && player.peer && player.peer.Get() != except) player.peer->Send(packet);
  }
}

// Joining the channel the player is already on does nothing; joining another one moves it there.
// The key is the Base64 of the nickname, so "Maren" must come with "TWFyZW4=", and a mismatch
// closes the socket.
void World::Join(Peer& peer, const META_ADDCMD& add) {
  // A player speaks for itself only: the key must be its own nickname's.
  if (!add.UserInfo || add.n64.empty() || add.n64 != EncodeBase64(add.UserInfo->nickname)) return peer.Close();
  const Key channel{add.Type, add.house, add.Channel};
  if (const Player* joined = Find(peer); joined && joined->channel == channel) return;
  Leave(peer);
  // The same player on a socket that has not noticed its loss yet: the newer one stays.
  const auto stale =
      std::ranges::find_if(m_players, [&](const Player& player) { return player.peer && player.user.n64 == add.n64; });
  if (stale != m_players.end()) {
    // Copied out first: Leave erases the entry that `stale` points to, and Close still needs the
    // peer.
    const Ref<Peer> old = stale->peer;
    Leave(*old);
    old->Close();
  }
  // Counted after the old entries are gone, so a player returning on a new socket to a channel of
  // 100 gets the place its stale entry held. A refused player is by now on no channel.
  if (CountOn(channel) >= kChannelMax) return peer.Send(META_ADD{.channel = -1, .error = META_ERROR::USER_MAX});

  if (IsFloor(add.Type, add.Channel)) FillWithBots(channel);
  const MetaUser user{.userInfo = add.UserInfo,
                      .n64 = add.n64,
                      .badge = add.badge,
                      .grade = add.grade,
                      .x = add.x,
                      .y = add.y,
                      .z = add.z,
                      .r = add.r};
  // Sent before the player is in the list, so it goes to the others alone. The player's own answer
  // follows once it is added, and its userList therefore includes the player itself.
  SendToChannel(channel, META_ADD{.channel = add.Channel, .user = user});
  m_players.push_back({&peer, channel, user});
  peer.Send(META_ADD{.channel = add.Channel, .user = user, .userList = Present(add.Type, add.house, add.Channel)});
  // A lost socket leaves the same way as an exit packet does. Leave does nothing for a peer that
  // is already out, so both may happen.
  peer.Closed.Add(this, [this](Peer& closed) { Leave(closed); });
}

void World::Move(Peer& peer, const META_MOVECMD& move) {
  Player* player = Find(peer);
  if (!player || !IsReasonable(move.x) || !IsReasonable(move.y) || !IsReasonable(move.z)) return;
  // Stored as well as sent, so that whoever joins later gets the current position through Present.
  player->user.x = move.x;
  player->user.y = move.y;
  player->user.z = move.z;
  player->user.r = move.r;
  // The sender hears it too: the echo confirms its position.
  SendToChannel(player->channel,
                META_MOVE{.n64 = player->user.n64, .x = move.x, .y = move.y, .z = move.z, .r = move.r});
}

void World::Change(Peer& peer, const META_CHANGECMD& change) {
  Player* player = Find(peer);
  // The nickname must stay the same: the key n64 was made from it in Join, and the others know the
  // player by that key.
  if (!player || !change.UserInfo || change.UserInfo->nickname != player->user.userInfo->nickname) return;
  player->user.userInfo = change.UserInfo;
  player->user.grade = change.grade;
  player->user.isMount = change.isMount;
  player->user.mountId = change.mountId;
  SendToChannel(player->channel, META_CHANGE{.user = player->user}, &peer);
}

void World::ChangeSymbol(Peer& peer, const META_SYMBOLCHANGECMD& change) {
  Player* player = Find(peer);
  if (!player) return;
  // There is a userInfo to write to, since Join and Change both turn away a packet without one.
  player->user.userInfo->symbol = change.id;
  player->user.userInfo->frame = change.frame;
  SendToChannel(player->channel, META_SYMBOLCHANGE{.n64 = player->user.n64, .symbol = change.id, .frame = change.frame},
                &peer);
}

void World::ListChannels(Peer& peer, const META_CHANNELCMD& request) {
  META_CHANNEL reply;
  const Player* asker = Find(peer);
  for (const ChannelInfo& channel : Channels(request.type, request.house)) {
    // The channels of a house are its floors: a player sees only the floor it stands on.
    const bool isOwnFloor = asker && std::get<2>(asker->channel) == channel.channel;
    // For HOUSE this leaves one row at most, and none when the asker has not joined a channel;
    // other types get all the rows.
    if (request.type != CHANNEL_TYPE::HOUSE || isOwnFloor) reply.list.push_back({channel});
  }
  peer.Send(reply);
}

void World::Leave(Peer& peer) {
  const auto found = std::ranges::find_if(m_players, [&](const Player& player) { return player.peer.Get() == &peer; });
  if (found == m_players.end()) return;
  // Channel and key are copied before the erase destroys the entry they come from. The leaver is
  // out of the list when META_EXIT goes out, so it does not hear of its own exit.
  const Key channel = found->channel;
  const std::string key = found->user.n64;
  m_players.erase(found);
  SendToChannel(channel, META_EXIT{.n64 = key});
}

void World::FillWithBots(const Key& channel) {
  int bots = 0;
  // Bots already there are counted, so a second player arriving on a floor with six of them adds
  // none.
  for (const Player& player : m_players) bots += player.channel == channel && !player.peer;
  for (; bots < kBotsPerFloor; ++bots) {
    std::vector<std::string> free;
    for (const char* name : kBotNames) {
      // Anyone on this channel takes a name, player or bot, but the same name may stand on another
      // floor.
      const bool isTaken = std::ranges::any_of(m_players, [&](const Player& player) {
        return player.channel == channel && player.user.userInfo->nickname == name;
      });
      if (!isTaken) free.emplace_back(name);
    }
    if (free.empty()) return;
    UserInfo info{.nickname = free[m_servers.random.Index(free.size())],
                  .gender = static_cast<uint8_t>(m_servers.random.Range(0, 2)),
                  .level = m_servers.random.Range(3, 60),
                  .symbol = 1};
    info.uid = "bot-" + info.nickname;
    Dress(info, info.gender, m_servers.random);
    const Vec3 spot = kFloorSpots[m_servers.random.Index(std::size(kFloorSpots))];
    // The random starting step spreads the walks out: a bot that starts at 9 reaches 12 and moves
    // on its third tick, while one that starts at 0 needs twelve.
    m_players.push_back({nullptr, channel,
                         MetaUser{.userInfo = info,
                                  .n64 = EncodeBase64(info.nickname),
                                  .x = spot.x,
                                  .y = spot.y,
                                  .z = spot.z,
                                  .r = m_servers.random.Range(0, 360)},
                         m_servers.random.Range(0, kBotStepsPerWalk)});
  }
}

void World::WalkBots() {
  m_servers.timers.After(this, kBotStep, [this] { WalkBots(); });
  for (Player& bot : m_players) {
    if (bot.peer || ++bot.step < kBotStepsPerWalk) continue;
    bot.step = 0;
    // Nobody there to see it.
    if (std::ranges::none_of(m_players,
                             [&](const Player& player) { return player.peer && player.channel == bot.channel; }))
      continue;
    const Vec3 spot = kFloorSpots[m_servers.random.Index(std::size(kFloorSpots))];
    bot.user.x = spot.x;
    // The height is left alone, since every floor spot has y 0. Spots are drawn without looking at
    // who stands there, so two bots may share one.
    bot.user.z = spot.z;
    SendToChannel(bot.channel, META_MOVE{.n64 = bot.user.n64, .x = spot.x, .y = spot.y, .z = spot.z, .r = bot.user.r});
  }
  // Bots stay only on floors that somebody stands on.
  std::erase_if(m_players, [&](const Player& bot) {
    // The test looks at entries with a peer while the erase removes entries without one, so
    // removing some bots cannot change the verdict on the rest. The next Join on an emptied floor
    // fills it again.
    return !bot.peer && std::ranges::none_of(m_players, [&](const Player& player) {
      return player.peer && player.channel == bot.channel;
    });
  });
}

namespace {

World& TheWorld(Peer& peer) { return peer.servers.Get<World>(); }

// These free functions pass a packet on to the World of the peer's own servers; an exit packet is
// needed for its arrival alone.
void Join(Peer& peer, const META_ADDCMD& add) { TheWorld(peer).Join(peer, add); }
void Move(Peer& peer, const META_MOVECMD& move) { TheWorld(peer).Move(peer, move); }
void Change(Peer& peer, const META_CHANGECMD& change) { TheWorld(peer).Change(peer, change); }
void ChangeSymbol(Peer& peer, const META_SYMBOLCHANGECMD& change) { TheWorld(peer).ChangeSymbol(peer, change); }
void ListChannels(Peer& peer, const META_CHANNELCMD& request) { TheWorld(peer).ListChannels(peer, request); }
void Exit(Peer& peer, const META_EXITCMD&) { TheWorld(peer).Leave(peer); }

PRACTICE_COMMANDS(Port::World, Join, Move, Change, ChangeSymbol, ListChannels, Exit);

// Unlike ListChannels, this gives all the channels for HOUSE too, as there is no asker whose floor
// could be looked up.
MetaGetChannelListResponse GetChannelList(Call& call, const MetaGetChannelList& request) {
  const std::optional<int> house = ParseNumber<int>(request.house);
  // The house comes as text, and one that does not parse is refused with -1 before the value is
  // read below.
  Require(house.has_value(), kBadRequest);
  return {.list = call.servers.Get<World>().Channels(request.type, *house)};
}

PRACTICE_ROUTES(GetChannelList);
PRACTICE_FEATURE(World);

}  // namespace
}  // namespace quellin::practice
