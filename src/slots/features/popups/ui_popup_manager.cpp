/*
 * Makes a machine's popups from table rows, opens them by type, and holds the message and paytable
 * popups themselves. The manager works in two passes: `SetPreData` makes the message popups and
 * `SetData` later adds the paytable in the background, each pass instantiating copies first and
 * then binding them and handing them the machine. The paytable popup shows one page at a time, and
 * a page's contents are filled in when it is shown, not when the popup is made. Closing it is
 * split in two, with the popup marked closed at once and the base close following after the
 * animation.
 */
#include "slots/features/popups/ui_popup_manager.h"

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/views/animation_ctrl.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/features/popups/paytable_pages.h"
#include "slots/flow/server/virtual_server.h"

namespace quellin {
namespace {

// The time between the mark in `ClosePopup` and the base close, left for the closing animation.
constexpr Seconds kPaytableClose = 0.5s;
constexpr std::string_view kPaytableShow = "ani_paytable_show";

// The machine's own template of that name, else the shared one; none when neither exists.
Ref<SceneObject> GetOriginal(Ref<SlotMain> slotMain, std::string_view name) {
  if (slotMain && slotMain->Resource()) {
    if (const Ref<SceneObject> own = slotMain->Resource()->FindTemplateObject(name)) return own;
  }
  // The address is checked first, so a popup without a template ends as null here and its row is
  // skipped by `InstantiatePopup`.
  const std::string address = FormatText(UIPopupData_Table::POPUP_PATH, name);
  return Assets().Contains(address) ? LoadTemplate(address) : nullptr;
}

}  // namespace

// `start` and `end` are row positions, not enumeration values. A negative start is raised to 0 and
// an end past the table stops at its last row.
void UIPopupData_Table::InstantiatePopup(Ref<SlotMain> slotMain, Ref<SceneObject> parent, int start, int end) const {
  const auto& rows = TableList();
  for (int at = std::max(start, 0); at < end && at < std::ssize(rows); ++at) {
    const UIPopupData_Property& row = rows[static_cast<size_t>(at)];
    const Ref<SceneObject> original = GetOriginal(slotMain, row.popupName);
    if (!original) continue;
    const Ref<SceneObject> popup = Instantiate(original, parent);
    popup->SetLocalPosition({0, 0, 0});
    popup->SetLocalScale({1, 1, 1});
    popup->SetName(EnumName(row.type));
    popup->SetActive(false);
  }
}

REGISTER_COMPONENT(UIPopupManager);

void UIPopupManager::Init() {
  Bind<Canvas>();
  if (const auto canvases = GetAll<Canvas>(); !canvases.empty()) m_sortingOrder = canvases.front()->SortingOrder();
  Bind<SceneObject, Objects>();
  if (SlotData_Table::IsLoaded()) {
    // `m_isMoveObject` remembers that the manager was registered, so `OnDestroy` removes only what
    // was added here. The table is checked again there, as it may be unloaded by then.
    SlotData_Table::Instance()->AddMoveObject(this);
    m_isMoveObject = true;
  }
}

void UIPopupManager::OnDestroy() {
  if (m_isMoveObject && SlotData_Table::IsLoaded()) SlotData_Table::Instance()->RemoveMoveObject(this);
}

// Makes rows 0 to 2, the warning, check box and error popups, as `Len_Preload` is 3.
Task<> UIPopupManager::SetPreData(Ref<SlotMain> slotMain) {
  SetActive(true);
  const Ref<UIPopupData_Table> table = co_await UIPopupData_Table::GetInstance();
  if (!IsAlive()) co_return;
  table->InstantiatePopup(slotMain, GetObject(Objects::RootPanel), 0, ToInt(eUIPopupType::Len_Preload));
  BindPopups(slotMain, ToInt(eUIPopupType::Len_Preload));
}

void UIPopupManager::SetData(Ref<SlotMain> slotMain) { Start(CreateRest(slotMain)); }

Task<> UIPopupManager::CreateRest(Ref<SlotMain> slotMain) {
  const Ref<UIPopupData_Table> table = co_await UIPopupData_Table::GetInstance();
  if (!IsAlive()) co_return;
  // Here `Len_Preload` serves as a row position: the paytable is row 3 of the table, right after
  // the messages, although its enumeration value is 4, because `Len_Preload` itself takes up 3.
  const int paytable = ToInt(eUIPopupType::Len_Preload);
  table->InstantiatePopup(slotMain, GetObject(Objects::RootPanel), paytable, paytable + 1);
  BindPopups(slotMain, ToInt(eUIPopupType::Len_Max));
}

// Binds anew on each pass so that popups made since the last one are found. The loop starts at 0
// again, so the message popups get `SetData` a second time when the paytable arrives. Types
// without a popup, such as `Len_Preload`, are skipped.
void UIPopupManager::BindPopups(Ref<SlotMain> slotMain, int end) {
  Bind<UI_Popup, eUIPopupType>();
  for (int type = 0; type < end; ++type) {
    if (const Ref<UI_Popup> popup = GetPopup(type)) popup->SetData(slotMain);
  }
}

// `WarningMsg`, value 0, is in slot 1 and `Paytable`, value 4, in slot 5.
Ref<UI_Popup> UIPopupManager::GetPopup(int idx) const {
  // The slots follow the enumeration's members in order, None first.
  return Get<UI_Popup>(idx + 1);
}

// A null result means that nothing was opened and that `onClose` was dropped, so a caller waiting
// for it has to check.
Ref<UI_Popup> UIPopupManager::OpenPopup(eUIPopupType type, Callback<> onClose) {
  const Ref<UI_Popup> popup = GetPopup(ToInt(type));
  if (!popup || popup->IsOpen()) return nullptr;
  popup->OpenPopup({this, [onClose] {
                      if (onClose) onClose();
                    }});
  return popup;
}

// Keeps the local placement on the move, then resets the scale and stretches to the new parent, so
// that the popups fill whichever window they land in.
void UIPopupManager::MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) {
  if (const auto canvases = GetAll<Canvas>(); !canvases.empty())
    canvases.front()->SetOverrideSorting(isOverrideSorting);
  Object()->SetParent(tr, Keep::Local);
  Object()->SetLocalScale({1, 1, 1});
  if (rectTransform) rectTransform->Stretch();
}

