#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/fields.h"

namespace quellin {

// The login token that the web server issued, kept between runs. The client only reads its claims: the signature is
// the server's to check. Reach it through `WebExecuter::token()`.
class JwtToken {
 public:
  struct TokenData {
    std::string nameid;  // the user id
    std::string role;
    int64_t nbf = 0, exp = 0, iat = 0;  // Unix seconds
    std::string iss, aud;
    RECORD_FIELDS(nameid, role, nbf, exp, iat, iss, aud)
  };

  // Nothing when the text is not a token.
  static std::optional<TokenData> Decode(std::string_view token);

  void SetToken(std::string token);
  // Takes up the stored one when there is none; empty when there is neither.
  const std::string& GetToken();
  void ClearToken();

  // Whether there is a token that has not expired. Logs why not.
  bool CheckToken();
  // The same of a token that is not the stored one.
  static bool CheckToken(std::string_view token);

  // Empty while no claims are held.
  std::string GetUserID() const { return _tokenData ? _tokenData->nameid : ""; }
  std::string GetUserRole() const { return _tokenData ? _tokenData->role : ""; }

 private:
  void Hold(std::string token);

  std::string _token;
  std::optional<TokenData> _tokenData;
};

}  // namespace quellin
