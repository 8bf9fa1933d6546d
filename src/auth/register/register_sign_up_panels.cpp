/*
 * Runs two sign-up forms, one in three steps and one in a single step. Init ties the input fields
 * to each other and hands them to RegisterStep objects, which keep the result of the last check. A
 * press on the confirm button first asks the step for that result, then tests the id and password
 * fields again, then sends the account through Join. The answer goes to Report, which stores the
 * id and tells the listeners; the three-step form also turns an error code into the step to show.
 * Both forms can be destroyed while Join is awaited, so IsAlive comes before any member is touched
 * afterwards.
 */
#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "app/skin_util.h"
#include "app/tracking_manager.h"
#include "auth/identity/signin_providers.h"
#include "auth/notices.h"
#include "auth/register/field_rules.h"
#include "auth/register/register_input_field.h"
#include "auth/register/register_items.h"
#include "auth/register/register_panels.h"
#include "auth/register/register_steps.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "net/http/routes/account.h"
#include "ui/controls/inputs.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

using Errors = CreateAuthAndAccountRegisterResponse;

// Register compares this with the byte length of the typed code; whether the code is the right one
// is left to the server, which answers ERROR_WRONG_CODE.
constexpr size_t kCodeLength = 4;
// Positions in registerSteps, so the order of that list matters. The first and last are also the
// limits that SetStepIndex clamps to.
constexpr int kAccountStep = 0, kEmailStep = 1, kProfileStep = 2;

Ref<WebExecuter> Web() { return GameMaster::Instance()->webExecuter; }
Ref<AccountAuthSigninProviders> Accounts() { return GameMaster::Instance()->signinProviders->accountAuthProviders; }

// Each of the two passwords must equal the other; the confirmation can be typed only once the password is good.
void PairPasswords(Ref<Component> owner, Ref<RegisterInputField> password, Ref<RegisterInputField> confirmation) {
  // The lambdas read the other field's text when the condition runs, not when it is added, so each
  // comparison uses what is typed at that moment.
  confirmation->OnAddCondition({owner, [password](const std::string& text) { return text == password->GetText(); }});
  password->OnAddCondition(
      {owner, [confirmation](const std::string& text) { return text == confirmation->GetText(); }});
}

// Adds the links that depend on an item's type. It runs before the item joins its step, because
// joining also initialises the item. `email` and `code` may be null, as in the single-step form,
// and are then left unlinked; the two password fields may not be null for their own types.
void SetUpItem(Ref<Component> owner, Ref<RegisterSelectableBase> item, Ref<RegisterInputField> password,
               Ref<RegisterInputField> confirmation, Ref<RegisterInputField> email, Ref<RegisterInputField> code) {
  switch (item->RegisterType()) {
    case InputType::PASSWORD: {
      // Captured by value, since two events keep this closure after the function has returned.
      const auto unlock = [password, confirmation] {
        confirmation->MyInputField()->SetInteractable(password->IsValid());
      };
      password->OnEndEditSubscribe({owner, unlock});
      // Also as the player types, so that the confirmation is ready when it is reached.
      password->MyInputField()->ValueChanged.RemoveAll(owner);
      // The owner's earlier handlers are removed just above, so running Init again does not stack
      // a second one.
      password->MyInputField()->ValueChanged.Add(owner, [unlock](const std::string&) { unlock(); });
      break;
    }
    case InputType::CONFIRMPASSWORD:
      // The password's checklist says whether the two agree, so it is asked again as the second one is typed.
      confirmation->MyInputField()->ValueChanged.RemoveAll(owner);
      confirmation->MyInputField()->ValueChanged.Add(owner, [password](const std::string&) { password->Recheck(); });
      break;
    case InputType::CODE:
      // The address and the code refer to each other, so this case and the next form a pair: a
      // change to one usually needs the same change in the other.
      if (email) item->AddReferenceSelectable(email);
      break;
    case InputType::E_MAIL:
      if (code) item->AddReferenceSelectable(code);
      break;
    default:
      break;
  }
}