REGISTER_COMPONENT(UIPopupWarningMsg);

void UIPopupMsg::Init() {
  Bind<Text, Texts>();
  Bind<Button, Buttons>();
  // The handler is virtual, so on a check box popup this same registration runs
  // `UIPopupCheckBox::OnClickClose`.
  if (const Ref<Button> yes = GetButton(Buttons::ButtonYes)) yes->Clicked.Add(this, &UIPopupMsg::OnClickClose);
}

void UIPopupMsg::SetText(std::string_view text) { GameUtil::SafeText(GetText(Texts::MainText), text); }

REGISTER_COMPONENT(UIPopupCheckBox);

void UIPopupCheckBox::Init() {
  UIPopupMsg::Init();
  Bind<Toggle>();
}

// The base close comes first and the answer is reported after it. A popup without a toggle reports
// unchecked.
void UIPopupCheckBox::OnClickClose() {
  UIPopupMsg::OnClickClose();
  const auto toggles = GetAll<Toggle>();
  if (OnCheck) OnCheck(!toggles.empty() && toggles.front()->IsOn());
}

REGISTER_COMPONENT(UIPaytablePage);

REGISTER_COMPONENT(UIPaytableSymbol);

void UIPaytableSymbol::Init() {
  Bind<Text>();
  // All texts start hidden and `Show` turns on the ones it fills, so spare rows of the template
  // stay out of sight.
  for (const Ref<Text>& text : GetAll<Text>()) text->Object()->SetActive(false);
}

