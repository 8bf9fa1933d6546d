/*
 * Converts cards between text and numbers and adds up blackjack hands. The cards of a secure CARD
 * arrive enciphered in `slist`; Decrypt turns them into numbers in `list`, the only place where
 * the blackjack methods look, so it has to run before them. AESKEY::Install must come earlier
 * still, as it sets the key for the cards.
 */
#include "net/socket/packets/card.h"

#include <algorithm>

#include "core/crypto.h"

namespace quellin {
namespace {

constexpr std::string_view kSuits = "CHDS";
// In order of rank, so position + 1 is the rank: T stands at 9 and is 10.
constexpr std::string_view kRanks = "A23456789TJQK";
constexpr int kRankCount = kRanks.size();
constexpr int kAce = 1;
constexpr int kTen = 10;

// The servers expect numbers where bytes would otherwise be written as Base64.
void DescribeCards(Fields& fields, std::string_view name, std::vector<uint8_t>& cards) {
  using Bytes = std::vector<uint8_t>;
  static constexpr FieldType type{
      .kind = FieldKind::Custom,
      .info = &typeid(Bytes),
      .fromValue = [](void* field, const Value& value) { ReadInto(value, *static_cast<Bytes*>(field)); },
      .toValue = [](const void* field,
                    Value& value) { value = ToValue(*static_cast<const Bytes*>(field), JsonMode::Fields); }};
  fields.Visit({name, &cards, &type});
}

}  // namespace

void CARD::Decrypt() {
  if (!IsSecure) return;
  // Keeps a second call from doubling the hand.
  list.clear();
  for (const std::string& secret : slist) list.push_back(ConvertCard(Crypto::AESDecryptCard(secret)));
}

uint8_t CARD::ConvertCard(std::string_view text) {
  if (text.size() < 2) throw DataError("a card's text has two letters");
  const size_t suit = kSuits.find(text[0]);
  const size_t rank = kRanks.find(text[1]);
  // "HT" gives 1 * 13 + 10 = 23. Two unknown letters give 0, which is no card.
  return (suit == kSuits.npos ? 0 : suit) * kRankCount + (rank == kRanks.npos ? 0 : rank + 1);
}

std::string CARD::ConvertIndexToCardString(int index) {
  if (index < 1 || index > 4 * kRankCount) return "?";
  const int rank = GetCardDigit(index);
  return kSuits[(index - 1) / kRankCount] + (rank == kTen ? "10" : std::string(1, kRanks[rank - 1]));
}

bool CARD::IsGetCard(CardOpenType type) {
  return type == CardOpenType::GET_CARD || type == CardOpenType::OPEN_SHOWDOWN || type == CardOpenType::GET_PREPLOP;
}

// Taking 1 off first keeps a king at 13: 26 gives 25 % 13 + 1. Card 0 gives 0, as the subtraction
// is done in int.
uint8_t CARD::GetCardDigit(uint8_t card) { return (card - 1) % kRankCount + 1; }

int CARD::GetDigit(int convertCount) const {
  int total = 0;
  for (const uint8_t card : list) {
    const int rank = GetCardDigit(card);
    // Only an ace lowers `convertCount`. Ace, ace, nine with a count of 1 is 11 + 1 + 9 = 21.
    total += rank == kAce && convertCount-- > 0 ? 11 : std::min(rank, kTen);
  }
  return total;
}

int CARD::GetBlackjackDigit() const {
  // One ace at most can be worth 11, since two make 22. Ace, nine, five is 25 this way and falls
  // back to 15.
  const int soft = GetDigit(1);
  return soft <= 21 ? soft : GetDigit(0);
}

// Three cards that make 21 don't count.
bool CARD::IsBlackjack() const { return list.size() == 2 && GetDigit(1) == 21; }

// Compares ranks, not values: a king and a queen are no pair, though both are worth 10.
bool CARD::IsSplit() const { return list.size() >= 2 && GetCardDigit(list[0]) == GetCardDigit(list[1]); }

void CARD::Describe(Fields& fields) {
  OPTIONAL_FIELDS(index, subindex, IsDiscard);
  DescribeCards(fields, "list", list);
  OPTIONAL_FIELDS(IsSecure, slist, IsReplay);
  IDelayCommand::Describe(fields);
}

void AESKEY::Install() const {
  if (!key.empty()) Crypto::SetAESKey(Crypto::DecryptRSA(key));
}

}  // namespace quellin
