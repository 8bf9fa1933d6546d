/*
 * Keeps a player's identity and its short-lived token, in memory and in PlayerPrefs, and holds the
 * variant that works through the web API. CheckToken reuses the cached token while it lasts and
 * otherwise gets a new one from the subclass's FetchToken. The user id and the refresh token are
 * stored encrypted, so Init has to supply the key and IV before an identity is stored or taken up
 * again.
 */
#include "auth/identity/auth_executer.h"

#include "auth/identity/hosted_auth_executer.h"
#include "core/crypto.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "engine/base/format.h"
#include "net/http/routes/account.h"

namespace quellin {
namespace {

using Key = PlayerPrefs::Key;

// The life given to a token, counted from the moment it is cached and not read from the token
// itself.
constexpr int64_t kTokenLifeSeconds = 3600;
const RequestOptions kPatient{.wating = true, .timeout = false};

int64_t UnixNow() { return DateTime::UtcNow().UnixSeconds(); }

}  // namespace

std::unique_ptr<IAuthExecuter> IAuthExecuter::Create(bool hosted, Ref<WebExecuter> web) {
  if (hosted) return std::make_unique<HostedAuthExecuter>();
  return std::make_unique<CustomAuthExecuter>(web);
}

void IAuthExecuter::Init(std::string rgbKey, std::string rgbIV) {
  _rgbKey = std::move(rgbKey);
  _rgbIV = std::move(rgbIV);
}

// `result` is called at once when there is no user or the cached token still holds, and otherwise
// after the fetch has ended.
void IAuthExecuter::CheckToken(Callback<void(bool)> result) {
  if (!HasUser()) {
    Debug::Log("CheckToken: user is null");
    ForgetStoredUser();
    return result(false);
  }
  _token = PlayerPrefs::GetString(Key::AuthToken);
  // An empty expiry does not parse, which is how ClearTokenExpTime forces a new fetch although the
  // token text is still stored.
  const auto expiry = TryParse<int64_t>(PlayerPrefs::GetString(Key::AuthTokenExpTime));
  _tokenExpTime = expiry.value_or(0);
  // A token cached at second 1000 expires at 4600: at 4599 it is reused, at 4600 a new one is
  // fetched.
  if (!_token.empty() && expiry && UnixNow() < _tokenExpTime) return result(true);
  _token.clear();
  Refresh(std::move(result)).Forget();
}

Task<> IAuthExecuter::Refresh(Callback<void(bool)> result) {
  const std::string token = co_await FetchToken();
  // A failed fetch caches nothing and leaves the stored identity alone, so a later CheckToken can
  // try again.
  if (!token.empty()) CacheToken(token);
  result(!token.empty());
}

void IAuthExecuter::CacheToken(std::string token) {
  _token = std::move(token);
  _tokenExpTime = UnixNow() + kTokenLifeSeconds;
  PlayerPrefs::SetString(Key::AuthToken, _token);
  PlayerPrefs::SetString(Key::AuthTokenExpTime, std::to_string(_tokenExpTime));
}

void IAuthExecuter::ClearTokenExpTime() { PlayerPrefs::SetString(Key::AuthTokenExpTime, ""); }

void IAuthExecuter::ClearToken() {
  _uid.clear();
  _token.clear();
  _tokenExpTime = 0;
  PlayerPrefs::SetString(Key::AuthToken, "");
  ClearTokenExpTime();
  // This call is virtual, so in CustomAuthExecuter it also empties the stored refresh token.
  ForgetStoredUser();
}

void IAuthExecuter::ForgetStoredUser() { PlayerPrefs::SetString(Key::AuthProviderUserId, ""); }

void IAuthExecuter::StoreUser(std::string uid) {
  _uid = std::move(uid);
  PlayerPrefs::SetString(Key::AuthProviderUserId, Encrypt(_uid));
}

bool IAuthExecuter::CheckProviderUserId() {
  const std::string stored = PlayerPrefs::GetString(Key::AuthProviderUserId);
  if (stored.empty()) return false;
  _uid = Decrypt(stored);
  return !_uid.empty();
}

std::string IAuthExecuter::Encrypt(const std::string& text) const {
  return Crypto::AESEncrypt256(text, _rgbKey, _rgbIV);
}

std::string IAuthExecuter::Decrypt(const std::string& stored) const {
  return Crypto::AESDecrypt256(stored, _rgbKey, _rgbIV);
}

void CustomAuthExecuter::ClearToken() {
  _refreshToken.clear();
  IAuthExecuter::ClearToken();
}

void CustomAuthExecuter::ForgetStoredUser() {
  IAuthExecuter::ForgetStoredUser();
  PlayerPrefs::SetString(Key::AuthRefreshToken, "");
}

// The user id alone is not enough here, because FetchToken works from the refresh token. Both must
// be stored and decrypt to something.
bool CustomAuthExecuter::CheckProviderUserId() {
  if (!IAuthExecuter::CheckProviderUserId()) return false;
  const std::string stored = PlayerPrefs::GetString(Key::AuthRefreshToken);
  if (stored.empty()) return false;
  _refreshToken = Decrypt(stored);
  return HasUser();
}

Task<bool> CustomAuthExecuter::AuthAnonymous(std::string customToken) {
  ClearToken();
  const auto user = co_await m_web->Call(AccountGetFirebaseUserInfo{.idToken = customToken}, kPatient);
  // Nothing is stored until the answer holds both a user id and a refresh token. The former
  // identity is already cleared by then, so a failure leaves the player signed out.
  if (!user || !user->IsDone() || user->uid.empty() || user->refreshToken.empty()) co_return false;
  StoreUser(user->uid);
  _refreshToken = user->refreshToken;
  PlayerPrefs::SetString(Key::AuthRefreshToken, Encrypt(_refreshToken));
  co_return true;
}

Task<std::string> CustomAuthExecuter::FetchToken() {
  const auto answer = co_await m_web->Call(AccountGetFirebaseToken{.refreshToken = _refreshToken}, kPatient);
  co_return answer && answer->IsDone() ? answer->idToken : "";
}

Task<bool> CustomAuthExecuter::AuthGoogle(std::string) { co_return false; }
Task<bool> CustomAuthExecuter::AuthApple(AppleUserInfo) { co_return false; }
Task<std::string> CustomAuthExecuter::AuthGoogleLink(std::string) { co_return ""; }
Task<std::string> CustomAuthExecuter::AuthAppleLink(AppleUserInfo) { co_return ""; }

}  // namespace quellin