// "UI_REGISTER_NEXT_STEP_ERROR_ID" and the like; nothing when neither an item nor the date is to blame.
std::string NextStepErrorKey(const RegisterStep& step) {
  // The item is asked first, because RegisterStep looks at the date only once its items pass. A
  // failing address gives "UI_REGISTER_NEXT_STEP_ERROR_E_MAIL"; with no failing item, a step that
  // uses a date blames the date.
  if (const auto item = step.InValidRegisterItem())
    return "UI_REGISTER_NEXT_STEP_ERROR_" + EnumName(item->RegisterType());
  if (step.UseDateInput()) return "UI_REGISTER_NEXT_STEP_ERROR_DATEOFBIRTH";
  return {};
}

// With an empty key the popup still opens, but keeps the text it came with.
void ReportStep(const RegisterStep& step) {
  const std::string key = NextStepErrorKey(step);
  const auto popup = PopupManager::GetInstance()->ShowPopup<PopupMsg>(POPUP_TYPE::RegisterNextStepError);
  if (popup && !key.empty()) popup->SetMsgText(Lang::GET_UI(key));
}

}  // namespace

REGISTER_COMPONENT(UI_Register_RegisterPanel);
REGISTER_COMPONENT(UI_Register_SkinRegisterPanel);

// An empty `error` is not equal to 0 and so counts as a failure. The id is stored before the
// listeners are called, so that they can already read CreatedId(); a failure wipes the id of an
// earlier success.
void UI_Register_SignUpPanel::Report(std::optional<int> error, std::string id) {
  const bool created = error == 0;
  Debug::Log("[UI_Register] {} Register", created ? "Success" : "Failed");
  m_createdId = created ? std::move(id) : std::string();
  callbackRegister(created);
  if (created) TrackingManager::Instance()->SendEvent(TrackingManager::EventKind::account_create_ID_register).Done();
}

void UI_Register_RegisterPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(idInputfield, passwordInputfield, confirmPasswordInputfield, nicknameInputfield, emailInputField,
                  verfInputField, agentInputField, m_dateOfBirthInputField, agreeToggle, genders, registerSteps,
                  nextStepButton, prevStepButton, nextStepText, nextStepBlock, loadingTimer);
  fields.Action("OnClickOK", &UI_Register_RegisterPanel::OnClickOK);
}

// The order of `items` decides which one is blamed, since the step's check stops at the first item
// that fails.
void UI_Register_RegisterPanel::SetUpItems(RegisterStep& step,
                                           std::initializer_list<Ref<RegisterSelectableBase>> items) {
  for (const auto& item : items) {
    SetUpItem(this, item, passwordInputfield, confirmPasswordInputfield, emailInputField, verfInputField);
    step.AddRegisterItem(item);
  }
  // Puts the blame on the first item until a later check picks another one.
  step.UpdateInValidRegisterItem();
}

