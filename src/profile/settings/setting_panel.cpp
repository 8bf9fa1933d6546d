#include "profile/settings/setting_panel.h"

#include <algorithm>

#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/time/switching_date_time_manager.h"
#include "data/json/lobby_tables.h"
#include "engine/base/not_yet.h"
#include "engine/widgets/dropdown.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/toggle.h"
#include "fx/sound_manager.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "net/http/routes/cloud_message.h"
#include "net/http/web_executer.h"
#include "scenes/extra_contents_manager.h"
#include "scenes/scene_manager.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"
#include "wallet/exchange_rate_for_coin.h"
#include "world/background.h"

namespace quellin {
namespace {

using Option = StoredOptions::Option;

constexpr std::array kResolutions = {RESOLUTION_TYPE::STANDALONE_0, RESOLUTION_TYPE::STANDALONE_1,
                                     RESOLUTION_TYPE::STANDALONE_2, RESOLUTION_TYPE::STANDALONE_3};
// Hours between two play-time reminders at a hold'em table; 0 for none.
constexpr std::array kReminderHours = {0, 1, 2, 3};

bool OnTitle() { return !SceneManager::Instance() || SceneManager::Instance()->IsIntroScrene(); }

Ref<MainMenu> Menu() {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!master || !master->IsCreateMasterCanvas()) return nullptr;
  // While the client quits the canvas is no longer handed out.
  const Ref<MasterCanvas> canvas = master->masterCanvas();
  return canvas ? canvas->mainMenu : nullptr;
}

bool ShowsCurrencies() { return !Config::APPLE_PLATFORM_KX() && !Config::BRINDLE_BUILD(); }

std::vector<CurrencySymbol> OfferedCurrencies() {
  std::vector<CurrencySymbol> offered;
  for (const EnumNames::Member& member : NamesOf<CurrencySymbol>().Members()) {
    const auto currency = static_cast<CurrencySymbol>(member.value);
    using enum CurrencySymbol;
    if (currency != None && currency != AED && currency != SAR && currency != IRR) offered.push_back(currency);
  }
  return offered;
}

}  // namespace

REGISTER_COMPONENT(SettingPanel);

void SettingPanel::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_pages, m_tabButtons, m_confirm, m_musicSlider, m_soundSlider, m_voiceSlider, m_musicToggle,
                  m_soundToggle, m_voiceToggle, m_language, m_currency, holdemTimeSet, m_currencyToggle,
                  m_gmtTimerToggle, m_ampmTimerToggle, m_currencyBlock, m_currencySection, systemNotification,
                  maintenanceNotification, friendRequestNotification, m_notificationBlock, m_notificationPage,
                  m_resolutionPage, m_playTimeArea, m_resolutionToggles, m_betCustomButtons);
  fields.Action("OnClickTab", &SettingPanel::OnClickTab);
  fields.Action("OnClickBetCustomConfirm", &SettingPanel::OnClickBetCustomConfirm);
  fields.Action("OnClickBetCustomItem", &SettingPanel::OnClickBetCustomItem);
  fields.Action("OnClickLanguage", &SettingPanel::OnClickLanguage);
  fields.Action("OnClickCurrency", &SettingPanel::OnClickCurrency);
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
  fields.Action("OnClickPaymentLimitButton", &SettingPanel::OnClickPaymentLimitButton);
  fields.Action("Confirm", &SettingPanel::OnClickBetCustomConfirm);
}

void SettingPanel::StartGameSequence(const Parameters& parameters) {
  FadeInStartGameSequence();
  oldOption = StoredOptions::LoadOption();
  oldLanguage = Lang::lang();
  const Ref<GameMaster> master = GameMaster::Instance();
  newCurrency = master ? master->exchangeCoin->SelectCurrency() : oldOption.currency;

  const bool onTitle = OnTitle();
  for (const WindowKind kind : {WindowKind::Account, WindowKind::Tag}) {
    m_tabButtons.at(ToInt(kind))->SetActive(!onTitle);
  }
  if (!onTitle && master) {
    oldOption.isNotificationState = master->cloudMessageInfo->state == SystemNotify::Register;
    oldOption.notificationFlag = master->cloudMessageInfo->cloudMessageSelectItem;
  }
  m_notificationPage->SetActive(!onTitle);
  const bool playReminders = Config::BUILD() == Config::Build::DEBUG || Config::DOZODUR_BUILD();
  m_playTimeArea->SetActive(playReminders);
  const auto platform = Config::PLATFORM();
  m_resolutionPage->SetActive(platform == Config::Platform::STANDALONE_WIN ||
                              platform == Config::Platform::STANDALONE_OSX);
  m_currencySection->SetActive(ShowsCurrencies());

  std::vector<std::string> languages;
  for (const EnumNames::Member& member : NamesOf<Lang::Language>().Members()) {
    languages.push_back(Lang::ConvertLanguageToString(static_cast<Lang::Language>(member.value)));
  }
  m_language->SetOptions(languages);
  m_language->SetValueSilently(ToInt(oldLanguage));
  m_currencies = OfferedCurrencies();
  std::vector<std::string> currencies;
  for (const CurrencySymbol currency : m_currencies)
    currencies.push_back(ExchangeRateForCoin::GetCurrencyTitle(currency));
  m_currency->SetOptions(currencies);

  m_selectedBetCustomList = oldOption.selectedBetCustom;
  if (std::ssize(m_selectedBetCustomList) != kPresetCount) m_selectedBetCustomList = StoredOptions::DEFAULT_BET;
  ShowControls(oldOption);
  if (const Ref<MainMenu> menu = Menu()) menu->sidePanel->HideRightTop();

  // The tab comes as a `WindowKind` or as its number.
  const auto tab = ParameterAt<WindowKind>(parameters);
  Show(tab ? ToInt(*tab) : ParameterAt<int>(parameters).value_or(ToInt(WindowKind::Sound)));
}