// A band covers `count` symbol counts from `index` up. Index 5 with count 1 reads "5", and index 3
// with count 2 reads "3 ~ 4". The first band is open-ended: index 8 with count 5 reads "8+". A
// name with "ANY" shows that word instead of the counts, and one with neither "_" nor "ANY" is
// labelled as a jackpot.
std::vector<std::string> UIPaytableSymbol::Rows(std::string_view symbol, const std::vector<PayTable>& bands) {
  std::vector<std::string> rows;
  const bool isFamily = Contains(symbol, "_") || Contains(symbol, "ANY");
  for (size_t at = 0; at < bands.size(); ++at) {
    const PayTable& band = bands[at];
    std::string count = fmt::format("{}", band.index);
    if (band.count > 1) {
      count =
          at == 0 ? fmt::format("{}+", band.index) : fmt::format("{} ~ {}", band.index, band.index + band.count - 1);
    }
    const std::string label = !isFamily ? fmt::format("{} Jackpot", symbol) : Contains(symbol, "ANY") ? "ANY" : count;
    rows.push_back(fmt::format("{} - {}", label, band.value.ToString()));
  }
  return rows;
}

void UIPaytableSymbol::Show() {
  if (m_isShown || !_slotMain || !_slotMain->virtualServer()) return;
  // Set only once a machine is there, so an earlier call can be repeated. After that the rows are
  // not made again, which suits them because the band values are written without the bet.
  m_isShown = true;
  const auto bands = _slotMain->virtualServer()->Configuration().GetDuplicateSymbolPaytable(Object()->Name());
  if (!bands) return;
  const auto texts = GetAll<Text>();
  const std::vector<std::string> rows = Rows(Object()->Name(), *bands);
  for (size_t at = 0; at < rows.size() && at < texts.size(); ++at) {
    texts[at]->SetText(rows[at]);
    texts[at]->Object()->SetActive(true);
  }
}

REGISTER_COMPONENT(UIPaytableSymbolJackpot);

void UIPaytableSymbolJackpot::Describe(Fields& fields) { OPTIONAL_FIELDS(_symbol, _index); }

void UIPaytableSymbolJackpot::Init() { Bind<Text>(); }

// At the bet in force each time the page is shown: the bet may have changed since.
void UIPaytableSymbolJackpot::Show() {
  const auto texts = GetAll<Text>();
  if (texts.empty() || !_slotMain || !_slotMain->virtualServer()) return;
  // `_index` counts from 0 while the prize is asked for from 1, so the default index 0 asks for 1.
  texts.front()->SetText(Format("N0", _slotMain->virtualServer()->GetSymbolPrize(EnumName(_symbol), _index + 1)));
}

REGISTER_COMPONENT(UIPopupPaytable);

void UIPopupPaytable::Init() {
  if (rectTransform) rectTransform->Stretch();
  Bind<Button, Buttons>();
  for (const Buttons closer : {Buttons::BlackPanel, Buttons::ButtonClose, Buttons::ButtonCloseX}) {
    if (const Ref<Button> button = GetButton(closer)) button->Clicked.Add(this, &UIPopupPaytable::OnClickClose);
  }
  if (const Ref<Button> prev = GetButton(Buttons::ButtonPrev)) prev->Clicked.Add(this, &UIPopupPaytable::OnClickPrev);
  if (const Ref<Button> next = GetButton(Buttons::ButtonNext)) next->Clicked.Add(this, &UIPopupPaytable::OnClickNext);
  Bind<UIPaytablePage>();
  Bind<UIPaytableItem>();
  const Ref<SlotMain> main = Scenes::FindComponent<SlotMain>(Inactive::Include);
  // The items get the machine found in the scene, not the popup's own `_slotMain`; `Show` on the
  // pay items does nothing without it.
  for (const Ref<UIPaytableItem>& item : GetAll<UIPaytableItem>()) item->SetData(main);
  _anim = Object()->GetComponentInChildren<AnimationCtrl>(Inactive::Include);
  if (_anim) _anim->ResetAnimationAll();
}

