/*
 * Turns a frame into an object of the packet class that its key names. Read finds the key in a
 * table built once from a list of classes, parses the data and passes it to that class's reader,
 * which also notes how the packet is to be treated. Masking a packet's text for the log is
 * separate and works on the raw JSON.
 */
#include "net/socket/server_packet.h"

#include <map>

#include "net/secrets.h"
#include "net/socket/packets/baccarat.h"
#include "net/socket/packets/blackjack.h"
#include "net/socket/packets/holdem.h"
#include "net/socket/packets/room.h"
#include "net/socket/packets/table.h"
#include "net/socket/packets/tournament.h"
#include "net/socket/packets/world.h"

namespace quellin {
namespace {

template <class T>
ServerPacket ReadAs(const Value& data) {
  const auto command = std::make_shared<T>();
  ReadInto(data, *command);
  // The class is known only here. ICommand has no virtual functions, so the type and both flags
  // must travel beside the pointer; the shared_ptr still deletes the object as a T.
  return {&typeid(T), command, std::derived_from<T, IDelayCommand>, std::derived_from<T, IForceCommand>};
}

using Readers = std::map<std::string, ServerPacket (*)(const Value&)>;

template <class... T>
Readers ReadersOf() {
  // Makes one entry per class, such as "ROOMADD" for ROOMADD. Classes of the same name in two
  // namespaces would collide, and the map would keep just one.
  return {{PacketKey(typeid(T)), &ReadAs<T>}...};
}

const Readers& AllReaders() {
  // clang-format off
  static const Readers readers = ReadersOf<
      ADD, OBSERVERADD, OBSERVERREMOVE, REMOVE, CHANGEPOS, RESERVEPOS, COIN, CHAT, EMOTIONCHANGE, EMPTY, SYMBOLCHANGE,
      ITEMCHANGE, TIMEMSG, USERACTION, CARD, AESKEY,
      INFO, HOLDEM_INFO, HOLDEM_BETTING, HOLDEM_CARDINIT, SHOWDOWNRESULT, RESULT, TIMECHIP, OBSERVERCOUNT,
      CHANGECHANNEL, LEVELUPCHANNEL, MERGE,
      TOURNAMENTADD, TOURNAMENTINFO, TOURNAMENTREMOVE, RELAYADD, RELAYREMOVE, RELAYROOM, RELAYINFO, INFOADD, INFOREMOVE,
      RESERVATIONCOUNT,
      BACCARA_INFO, BACCARA_CARDINIT, BACCARA_RESULT, CHANGEDUMMY, RECORD,
      BLACKJACK_INFO, BLACKJACK_CARDINIT, BLACKJACK_BETTING, BLACKJACK_SAME_BETTING, CARDLIST, BLACKJACK_RESULT,
      ROOM, ROOMADD, ROOMINDOOR, REPLAY,
      META_CHANNEL, META_ADD, META_CHANGE, META_MOVE, META_SYMBOLCHANGE, META_EXIT>();
  // clang-format on
  return readers;
}

}  // namespace

ServerPacket ServerPacket::Read(const Msg& frame) {
  const auto reader = AllReaders().find(frame.Key);
  if (reader == AllReaders().end()) throw DataError("no such packet");
  const Value data = ParseJson(frame.Data);
  // Text such as [1] or 5 can be valid JSON, yet has no named members to fill a packet from.
  if (!data.IsMap()) throw DataError("a packet is an object");
  return reader->second(data);
}

std::string MaskPacket(std::string_view data) {
  return MaskSecrets(data,
                     {"list", "slist", "Card1", "Card2", "dealerCard1", "cardSetList", "cardResult", "publicKey"});
}

}  // namespace quellin
