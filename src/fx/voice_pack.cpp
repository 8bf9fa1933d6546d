/*
 * Finds voice clips among the script rows of one pack and gender. SetVoicePack fills the list that
 * the getters search, by ID or by a random draw among the active rows of a kind. The clip comes
 * from the record with the row's ID, and a row without a record gives none.
 */
#include "fx/voice_pack.h"

#include "data/assets/persistent_object_manager.h"
#include "data/csv/avatar_scripts.h"
#include "engine/base/random.h"

namespace quellin {
namespace {

constexpr int kRandomKindAttempts = 10;

}  // namespace

void VoicePack::SetVoicePack(int voicepackID, Gender gender) {
  // Cleared first, so that a missing script leaves no rows of the previous pack behind.
  scriptDataList.clear();
  if (const auto* voiceScript = GetScript<VoiceScript>()) scriptDataList = voiceScript->GetList(voicepackID, gender);
}

AssetRef<AudioClip> VoicePack::GetClipAsync(int voiceID) const {
  const auto row = std::ranges::find(scriptDataList, voiceID, &VoiceScriptData::ID);
  return row == scriptDataList.end() ? nullptr : LoadAudioClipAsync(**row);
}

AssetRef<AudioClip> VoicePack::GetClipRandomAsync(VoicPlayerType voiceType) const {
  const auto rows = UsableRows(voiceType);
  return rows.empty() ? nullptr : LoadAudioClipAsync(*Random::Shared().Pick(rows));
}

AssetRef<AudioClip> VoicePack::GetClipRandomAsync() const {
  // A kind without a clip uses up one try, so the result can be null though other kinds have
  // clips. If half the kinds had one, ten even draws would all miss about once in 1024.
  for (int attempt = 0; attempt < kRandomKindAttempts; ++attempt) {
    const int kind = Random::Shared().Range(ToInt(VoicPlayerType::Call), ToInt(VoicPlayerType::Max));
    if (auto clip = GetClipRandomAsync(VoicPlayerType{kind})) return clip;
  }
  return nullptr;
}

bool VoicePack::CanGetClip(const VoiceScriptData& row, VoicPlayerType voiceType) {
  return row.GetKind() == voiceType && row.IsActive();
}

AssetRef<AudioClip> VoicePack::LoadAudioClipAsync(const VoiceScriptData& row) {
  const auto* record = PersistentObjectManager::Instance()->GetVoicePackScriptData_ID(row.ID);
  return record ? record->GetData<AudioClip>() : nullptr;
}

std::vector<const VoiceScriptData*> VoicePack::UsableRows(VoicPlayerType voiceType) const {
  // A copy of the pointers, so the filtering leaves the pack's own list whole.
  auto rows = scriptDataList;
  std::erase_if(rows, [&](const VoiceScriptData* row) { return !CanGetClip(*row, voiceType); });
  return rows;
}

}  // namespace quellin
