#pragma once

#include <vector>

#include "data/avatar_kinds.h"
#include "engine/audio/audio_clip.h"

namespace quellin {

struct VoiceScriptData;

// The lines of one voice pack, in one gender's voice. Each request gives null when there is no such clip.
class VoicePack {
 public:
  void SetVoicePack(int voicepackID, Gender gender);
  // In table order, inactive ones too; none before a pack is set.
  const std::vector<const VoiceScriptData*>& Rows() const { return scriptDataList; }

  bool HasClip(VoicPlayerType voiceType) const { return !UsableRows(voiceType).empty(); }
  // The line with that row ID, active or not.
  AssetRef<AudioClip> GetClipAsync(int voiceID) const;
  AssetRef<AudioClip> GetClipRandomAsync(VoicPlayerType voiceType) const;
  // Of any kind. It gives up after ten kinds without a line.
  AssetRef<AudioClip> GetClipRandomAsync() const;

 private:
  static bool CanGetClip(const VoiceScriptData& row, VoicPlayerType voiceType);
  static AssetRef<AudioClip> LoadAudioClipAsync(const VoiceScriptData& row);
  std::vector<const VoiceScriptData*> UsableRows(VoicPlayerType voiceType) const;

  std::vector<const VoiceScriptData*> scriptDataList;
};

}  // namespace quellin
