#pragma once

#include <string>
#include <vector>

#include "scenes/downloads.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Slider;
class Text;
class UI_MiniGame;

// The start-up check: permissions, the application's version, the catalog, and what there is to download. It downloads
// nothing itself. It closes when all is well, which is what the title screen waits for, and otherwise stays.
class UI_CheckAddressable final : public GameUISequence, public Downloads {
 public:
  // Of the content that belongs to every installation.
  static constexpr std::string_view DEFAULT_LABEL = "default";
  enum class CheckVersion_Error { None, Fail_Version, Fail_Version2, NewVersion, OK };

  UI_CheckAddressable() { IsPopupUI = true; }
  void Describe(Fields& fields) override;

  void StartGameSequence(const Parameters&) override;
  void EndGameSequence(Ref<GameUISequence>) override {}

  // The status line, which is hidden while empty.
  void SetCommunicationStr(std::string_view text);
  // False when the catalog could not be checked or updated.
  Task<bool> UpdateCatalogAsync(CancelToken token);
  // 0 on a system without permissions.
  static int GetAndroidAPILevel();

  // The check itself uses none of these. The first ends when the player agrees; a refusal quits.
  Task<> ShowMsgPopup_DownloadCheck(std::string msg);
  void ProgressPer(int64_t done, int64_t total);
  // Fetches a new application package, once it may be stored and installed.
  Task<> Download();
  void AppProgressPer(float fraction);

 private:
  void OnCreate() override;

  Task<> StartCheckAddressable();
  Task<> CheckPermissionAsync();
  // Ends with the first answer. A refusal of what `isNeeded` quits instead.
  Task<> RequestPermissions(std::vector<std::string> names, bool isNeeded);
  static CheckVersion_Error CheckVersion();
  void OnErrorVersion(CheckVersion_Error error);
  static std::string GetStoreURL();
  Task<> CheckAddressableAsync();
  Task<DownloadList> CheckAddressable();
  void Finish();
  static void ShowMsgPopup(std::string_view msg, Callback<> ok = {}, Callback<> cancel = {});

  Ref<SceneObject> m_communicationBackground;
  Ref<Text> m_communicationText;
  Ref<Slider> m_progressBar;
  Ref<Text> m_progressText;
  Ref<Slider> m_appProgressBar;
  Ref<UI_MiniGame> m_miniGame;

  bool m_isDownloadUserAgree = false;
};

}  // namespace quellin
