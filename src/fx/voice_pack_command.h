#pragma once

#include "core/command.h"
#include "fx/voice_pack.h"

// What happens when the player picks a voice pack in the closet.
namespace quellin {

class SceneObject;
class SoundManager;

// The closet's list of a pack's lines.
class IVoicePackViewer {
 public:
  virtual void ClearScrollView() = 0;
  virtual void SetSoundPack(int voicepackID, Gender gender) = 0;
  virtual void UpdateUI(const std::vector<const VoiceScriptData*>& rows) = 0;

 protected:
  ~IVoicePackViewer() = default;
};

class IVoicePackEventReceiver : public IReceiver {
 public:
  virtual void OpenVoicePackViewer(int voicepackID, Gender gender) = 0;
  virtual void CloseVoicePackViewer() = 0;
  virtual void PlayRandomVoice(int voicepackID, Gender gender) = 0;
};

class VoicePackEventReceiver final : public Tracked, public IVoicePackEventReceiver {
 public:
  VoicePackEventReceiver(Ref<SceneObject> panel, Ref<IVoicePackViewer> viewer, Ref<SoundManager> sounds)
      : voicePackPanel(panel), voicePackViewer(viewer), soundManager(sounds) {}

  void OpenVoicePackViewer(int voicepackID, Gender gender) override;
  void CloseVoicePackViewer() override;
  // On voice channel 0.
  void PlayRandomVoice(int voicepackID, Gender gender) override;

 private:
  Ref<SceneObject> voicePackPanel;
  Ref<IVoicePackViewer> voicePackViewer;
  Ref<SoundManager> soundManager;
  VoicePack voicePack;
};

// At home the viewer takes the place of the preview avatar; anywhere else one line is played.
class VoicePackCellCommand final : public CommandOf<IVoicePackEventReceiver> {
 public:
  VoicePackCellCommand(Ref<IVoicePackEventReceiver> receiver, bool isAtHome, Ref<SceneObject> previewPlayer)
      : CommandOf(receiver), m_isAtHome(isAtHome), m_previewPlayer(previewPlayer) {}

  // An ID below 0 is no pack: `Execute` then closes the viewer and fails.
  void SetSoundPack(int voicepackID, Gender gender);
  ACTION_RESULT Execute() override;

 private:
  bool m_isAtHome;
  Ref<SceneObject> m_previewPlayer;
  int m_voicepackID = 0;
  Gender m_gender = Gender::Man;
};

}  // namespace quellin