void SettingPanel::ShowControls(const Option& option) {
  m_musicSlider->SetValueSilently(option.musicValue);
  m_soundSlider->SetValueSilently(option.soundValue);
  m_voiceSlider->SetValueSilently(option.voiceValue);
  m_musicToggle->SetOnSilently(option.musicToggle);
  m_soundToggle->SetOnSilently(option.soundToggle);
  m_voiceToggle->SetOnSilently(option.voiceToggle);

  const auto currency = std::ranges::find(m_currencies, newCurrency);
  if (currency != m_currencies.end()) m_currency->SetValueSilently(static_cast<int>(currency - m_currencies.begin()));
  m_currencyToggle->SetOnSilently(option.currencyToggle);
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    m_gmtTimerToggle->SetOnSilently(clock->IsGmtTime());
    m_ampmTimerToggle->SetOnSilently(clock->IsAmpmTime());
  }
  systemNotification->SetOnSilently(option.isNotificationState);
  maintenanceNotification->SetOnSilently((option.notificationFlag & SelectItem::MaintenanceComplete) != 0);
  friendRequestNotification->SetOnSilently((option.notificationFlag & SelectItem::FriendRequest) != 0);
  const auto hours = std::ranges::find(kReminderHours, option.holdemTimeSetting);
  holdemTimeSet->SetValueSilently(hours == kReminderHours.end() ? 1 : static_cast<int>(hours - kReminderHours.begin()));
  for (size_t row = 0; row < m_resolutionToggles.size() && row < kResolutions.size(); ++row) {
    m_resolutionToggles[row]->SetOnSilently(kResolutions[row] == option.resolutionType);
  }
  ShowPresets();
  ShowCovers();
}

void SettingPanel::ShowPresets() {
  for (int index = 0; index < std::ssize(m_betCustomButtons); ++index) {
    m_betCustomButtons[index]->SetOnSilently(std::ranges::count(m_selectedBetCustomList, index) > 0);
  }
}

void SettingPanel::ShowCovers() {
  m_currencyBlock->SetActive(!m_currencyToggle->IsOn());
  m_notificationBlock->SetActive(!systemNotification->IsOn());
}

void SettingPanel::Show(int tapPage) { OnClickTab(tapPage); }

void SettingPanel::OnClickTab(int kind) {
  if (kind == ToInt(WindowKind::Tag)) return NotYet("SettingTagWindow", Unbuilt::Screen);
  for (int page = 0; page < std::ssize(m_pages); ++page) m_pages[page]->SetActive(page == kind);
  if (kind < std::ssize(m_tabButtons)) {
    if (const auto tab = m_tabButtons[kind]->GetComponent<Toggle>()) tab->SetOnSilently(true);
  }
  m_confirm->SetActive(kind == ToInt(WindowKind::Sound) || kind == ToInt(WindowKind::Other) ||
                       kind == ToInt(WindowKind::BetCustom));
}

void SettingPanel::EndGameSequence(Ref<GameUISequence>) {}

