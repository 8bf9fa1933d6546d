#pragma once

#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "engine/base/strings.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"
#include "engine/transport/web_socket.h"
#include "practice/frame/broker.h"
#include "practice/frame/database.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/holdem/table_chips.h"
#include "practice/player/limits.h"
#include "practice/rooms/rooms.h"
#include "practice/tournament/tournaments.h"

namespace quellin::practice {

using BETSTATE = User::BETSTATE;

constexpr int kRule = 2;  // nine seats, blinds of 1 and 2, buy-ins from 40 to 200
constexpr int kCoin = 101, kSubCoin = 10;

// A client of the table, spoken to in its own words. It acknowledges what a client shows, unless told not to.
class TableClient {
 public:
  explicit TableClient(const std::string& url) : m_pair(RsaKey::Generate(512)) {
    m_socket.emplace(url, WebSocket::Callbacks{.received = [this](std::string frame) { Hear(frame); }});
  }

  template <class Packet>
  void Send(const Packet& packet) {
    m_socket->Send(ToJson(Msg::MSG(packet)));
  }
  void Join(const std::string& token, const std::string& room, bool isReplay = false, int rule = kRule) {
    Send(ADDCMD{.Channel = room,
                .SID = rule,
                .publicKey = EncodeBase64(m_pair.PublicXml()),
                .Replay = isReplay,
                .Token = token});
  }
  void Cut() { m_socket.reset(); }
  std::string PublicKey() const { return EncodeBase64(m_pair.PublicXml()); }

  // The frames heard and not yet taken, as key and data.
  std::deque<std::pair<std::string, std::string>> heard;
  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const auto& [key, data] : heard) keys.push_back(key);
    return keys;
  }
  // Takes the frames up to the first with this key.
  template <class Packet>
  Packet Take(const std::string& key) {
    while (!heard.empty()) {
      const auto [first, data] = heard.front();
      heard.pop_front();
      if (first == key) return FromJson<Packet>(data);
    }
    ADD_FAILURE() << "no " << key;
    return {};
  }
  std::vector<uint8_t> Open(const CARD& cards) const {
    std::vector<uint8_t> open;
    for (const std::string& secret : cards.slist) {
      open.push_back(CARD::ConvertCard(DecryptAesEcb(DecodeHex(secret), m_cardKey)));
    }
    return open;
  }

  int seat = -1;
  bool acknowledges = true;
  // Stops acknowledging at the board of this many cards, as a client that does not show it would.
  size_t holdsAtBoard = 0;
  // Asked whenever it is this client's turn.
  std::function<std::optional<HOLDEMBETTINGCMD>(const HOLDEM_BETTING&)> play;
  std::optional<RESULT> lastResult;
  int results = 0;

 private:
  void Hear(const std::string& frame) {
    const auto msg = FromJson<Msg>(frame);
    heard.emplace_back(msg.Key, msg.Data);
    if (msg.Key == "REMOVE" && FromJson<REMOVE>(msg.Data).index == seat) {
      seat = -1;
    } else if (msg.Key == "ADD") {
      if (const auto add = FromJson<ADD>(msg.Data); add.Error == ADD_ERROR::NONE && seat == -1) seat = add.index;
    } else if (msg.Key == "AESKEY") {
      m_cardKey = DecodeHex(m_pair.Decrypt(DecodeBase64(FromJson<AESKEY>(msg.Data).key)));
    } else if (msg.Key == "RESULT") {
      lastResult = FromJson<RESULT>(msg.Data);
      ++results;
    }
    if (msg.Key == "CARD" && holdsAtBoard > 0) {
      const auto card = FromJson<CARD>(msg.Data);
      if (card.index == -1 && card.list.size() >= holdsAtBoard) acknowledges = false;
    }
    if (msg.Key == "RESULT") m_turnAfterCards.reset();
    if (!acknowledges) return;
    if (msg.Key == "CARD") {
      const auto card = FromJson<CARD>(msg.Data);
      if (card.index == -1) {
        Send(ANITURNCMD{.aniTurn = static_cast<int>(card.list.size())});
      } else {
        Send(NEXTCMD{.turn = 10000});
      }
      if (m_turnAfterCards) Play(*std::exchange(m_turnAfterCards, std::nullopt));
    } else if (msg.Key == "SHOWDOWNRESULT") {
      Send(ANITURNCMD{.aniTurn = 2});
    } else if (msg.Key == "RESULT") {
      Send(NEXTCMD{.turn = 20000});
    } else if (msg.Key == "HOLDEM_BETTING") {
      const auto betting = FromJson<HOLDEM_BETTING>(msg.Data);
      m_turnAfterCards.reset();
      if (betting.betState == BETSTATE::MAX) Send(NEXTCMD{.turn = betting.turn});
      // As quick a player as can be: at once, where the turn begins with the packet, or once the deal or the street
      // named with it has been shown.
      if (betting.betState == BETSTATE::ONE || betting.nextIndex != seat) return;
      if (betting.betState == BETSTATE::DOUBLE || betting.bettingType == 1) {
        m_turnAfterCards = betting;
      } else {
        Play(betting);
      }
    }
  }

  void Play(const HOLDEM_BETTING& turn) {
    if (!play) return;
    if (const auto bet = play(turn)) Send(*bet);
  }

  RsaKey m_pair;
  std::optional<WebSocket> m_socket;
  std::string m_cardKey;
  // The packet that named this seat to act once the cards that follow it have been shown.
  std::optional<HOLDEM_BETTING> m_turnAfterCards;
};

inline HOLDEMBETTINGCMD Bet(BETSTATE state, Decimal coin = 0) { return {.betState = state, .coin = Chips(coin)}; }

}  // namespace quellin::practice
