#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quellin::practice {

// The key under which one connection's hole cards travel. The client sends its public key with the join and gets this
// key back under it in `AESKEY`, so that only it can read its cards.
class CardKey {
 public:
  // `publicKey` is the Base64 of the client's <RSAKeyValue>. Throws DataError when it is no key.
  explicit CardKey(std::string_view publicKey);

  // The `key` of `AESKEY`: this key's hex digits under the client's public key, in Base64.
  const std::string& Sealed() const { return m_sealed; }
  // An entry of `CARD.slist`: the card's two letters ("HT" is the ten of hearts) under this key, in hex.
  std::string Seal(uint8_t card) const;

  // The two letters that the client reads a card from.
  static std::string CardText(uint8_t card);

 private:
  std::string m_key;  // raw bytes
  std::string m_sealed;
};

}  // namespace quellin::practice
