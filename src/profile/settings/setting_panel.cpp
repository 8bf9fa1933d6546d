/*
 * Runs the settings window: opening it loads the stored options into oldOption and onto the
 * controls, where the player's changes wait to be confirmed. IsOptionModify gathers the controls
 * into newOption and compares it with oldOption; Confirm then passes on what differs, saves it and
 * makes it the new oldOption. Confirm does nothing until IsOptionModify has run. Sound and
 * graphics take effect while they are being tried, so CloseDirectly puts back what oldOption
 * holds. Language goes its own way, with its own question and a return to the intro scene.
 */
#include "profile/settings/setting_panel.h"

#include <algorithm>

#include "app/game_master.h"
#include "auth/identity/auth_executer.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/time/switching_date_time_manager.h"
#include "data/assets/persistent_object_manager.h"
#include "data/json/lobby_tables.h"
#include "engine/base/format.h"
#include "engine/base/not_yet.h"
#include "engine/base/settings.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "fx/sound_manager.h"
#include "lobby/lobby_screens.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/cloud_message.h"
#include "net/http/web_executer.h"
#include "profile/settings/selection_radio_buttons.h"
#include "profile/settings/setting_others_window_panel.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "wallet/views/setting_play_time.h"
#include "world/background.h"

namespace quellin {
namespace {

using Option = StoredOptions::Option;

// The position in this array is the row number in the resolution group, so the two orders must
// agree: a stored STANDALONE_2 is found at 2 and marks row 2.
constexpr std::array kResolutions = {RESOLUTION_TYPE::STANDALONE_0, RESOLUTION_TYPE::STANDALONE_1,
                                     RESOLUTION_TYPE::STANDALONE_2, RESOLUTION_TYPE::STANDALONE_3};

void ApplyQuality(GraphicSetting level) {
  StoredOptions::SetQualityLevel(level);
  Debug::Log("[Graphic] : Level : {}", EnumName(level));
}

// A missing scene manager counts as the title, where the account and tag tabs and the push
// settings are hidden and no push request is sent.
bool OnTitle() { return !SceneManager::Instance() || SceneManager::Instance()->IsIntroScrene(); }

bool ShowsCurrencies() { return !Config::APPLE_PLATFORM_KX() && !Config::BRINDLE_BUILD(); }

}  // namespace

REGISTER_COMPONENT(SettingPanel);

void SettingPanel::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_pages, m_tabButtons, m_confirm, m_musicSlider, m_soundSlider, m_voiceSlider, m_musicToggle,
                  m_soundToggle, m_voiceToggle, m_languageText, m_currencyText, m_languagePopup, m_currencyPopup,
                  languageRadioButton, currencyRadioButton, graphicRadioButton, holdemTimeSet, m_currencyToggle,
                  m_gmtTimerToggle, m_ampmTimerToggle, m_currencyBlock, m_currencySection, systemNotification,
                  maintenanceNotification, friendRequestNotification, m_notificationBlock, m_notificationPage,
                  m_resolutionPage, m_playTimeArea, m_selfExclusionButton, m_netDepositButton,
                  m_realityCheckHistoryButton, resolutionRadioButton, m_betCustomButtons);
  fields.Action("OnClickTab", &SettingPanel::OnClickTab);
  fields.Action("OnClickBetCustomConfirm", &SettingPanel::OnClickBetCustomConfirm);
  fields.Action("OnClickBetCustomItem", &SettingPanel::OnClickBetCustomItem);
  fields.Action("OpenLanguagePopup", &SettingPanel::OpenLanguagePopup);
  fields.Action("OnClickLanguageConfirm", &SettingPanel::OnClickLanguageConfirm);
  fields.Action("CloseLanguagePopup", &SettingPanel::CloseLanguagePopup);
  fields.Action("OpenCurrencyPopup", &SettingPanel::OpenCurrencyPopup);
  fields.Action("OnClickCurrencyConfirm", &SettingPanel::OnClickCurrencyConfirm);
  fields.Action("CloseCurrencyPopup", &SettingPanel::CloseCurrencyPopup);
  fields.Action("OnClickCurrencyToggle", &SettingPanel::OnClickCurrencyToggle);
  fields.Action("OnClickGmtTimerToggle", &SettingPanel::OnClickGmtTimerToggle);
  fields.Action("OnClickAMPMTimerToggle", &SettingPanel::OnClickAMPMTimerToggle);
  fields.Action("OnClickNotification", &SettingPanel::OnClickNotification);
  fields.Action("OnMusicVolumeChange", &SettingPanel::OnMusicVolumeChange);
  fields.Action("OnMusicMuteChange", &SettingPanel::OnMusicMuteChange);
  fields.Action("OnSoundVolumeChange", &SettingPanel::OnSoundVolumeChange);
  fields.Action("OnSoundMuteChange", &SettingPanel::OnSoundMuteChange);
  fields.Action("OnVoiceVolumeChange", &SettingPanel::OnVoiceVolumeChange);
  fields.Action("OnVoiceMuteChange", &SettingPanel::OnVoiceMuteChange);
  fields.Action("OnClickNetDepositButton", &SettingPanel::OnClickNetDepositButton);
  fields.Action("OnClickSelfExclusion", &SettingPanel::OnClickSelfExclusion);
  fields.Action("OnClickRealityCheckHistory", &SettingPanel::OnClickRealityCheckHistory);
  fields.Action("OnClickPaymentLimitButton", &SettingPanel::OnClickPaymentLimitButton);
  // Bound to the click handler and not to the method Confirm, so a button using this name also
  // goes through the comparison, the preset count check and the saved note.
  fields.Action("Confirm", &SettingPanel::OnClickBetCustomConfirm);
}

