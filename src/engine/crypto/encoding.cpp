/*
 * Turns raw bytes into Base64, its address-safe variant and hexadecimal text, and back. The
 * address-safe functions only swap two characters and the padding around the standard ones, so
 * DecodeBase64 does the checking for both alphabets.
 */
#include "engine/crypto/encoding.h"

#include <algorithm>
#include <charconv>

#include <openssl/evp.h>

#include "engine/base/errors.h"
#include "engine/crypto/openssl_support.h"

namespace quellin {

std::string EncodeBase64(std::string_view bytes) {
  // Each started group of 3 bytes takes 4 digits: 4 bytes give 6 / 3 * 4 = 8. The zero that
  // EVP_EncodeBlock adds falls on the string's own terminator.
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Raw(text), Raw(bytes), Length(bytes));
  return text;
}

std::string DecodeBase64(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });

  // The library reads "=" as a zero digit wherever it stands, so the padding is checked here.
  const size_t padding = digits.size() - std::min(digits.find('='), digits.size());
  // The padding counts from the first equals sign to the end, 0 without one. So A=B= counts 3 and
  // is refused, and AB=C counts 2 but does not end in the sign.
  if (digits.size() % 4 != 0 || padding > 2 || (padding > 0 && digits.back() != '=')) throw DataError("not Base64");

  std::string bytes(digits.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(Raw(bytes), Raw(digits), Length(digits)) != Length(bytes)) throw DataError("not Base64");
  // The decoder gives 3 bytes for every 4 digits, padding included: TQ== yields 3, of which 2 are
  // dropped.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string EncodeBase64Url(std::string_view bytes) {
  std::string text = EncodeBase64(bytes);
  std::ranges::replace(text, '+', '-');
  std::ranges::replace(text, '/', '_');
  std::erase(text, '=');
  return text;
}

std::string DecodeBase64Url(std::string_view text) {
  std::string standard(text);
  std::ranges::replace(standard, '-', '+');
  std::ranges::replace(standard, '_', '/');
  // 6 digits get 2 signs and 8 get none. A remainder of 1, which no bytes encode to, gets 3, and
  // DecodeBase64 refuses it.
  standard.append((4 - standard.size() % 4) % 4, '=');
  return DecodeBase64(standard);
}

std::string EncodeHex(std::string_view bytes, HexCase letters) {
  const std::string_view digits = letters == HexCase::Lower ? "0123456789abcdef" : "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  // As a signed char, a byte from 0x80 up would shift to a negative index.
  for (const unsigned char byte : bytes) {
    text += digits[byte >> 4];
    text += digits[byte & 15];
  }
  return text;
}

std::string DecodeHex(std::string_view text) {
  if (text.size() % 2 != 0) throw DataError("odd count of hexadecimal digits");
  std::string bytes(text.size() / 2, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    const char* pair = text.data() + 2 * i;
    // Parsing must use up both characters, so 4g and 0x fail. The target is unsigned, for which
    // from_chars takes no minus sign either.
    if (std::from_chars(pair, pair + 2, Raw(bytes)[i], 16).ptr != pair + 2) throw DataError("not hexadecimal");
  }
  return bytes;
}

}  // namespace quellin
