#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/config.h"
#include "core/crypto.h"
#include "engine/base/json.h"

// Records that travel enciphered inside one text member, under a key that the server issued for the exchange.
namespace quellin {

template <class T>
std::string SealRecord(const T& record, std::string_view key) {
  return Crypto::AESEncrypt256(ToJson(record, JsonMode::Fields), key, Config::IV());
}

// Nothing when the key is wrong or the text is not a sealed T.
template <class T>
std::optional<T> UnsealRecord(std::string_view sealed, std::string_view key) {
  return TryFromJson<T>(Crypto::AESDecrypt256(sealed, key, Config::IV()));
}

}  // namespace quellin
