/*
 * Draws a random AES key per object, wraps it once for the client, and encrypts card names with
 * it.
 */
#include "practice/holdem/card_key.h"

#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"

namespace quellin::practice {
namespace {

constexpr size_t kKeyBytes = 16;
constexpr std::string_view kSuits = "CHDS", kRanks = "A23456789TJQK";

}  // namespace

CardKey::CardKey(std::string_view publicKey) : m_key(SecureRandomBytes(kKeyBytes)) {
  m_sealed = EncodeBase64(RsaKey::FromXml(DecodeBase64(publicKey)).Encrypt(EncodeHex(m_key)));
}

std::string CardKey::Seal(uint8_t card) const { return EncodeHex(EncryptAesEcb(CardText(card), m_key)); }

// Cards count from 1, thirteen to a suit: 23 has index 22, so suit 1 and rank 9, "HT". `at` throws
// outside 1 to 52.
std::string CardKey::CardText(uint8_t card) {
  const int index = card - 1;
  return {kSuits.at(index / kRanks.size()), kRanks.at(index % kRanks.size())};
}

}  // namespace quellin::practice