void UI_Register_RegisterPanel::Init() {
  // The last index is 2, so a list of two steps is refused here (2 <= 2) and one of three passes.
  if (registerSteps.size() <= kProfileStep) throw DataError("UI_Register_RegisterPanel needs three steps");
  loadingTimer->SetActive(false);
  // _stepIndex starts at -1, so the first call does the full set-up; a later Init that finds the
  // form on the first step skips it.
  SetStepIndex(kAccountStep);
  PairPasswords(this, passwordInputfield, confirmPasswordInputfield);

  SetUpItems(*registerSteps[kAccountStep],
             {idInputfield, passwordInputfield, confirmPasswordInputfield, agentInputField});
  // An agent that came with a deep link is fixed: the field shows it, but can be neither edited
  // nor acted on. Without one the player may type an agent or leave it out.
  const std::string& agent = DeepLinkManager::Instance()->agent;
  agentInputField->SetActive(true);
  if (agent.empty()) {
    agentInputField->ActionButtonActive(true);
    agentInputField->MyInputField()->SetInteractable(true);
  } else {
    agentInputField->SetText(agent);
    agentInputField->MyInputField()->SetInteractable(false);
    agentInputField->ActionButtonActive(false);
  }
  SetUpItems(*registerSteps[kEmailStep], {emailInputField, verfInputField});
  SetUpItems(*registerSteps[kProfileStep], {nicknameInputfield, genders, agreeToggle});

  // The unlock handlers run only when the password is edited, so the starting state has to be set
  // by hand, after the items have been initialised.
  confirmPasswordInputfield->MyInputField()->SetInteractable(passwordInputfield->IsValid());
  agreeToggle->SetIsOnWithoutNotify(false);
  agreeToggle->SetActive(Config::DOZODUR_BUILD());

  // Init can run more than once on the same buttons. With two handlers left on this one, a single
  // press on the last step could go back to the first.
  prevStepButton->Clicked.Clear();
  prevStepButton->Clicked.Add(this, [this] { SetStepIndex(_stepIndex - 1); });
  nextStepButton->Clicked.Clear();
  nextStepButton->Clicked.Add(this, [this] { Start(NextStep()); });

  // Both fields read and write the one retryTime, so a wait started from either holds for both.
  for (const auto& field : {emailInputField, verfInputField}) {
    field->SetRetryTime.Clear();
    field->SetRetryTime.Add(this, [this](DateTime time) { retryTime = time; });
    field->GetRetryTime = {this, [this] { return retryTime; }};
  }
  // A verified code settles the address it was mailed to.
  verfInputField->OnCheckRuleSubscribe({this, [this](const RuleResults& results) {
                                          // Only the first result decides. The test for an empty
                                          // list must come before front(), which is undefined on
                                          // an empty vector.
                                          if (results.empty() || !results.front()) return;
                                          for (const auto& field : {verfInputField, emailInputField}) {
                                            field->MyInputField()->SetInteractable(false);
                                            field->UpdateActionButton(false);
                                          }
                                        }});
}

// Init only appends to the steps, so without this the next showing would list each item twice.
void UI_Register_RegisterPanel::Close() {
  for (const auto& step : registerSteps) step->ClearRegisterItem();
}

// Out-of-range requests are clamped, so 3 becomes 2 and -1 becomes 0. The early return keeps the
// tracking event to one for each real change; going back to a step sends its event again.
void UI_Register_RegisterPanel::SetStepIndex(int index) {
  index = std::clamp(index, kAccountStep, kProfileStep);
  if (index == _stepIndex) return;
  _stepIndex = index;
  const std::string event = fmt::format("account_create_ID_step{}", index + 1);
  // Index 1 gives "account_create_ID_step2". A name that is not in the enum sends nothing, and the
  // step changes all the same.
  if (const auto kind = ParseEnum<TrackingManager::EventKind>(event)) {
    TrackingManager::Instance()->SendEvent(*kind).Done();
  }
  registerSteps[index]->InitStep();
  // Exactly one page is left showing; any entries beyond the third are hidden too.
  for (int step = 0; step < std::ssize(registerSteps); ++step) registerSteps[step]->SetActive(step == index);

  prevStepButton->SetActive(index != kAccountStep);
  nextStepText->SetText(Lang::GET_UI(index == kProfileStep ? "UI_REGISTER_CONFIRM_BUTTON" : "UI_REGISTER_NEXT_BUTTON"));
  nextStepButton->SetInteractable(true);
  nextStepBlock->SetActive(false);
  nextStepText->SetColor(ColorUtil::KX_WHITE);
}

// Moves on only if the step's last check passed. The press on the last step is the one that sends
// the account.
Task<> UI_Register_RegisterPanel::NextStep() {
  const Ref<RegisterStep> step = registerSteps[_stepIndex];
  if (!step->IsValid()) co_return ReportStep(*step);
  if (_stepIndex < kProfileStep) co_return SetStepIndex(_stepIndex + 1);
  co_await Register();
}

