/*
 * Ties emotions to player animations and finds emotions, frames and symbols by kind or id. One
 * table of pairs translates between emotion kinds and animation types in both directions. An
 * emotion's clip name then comes from the world or the game animation table, by that type and the
 * row's index. Frame and symbol icons share one helper, which logs a missing row.
 */
#include "data/csv/emotion_scripts.h"

#include <algorithm>

#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "data/json/animation_tables.h"

namespace quellin {
namespace {

using Kind = EmotionScriptData::Kind;

// Each kind and each animation stands here once, so the two look-ups undo each other. A kind
// without a pair, such as GreateWin, gives the animation None.
constexpr std::pair<Kind, GamePlayerAnimType> kAnimations[] = {
    {Kind::TableAct, GamePlayerAnimType::Act},     {Kind::Idle, GamePlayerAnimType::Idle},
    {Kind::Win, GamePlayerAnimType::Win},          {Kind::Lose, GamePlayerAnimType::Lose},
    {Kind::Squeeze, GamePlayerAnimType::Squeeze},  {Kind::AllIn, GamePlayerAnimType::AllIn},
    {Kind::Sit, GamePlayerAnimType::Sit},          {Kind::Exit, GamePlayerAnimType::Exit},
    {Kind::WorldAct, GamePlayerAnimType::WorldAct}};

// A template because frame and symbol rows are unrelated types that both have a `name`. The id
// serves only the log.
template <class Row>
AssetRef<Sprite> IconOf(const Row* row, int id) {
  if (row) return ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Symbols, row->name);
  Debug::LogError("data==null:{}", id);
  return nullptr;
}

}  // namespace

GamePlayerAnimType EmotionScriptData::PlayerAnimType() const {
  for (const auto& [emotion, animation] : kAnimations) {
    if (emotion == kind) return animation;
  }
  return GamePlayerAnimType::None;
}

Kind EmotionKindOf(GamePlayerAnimType type) {
  for (const auto& [emotion, animation] : kAnimations) {
    if (animation == type) return emotion;
  }
  return Kind::None;
}

std::string EmotionScriptData::AnimName() const {
  // The world kinds have their clips in a table of their own; all others use the game table.
  const bool inWorld = kind == Kind::WorldAct || kind == Kind::WorldIdle || kind == Kind::WorldRun;
  return inWorld ? WorldPlayerAnim_Table::Instance()->GetAnimName(PlayerAnimType(), index)
                 : GamePlayerAnim_Table::Instance()->GetAnimName(PlayerAnimType(), index);
}

std::optional<Vec2i> EmotionScriptData::IdleBlend() const {
  return GamePlayerAnim_Table::Instance()->GetGamePlayerIdleBlend(PlayerAnimType(), index);
}

const EmotionScriptData* EmotionScript::GET(Kind kind, int index) const {
  return First([&](const auto& row) { return row.kind == kind && row.index == index; });
}

std::vector<const EmotionScriptData*> EmotionScript::GET_KIND_ALL(Kind kind) const {
  return Where([&](const auto& row) { return row.kind == kind; });
}

std::vector<const EmotionScriptData*> EmotionScript::GET_LIMITE_ALL() const {
  // A duration of 0 or 1 counts as unlimited, so neither is listed.
  return Where([](const auto& row) { return row.duration > 1; });
}

std::vector<const FrameScriptData*> FrameScript::GET_KIND_ALL(FrameScriptData::FrameKind kind) const {
  return Where([&](const auto& row) { return row.kind == kind; });
}

AssetRef<Sprite> FrameScript::GET_FRAME_ICON(int id) const { return IconOf(GET(id), id); }

std::vector<const SymbolScriptData*> SymbolScript::GET_KIND_ALL(SymbolScriptData::Kind kind) const {
  return Where([&](const auto& row) { return row.kind == kind; });
}

AssetRef<Sprite> SymbolScript::GET_SYMBOL_ICON(int id) const {
  // Raises 0 and negative ids to 1 before the look-up, so a failure logs the raised id, not the
  // one passed in.
  id = std::max(id, 1);
  return IconOf(GET(id), id);
}

}  // namespace quellin
