#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace quellin {

// An RSA key pair, or its public half. Messages are raw bytes with PKCS #1 version 1.5 padding. Cheap to copy.
// A malformed key, and a message that is too long or does not decipher, throw DataError.
class RsaKey {
 public:
  // 512 bits or more.
  static RsaKey Generate(int bits);

  // Both numbers are big-endian and unsigned, as `Modulus` and `Exponent` give them.
  static RsaKey FromPublic(std::string_view modulus, std::string_view exponent);

  // Reads the public or the private form of <RSAKeyValue>.
  static RsaKey FromXml(std::string_view xml);

  std::string Modulus() const;
  std::string Exponent() const;
  std::string PublicXml() const;
  std::string PrivateXml() const;

  std::string Encrypt(std::string_view plain) const;
  std::string Decrypt(std::string_view secret) const;

 private:
  struct State;

  explicit RsaKey(std::shared_ptr<const State> state) : m_state(std::move(state)) {}

  std::shared_ptr<const State> m_state;
};

}  // namespace quellin
