#pragma once

#include <string>
#include <string_view>

namespace quellin {

// The client's key pair, the table's card key, and texts under a caller's key.
namespace Crypto {

// Reuses the stored pair if it was used within the last hour, or makes a new one.
void CreateRSA();
// Gives the pair another hour.
void UpdateExpireTime();
// What a table is sent on joining: the Base64 of the public key's XML. Empty before `CreateRSA`.
const std::string& PublicKey();

// Between text and Base64, with the client's own pair. Both throw DataError.
std::string EncryptRSA(std::string_view text);
std::string DecryptRSA(std::string_view base64);

// An odd last character is ignored. Throws DataError.
std::string HexToByte(std::string_view hex);

void SetAESKey(std::string_view hexKey);
// Throws DataError, also while there is no key.
std::string AESDecryptCard(std::string_view hex);

// AES-CBC between text and Base64. The key's length decides the strength, whatever the name says. A failure is logged
// and gives an empty text.
std::string AESEncrypt256(std::string_view input, std::string_view key, std::string_view iv);
std::string AESDecrypt256(std::string_view input, std::string_view key, std::string_view iv);
std::string AESEncrypt128(std::string_view input, std::string_view key, std::string_view iv);
std::string AESDecrypt128(std::string_view input, std::string_view key, std::string_view iv);

}  // namespace Crypto

// Enciphered texts in the settings, under hashed names. Without a secret, or with the wrong one, it throws DataError.
namespace ValueStore {

void SetSecret(std::string_view secret);
void SetString(std::string_view key, std::string_view value);
// Empty when nothing is stored.
std::string GetString(std::string_view key);

}  // namespace ValueStore
}  // namespace quellin
