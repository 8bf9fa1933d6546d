/*
 * Carries out a press of a registration field's action button: checking an id for duplicates,
 * mailing a code, verifying that code or looking up an agent. OnClickActionButton starts one
 * coroutine, chosen by the field's kind. It sends the text as it stood at the press, waits, and
 * hands the outcome to Confirm, which sets the server's half of IsValid(). The e-mail and code
 * fields work as partners: an accepted code calls CompleteEmailCheck on the e-mail field.
 */
#include "app/game_master.h"
#include "auth/notices.h"
#include "auth/register/register_input_field.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "net/http/routes/account.h"
#include "ui/controls/inputs.h"
#include "ui/overlays/wait_overlay.h"
#include "ui/popups/popup_manager.h"

// An answer counts only for the text that was sent: one that finds the field edited meanwhile is dropped.
namespace quellin {
namespace {

constexpr int kResendSeconds = 60;

Ref<WebExecuter> Web() { return GameMaster::Instance()->webExecuter; }

// The answer to a check or a send: a player who has already moved on to the next field keeps that click.
void Inform(Ref<PopupMsg> notice) { PopupManager::Instance()->PassPressesUnderWay(notice); }

}  // namespace

// Tests _isValid and not IsValid(), because the server's confirmation is what the press is meant
// to earn. A text that the server has already refused is not sent again.
void RegisterInputField::OnClickActionButton() {
  if (!useAction || !_isValid || IsErrorText()) return;
  if (inputType == InputType::E_MAIL) return Start(SendEmailCode());
  if (inputType == InputType::CODE) return Start(ConfirmCode());
  UpdateActionButton(false);
  if (inputType == InputType::ID) Start(CheckDuplicateId());
  if (inputType == InputType::AGENT) Start(AskForAgent());
}

// _addCondition has to be set first, since IsValid() reads it for the check mark. OnValueChange
// gets true after a refusal as well, so a listener must ask IsValid() for the outcome.
void RegisterInputField::Confirm(bool confirmed) {
  _addCondition = confirmed;
  if (inputType != InputType::AGENT) ShowCheckMark(IsValid() && (useChangeColor || inputType != InputType::ID));
  OnFocusOut();
  OnValueChange(true);
}

Task<> RegisterInputField::CheckDuplicateId() {
  const std::string id = GetText();
  const auto answer = co_await Web()->Call(CheckIdDuplicateRequest{.id = id});
  if (!IsAlive() || id != GetText()) co_return;
  // No answer says nothing about the id, so the text goes through its rules again and counts as
  // neither refused nor confirmed.
  if (!answer) co_return Recheck();
  if (!answer->IsDone()) co_return;

  if (answer->isDuplicate) {
    Inform(Notices::Show(POPUP_TYPE::RegisterDuplicateID));
    WarningInputField();
  } else {
    Inform(Notices::Show(POPUP_TYPE::RegisterDuplicateIDConfirm));
    m_confirmText = id;
  }
  Confirm(!answer->isDuplicate);
}

Task<> RegisterInputField::SendEmailCode() {
  if (!GetRetryTime || m_sendingCode) co_return;
  const DateTime now = DateTime::UtcNow(), retryTime = GetRetryTime();
  // With a retry time of 12:01:00, a press at 12:00:45 is told to wait 15 seconds, and one at
  // 12:01:00 exactly goes through.
  if (retryTime > now) {
    const int seconds = (retryTime - now).Seconds();
    Notices::Show(POPUP_TYPE::VerfErrorMsg,
                  FormatText(Lang::GET_UI(Lang::AgreeKey("REGISTER_VERFCODE_COOLTIME", seconds)), seconds));
    co_return;
  }
  // The wait runs from the press. Nothing here takes it back, so a send that is refused or gets no
  // answer uses it up too.
  SetRetryTime(now.AddSeconds(kResendSeconds));

  // A second press before the answer, by the button or by Return, would be told to wait a minute, over the news that
  // the code is on its way.
  std::optional<Selectable::Locked> busy;
  if (actionBtn) busy.emplace(actionBtn->Lock());
  m_sendingCode = true;
  const Finally sent([this] {
    if (IsAlive()) m_sendingCode = false;
  });
  const std::string email = GetText();
  const auto answer = co_await Web()->Call(AccountSendEmailVerificationCode{.email = email});
  if (!IsAlive() || !answer || email != GetText()) co_return;
  Confirm(answer->IsDone());
  if (!answer->IsDone()) {
    Notices::ShowRouteError(AccountSendEmailVerificationCode::GetRoute(), answer->error);
    co_return WarningInputField();
  }
  m_confirmText = email;
  // The address is frozen because the partner's ConfirmCode reads it from this field when it
  // checks the code.
  inputField->SetInteractable(false);
  Inform(Notices::ShowMessage(Lang::GET_UI("REGISTER_EMAIL_SEND")));
  if (IsActiveInHierarchy()) Restart(retrySendCrt, CoRetryTime());
}

// Reports two entries, the second being whether another code may be sent: {true, false} during the
// wait, {true, true} after it. It waits for the time read at its start, so a later retry time
// needs a restart.
Routine RegisterInputField::CoRetryTime() {
  if (!GetRetryTime || m_sendingCode) co_return;
  const DateTime retryTime = GetRetryTime();
  if (retryTime > DateTime::UtcNow()) {
    UpdateCheckRule({true, false});
    co_await Until([retryTime] { return retryTime <= DateTime::UtcNow(); });
  }
  UpdateCheckRule({true, true});
}

// Called by the code field once its code is accepted. Stopping the routine keeps a late {true,
// true} from being reported.
void RegisterInputField::CompleteEmailCheck() {
  retrySendCrt.Stop();
  if (actionText) actionText->SetKey("UI_REGISTER_CONFIRM_BUTTON");
  inputField->SetInteractable(false);
}

Task<> RegisterInputField::ConfirmCode() {
  // One check at a time, by the button or by Return: a second would be refused once the first has used the code up.
  if (actionBtn && !actionBtn->IsUsable()) co_return;
  std::optional<Selectable::Locked> busy;
  if (actionBtn) busy.emplace(actionBtn->Lock());
  const std::string code = GetText();
  // Needs a partner from AddReferenceSelectable, whose text is the address that the code belongs
  // to.
  const auto answer =
      co_await Web()->Call(AccountVerifyEmailVerificationCode{.email = _referenceSelectable->GetText(), .code = code});
  if (!IsAlive() || !answer || code != GetText()) co_return;
  Confirm(answer->IsDone());
  if (answer->IsDone()) {
    if (Partner()) Partner()->CompleteEmailCheck();
    m_confirmText = code;
    UpdateActionButton(false);
  } else {
    Notices::ShowRouteError("ACCOUNT_VERIFICATION", answer->error);
  }
  UpdateCheckRule({answer->IsDone()});
}

Task<> RegisterInputField::AskForAgent() {
  const std::string agent = GetText();
  // Goes with the notices that turn the nickname down, and not with the one that accepts it.
  const PopupButtonDelegate clear{this, &RegisterInputField::ClearAgent};
  if (!FieldRules::JudgeNickname(agent).IsValid()) {
    Notices::ShowError(Lang::GET_UI("POPUP_DUPLICATE_AGENT_ERROR"), clear);
    co_return;
  }

  UIGameWaitPacket::StartWaitPakcet();
  const Finally hideOverlay(&UIGameWaitPacket::EndWaitPacket);
  const auto answer = co_await Web()->Call(AccountCheckAgent{.agentNickname = agent});
  if (!IsAlive() || agent != GetText()) co_return;
  if (!answer) co_return Recheck();

  if (answer->IsDone() && answer->isAgent) {
    m_confirmText = agent;
    Notices::ShowMessage(Lang::GET_UI("POPUP_DUPLICATE_AGENT"));
  } else if (answer->IsDone()) {
    Notices::Show(POPUP_TYPE::PopupReservationAgent, {}, clear);
  } else if (answer->error == AccountCheckAgentResponse::ERROR_AGENT) {
    Notices::ShowError(Lang::GET_UI("POPUP_DUPLICATE_AGENT_ERROR"), clear);
  }
  Confirm(answer->IsDone());
}

// The confirmation goes before the text, so whatever the emptying sets off finds the field
// unconfirmed.
void RegisterInputField::ClearAgent() {
  _addCondition = false;
  SetText("");
}

}  // namespace quellin