int UIPopupPaytable::PageCount() const { return static_cast<int>(GetAll<UIPaytablePage>().size()); }

// Null outside the range, which is how the previous and next buttons find out that they are at an
// end.
Ref<UIPaytablePage> UIPopupPaytable::GetPage(int idx) const {
  const auto pages = GetAll<UIPaytablePage>();
  return idx >= 0 && idx < std::ssize(pages) ? pages[static_cast<size_t>(idx)] : nullptr;
}

void UIPopupPaytable::OpenPopup(Callback<> onClose) {
  if (IsOpen()) return;
  // A close may still be waiting out its delay. Left running, it would reach the base close and
  // shut the popup just reopened.
  _coClosePopup.Stop();
  UI_Popup::OpenPopup(std::move(onClose));
  _pageIndex = 0;
  ShowPage();
  if (_anim) _anim->PlayAnimation(kPaytableShow, false, true);
}

// Switches the pages first, then fills the one at `_pageIndex`. Items get `Show` each time their
// page comes up, while line and pattern windows are built only as long as their manager has none.
void UIPopupPaytable::ShowPage() {
  const auto pages = GetAll<UIPaytablePage>();
  for (int at = 0; at < std::ssize(pages); ++at) pages[static_cast<size_t>(at)]->Object()->SetActive(at == _pageIndex);
  if (const Ref<UIPaytablePage> page = GetPage(_pageIndex)) {
    for (const Ref<UIPaytableItem>& item : page->Object()->GetComponentsInChildren<UIPaytableItem>(Inactive::Include)) {
      item->Show();
    }
    // The small windows of the lines and patterns are made from the machine's files when their page is first shown,
    // so that the page is laid out in the size it is shown at.
    for (const Ref<UIPaytable_WinLine_Manager>& lines :
         page->Object()->GetComponentsInChildren<UIPaytable_WinLine_Manager>(Inactive::Include)) {
      if (lines->Lines().empty()) lines->BuildLines();
    }
    for (const Ref<UIPaytable_Pattern_Manager>& patterns :
         page->Object()->GetComponentsInChildren<UIPaytable_Pattern_Manager>(Inactive::Include)) {
      if (patterns->objs().empty()) patterns->BuildPattern();
    }
  }
  if (const Ref<Button> prev = GetButton(Buttons::ButtonPrev)) prev->SetInteractable(_pageIndex > 0);
  // On one page there is nowhere to go, but the button stays as on a first page.
  if (const Ref<Button> next = GetButton(Buttons::ButtonNext)) {
    // With three pages the button works on indexes 0 and 1 and is off on 2.
    next->SetInteractable(_pageIndex == 0 || _pageIndex < PageCount() - 1);
  }
}

void UIPopupPaytable::OnClickPrev() {
  // The click sounds before the range check, so it is heard even when there is no page to turn to.
  SlotResources::PlayClick(_slotMain);
  if (!GetPage(_pageIndex - 1)) return;
  --_pageIndex;
  ShowPage();
}

void UIPopupPaytable::OnClickNext() {
  SlotResources::PlayClick(_slotMain);
  if (!GetPage(_pageIndex + 1)) return;
  ++_pageIndex;
  ShowPage();
}

// Marking the popup closed right away lets `OpenPopup` accept a new opening during the animation,
// and makes a second close return early.
void UIPopupPaytable::ClosePopup() {
  if (!IsOpen()) return;
  MarkClosed();
  Restart(_coClosePopup, CoClosePopup());
}

Routine UIPopupPaytable::CoClosePopup() {
  if (_anim) {
    _anim->PlayAnimation(kPaytableShow, true, true);
    if (_anim->IsPlaying()) co_await NextFrame();
  }
  co_await Delay(kPaytableClose);
  // Calls the base by name: the override would return at its `IsOpen` check, as the popup is
  // already marked closed, and the closing would not be completed.
  UI_Popup::ClosePopup();
}

}  // namespace quellin
