#pragma once

#include <optional>
#include <string_view>

#include "net/http/routes/patch_game.h"

namespace quellin {

class ForbiddenWordScript;

enum class CheckNickNameError { Short, Long, Forbidden, OK };

// Judges a name for the ranking, as it was typed.
CheckNickNameError CheckNickname(std::string_view name, const ForbiddenWordScript* forbiddenWords = nullptr);

bool IsSameRecord(const PatchGame::Record& a, const PatchGame::Record& b);

// The record of `after` that stands for the one `saved`; nothing when that was too slow to be listed.
std::optional<PatchGame::Record> FindOwnRecord(const PatchGame::Record& saved,
                                               const std::optional<PatchGame::Ranking>& before,
                                               const PatchGame::Ranking& after);

}  // namespace quellin
