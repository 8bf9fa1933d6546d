/*
 * Loads voice assets and looks them up by voice type. A "dealer" map in the JSON makes a
 * VoiceDealer with fixed clips; without one the result is a VoicePlayer, silent until SetSoundPack
 * gives it a pack.
 */
#include "fx/voice_scripts.h"

#include "data/assets/persistent_object_manager.h"
#include "engine/assets/asset_loader.h"
#include "engine/base/serialize.h"

namespace quellin {
namespace {

AssetRef<Asset> LoadVoice(AssetSource& source) {
  const Value lines = source.Json()["dealer"];
  if (lines.IsNull()) return std::make_shared<VoicePlayer>();
  auto dealer = std::make_shared<VoiceDealer>();
  for (const auto& [line, address] : FromValue<std::map<VoiceDealerType, std::string>>(lines, {.strict = true})) {
    // A line the map leaves out keeps its null clip.
    dealer->clips.at(ToInt(line)) = source.Load<AudioClip>(address);
  }
  return dealer;
}

const AssetLoader kVoiceLoader("voice", LoadVoice);

}  // namespace

AssetRef<VoicScriptDefault> VoicScriptDefault::Of(VOICE_TYPE voiceType) {
  const auto* row = PersistentObjectManager::Instance()->GetVoiceScriptData(voiceType);
  return row ? row->GetData<VoicScriptDefault>() : nullptr;
}

}  // namespace quellin
