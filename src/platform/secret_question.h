#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quellin {

// What `SecretStore::OfDesktop` asks its helper: `kLoadSecret` and a name, or `kStoreSecret`, a name, a zero byte and
// the secret. The answer is `kSecretFound` and the secret (for a store that took it, nothing after it), `kNoSecret`
// (none by that name, or not stored), or `kSecretServiceUnavailable` and why.
inline constexpr char kLoadSecret = 'L', kStoreSecret = 'S';
inline constexpr char kSecretFound = 'Y', kNoSecret = 'N', kSecretServiceUnavailable = 'E';

struct SecretQuestion {
  char kind = 0;
  std::string_view name;
  std::string_view secret;
};

inline std::string AskToLoad(std::string_view name) { return std::string(1, kLoadSecret).append(name); }

inline std::string AskToStore(std::string_view name, std::string_view secret) {
  return std::string(1, kStoreSecret).append(name).append(1, '\0').append(secret);
}

// Nothing for a question that is neither.
inline std::optional<SecretQuestion> ReadSecretQuestion(std::string_view question) {
  if (question.starts_with(kLoadSecret)) return SecretQuestion{kLoadSecret, question.substr(1), {}};
  if (!question.starts_with(kStoreSecret)) return std::nullopt;
  const size_t end = question.find('\0', 1);
  if (end == std::string_view::npos) return std::nullopt;
  return SecretQuestion{kStoreSecret, question.substr(1, end - 1), question.substr(end + 1)};
}

}  // namespace quellin
