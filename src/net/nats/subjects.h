/*
 * Builds the bus's subject strings: player and club names go into topics as Base64, chat names
 * unchanged, and SubjectOf puts an @ at both ends.
 */
#pragma once

#include <string>
#include <string_view>

#include "engine/crypto/encoding.h"

// The names of things on the message bus.
namespace quellin {

// Equals SubjectOf(ChatTopic("SYSTEM")).
inline constexpr std::string_view kSystemChatSubject = "@CHAT_SYSTEM@";

inline std::string SubjectOf(const std::string& topic) { return "@" + topic + "@"; }
inline std::string PlayerTopic(std::string_view nickname) { return "PLAYER_" + EncodeBase64(nickname); }
inline std::string ClubTopic(std::string_view clubName) { return "CLUB_" + EncodeBase64(clubName); }
inline std::string ChatTopic(std::string_view name) { return "CHAT_" + std::string(name); }

}  // namespace quellin
