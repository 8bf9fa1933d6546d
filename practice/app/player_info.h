#pragma once

#include "net/http/routes/player_info.h"
#include "practice/frame/routes.h"

// In a source file: has `void Fill(Call& call, PlayerInfoResponse& info)` add a feature's share to "Player/Info". The
// shares run in no particular order, and one may refuse the sign-in with `Require` or by setting `info.error`.
#define PRACTICE_PLAYER_INFO(Fill) AT_START_UP(::quellin::practice::AddPlayerInfoShare(Fill))

namespace quellin::practice {

void AddPlayerInfoShare(void (*fill)(Call& call, PlayerInfoResponse& info));

}  // namespace quellin::practice