void SettingPanel::OnMusicVolumeChange(float value) {
  SoundManager::Instance()->SetMusicVolum(value);
  if (const Ref<MainMenu> menu = Menu()) menu->onUpdateMusic(value, !m_musicToggle->IsOn());
}
void SettingPanel::OnMusicMuteChange(bool isOn) {
  SoundManager::Instance()->SetMusicMute(!isOn);
  if (const Ref<MainMenu> menu = Menu()) menu->onUpdateMusic(m_musicSlider->Value(), !isOn);
}
void SettingPanel::OnSoundVolumeChange(float value) {
  SoundManager::Instance()->SetSoundVolum(value);
  if (const Ref<MainMenu> menu = Menu()) menu->onUpdateSound(value, !m_soundToggle->IsOn());
}
void SettingPanel::OnSoundMuteChange(bool isOn) {
  SoundManager::Instance()->SetSoundMute(!isOn);
  if (const Ref<MainMenu> menu = Menu()) menu->onUpdateSound(m_soundSlider->Value(), !isOn);
}
void SettingPanel::OnVoiceVolumeChange(float value) {
  SoundManager::Instance()->SetVoiceVolum(value);
  if (const Ref<MainMenu> menu = Menu()) menu->onUpdateVoice(value, !m_voiceToggle->IsOn());
}
void SettingPanel::OnVoiceMuteChange(bool isOn) {
  SoundManager::Instance()->SetVoiceMute(!isOn);
  if (const Ref<MainMenu> menu = Menu()) menu->onUpdateVoice(m_voiceSlider->Value(), !isOn);
}

void SettingPanel::OnClickBetCustomItem(int index) {
  if (const auto chosen = std::ranges::find(m_selectedBetCustomList, index); chosen != m_selectedBetCustomList.end()) {
    m_selectedBetCustomList.erase(chosen);
  } else if (std::ssize(m_selectedBetCustomList) < kPresetCount) {
    m_selectedBetCustomList.push_back(index);
  }
  ShowPresets();
}

void SettingPanel::OnClickLanguage(int index) {
  const auto language = static_cast<Lang::Language>(index);
  if (language == oldLanguage) return;
  if (ExtraContentsManager::IsCreateInstance() && ExtraContentsManager::Instance()->IsDownloadingAnyContents()) {
    m_language->SetValueSilently(ToInt(oldLanguage));
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::NotEnterIntroWhileDownloading);
    return;
  }
  const auto choose = [this, language] { Start(ChangeLanguage(language)); };
  const auto keep = [this] { m_language->SetValueSilently(ToInt(oldLanguage)); };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::SelectionLanguage, {this, choose}, {this, keep}, {this, keep});
}

Task<> SettingPanel::ChangeLanguage(Lang::Language language) {
  co_await Lang::SET_LANGAsync(language, true);
  GameMaster::Instance()->SceneToIntro(false);
}

void SettingPanel::OnClickCurrency(int index) {
  if (index >= 0 && index < std::ssize(m_currencies)) newCurrency = m_currencies[index];
}

void SettingPanel::OnClickCurrencyToggle(bool) { ShowCovers(); }
void SettingPanel::OnClickNotification(bool) { ShowCovers(); }

void SettingPanel::OnClickGmtTimerToggle(bool isOn) {
  m_isGMTSettingDirty = isOn != SwitchingDateTimeManager::Instance()->IsGmtTime();
}

void SettingPanel::OnClickAMPMTimerToggle(bool isOn) {
  m_isAMPMSettingDirty = isOn != SwitchingDateTimeManager::Instance()->IsAmpmTime();
}

RESOLUTION_TYPE SettingPanel::SelectedResolution() const {
  for (size_t row = 0; row < m_resolutionToggles.size() && row < kResolutions.size(); ++row) {
    if (m_resolutionToggles[row]->IsOn()) return kResolutions[row];
  }
  return oldOption.resolutionType;
}

bool SettingPanel::IsOptionModify() {
  Option option = oldOption;
  option.graphicLevel = GraphicSetting::Default;
  option.musicValue = m_musicSlider->Value();
  option.soundValue = m_soundSlider->Value();
  option.voiceValue = m_voiceSlider->Value();
  option.musicToggle = m_musicToggle->IsOn();
  option.soundToggle = m_soundToggle->IsOn();
  option.voiceToggle = m_voiceToggle->IsOn();
  option.isNotificationState = systemNotification->IsOn();
  uint32_t flag = SelectItem::None;
  if (maintenanceNotification->IsOn()) flag = SelectItem::MaintenanceComplete;
  if (friendRequestNotification->IsOn()) {
    flag = maintenanceNotification->IsOn() ? SelectItem::AllState : flag + SelectItem::FriendRequest;
  }
  option.notificationFlag = flag;
  option.currencyToggle = m_currencyToggle->IsOn();
  option.currency = newCurrency;
  const int hours = holdemTimeSet->Value();
  option.holdemTimeSetting = hours >= 0 && hours < std::ssize(kReminderHours) ? kReminderHours[hours] : 1;
  option.resolutionType = SelectedResolution();
  option.selectedBetCustom = m_selectedBetCustomList;
  newOption = option;
  if (std::ssize(m_selectedBetCustomList) != kPresetCount) {
    PopupManager::Instance()->ShowPopup(POPUP_TYPE::BetCustomConfirmError);
    return false;
  }
  return !option.Equals(oldOption) || m_isGMTSettingDirty || m_isAMPMSettingDirty;
}

