/*
 * Keeps track of whether a registration step may be left, and draws the parts that show it. A
 * change in an item or in the date leads to RegisterStep::CheckRules, which stores the verdict and
 * the item to blame for the panels to read later. An item's rule results also go to the step's
 * input group, if it has one, whose checklist box moves under the field in focus. The gender
 * choice and the birthday drop-downs report their changes through OnValueChange.
 */
#include "auth/register/register_steps.h"

#include "auth/register/field_rules.h"
#include "auth/register/register_check_rules.h"
#include "core/text/color_util.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/dropdown.h"

namespace quellin {
namespace {

constexpr Seconds kLookChange = 0.2s;
// The first year is also the offset between a year and its place in the drop-down.
constexpr int kFirstYear = 1900, kOfferedAge = 20;

}  // namespace

REGISTER_COMPONENT(RegisterInputGroup);
REGISTER_COMPONENT(RegisterStep);
REGISTER_COMPONENT(RegisterSelectGender);
REGISTER_COMPONENT(SearchDateInputGroup_Register);

void RegisterInputGroup::Describe(Fields& fields) {
  REQUIRED_FIELDS(_checkRules);
  OPTIONAL_FIELDS(_spacing);
}

void RegisterInputGroup::Init() {
  _target = nullptr;
  _inputRTList.clear();
  _initHeight = Rectangle()->Size().y;
}

void RegisterInputGroup::UpdateRuleCheck(const RuleResults& results) { _checkRules->UpdateRules(results); }

// The box closes only when focus leaves the field it currently belongs to.
void RegisterInputGroup::SelectFocusInputField(InputType type, Ref<RectTransform> target, bool isFocus,
                                               Callback<> callback) {
  if (isFocus || target != _target) return Restart(m_moving, MoveUnder(type, target, std::move(callback)));
  if (target == _target) {
    _checkRules->CloseRules();
    _target = nullptr;
  }
}

Routine RegisterInputGroup::MoveUnder(InputType type, Ref<RectTransform> target, Callback<> callback) {
  if (target == _target) co_return;
  // Set before the type is tested, so a field of type NONE becomes the target although the box
  // does not move.
  _target = target;
  if (type == InputType::NONE) co_return;
  const Ref<RectTransform> box = _checkRules->Rectangle();
  // The box hangs below the field: with the field at y -100, a height of 60 and a spacing of 10,
  // it lands at -170. The x comes from the group, so the box keeps its column.
  box->SetAnchoredPosition(
      {Rectangle()->AnchoredPosition().x, target->AnchoredPosition().y - target->Size().y - _spacing});
  _checkRules->Init(type);
  _checkRules->OpenRules();
  callback();
  co_await NextFrame();
}

void RegisterStep::StepToggle::BindOnce() {
  if (isBindingInit) return;
  Bind<Image, Images>();
  Bind<Text, Texts>();
  // Must be set before SetSelected, which calls BindOnce again; otherwise the two would call each
  // other without end.
  isBindingInit = true;
  SetSelected(false);
}

void RegisterStep::StepToggle::SetSelected(bool selected) {
  BindOnce();
  const Ref<Image> mark = Get<Image>(Images::Mark);
  mark->SetSprite(Get<Image>(selected ? Images::Active : Images::Deactive)->GetSprite());
  Get<Text>(Texts::Desc)->SetColor(selected ? ColorUtil::KX_WHITE : ColorUtil::KX_BRIGHT_GRAY);
  // Stops a scaling still under way. On first use BindOnce has just started one towards 0.6, which
  // would compete with the one to full size.
  m_scaling.Kill();
  m_scaling = ScaleTo(mark->Object(), selected ? 1.f : 0.6f, kLookChange);
}

void RegisterStep::Describe(Fields& fields) {
  REQUIRED_FIELDS(page, stepMark);
  OPTIONAL_FIELDS(m_inputGroup, useDateInput, m_dateInput);
}

// The subscriptions come before Init, so a change that the item raises while initialising already
// reaches the step. The date is subscribed to here as well, so a step needs at least one item to
// follow it.
void RegisterStep::AddRegisterItem(Ref<RegisterSelectableBase> item) {
  m_registerItems.push_back(item);
  item->OnValueChanged({this, [this](bool) { CheckRules(); }});
  item->OnEndEditSubscribe({this, &RegisterStep::CheckRules});
  if (m_inputGroup) item->OnCheckRuleSubscribe({m_inputGroup, &RegisterInputGroup::UpdateRuleCheck});
  item->Init();
  if (useDateInput && m_dateInput) m_dateInput->OnValueChanged({this, [this](bool) { CheckRules(); }});
}

void RegisterStep::RemoveRegisterItem(Ref<RegisterSelectableBase> item) { std::erase(m_registerItems, item); }

// Also drops each item's subscriptions, so that the same items can be added afresh.
void RegisterStep::ClearRegisterItem() {
  for (const auto& item : m_registerItems) {
    if (item) item->ClearSubscribe();
  }
  m_registerItems.clear();
}

// Blames the first item without testing it, and leaves the stored verdict as it is.
void RegisterStep::UpdateInValidRegisterItem() {
  m_invalidItem = m_registerItems.empty() ? nullptr : m_registerItems.front();
}

void RegisterStep::SetActive(bool isActive) {
  page->SetActive(isActive);
  if (!m_stepToggle) m_stepToggle = stepMark->GetOrAddComponent<StepToggle>();
  m_stepToggle->SetSelected(isActive);
}

// An agent is a choice, never a duty.
void RegisterStep::CheckRules() {
  // Cleared first, because a step that fails on its date alone must end with no item to blame;
  // that is how the caller knows to name the date.
  m_invalidItem = nullptr;
  for (const auto& item : m_registerItems) {
    if (item->IsValid() || item->RegisterType() == InputType::AGENT) continue;
    m_invalidItem = item;
    m_isValid = false;
    return;
  }
  // Reached only when no item failed. A step without a date passes here.
  m_isValid = !useDateInput || !m_dateInput || m_dateInput->IsValid();
}

// The handlers are added once, however often the step is initialised. The choice goes back to Man
// without a fade, even if another was set beforehand.
void RegisterSelectGender::Init() {
  if (!isBindingInit) {
    Bind<Text, Texts>();
    Bind<Image, Images>();
    Bind<Button, Buttons>();
    isBindingInit = true;
    Get<Button>(Buttons::MaleButton)->Clicked.Add(this, [this] { Choose(Gender::Man); });
    Get<Button>(Buttons::FemaleButton)->Clicked.Add(this, [this] { Choose(Gender::Woman); });
  }
  if (_selectedGender != Gender::Man) {
    _selectedGender = Gender::Man;
    ShowChoice(0s);
  }
}

void RegisterSelectGender::SetSelectedGender(Gender gender) {
  // Only two buttons exist, so the neutral value falls back to Man.
  if (gender == Gender::Commom) gender = Gender::Man;
  if (gender == _selectedGender) return;
  _selectedGender = gender;
  ShowChoice(isBindingInit ? kLookChange : 0s);
}

// The events are raised even when the same gender is pressed again, so the step still runs its
// check.
void RegisterSelectGender::Choose(Gender gender) {
  SetSelectedGender(gender);
  _focusEvent(true);
  OnValueChange(true);
}

void RegisterSelectGender::ShowChoice(Seconds fade) {
  if (!isBindingInit) return;
  const bool isWoman = _selectedGender == Gender::Woman;
  const auto fadeTo = [fade](Ref<Image> image, bool shown) {
    if (fade.value > 0) {
      FadeTo(image, shown ? 1.f : 0.f, fade);
    } else {
      image->SetAlpha(shown ? 1.f : 0.f);
    }
  };
  fadeTo(Get<Image>(Images::FemaleBG), isWoman);
  fadeTo(Get<Image>(Images::MaleBG), !isWoman);
  Get<Text>(Texts::Female)->SetColor(isWoman ? ColorUtil::KX_WHITE : ColorUtil::KX_BRIGHT_GRAY);
  Get<Text>(Texts::Male)->SetColor(isWoman ? ColorUtil::KX_BRIGHT_GRAY : ColorUtil::KX_WHITE);
}

void SearchDateInputGroup_Register::Describe(Fields& fields) {
  SearchDateInputGroup::Describe(fields);
  REQUIRED_FIELDS(m_checkRules, m_warringRules);
}

bool SearchDateInputGroup_Register::IsValid() const { return FieldRules::IsAdult(GetTime(), DateTime::UtcNow()); }

// The handlers go in first, but the starting values are set silently, so the rules are judged
// once, at the end. In 2030 the form offers 1 January 2010.
void SearchDateInputGroup_Register::InitDropDown(DateTime toDay) {
  ListenToDropDowns();
  m_yearDrop->ValueChanged.Add(this, [this](int) { FillDays(1); });
  for (const Ref<Dropdown> dropdown : {m_monthDrop, m_dayDrop, m_yearDrop}) {
    dropdown->ValueChanged.Add(this, [this](int) { UpdateRules(); });
  }
  m_year = toDay.Year() - kOfferedAge;
  m_month = 1;
  m_yearDrop->SetOptions(Numbers(kFirstYear, toDay.Year()));
  // The position is counted from the first year: 2010 is entry 110.
  m_yearDrop->SetValueSilently(m_year - kFirstYear);
  m_monthDrop->SetOptions(Numbers(1, 12));
  m_monthDrop->SetValueSilently(0);
  SetDayDropDown();
  m_checkRules->Init(InputType::DATEOFBIRTH);
  m_warringRules->Init(InputType::DATEOFBIRTH);
  m_checkRules->OpenRules();
  UpdateRules();
}

// A new month or year starts again at its first day.
void SearchDateInputGroup_Register::SetDayDropDown() { FillDays(1); }

// Raises the change first, so the step's verdict is renewed, then gives both checklists the same
// two results: a whole date, and the age.
void SearchDateInputGroup_Register::UpdateRules() {
  OnValueChange(true);
  // The drop-downs always make a whole date, so only the age is in question.
  m_checkRules->UpdateRules({true, IsValid()});
  m_warringRules->UpdateRules({true, IsValid()});
}

}  // namespace quellin