void SettingPanel::StartGameSequence(const Parameters& parameters) {
  FadeInStartGameSequence();
  oldOption = StoredOptions::LoadOption();
  m_saved = false;
  oldLanguage = Lang::lang();
  const Ref<GameMaster> master = GameMaster::Instance();
  // The currency in use comes before the stored one, which serves only when there is no
  // GameMaster.
  newCurrency = master ? master->exchangeCoin->SelectCurrency() : oldOption.currency;

  const bool onTitle = OnTitle();
  for (const WindowKind kind : {WindowKind::Account, WindowKind::Tag}) {
    m_tabButtons.at(ToInt(kind))->SetActive(!onTitle);
  }
  if (!onTitle && master) {
    // The push state comes from the cloud message info instead of the stored options, so Confirm
    // sends a request only where the player's choice differs from it. On the title the stored
    // values stay.
    oldOption.isNotificationState = master->cloudMessageInfo->state == SystemNotify::Register;
    oldOption.notificationFlag = master->cloudMessageInfo->cloudMessageSelectItem;
  }
  m_notificationPage->SetActive(!onTitle);
  // The limits a player sets themselves are offered where the edition asks for them.
  const bool limits = Config::BUILD() == Config::Build::DEBUG || Config::DOZODUR_BUILD();
  const bool signedInWithProvider = limits && master && master->authExecuter->CheckProviderUserId();
  m_playTimeArea->SetActive(limits);
  m_netDepositButton->SetActive(limits);
  m_selfExclusionButton->SetActive(signedInWithProvider);
  m_realityCheckHistoryButton->SetActive(signedInWithProvider);
  const auto platform = Config::PLATFORM();
  m_resolutionPage->SetActive(platform == Config::Platform::STANDALONE_WIN ||
                              platform == Config::Platform::STANDALONE_OSX);
  m_currencySection->SetActive(ShowsCurrencies());

  m_languageText->SetText(Lang::ConvertLanguageToString(oldLanguage));
  m_currencyText->SetText(ExchangeRateForCoin::GetCurrencyTitle(newCurrency));
  m_languagePopup->SetActive(false);
  m_currencyPopup->SetActive(false);

  m_selectedBetCustomList = oldOption.selectedBetCustom;
  // IsOptionModify refuses a list of any other length, so the defaults take its place before the
  // buttons are drawn.
  if (std::ssize(m_selectedBetCustomList) != kPresetCount) m_selectedBetCustomList = StoredOptions::DEFAULT_BET;
  // ShowPresets, called in there, reads m_selectedBetCustomList and not the option passed in, so
  // the list has to be settled first.
  ShowControls(oldOption);
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->HideRightTop();

  // The tab comes as a `WindowKind` or as its number.
  const auto tab = ParameterAt<WindowKind>(parameters);
  Show(tab ? ToInt(*tab) : ParameterAt<int>(parameters).value_or(ToInt(WindowKind::Sound)));
}

