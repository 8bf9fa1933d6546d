/*
 * Carries out a pick in the closet's voice pack list. The command keeps the pack's ID and gender
 * until Execute, which works through the receiver: at home it opens the list of lines, elsewhere
 * it plays a random one. Both paths load the receiver's one VoicePack anew, so its rows and clips
 * are those of the last request.
 */
#include "fx/voice_pack_command.h"

#include "fx/sound_manager.h"

namespace quellin {

void VoicePackEventReceiver::OpenVoicePackViewer(int voicepackID, Gender gender) {
  voicePackPanel->SetActive(true);
  voicePack.SetVoicePack(voicepackID, gender);
  voicePackViewer->ClearScrollView();
  voicePackViewer->SetSoundPack(voicepackID, gender);
  voicePackViewer->UpdateUI(voicePack.Rows());
}

void VoicePackEventReceiver::CloseVoicePackViewer() { voicePackPanel->SetActive(false); }

void VoicePackEventReceiver::PlayRandomVoice(int voicepackID, Gender gender) {
  voicePack.SetVoicePack(voicepackID, gender);
  soundManager->PlayVoice(voicePack.GetClipRandomAsync(), false, 0);
}

void VoicePackCellCommand::SetSoundPack(int voicepackID, Gender gender) {
  m_voicepackID = voicepackID;
  m_gender = gender;
}

ACTION_RESULT VoicePackCellCommand::Execute() {
  // ID 0 counts as a pack, and is the default before SetSoundPack.
  if (m_voicepackID < 0) {
    GetReceiver()->CloseVoicePackViewer();
    if (m_isAtHome) m_previewPlayer->SetActive(true);
    return ACTION_RESULT::FAILED;
  }
  if (m_isAtHome) {
    m_previewPlayer->SetActive(false);
    GetReceiver()->OpenVoicePackViewer(m_voicepackID, m_gender);
  } else {
    GetReceiver()->PlayRandomVoice(m_voicepackID, m_gender);
  }
  return ACTION_RESULT::SUCCESS;
}

}  // namespace quellin