void UI_Register_RegisterPanel::ShowError(std::string_view message, int step) {
  Notices::ShowError(message);
  SetStepIndex(step);
}

// OnClickOK starts this directly, without NextStep, so the fields are tested again here. The first
// failure shows its message, opens the step that holds the field and ends the attempt before
// anything is sent.
Task<> UI_Register_RegisterPanel::Register() {
  if (Config::DOZODUR_BUILD() && !FieldRules::IsAdult(m_dateOfBirthInputField->GetTime(), DateTime::UtcNow())) {
    Debug::Log("[UI_Register] Not adult : {}", m_dateOfBirthInputField->GetTime().ToString());
    co_return ShowError(Lang::GET_UI("REGISTER_CHECKADULT"), kEmailStep);
  }
  for (const auto& field : {idInputfield, passwordInputfield, confirmPasswordInputfield}) {
    const auto match = field->IsMatch(field->GetText());
    if (!match.passes) co_return ShowError(match.message, kAccountStep);
  }
  if (!emailInputField->IsValid()) co_return ShowError(Lang::GET_UI("REGISTER_INVALID_EMAIL"), kEmailStep);
  if (verfInputField->GetText().size() != kCodeLength) {
    co_return ShowError(Lang::GET_UI("ERROR_ACCOUNT_CREATEAUTH_5"), kEmailStep);
  }

  loadingTimer->SetActive(true);
  // Runs on every way out from here, an exception included. It fires after Report and ShowStepOf,
  // so the timer is still up while the listeners are told.
  const Finally hideTimer([this] {
    if (IsAlive()) loadingTimer->SetActive(false);
  });
  // The overlay comes only once the answer is slow; a second press before then would ask for the account again.
  const auto locked = nextStepButton->Lock();
  // The server wants the birthday with a hyphen after the year and full stops after the month and the day.
  const DateTime birthday = m_dateOfBirthInputField->GetTime();
  // Cleaned once and kept, so that the id sent to the server and the id given to Report are the
  // same string.
  const std::string id = FieldRules::WithoutBlanks(idInputfield->GetText());
  // A birthday of 7 March 1990 goes out as "1990-03.07.", with the month and day padded to two
  // digits.
  const std::optional<int> error = co_await Accounts()->Join(
      Web(), AccountAuthSigninProviders::NewAccount{
                 .id = id,
                 .pw = passwordInputfield->GetText(),
                 .email = emailInputField->GetText(),
                 .code = verfInputField->GetText(),
                 .nickname = FieldRules::WithoutBlanks(nicknameInputfield->GetText()),
                 .gender = static_cast<uint8_t>(genders->selectedGender()),
                 .agentNickname = agentInputField->GetText(),
                 .birthDay = fmt::format("{:04}-{:02}.{:02}.", birthday.Year(), birthday.Month(), birthday.Day()),
                 .isSimple = false,
             });
  // With an empty `error` no listener is told, CreatedId() keeps its value and the form stays on
  // its step.
  if (!IsAlive() || !error) co_return;
  Report(error, id);
  if (*error != 0) ShowStepOf(*error);
}

// Opens the step that holds the field to correct: the agent sits with the account, the date of
// birth with the e-mail address. Other codes leave the form where it is.
void UI_Register_RegisterPanel::ShowStepOf(int error) {
  switch (error) {
    case Errors::ERROR_NICKNAME:
      // The page is opened before its field is marked.
      SetStepIndex(kProfileStep);
      return nicknameInputfield->WarningInputField();
    case Errors::ERROR_FORMAT:
    case Errors::ERROR_NOT_FOUND_INFO:
      return SetStepIndex(kProfileStep);
    case Errors::ERROR_ID_FORMAT:
    case Errors::ERROR_PW_FORMAT:
    case Errors::ERROR_EXIST_ID:
    case Errors::ERROR_AGENT:
      return SetStepIndex(kAccountStep);
    case Errors::ERROR_INVALID_EMAIL_FORMAT:
    case Errors::ERROR_WRONG_CODE:
    case Errors::ERROR_EXIST_EMAIL:
    case Errors::ERROR_NOT_ADULT:
      return SetStepIndex(kEmailStep);
    default:
      return;
  }
}

