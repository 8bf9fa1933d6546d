/*
 * Moves the input focus through an ordered list of elements. Tab, a click on an element and a
 * completed date field all lead to FocusSequencer::Select, which records the current index, so Tab
 * goes on from wherever the focus was last put. The component fills the list from its scene
 * objects when enabled, choosing the kind of element by the object's name and components. Close
 * undoes the subscriptions and resets the numbering.
 */
#include "ui/controls/focus_sequencer.h"

#include "core/debug.h"
#include "engine/base/date_time.h"
#include "engine/base/format.h"
#include "engine/input/input.h"
#include "engine/widgets/input_field.h"

namespace quellin {
namespace {

// Compared by year alone: in 2030 the accepted years run from 1930 to 2012.
constexpr int kYoungest = 18, kOldest = 100;

// The exact length keeps the focus from jumping too early: for a month, "1" is still incomplete,
// "01" passes and "13" is out of range.
bool IsComplete(const std::string& text, size_t length, int min, int max) {
  const std::optional<int> number = TryParse<int>(text);
  return text.size() == length && number && *number >= min && *number <= max;
}

// Empty for a field that is no part of a date.
std::function<bool(const std::string&)> DateCondition(std::string_view name) {
  if (name == "mm") return [](const std::string& text) { return IsComplete(text, 2, 1, 12); };
  if (name == "dd") return [](const std::string& text) { return IsComplete(text, 2, 1, 31); };
  if (name != "yyyy") return nullptr;
  return [](const std::string& text) {
    const int year = DateTime::UtcNow().Year();
    return IsComplete(text, 4, year - kOldest, year - kYoungest);
  };
}

}  // namespace

REGISTER_COMPONENT(FocusSequencerComponent);

std::string FocusElement::Name() const { return selectable->Object()->Name(); }

bool FocusElement::CanSelect() const { return selectable->IsInteractable(); }

void FocusElement::Select() {
  selectable->Select();
  // A field that is already being edited is left alone, so its editing is not begun a second time.
  if (const Ref<InputField> field = selectable.As<InputField>(); field && !field->IsEditing()) field->BeginEditing();
}

void FocusElement::Subscribe(Callback<void(int)> select) {
  // Registered under this element, which is what lets Close remove its handler without touching
  // those of others.
  selectable->Object()->GetOrAddComponent<PointerEvents>()->Clicked.Add(this, [this, select] { select(Index); });
}

void FocusElement::Close() {
  if (selectable) selectable->GetComponent<PointerEvents>()->Clicked.RemoveAll(this);
}

AutoSelectFocusElement::AutoSelectFocusElement(Ref<InputField> field) : FocusElement(field), inputField(field) {}

void AutoSelectFocusElement::SetCondition(std::function<bool(const std::string&)> condition,
                                          Callback<void(int)> onSelect) {
  // Setting a condition again replaces the earlier handler; otherwise both would move the focus.
  inputField->ValueChanged.RemoveAll(this);
  inputField->ValueChanged.Add(this, [this, condition, onSelect](const std::string& text) {
    // After the last element this index is out of range, which Select ignores, so the focus stays.
    if (condition(text)) onSelect(Index + 1);
  });
}

void FocusSequencer::Init() {
  Focus::ClaimTab(this);
  Input::Updated().AddOnce(this, &FocusSequencer::OnInput);
}

void FocusSequencer::Close() {
  Focus::ReleaseTab(this);
  Input::Updated().RemoveAll(this);
  // Empties the list before closing its elements. This must precede clearing m_ownElements, which
  // destroys those that the sequencer owns and the list refers to.
  for (const Ref<IFocusElement> element : std::exchange(elements, {})) {
    if (element) element->Close();
  }
  m_ownElements.clear();
  // One before the first, so the next Tab selects index 0.
  curIndex = -1;
  topPointer = 0;
}

void FocusSequencer::AddElement(Ref<IFocusElement> element) {
  // The counter and the list grow together and are reset together, so Index is also the element's
  // place in the list. Select depends on that.
  element->Index = topPointer++;
  elements.push_back(element);
  element->Subscribe({this, &FocusSequencer::Select});
}

void FocusSequencer::AddElement(std::unique_ptr<FocusElement> element) {
  // m_ownElements keeps the element alive, while the list gets a plain reference like those to
  // elements owned elsewhere.
  AddElement(m_ownElements.emplace_back(std::move(element)).get());
}

void FocusSequencer::Select(int tabIndex) {
  if (tabIndex < 0 || tabIndex >= std::ssize(elements)) return;
  Debug::Log("[FocusSequencer] Current Selected UI : {} / {}", elements[tabIndex]->Name(), tabIndex);
  curIndex = tabIndex;
  elements[tabIndex]->Select();
}

void FocusSequencer::OnInput() {
  // Wraps round: with three elements, Tab at index 2 goes to 0. The check for an empty list also
  // prevents a remainder by zero.
  if (Input::WentDown(Key::Tab) && !elements.empty()) Select((curIndex + 1) % static_cast<int>(elements.size()));
}

void FocusSequencerComponent::OnEnable() {
  focusSequencer.Init();
  for (const Ref<SceneObject> object : elementObjects) Add(object);
}

void FocusSequencerComponent::Add(Ref<SceneObject> object) {
  const Ref<Selectable> widget = object->GetComponent<Selectable>();
  // Date names are tried first, then any selectable widget; an object without one must bring its
  // own IFocusElement.
  if (const auto condition = DateCondition(object->Name()); widget && condition) {
    auto element = std::make_unique<AutoSelectFocusElement>(widget.As<InputField>());
    element->SetCondition(condition, {&focusSequencer, &FocusSequencer::Select});
    focusSequencer.AddElement(std::move(element));
  } else if (widget) {
    focusSequencer.AddElement(std::make_unique<FocusElement>(widget));
  } else if (const Ref<IFocusElement> element = object->GetComponent<IFocusElement>()) {
    focusSequencer.AddElement(element);
  } else {
    Debug::LogError("[FocusSequencerComponent] {} cannot take the focus", object->Path());
  }
}

}  // namespace quellin