void SettingPanel::ShowControls(const Option& option) {
  // Set silently, since the change handlers would pass the values on to SoundManager and the main
  // menu as though the player had moved the controls.
  m_musicSlider->SetValueSilently(option.musicValue);
  m_soundSlider->SetValueSilently(option.soundValue);
  m_voiceSlider->SetValueSilently(option.voiceValue);
  m_musicToggle->SetOnSilently(option.musicToggle);
  m_soundToggle->SetOnSilently(option.soundToggle);
  m_voiceToggle->SetOnSilently(option.voiceToggle);

  m_currencyToggle->SetOnSilently(option.currencyToggle);
  // The two time switches mirror the running clock and not the option; without a clock they are
  // left as they are.
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    m_gmtTimerToggle->SetOnSilently(clock->IsGmtTime());
    m_ampmTimerToggle->SetOnSilently(clock->IsAmpmTime());
  }
  systemNotification->SetOnSilently(option.isNotificationState);
  // Each switch shows its own part of the flag: with only FriendRequest set, the maintenance test
  // gives 0 and off, and the friend test is non-zero and on.
  maintenanceNotification->SetOnSilently((option.notificationFlag & SelectItem::MaintenanceComplete) != 0);
  friendRequestNotification->SetOnSilently((option.notificationFlag & SelectItem::FriendRequest) != 0);
  holdemTimeSet->InitOption(option.holdemTimeSetting);
  // Marking the stored quality puts it in use, as it is after the home scene has applied the options.
  graphicRadioButton->Select(ToInt(option.graphicLevel));
  resolutionRadioButton->onclick.AddOnce(this, &SettingPanel::OnClickResolution);
  const auto row = std::ranges::find(kResolutions, option.resolutionType);
  // Remembers whether the stored size is one of the rows. While it is false, SelectedResolution
  // returns the stored size instead of asking a group with nothing marked, so an unlisted size
  // does not count as a change.
  m_resolutionChosen = row != kResolutions.end();
  // A stored size that is none of the rows marks none, but the group still puts up its rows to choose from.
  resolutionRadioButton->Select(m_resolutionChosen ? static_cast<int>(row - kResolutions.begin()) : -1);
  ShowPresets();
  ShowCovers();
}

// Renews the push part of oldOption from the cloud message info while the window is open, and the
// switches too unless the player has already moved one.
void SettingPanel::TakePushState() {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!master || newOption || OnTitle()) return;
  // Compared before oldOption is overwritten, since afterwards the switches would be measured
  // against the new state. One moved switch keeps all three as they stand: if only the friend
  // switch was turned, the other two are not renewed either, though oldOption is.
  const bool isUntouched =
      systemNotification->IsOn() == oldOption.isNotificationState &&
      maintenanceNotification->IsOn() == ((oldOption.notificationFlag & SelectItem::MaintenanceComplete) != 0) &&
      friendRequestNotification->IsOn() == ((oldOption.notificationFlag & SelectItem::FriendRequest) != 0);
  oldOption.isNotificationState = master->cloudMessageInfo->state == SystemNotify::Register;
  oldOption.notificationFlag = master->cloudMessageInfo->cloudMessageSelectItem;
  if (!isUntouched) return;
  systemNotification->SetOnSilently(oldOption.isNotificationState);
  maintenanceNotification->SetOnSilently((oldOption.notificationFlag & SelectItem::MaintenanceComplete) != 0);
  friendRequestNotification->SetOnSilently((oldOption.notificationFlag & SelectItem::FriendRequest) != 0);
  ShowCovers();
}

void SettingPanel::ShowPresets() {
  for (int index = 0; index < std::ssize(m_betCustomButtons); ++index) {
    m_betCustomButtons[index]->SetOnSilently(std::ranges::count(m_selectedBetCustomList, index) > 0);
  }
}

void SettingPanel::ShowCovers() {
  // A cover is up exactly while its switch is off. The switches are read here, so this has to run
  // after they are set, silently or not.
  m_currencyBlock->SetActive(!m_currencyToggle->IsOn());
  m_notificationBlock->SetActive(!systemNotification->IsOn());
}

void SettingPanel::Show(int tapPage) { OnClickTab(tapPage); }

