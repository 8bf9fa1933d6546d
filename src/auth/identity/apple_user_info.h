/*
 * Carries the values of an Apple sign-in to the executers.
 */
#pragma once

#include <string>

namespace quellin {

struct AppleUserInfo {
  std::string userId, identityToken, authorizationCode, nonce, rawNonce;
};

}  // namespace quellin
