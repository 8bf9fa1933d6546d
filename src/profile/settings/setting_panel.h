#pragma once

#include <optional>
#include <vector>

#include "data/stored_options.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Button;
class CurrencyRadioButton;
class LanguageRadioButton;
class ResolutionRadioButton;
struct Resolution_Property;
class ScrollView;
class SettingPanelGraphicRadioButton;
class SettingPlayTime;
class Slider;
class Text;
class Toggle;

// The settings screen: sound and picture quality with a live preview, the language, currency, clock, push messages,
// window size and play reminders, the account, and the four bet presets of the betting bar. It edits a copy of the
// stored options and stores them when the player confirms.
class SettingPanel final : public GameUISequence {
 public:
  NAMED_ENUM(WindowKind, Sound, Other, Account, BetCustom, Tag);
  // How the player left the window: throwing away the changes that the closing asked about, else having stored some
  // while it was open, or neither.
  NAMED_ENUM(Outcome, Saved, Discarded, Unchanged);
  static constexpr int kPresetCount = 4;

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  // The server's push-message state has changed meanwhile (the sign-in's registration has been answered): the window
  // shows it, unless the player has changed the switches already, and compares the player's choice with it.
  void TakePushState();
  void EndGameSequence(Ref<GameUISequence> next) override;
  void Close() override;

  void Show(int tapPage);
  void SetCloseAction(Callback<> closeAction) { CloseAction = std::move(closeAction); }
  // For a popup that shows the window off the screen stack: closing then hands it the outcome in place of a pop.
  void SetHost(Callback<void(Outcome)> host) { m_host = std::move(host); }
  void OK() { Close(); }
  void NO() { Close(); }

  void OnClickTab(int kind);
  void OnClickBetCustomConfirm();
  void OnClickBetCustomItem(int index);
  void OnClickLanguageConfirm();
  void CloseLanguagePopup();
  void OnClickCurrencyConfirm();
  void CloseCurrencyPopup();
  void OnClickCurrencyToggle(bool isOn);
  void OnClickGmtTimerToggle(bool isOn);
  void OnClickAMPMTimerToggle(bool isOn);
  void OnClickNotification(bool isOn);
  void OnMusicVolumeChange(float value);
  void OnMusicMuteChange(bool isOn);
  void OnSoundVolumeChange(float value);
  void OnSoundMuteChange(bool isOn);
  void OnVoiceVolumeChange(float value);
  void OnVoiceMuteChange(bool isOn);
  void OnClickNetDepositButton();
  void OnClickPaymentLimitButton();

  // Builds `newOption` from the controls; false also when the presets are not four.
  bool IsOptionModify();
  // Whether the window size changed; its note is shown unless the caller tells it in its own.
  bool Confirm(bool notesResize = true);
  // After a save: whether the file could not be written, which a note then tells.
  bool TellIfUnsaved();

  const std::vector<int>& SelectedBetCustom() const { return m_selectedBetCustomList; }

 private:
  void OnDestroy() override;

  void ShowControls(const StoredOptions::Option& option);
  void ShowPresets();
  void ShowCovers();
  void CallHooks(const StoredOptions::Option& option);
  void CloseDirectly(Outcome outcome);
  void OpenLanguagePopup();
  void OpenCurrencyPopup();
  void OnClickSelfExclusion();
  void OnClickRealityCheckHistory();
  Task<> ChangeLanguage(Lang::Language language);
  void OnClickResolution(const Resolution_Property&) { m_resolutionChosen = true; }
  RESOLUTION_TYPE SelectedResolution() const;

  Ref<Toggle> m_tabs;
  std::vector<Ref<SceneObject>> m_pages, m_tabButtons;
  Ref<SceneObject> m_confirm;
  Ref<Slider> m_musicSlider, m_soundSlider, m_voiceSlider;
  Ref<Toggle> m_musicToggle, m_soundToggle, m_voiceToggle;
  Ref<Text> m_languageText, m_currencyText;
  Ref<SceneObject> m_languagePopup, m_currencyPopup;
  Ref<LanguageRadioButton> languageRadioButton;
  Ref<CurrencyRadioButton> currencyRadioButton;
  Ref<SettingPanelGraphicRadioButton> graphicRadioButton;
  Ref<SettingPlayTime> holdemTimeSet;
  Ref<Toggle> m_currencyToggle, m_gmtTimerToggle, m_ampmTimerToggle;
  Ref<SceneObject> m_currencyBlock, m_currencySection;
  Ref<Toggle> systemNotification, maintenanceNotification, friendRequestNotification;
  Ref<SceneObject> m_notificationBlock, m_notificationPage, m_resolutionPage, m_playTimeArea;
  // Entries to the limits a player sets themselves.
  Ref<Button> m_selfExclusionButton, m_netDepositButton, m_realityCheckHistoryButton;
  Ref<ResolutionRadioButton> resolutionRadioButton;
  std::vector<Ref<Toggle>> m_betCustomButtons;

  StoredOptions::Option oldOption;
  std::optional<StoredOptions::Option> newOption;
  Lang::Language oldLanguage = Lang::Language::eng;
  CurrencySymbol newCurrency = CurrencySymbol::None;
  std::vector<int> m_selectedBetCustomList;
  bool m_isGMTSettingDirty = false, m_isAMPMSettingDirty = false;
  // A stored size that is none of the rows marks none, and stays until the player chooses one.
  bool m_resolutionChosen = false;
  // Some change was stored since the window opened.
  bool m_saved = false;
  Callback<> CloseAction;
  Callback<void(Outcome)> m_host;
  // The play history, when opened within the window shown as a popup.
  Ref<GameUISequence> m_subScreen;
};

}  // namespace quellin