void SettingPanel::OnClickTab(int kind) {
  if (kind == ToInt(WindowKind::Tag)) {
    // The page in sight keeps its tab lit.
    const auto shown = std::ranges::find_if(m_pages, [](const Ref<SceneObject>& page) { return page->IsActive(); });
    if (shown != m_pages.end()) OnClickTab(static_cast<int>(shown - m_pages.begin()));
    return NotYet("SettingTagWindow", Unbuilt::Screen);
  }
  // The page whose index equals kind becomes active and the others are hidden, so the WindowKind
  // numbers must follow the order of m_pages.
  for (int page = 0; page < std::ssize(m_pages); ++page) m_pages[page]->SetActive(page == kind);
  if (kind < std::ssize(m_tabButtons)) {
    if (const auto tab = m_tabButtons[kind]->GetComponent<Toggle>()) tab->SetOnSilently(true);
  }
  m_confirm->SetActive(kind == ToInt(WindowKind::Sound) || kind == ToInt(WindowKind::Other) ||
                       kind == ToInt(WindowKind::BetCustom));
  m_languagePopup->SetActive(false);
}

void SettingPanel::EndGameSequence(Ref<GameUISequence>) {}

// The change is heard at once but not stored: Confirm saves it, and CloseDirectly undoes it
// otherwise. The menu takes a mute flag, the reverse of the switch, so a switch that is on gives
// false.
void SettingPanel::OnMusicVolumeChange(float value) {
  SoundManager::Instance()->SetMusicVolum(value);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->onUpdateMusic(value, !m_musicToggle->IsOn());
}
void SettingPanel::OnMusicMuteChange(bool isOn) {
  SoundManager::Instance()->SetMusicMute(!isOn);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->onUpdateMusic(m_musicSlider->Value(), !isOn);
}
void SettingPanel::OnSoundVolumeChange(float value) {
  SoundManager::Instance()->SetSoundVolum(value);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->onUpdateSound(value, !m_soundToggle->IsOn());
}
void SettingPanel::OnSoundMuteChange(bool isOn) {
  SoundManager::Instance()->SetSoundMute(!isOn);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->onUpdateSound(m_soundSlider->Value(), !isOn);
}
void SettingPanel::OnVoiceVolumeChange(float value) {
  SoundManager::Instance()->SetVoiceVolum(value);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->onUpdateVoice(value, !m_voiceToggle->IsOn());
}
void SettingPanel::OnVoiceMuteChange(bool isOn) {
  SoundManager::Instance()->SetVoiceMute(!isOn);
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->onUpdateVoice(m_voiceSlider->Value(), !isOn);
}

void SettingPanel::OnClickBetCustomItem(int index) {
  // A second press takes a preset out, and a new one joins at the end, so the list keeps the order
  // of pressing: 2 pressed on {0, 2, 5} leaves {0, 5}, and pressed again, with room left, it gives
  // {0, 5, 2}.
  if (const auto chosen = std::ranges::find(m_selectedBetCustomList, index); chosen != m_selectedBetCustomList.end()) {
    m_selectedBetCustomList.erase(chosen);
  } else if (std::ssize(m_selectedBetCustomList) < kPresetCount) {
    m_selectedBetCustomList.push_back(index);
  }
  // Also needed when a full list ignored the press: the pressed toggle may have lit itself, and
  // this sets it back to what the list says.
  ShowPresets();
}

void SettingPanel::OpenLanguagePopup() {
  m_languagePopup->SetActive(true);
  languageRadioButton->Select(Lang::lang());
}

void SettingPanel::CloseLanguagePopup() { m_languagePopup->SetActive(false); }

void SettingPanel::OnClickLanguageConfirm() {
  const Lang::Language language = languageRadioButton->GetCurrentSelectedData();
  CloseLanguagePopup();
  if (language == oldLanguage) return;
  // A new language ends in the intro scene, so a running download blocks it. The manager is asked
  // only if it already exists.
  if (ExtraContentsManager::IsCreateInstance() && ExtraContentsManager::Instance()->IsDownloadingAnyContents()) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::NotEnterIntroWhileDownloading);
    return;
  }
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::SelectionLanguage,
                                      {this, [this, language] { Start(ChangeLanguage(language)); }});
}

Task<> SettingPanel::ChangeLanguage(Lang::Language language) {
  // Awaited before the scene change, so that the intro is entered only after the language has been
  // set.
  co_await Lang::SET_LANGAsync(language, true);
  GameMaster::Instance()->SceneToIntro(false);
}

void SettingPanel::OpenCurrencyPopup() {
  m_currencyPopup->SetActive(true);
  currencyRadioButton->Select(newCurrency);
}

