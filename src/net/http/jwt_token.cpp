/*
 * Keeps the login token in memory and in the player preferences, together with the claims read
 * from it. Every change in memory goes through Hold, so token and claims stay in step.
 */
#include "net/http/jwt_token.h"

#include "core/debug.h"
#include "core/player_prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"

namespace quellin {

std::optional<JwtToken::TokenData> JwtToken::Decode(std::string_view token) {
  const std::vector<std::string> segments = Split(token, '.');
  // Two parts are enough, since only the second, the claims, is read.
  if (segments.size() < 2) return std::nullopt;
  try {
    return FromJson<TokenData>(DecodeBase64Url(segments[1]));
  } catch (const DataError&) {
    return std::nullopt;
  }
}

void JwtToken::SetToken(std::string token) {
  // Stored before the move below, which empties the argument.
  PlayerPrefs::SetString(PlayerPrefs::Key::LOGIN_TOKEN, token);
  Hold(std::move(token));
}

const std::string& JwtToken::GetToken() {
  // Until this or SetToken has run, the user id and role read as empty even if a token is stored.
  if (_token.empty()) Hold(PlayerPrefs::GetString(PlayerPrefs::Key::LOGIN_TOKEN));
  return _token;
}

void JwtToken::ClearToken() {
  PlayerPrefs::DeleteKey(PlayerPrefs::Key::LOGIN_TOKEN);
  Hold({});
  // Every sign-out ends here. Kept at once, so that a client stopped before it quits does not sign the player in again.
  PlayerPrefs::SaveBeside();
}

bool JwtToken::CheckToken() { return CheckToken(GetToken()); }

bool JwtToken::CheckToken(std::string_view token) {
  const std::optional<TokenData> claims = Decode(token);
  if (!claims) {
    Debug::Log("JwtToken CheckToken -> token data is null");
    return false;
  }
  // The second of expiry still counts as valid: with exp 1000 the token passes at 1000 and fails
  // at 1001.
  if (DateTime::UtcNow().UnixSeconds() > claims->exp) {
    Debug::Log("JwtToken CheckToken -> token has expired");
    return false;
  }
  return true;
}

void JwtToken::Hold(std::string token) {
  _token = std::move(token);
  _tokenData = Decode(_token);
}

}  // namespace quellin
