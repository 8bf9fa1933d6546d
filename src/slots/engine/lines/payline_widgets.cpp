/*
 * Lets the player choose how many paylines to play and shows payline numbers, captions,
 * multipliers and a fading cover around the reels. A click on a count button goes through the
 * selector to SlotUI_PaylineHighlight, which shows or hides the numbers beside the reels and then
 * passes the count to its own caller. Line numbers and counts come from object names, so renaming
 * a layout object changes what it does. Init binds the child widgets and has to run before the
 * methods that look them up.
 */
#include "slots/engine/lines/payline_widgets.h"

#include "core/scene/game_util.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/window/slot_machine.h"

namespace quellin {

// Fields after the second are ignored: "Line_20_On" gives 20, while "Line" alone splits into one
// field and gives none.
std::optional<int> NumberInName(std::string_view name) {
  const std::vector<std::string> fields = Split(name, '_');
  return fields.size() < 2 ? std::nullopt : TryParse<int>(fields[1]);
}

void SlotUI_PaylineHighlightItem::Init() { Bind<Text, Texts>(); }

// The name is read once here, so a later rename has no effect. An item without a number gets 0,
// which makes SetActive show it for every count from 0 up.
void SlotUI_PaylineHighlightItem::Initialized(Ref<SlotMain> main) {
  _main = main;
  _index = NumberInName(Object()->Name()).value_or(0);
  if (const Ref<Text> text = GetText(Texts::TextLine)) text->SetText(std::to_string(_index));
}

// With 20 lines chosen, item 9 shows because 20 >= 9; with 5 chosen it hides.
void SlotUI_PaylineHighlightItem::SetActive(int index) { Object()->SetActive(index >= _index); }

void SlotUI_PaylineHighlightItem::SetAction(bool isAction) {
  // The current machine is looked up on each hover, so the item follows a change of machine.
  // Before Initialized there is no main, and hovering does nothing.
  const Ref<SlotMachine> machine = _main ? _main->curMachine : nullptr;
  if (!machine) return;
  if (isAction) {
    machine->ShowLine(_index - 1, false, false, false);
  } else {
    machine->HideLine(_index - 1);
  }
}

REGISTER_COMPONENT(SlotUI_PaylineHighlightItem);

void SlotUI_PaylineSelect::Init() {
  Bind<Button>();
  Bind<SceneObject, Objects>();
  if (const Ref<SceneObject> label = GetObject(Objects::TextLine)) GetTextLine = label->GetComponent<Text>();
  const std::vector<Ref<Button>> buttons = GetAll<Button>();
  // The order of the bound buttons matters: the first opens the panel and the others choose a
  // count. Each passes on its position, which OnClickSelectLine uses to find the button again and
  // read its name.
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (i == 0) {
      buttons[i]->Clicked.Add(this, &SlotUI_PaylineSelect::OnClickSelectPanel);
    } else {
      buttons[i]->Clicked.Add(this, [this, i] { OnClickSelectLine(static_cast<int>(i)); });
    }
  }
  SetActiveSelectPanel(false);
}

void SlotUI_PaylineSelect::Initialized(int line, std::function<eState()> state, Callback<void(int)> callback) {
  SetTextLine(line);
  _state = std::move(state);
  _callback = std::move(callback);
  // The starting count is reported at once, as if it had been clicked, so whatever the callback
  // drives must be ready before this call.
  _callback(line);
}

bool SlotUI_PaylineSelect::IsShow() const {
  const Ref<SceneObject> panel = GetObject(Objects::SelectPanel);
  return panel && panel->IsActive();
}

void SlotUI_PaylineSelect::OnClickSelectPanel() {
  // The state is asked at the moment of the click. Only opening depends on it: choosing a count or
  // closing the panel works in any state, and without a state function a click opens nothing.
  if (_state && _state() == eState::Idle) SetActiveSelectPanel(true);
}

void SlotUI_PaylineSelect::OnClickSelectLine(int index) {
  // The panel closes before the button is checked, so a button without a number still closes it
  // but leaves the count unchanged.
  SetActiveSelectPanel(false);
  const Ref<Button> button = GetButton(index);
  // The count is the number in the name, not the position: button 2 named "Line_20" chooses 20.
  const std::optional<int> count = button ? NumberInName(button->Object()->Name()) : std::nullopt;
  if (!count) return;
  SetTextLine(*count);
  _callback(*count);
}

void SlotUI_PaylineSelect::SetActiveSelectPanel(bool isActive) {
  GameUtil::SafeActive(GetObject(Objects::SelectPanel), isActive);
}

void SlotUI_PaylineSelect::SetTextLine(int line) {
  if (GetTextLine) GetTextLine->SetText(std::to_string(line));
}

REGISTER_COMPONENT(SlotUI_PaylineSelect);

void SlotUI_PaylineHighlight::Init() {
  Bind<SlotUI_PaylineHighlightItem>();
  Bind<SlotUI_PaylineSelect>();
}

void SlotUI_PaylineHighlight::Initialized(Ref<SlotMain> main, int line, std::function<eState()> state,
                                          Callback<void(int)> callback) {
  // The items need their numbers before the selector starts, because it reports the first count
  // straight away and OnChosen compares that count with them. For the same reason m_callback is
  // stored before the selector is initialized.
  for (const Ref<SlotUI_PaylineHighlightItem>& item : GetAll<SlotUI_PaylineHighlightItem>()) item->Initialized(main);
  m_callback = std::move(callback);
  if (const Ref<SlotUI_PaylineSelect> select = GetSelect()) {
    select->Initialized(line, std::move(state), {this, &SlotUI_PaylineHighlight::OnChosen});
  }
}