void SettingPanel::CloseCurrencyPopup() { m_currencyPopup->SetActive(false); }

void SettingPanel::OnClickCurrencyConfirm() {
  // The choice is only held and shown here. OpenCurrencyPopup marks it again, IsOptionModify picks
  // it up, and exchangeCoin is told in Confirm.
  newCurrency = currencyRadioButton->GetCurrentSelectedData();
  m_currencyText->SetText(ExchangeRateForCoin::GetCurrencyTitle(newCurrency));
  CloseCurrencyPopup();
  ShowCovers();
}

void SettingPanel::OnClickCurrencyToggle(bool) { ShowCovers(); }
void SettingPanel::OnClickNotification(bool) { ShowCovers(); }

void SettingPanel::OnClickGmtTimerToggle(bool isOn) {
  // Compared with the clock on each change instead of simply being set, so switching there and
  // back leaves nothing to save: with GMT in use, off gives true and on again gives false.
  m_isGMTSettingDirty = isOn != SwitchingDateTimeManager::Instance()->IsGmtTime();
}

void SettingPanel::OnClickAMPMTimerToggle(bool isOn) {
  m_isAMPMSettingDirty = isOn != SwitchingDateTimeManager::Instance()->IsAmpmTime();
}

RESOLUTION_TYPE SettingPanel::SelectedResolution() const {
  return m_resolutionChosen ? resolutionRadioButton->GetCurrentSelectedData().Type : oldOption.resolutionType;
}

// More than a query: it fills newOption, which Confirm, TakePushState and OnDestroy go by, and it
// may raise a popup. Call it right before Confirm, so that newOption matches the controls.
bool SettingPanel::IsOptionModify() {
  // Starts from a copy of oldOption, so a field without a control here keeps its value and does
  // not count as a change.
  Option option = oldOption;
  option.graphicLevel = graphicRadioButton->GetCurrentSelectedData();
  option.musicValue = m_musicSlider->Value();
  option.soundValue = m_soundSlider->Value();
  option.voiceValue = m_voiceSlider->Value();
  option.musicToggle = m_musicToggle->IsOn();
  option.soundToggle = m_soundToggle->IsOn();
  option.voiceToggle = m_voiceToggle->IsOn();
  option.isNotificationState = systemNotification->IsOn();
  // Both switches on give AllState, maintenance alone gives MaintenanceComplete, and friend
  // requests alone give None plus FriendRequest. The sum is reached only while flag is still None,
  // so no bit is added twice.
  uint32_t flag = SelectItem::None;
  if (maintenanceNotification->IsOn()) flag = SelectItem::MaintenanceComplete;
  if (friendRequestNotification->IsOn()) {
    flag = maintenanceNotification->IsOn() ? SelectItem::AllState : flag + SelectItem::FriendRequest;
  }
  option.notificationFlag = flag;
  option.currencyToggle = m_currencyToggle->IsOn();
  option.currency = newCurrency;
  option.holdemTimeSetting = holdemTimeSet->CurrentTimeSet();
  option.resolutionType = SelectedResolution();
  option.selectedBetCustom = m_selectedBetCustomList;
  newOption = option;
  // False here means refused, not unchanged; OnClickBetCustomConfirm looks at the count itself to
  // tell the two apart. By now newOption has already been filled.
  if (std::ssize(m_selectedBetCustomList) != kPresetCount) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::BetCustomConfirmError);
    return false;
  }
  // The two time settings are not copied into the option above, so their flags have to join the
  // comparison.
  return !option.Equals(oldOption) || m_isGMTSettingDirty || m_isAMPMSettingDirty;
}

void SettingPanel::OnClickBetCustomConfirm() {
  bool resized = false;
  if (IsOptionModify()) {
    // One save, one note: a new window size is told in the note that the settings are saved.
    resized = Confirm(false);
  } else if (std::ssize(m_selectedBetCustomList) == kPresetCount && !Settings::Shared().SaveError().empty()) {
    // What the data folder refused waits in the store, and Save tries the write again.
    PlayerPrefs::Save();
  } else {
    // Reached when nothing changed and no failed write is waiting, or when the preset count was
    // refused, which has had its own popup.
    return;
  }
  if (TellIfUnsaved()) return;
  const auto note = PopupManager::Instance()->ShowPopup<PopupMsgBase>(POPUP_TYPE::BetCustomConfirmOK);
  if (note && resized) {
    note->SetMsgText(Lang::GET_UI("POPUP_SETTING_SAVED") + "\n" + Lang::GET_UI("POPUP_RESOLUTION_DESC"));
  }
}