void SettingPanel::OnClickBetCustomConfirm() {
  if (!IsOptionModify()) return;
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::BetCustomConfirmOK);
  Confirm();
}

void SettingPanel::Confirm() {
  if (!newOption) return;
  const Option& next = *newOption;
  const Ref<GameMaster> master = GameMaster::Instance();
  const bool onTitle = OnTitle();
  if (master && next.currencyToggle != oldOption.currencyToggle)
    master->exchangeCoin->SetCurrencyOption(next.currencyToggle);
  if (master && next.currency != oldOption.currency) master->exchangeCoin->SetCurrency(next.currency);
  if (master && !onTitle && next.isNotificationState != oldOption.isNotificationState) {
    const SystemNotify state = next.isNotificationState ? SystemNotify::Register : SystemNotify::Unregister;
    master->webExecuter->Request(CloudMessageChangeStateRequest{.state = state},
                                 {this,
                                  [master, state](const CloudMessageChangeStateResponse& reply) {
                                    if (reply.IsDone()) master->cloudMessageInfo->state = state;
                                  }},
                                 {.failed = {master.Get(), &GameMaster::NetworkError}});
  }
  if (master && !onTitle && next.isNotificationState && next.notificationFlag != oldOption.notificationFlag) {
    const uint32_t flag = next.notificationFlag;
    master->webExecuter->Request(CloudMessageChangeSelectItemRequest{.selectItem = flag},
                                 {this,
                                  [master, flag](const CloudMessageChangeSelectItemResponse& reply) {
                                    if (reply.IsDone()) master->cloudMessageInfo->cloudMessageSelectItem = flag;
                                  }},
                                 {.failed = {master.Get(), &GameMaster::NetworkError}});
  }
  if (next.graphicLevel != oldOption.graphicLevel) {
    Debug::Log("[Graphic] : Level : {}", EnumName(next.graphicLevel));
  }
  if (next.resolutionType != oldOption.resolutionType) {
    PopupManager::Instance()->ShowPopupMsg(Lang::GET_UI("POPUP_RESOLUTION_DESC"));
    if (const auto row = Resolution_Table::Instance()->GetResolution(next.resolutionType)) {
      Debug::Log("[Resolution] : {}, {}", row->Width, row->Height);
    }
  }
  if (const auto clock = SwitchingDateTimeManager::Instance()) {
    if (m_isGMTSettingDirty) clock->SetGMTTimer(m_gmtTimerToggle->IsOn());
    if (m_isAMPMSettingDirty) clock->SetAMPMTimer(m_ampmTimerToggle->IsOn());
  }
  CallHooks(next);
  StoredOptions::SaveOption(next);
  oldOption = next;
}

void SettingPanel::CallHooks(const Option& option) {
  if (const Ref<MainMenu> menu = Menu()) {
    menu->onUpdateMusic(option.musicValue, !option.musicToggle);
    menu->onUpdateSound(option.soundValue, !option.soundToggle);
    menu->onUpdateVoice(option.voiceValue, !option.voiceToggle);
    menu->onUpdateBetCustom(option.selectedBetCustom);
  }
  if (const Ref<GameMaster> master = GameMaster::Instance()) {
    const bool atHoldem = master->background && master->background->gameType == Background::GameType::HolemMulti;
    master->WarningTimeHour = atHoldem ? static_cast<float>(option.holdemTimeSetting) : -1;
  }
}

void SettingPanel::Close() {
  if (!IsOptionModify()) return CloseDirectly();
  const auto save = [this] {
    Confirm();
    CloseDirectly();
  };
  const auto discard = [this] { CloseDirectly(); };
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::SettingContentsSaveQ, {this, save}, {this, discard}, {this, discard});
}

void SettingPanel::CloseDirectly() {
  if (CloseAction) CloseAction();
  if (const Ref<MainMenu> menu = Menu()) menu->sidePanel->ShowRightTop();
  if (SoundManager::IsCreateInstance()) SoundManager::Instance()->SetOption(oldOption);
  GameUISequence::Close();
}

void SettingPanel::OnClickPaymentLimitButton() {
  PopupManager::Instance()->ShowPopup(POPUP_TYPE::PopupMonthlyPaymentHistory);
}

void SettingPanel::OnDestroy() {
  if (!newOption) {
    if (SoundManager::IsCreateInstance()) SoundManager::Instance()->SetOption(oldOption);
    CallHooks(oldOption);
    StoredOptions::SaveOption(oldOption);
  }
  GameUISequence::OnDestroy();
}

}  // namespace quellin
