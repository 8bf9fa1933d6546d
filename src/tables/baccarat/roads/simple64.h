#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The server's history of a baccarat shoe: one character of the Base64 alphabet per hand, oldest first. Its low five
// bits are player win, banker win, tie, player pair and banker pair, from the highest; bit 5 means nothing.
namespace quellin::Simple64 {

// One record per character, each five "1" or "0" in that order of flags. Nothing for no history.
std::vector<std::string> GetHistory(std::optional<std::string_view> history);
// The character's place in the alphabet; -1 for any other, which then reads as every flag set.
int ToByte(std::string_view character);
std::string ToSimple64(int value);

}  // namespace quellin::Simple64