void UI_Register_SkinRegisterPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(idInputfield, nicknameInputfield, passwordInputfield, confirmPasswordInputfield, agentInputField,
                  agreeToggle, loadingTimer, registerSteps);
  fields.Action("OnClickRegister", &UI_Register_SkinRegisterPanel::OnClickRegister);
}

void UI_Register_SkinRegisterPanel::Init() {
  if (registerSteps.empty()) throw DataError("UI_Register_SkinRegisterPanel needs a step");
  loadingTimer->SetActive(false);
  PairPasswords(this, passwordInputfield, confirmPasswordInputfield);
  RegisterStep& step = *registerSteps.front();
  // The order matters here as well: the first of these to fail is the one the popup names.
  for (const Ref<RegisterSelectableBase> item :
       std::initializer_list<Ref<RegisterSelectableBase>>{idInputfield, passwordInputfield, confirmPasswordInputfield,
                                                          agentInputField, nicknameInputfield, agreeToggle}) {
    SetUpItem(this, item, passwordInputfield, confirmPasswordInputfield, nullptr, nullptr);
    step.AddRegisterItem(item);
  }
  step.UpdateInValidRegisterItem();
  // An AgentName set from outside wins over the build's own agent, and has to be set before Init
  // to count.
  agentInputField->SetText(AgentName.empty() ? SkinUtil::GetAgentName() : AgentName);
  agentInputField->MyInputField()->SetInteractable(false);
  agentInputField->ActionButtonActive(false);
  confirmPasswordInputfield->MyInputField()->SetInteractable(passwordInputfield->IsValid());
  agreeToggle->SetIsOnWithoutNotify(false);
  agreeToggle->SetActive(Config::DOZODUR_BUILD());
}

Task<> UI_Register_SkinRegisterPanel::Register() {
  const RegisterStep& step = *registerSteps.front();
  if (!step.IsValid()) co_return ReportStep(step);
  for (const auto& field : {idInputfield, passwordInputfield, confirmPasswordInputfield}) {
    const auto match = field->IsMatch(field->GetText());
    if (!match.passes) {
      Notices::ShowError(match.message);
      co_return;
    }
  }

  loadingTimer->SetActive(true);
  // This form has no fields for a mailed code, a gender or a birthday, so fixed values go out and
  // isSimple is true. In 2030 the birthday is "2012-1-1", which gives an age of at least eighteen
  // on any day of that year. Its month and day are not padded, unlike those of the three-step
  // form.
  const std::string id = FieldRules::WithoutBlanks(idInputfield->GetText());
  // The first of January eighteen years back.
  const std::optional<int> error = co_await Accounts()->Join(
      Web(), AccountAuthSigninProviders::NewAccount{
                 .id = id,
                 .pw = passwordInputfield->GetText(),
                 .email = id,
                 .code = "",
                 .nickname = FieldRules::WithoutBlanks(nicknameInputfield->GetText()),
                 .gender = static_cast<uint8_t>(Gender::Man),
                 .agentNickname = agentInputField->GetText(),
                 .birthDay = fmt::format("{}-1-1", DateTime::UtcNow().Year() - FieldRules::kAdultAge),
                 .isSimple = true,
             });
  if (!IsAlive()) co_return;
  loadingTimer->SetActive(false);
  // The timer is already hidden by now, so an empty `error` just returns the player to the filled
  // form.
  if (error) Report(error, id);
}

}  // namespace quellin
