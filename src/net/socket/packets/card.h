#pragma once

#include <vector>

#include "net/socket/packets/command.h"

namespace quellin {

// A card is suit * 13 + rank: clubs, hearts, diamonds and spades from 0; the ace 1, the king 13.
struct CARD : DelayCommand<24> {
  // How a hold'em player's hole cards are shown.
  NAMED_ENUM(CardOpenType, None = -2, GET_CARD, OPEN_ALL_BACK, OPEN_RIGHT, OPEN_LEFT, OPEN_ALL, OPEN_SHOWDOWN = 10000,
             GET_PREPLOP = 20000);

  int index = 0;     // the seat; -1 for the dealer's or the shared cards
  int subindex = 0;  // the hand of a split
  bool IsDiscard = false;
  std::vector<uint8_t> list;
  bool IsSecure = false;
  std::vector<std::string> slist;  // each card's text under the table's key, in hex
  bool IsReplay = false;

  // Fills `list` from `slist` if the cards are secure. Throws DataError.
  void Decrypt();

  // "HT" is the ten of hearts. An unknown letter counts as 0.
  static uint8_t ConvertCard(std::string_view text);
  // For people: the ten is "10" here, and what is no card "?".
  static std::string ConvertIndexToCardString(int index);
  static bool IsGetCard(CardOpenType type);
  // The rank.
  static uint8_t GetCardDigit(uint8_t card);

  // The blackjack total with the first `convertCount` aces worth 11.
  int GetDigit(int convertCount) const;
  int GetBlackjackDigit() const;
  bool IsBurst() const { return GetBlackjackDigit() > 21; }
  bool IsBlackjack() const;
  bool IsSplit() const;

  void Describe(Fields& fields);
};

// The table's card key. Being delayed, it is handled before any card that follows it.
struct AESKEY : DelayCommand<8> {
  std::string key;  // its hex digits under the client's public key, in Base64

  // Makes it the key of all later cards; an empty one changes nothing. Throws DataError.
  void Install() const;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(key);
    IDelayCommand::Describe(fields);
  }
};

}  // namespace quellin