// The items are updated first, so the caller's callback runs with the numbers beside the reels
// already matching the count.
void SlotUI_PaylineHighlight::OnChosen(int count) {
  for (const Ref<SlotUI_PaylineHighlightItem>& item : GetAll<SlotUI_PaylineHighlightItem>()) item->SetActive(count);
  m_callback(count);
}

bool SlotUI_PaylineHighlight::GetSelectState() const {
  const Ref<SlotUI_PaylineSelect> select = GetSelect();
  return select && select->IsShow();
}

void SlotUI_PaylineHighlight::OnClickSelectLine(int lineIdx) {
  if (const Ref<SlotUI_PaylineSelect> select = GetSelect()) select->OnClickSelectLine(lineIdx);
}

void SlotUI_PaylineHighlight::OnOpenSelectPanel() {
  if (const Ref<SlotUI_PaylineSelect> select = GetSelect()) select->OnClickSelectPanel();
}

void SlotUI_PaylineHighlight::OnCloseSelectPanel() {
  if (const Ref<SlotUI_PaylineSelect> select = GetSelect()) select->SetActiveSelectPanel(false);
}

REGISTER_COMPONENT(SlotUI_PaylineHighlight);

void SlotUI_PaylineText::Describe(Fields& fields) { OPTIONAL_FIELDS(root, text); }

void SlotUI_PaylineText::SetText(const std::string& txt) {
  // An empty caption hides the root, but the labels are still written, so no old words remain in
  // them.
  GameUtil::SafeActive(root, !txt.empty());
  for (const Ref<Text>& label : text) {
    GameUtil::SafeText(label, txt);
  }
}

REGISTER_COMPONENT(SlotUI_PaylineText);

void SlotUI_ReelMultiplier_Item::Init() {
  Bind<Text>();
  // Inactive parents are searched too, so an item in a hidden window still finds the main that
  // plays its sound.
  _slotMain = GetComponentInParent<SlotMain>(Inactive::Include);
}

void SlotUI_ReelMultiplier_Item::SetMultiplier(int value) {
  _multiplier = value;
  // 0 and negative values show "-", while 1 shows "x1" and also counts as a multiplier for
  // ShowAnimation.
  if (const Ref<Text> text = GetText(0)) text->SetText(value < 1 ? "-" : fmt::format("x{}", value));
}

bool SlotUI_ReelMultiplier_Item::ShowAnimation(std::function<Routine()> action) {
  if (_multiplier < 1) return false;
  if (_slotMain) _slotMain->Resource()->PlaySound("ui_multiplier");
  if (action) {
    // The action is called only after the multiplier check, so no routine is made for a reel that
    // shows "-". This item starts the routine.
    Start(action());
  } else {
    SlotTween::TweenPunchScale(Object(), Vec3(1.2f), 1s);
  }
  return true;
}

REGISTER_COMPONENT(SlotUI_ReelMultiplier_Item);

Ref<SceneObject> SlotUI_ReelMultiplier::GetTransform(int rid) const {
  const Ref<SlotUI_ReelMultiplier_Item> item = GetItem(rid);
  return item ? item->Object() : nullptr;
}

bool SlotUI_ReelMultiplier::ShowAnimation(int rid, std::function<Routine()> action) {
  const Ref<SlotUI_ReelMultiplier_Item> item = GetItem(rid);
  // A reel without an item gives false, the same answer as a reel without a multiplier.
  return item && item->ShowAnimation(std::move(action));
}

void SlotUI_ReelMultiplier::UpdateText(int rid, int value) {
  if (const Ref<SlotUI_ReelMultiplier_Item> item = GetItem(rid)) item->UpdateText(value);
}

void SlotUI_ReelMultiplier::Clear() {
  for (const Ref<SlotUI_ReelMultiplier_Item>& item : GetAll<SlotUI_ReelMultiplier_Item>()) item->SetMultiplier(0);
}

REGISTER_COMPONENT(SlotUI_ReelMultiplier);

void SlotUI_Multiplier::Init() { Bind<Text, Texts>(); }

void SlotUI_Multiplier::UpdateMultiplier(int value) {
  if (const Ref<Text> text = GetText(Texts::TextMultiplier)) text->SetText(fmt::format("x{}", value < 2 ? 1 : value));
}

REGISTER_COMPONENT(SlotUI_Multiplier);

void SlotUI_Fade::Describe(Fields& fields) { OPTIONAL_FIELDS(_colors, _duration); }

void SlotUI_Fade::Show(int index) {
  const Ref<Image> cover = GetImage(Images::BackCover);
  // With three colours the valid indexes are 0 to 2; others leave the cover as it is. The check
  // comes before _colors is indexed, and an empty list rejects every index.
  if (!cover || index < 0 || index >= std::ssize(_colors)) return;
  SlotTween::SetTweenProtectedID(ColorTo(cover, _colors[index], _duration));
}

REGISTER_COMPONENT(SlotUI_Fade);

}  // namespace quellin
