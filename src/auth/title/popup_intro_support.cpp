/*
 * Collects an inquiry, checks it and sends it without a signed-in player. Ticking the consent
 * toggle fills in the device details and enables the send button. A tap on that button starts two
 * independent routines: CreateInquiry validates and sends the form, and SendCooltime holds the
 * button for a while. The form is emptied after a successful answer, so a failed attempt keeps
 * what the player typed.
 */
#include "auth/title/popup_intro_support.h"

#include "app/game_master.h"
#include "auth/notices.h"
#include "auth/register/field_rules.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/player_prefs.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/text/text.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "net/http/routes/community.h"
#include "platform/device_info.h"
#include "ui/controls/radio_groups.h"
#include "ui/controls/tab_item.h"

namespace quellin {

REGISTER_COMPONENT(PopupIntroSupport);

void PopupIntroSupport::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  OPTIONAL_FIELDS(sendButtonCooltime);
  REQUIRED_FIELDS(categoryRadioButton, contactusContentInputField, detailPanel, agreeToggle, occuredTime, email, phone,
                  os, version, sendButton, m_tabTr);
  fields.Action("OpenDetailWindow", &PopupIntroSupport::OpenDetailWindow);
  fields.Action("CloseDetailWIndow", &PopupIntroSupport::CloseDetailWIndow);
}

void PopupIntroSupport::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  m_tabs = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<TabItem>(ResourceType::UITab, m_tabTr);
  m_tabs->Init(MAIN_UI_TYPE::PopupSupport);
  m_tabs->closeBtn()->Clicked.Add(this, &PopupBase::OnClick_Close);
  // The tabs must be loaded and given their type before one can be chosen.
  m_tabs->OnClickTab(0);

  categoryRadioButton->Select(0);
  agreeToggle->ValueChanged.Add(this, &PopupIntroSupport::OnConsentChanged);
  sendButton->Clicked.Add(this, &PopupIntroSupport::OnClickSend);
}

// These texts are for the player to see; CreateInquiry reads the device again and doesn't take its
// values from them. Version 1.2.3 with code 45 shows as 1.2.3_45.
void PopupIntroSupport::OnConsentChanged(bool given) {
  phone->SetText(given ? DeviceInfo::Name() : "");
  os->SetText(given ? DeviceInfo::OperatingSystem() : "");
  version->SetText(given ? fmt::format("{}_{}", Config::BUNDLE_VERSION, Config::BUNDLE_VERSION_CODE) : "");
  sendButton->SetInteractable(given);
}

void PopupIntroSupport::OnClickSend() {
  // The cooldown doesn't wait for the request or depend on its outcome, so it also runs when the
  // form is turned down.
  Start(CreateInquiry());
  Start(SendCooltime());
}

Routine PopupIntroSupport::SendCooltime() {
  // Kept in a named variable so that the lock lasts for the whole delay; a temporary would be gone
  // at the end of this statement.
  const auto locked = sendButton->Lock();
  co_await RealDelay(sendButtonCooltime);
  sendButton->SetInteractable(true);
}

// The order decides which warning the player sees when several apply. The returned views point to
// string literals, so they stay valid after the call.
std::string_view PopupIntroSupport::Complaint() const {
  if (contactusContentInputField->GetText().empty()) return "WARNING_INQUIRY_CONTENT_EMPTY";
  if (occuredTime->GetText().empty()) return "WARNING_INQUIRY_OCCUREDTIME_EMPTY";
  if (!agreeToggle->IsOn()) return "WARNING_INQUIRY_PERSONALINFORMATION";
  if (email->GetText().empty()) return "WARNING_INQUIRY_EMAIL_EMPTY";
  if (!FieldRules::ContainsEmail(email->GetText())) return "WARNING_INQUIRY_EMAIL_NOVALID";
  return {};
}

Task<> PopupIntroSupport::CreateInquiry() {
  if (const std::string_view complaint = Complaint(); !complaint.empty()) {
    Notices::ShowError(Lang::GET_UI(complaint));
    co_return;
  }
  const auto answer = co_await GameMaster::Instance()->webExecuter->Call(CommunityCreateInquiryNoPlayerRequest{
      .category = categoryRadioButton->GetCurrentSelectedData(),
      .occuredTime = occuredTime->GetText(),
      .deviceInfo = DeviceInfo::Name(),
      .osInfo = DeviceInfo::OperatingSystem(),
      .content = contactusContentInputField->GetText(),
      .bundleVersion = std::string(Config::BUNDLE_VERSION),
      .bundleVersionCode = Config::BUNDLE_VERSION_CODE,
      .countryCode = PlayerPrefs::GetString(PlayerPrefs::Key::REGOIN),
      .email = email->GetText(),
  });
  // Without an answer nothing more is shown from here, and the form keeps its contents.
  if (!answer) co_return;
  if (!answer->IsDone()) {
    Debug::LogError("Creating Inquiry Error : {}", answer->error);
    Notices::ShowRouteError("INQUIRY", answer->error);
    co_return;
  }
  Debug::Log("Creating Suceess");
  Notices::ShowMessage(Lang::GET_UI("SUCEESS_INQUIRY_SEND"));
  // The messages above don't touch the popup, so they appear even if it was closed during the
  // request. The fields below belong to it and need this test. Category and email are left as they
  // are.
  if (!IsAlive()) co_return;
  contactusContentInputField->SetText("");
  occuredTime->SetText("");
  agreeToggle->SetOn(false);
}

}  // namespace quellin