bool SettingPanel::Confirm(bool notesResize) {
  // Without an earlier IsOptionModify there is nothing to save. The result tells whether the
  // resolution changed, not whether the save succeeded; TellIfUnsaved answers that.
  if (!newOption) return false;
  const Option next = *newOption;
  const Ref<GameMaster> master = GameMaster::Instance();
  const bool onTitle = OnTitle();
  // This and the steps below compare with oldOption first, so an unchanged setting causes neither
  // a call nor a request.
  if (master && next.currencyToggle != oldOption.currencyToggle)
    master->exchangeCoin->SetCurrencyOption(next.currencyToggle);
  if (master && next.currency != oldOption.currency) master->exchangeCoin->SetCurrency(next.currency);
  // The local state follows only when the reply is done, so a refused request leaves
  // cloudMessageInfo at its old value, and that is what the next opening shows.
  if (master && !onTitle && next.isNotificationState != oldOption.isNotificationState) {
    const SystemNotify state = next.isNotificationState ? SystemNotify::Register : SystemNotify::Unregister;
    master->webExecuter->Request(CloudMessageChangeStateRequest{.state = state},
                                 {this,
                                  [master, state](const CloudMessageChangeStateResponse& reply) {
                                    if (reply.IsDone()) master->cloudMessageInfo->state = state;
                                  }},
                                 {.failed = {master.Get(), &GameMaster::NetworkError}});
  }
  // The selection is sent only while notifications are to be on; with them off, no request for it
  // is made.
  if (master && !onTitle && next.isNotificationState && next.notificationFlag != oldOption.notificationFlag) {
    const uint32_t flag = next.notificationFlag;
    master->webExecuter->Request(CloudMessageChangeSelectItemRequest{.selectItem = flag},
                                 {this,
                                  [master, flag](const CloudMessageChangeSelectItemResponse& reply) {
                                    if (reply.IsDone()) master->cloudMessageInfo->cloudMessageSelectItem = flag;
                                  }},
                                 {.failed = {master.Get(), &GameMaster::NetworkError}});
  }
  if (next.graphicLevel != oldOption.graphicLevel) ApplyQuality(next.graphicLevel);
  const bool resized = next.resolutionType != oldOption.resolutionType;
  if (resized) {
    if (notesResize) PopupManager::Instance()->ShowPopupMsg(Lang::GET_UI("POPUP_RESOLUTION_DESC"));
    if (const auto row = Resolution_Table::Instance()->GetResolution(next.resolutionType)) {
      Debug::Log("[Resolution] : {}, {}", row->Width, row->Height);
    }
  }
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    if (m_isGMTSettingDirty) clock->SetGMTTimer(m_gmtTimerToggle->IsOn());
    if (m_isAMPMSettingDirty) clock->SetAMPMTimer(m_ampmTimerToggle->IsOn());
    // The clock now shows what the switches say, so that leaving has nothing more to save.
    m_isGMTSettingDirty = m_isAMPMSettingDirty = false;
  }
  CallHooks(next);
  StoredOptions::SaveOption(next);
  // Written now, since the note says so: kept only in memory, a saved choice would be lost to a hard stop.
  PlayerPrefs::Save();
  // The saved options become the new yardstick: a second confirm finds no difference, and
  // CloseDirectly then keeps these values instead of going back to the earlier ones.
  oldOption = next;
  m_saved = true;
  return resized;
}

// A choice that the data folder could not take lasts this run only, and the player is told so rather than that it is
// saved.
bool SettingPanel::TellIfUnsaved() {
  const std::string& problem = Settings::Shared().SaveError();
  if (problem.empty()) return false;
  PopupManager::Instance()->ShowPopupMsg(FormatText(Lang::GET_UI("ERROR_DATA_FOLDER"), problem));
  return true;
}

void SettingPanel::CallHooks(const Option& option) {
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    menu->onUpdateMusic(option.musicValue, !option.musicToggle);
    menu->onUpdateSound(option.soundValue, !option.soundToggle);
    menu->onUpdateVoice(option.voiceValue, !option.voiceToggle);
    menu->onUpdateBetCustom(option.selectedBetCustom);
  }
  if (const Ref<GameMaster> master = GameMaster::Instance()) {
    // Only at a HolemMulti table does the chosen time reach WarningTimeHour, so a setting of 2
    // gives 2.0 there; anywhere else, or without a background, it is -1.
    const bool atHoldem = master->background && master->background->gameType == Background::GameType::HolemMulti;
    master->WarningTimeHour = atHoldem ? static_cast<float>(option.holdemTimeSetting) : -1;
  }
}

