/*
 * Issues and checks tokens in the JWT format, signed with HMAC-SHA256. The key is made once and
 * stored through Accounts, so tokens outlast a restart. Issue and Verify share Sign: one appends
 * the signature, the other computes it anew and compares.
 */
#include "practice/frame/tokens.h"

#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "net/http/jwt_token.h"

namespace quellin::practice {
namespace {

struct SigningKey {
  std::string hex;
  RECORD_FIELDS(hex)
};

std::chrono::seconds LifeOf(TokenKind kind) {
  switch (kind) {
    case TokenKind::Refresh:
      return std::chrono::days(365);
    case TokenKind::Login:
      return std::chrono::days(30);
    default:
      return std::chrono::hours(2);  // the client keeps an identity token for one
  }
}

}  // namespace

Tokens::Tokens(Accounts& accounts) : m_accounts(accounts), m_key(accounts.Load<SigningKey>(0).hex) {
  if (!m_key.empty()) return;
  // The 32 bytes become 64 hex digits, and that text itself is the HMAC key; it is not decoded
  // again.
  m_key = EncodeHex(SecureRandomBytes(32));
  accounts.Store(0, SigningKey{m_key});
}

std::string Tokens::Issue(TokenKind kind, const Account& account) const {
  const int64_t now = DateTime::UtcNow().UnixSeconds();
  // `aud` names the kind, which keeps a refresh token from passing as a login token. An identity
  // token issued at 1000 gets an `exp` of 8200.
  const JwtToken::TokenData claims{.nameid = account.UserId(),
                                   .role = account.role,
                                   .nbf = now,
                                   .exp = now + LifeOf(kind).count(),
                                   .iat = now,
                                   .iss = "quellin-practice",
                                   .aud = EnumName(kind)};
  return Sign(EncodeBase64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + EncodeBase64Url(ToJson(claims)));
}

std::optional<Account> Tokens::Verify(TokenKind kind, std::string_view token) const {
  // Signs all before the last dot again. This check comes first, so Decode only meets tokens that
  // were signed here.
  if (!SecretsEqual(token, Sign(token.substr(0, token.rfind('.'))))) return std::nullopt;
  const JwtToken::TokenData claims = JwtToken::Decode(token).value();
  if (claims.aud != EnumName(kind) || claims.exp < DateTime::UtcNow().UnixSeconds()) return std::nullopt;
  const std::optional<int64_t> id = ParseNumber<int64_t>(claims.nameid);
  return id ? m_accounts.Find(*id) : std::nullopt;
}

std::string Tokens::Sign(std::string_view headAndClaims) const {
  return fmt::format("{}.{}", headAndClaims, EncodeBase64Url(HmacSha256(m_key, headAndClaims)));
}

}  // namespace quellin::practice
