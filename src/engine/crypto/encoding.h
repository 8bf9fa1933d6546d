#pragma once

#include <string>
#include <string_view>

// Throughout this folder a std::string holds raw bytes, and input that cannot be decoded, deciphered or unpacked
// throws DataError.
namespace quellin {

// The standard alphabet, padded. Reading skips white space.
std::string EncodeBase64(std::string_view bytes);
std::string DecodeBase64(std::string_view text);

// The address-safe alphabet, unpadded. Reading takes either alphabet, padded or not.
std::string EncodeBase64Url(std::string_view bytes);
std::string DecodeBase64Url(std::string_view text);

enum class HexCase { Lower, Upper };

std::string EncodeHex(std::string_view bytes, HexCase letters = HexCase::Lower);
std::string DecodeHex(std::string_view text);

}  // namespace quellin