// Each call closes one layer, so it may take several before the window itself goes.
void SettingPanel::Close() {
  // Esc and the back arrow close the play history opened within the window, an open choice of language or currency,
  // or a panel of the account page, first, as they would a popup.
  if (m_subScreen) return m_subScreen->Close();
  if (m_languagePopup->IsActive()) return CloseLanguagePopup();
  if (m_currencyPopup->IsActive()) return CloseCurrencyPopup();
  if (const auto account = m_pages.at(ToInt(WindowKind::Account))->GetComponent<SettingOthersWindowPanel>();
      account && account->CloseShownPanel())
    return;
  // With nothing left to save, an earlier confirm during this opening still makes the outcome
  // Saved.
  if (!IsOptionModify()) return CloseDirectly(m_saved ? Outcome::Saved : Outcome::Unchanged);
  // Confirm comes first because it moves oldOption forward and CloseDirectly applies oldOption;
  // the other way round, the earlier sound and quality would be put back.
  const auto save = [this] {
    Confirm();
    TellIfUnsaved();
    CloseDirectly(Outcome::Saved);
  };
  const auto discard = [this] { CloseDirectly(Outcome::Discarded); };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::SettingContentsSaveQ, {this, save}, {this, discard}, {this, discard});
}

void SettingPanel::CloseDirectly(Outcome outcome) {
  if (CloseAction) CloseAction();
  if (const Ref<SidePanel> side = SidePanel::Instance()) side->ShowRightTop();
  // After a discard this undoes the volumes tried on the sliders. After a save oldOption already
  // holds the new values, so the same line keeps them.
  if (SoundManager::IsCreateInstance()) SoundManager::Instance()->SetOption(oldOption);
  if (StoredOptions::QualityLevel() != oldOption.graphicLevel) ApplyQuality(oldOption.graphicLevel);
  // A host is told the outcome and takes over from here; the base class closes the window only
  // when there is no host.
  if (m_host) return m_host(outcome);
  GameUISequence::Close();
}

void SettingPanel::OnClickNetDepositButton() { NotYet("SettingPanel_NetDeposit", Unbuilt::Screen); }

void SettingPanel::OnClickSelfExclusion() { NotYet("SettingSelfExclusionPanel", Unbuilt::Screen); }

void SettingPanel::OnClickRealityCheckHistory() {
  constexpr GAME_UI_MODE mode = GAME_UI_MODE::UI_Reality_Check_History;
  if (!m_host || !HasLobbyScreen(mode)) {
    PushLobbyScreen(mode);
    return;
  }
  // Shown as a popup, the window lies above every screen: the history opens within it, over the page that it was
  // opened from, which stays as the player left it.
  const Ref<GameUIManager> screens = GameUIManager::GetInstance();
  const Ref<SceneObject> page = screens->GetGameUIObject(mode);
  if (!page) return;
  FillParent(page, Object());
  m_subScreen = screens->PushSequenceWithObject(mode, page);
}

void SettingPanel::OnClickPaymentLimitButton() {
  // The popup's data is looked up first, so where there is none the player gets the NotYet path
  // and no attempt is made to show it.
  if (!PersistentObjectManager::Instance()->GetUIPopupData(POPUP_TYPE::PopupMonthlyPaymentHistory)) {
    return NotYet("PopupMonthlyPaymentHistory", Unbuilt::Screen);
  }
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupMonthlyPaymentHistory);
}

void SettingPanel::OnDestroy() {
  // An empty newOption means that neither a confirm nor a close got as far as comparing, for
  // instance when the scene went away under the window. What was being tried is then undone in the
  // sound, the quality and the menu, and oldOption is stored again.
  if (!newOption) {
    ApplyQuality(oldOption.graphicLevel);
    if (SoundManager::IsCreateInstance()) SoundManager::Instance()->SetOption(oldOption);
    CallHooks(oldOption);
    StoredOptions::SaveOption(oldOption);
  }
  GameUISequence::OnDestroy();
}

}  // namespace quellin
