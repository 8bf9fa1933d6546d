/*
 * Turns presses on the spin area into spin, stop and auto-spin requests, and shows the buttons
 * that fit the state of the machine. A press reaches HudSpin through the events of HudSpinHold,
 * and HudSpin hands it on through callbacks: `_spinAction` and `_stopAction` for the machine,
 * `_onAutoSpinPanel` for the panel of counts, and `onClickAutoSpin` and `onClickStopSpin` to
 * report that auto spin began or ended. `_spinButtonState` records whether auto spin is on, and
 * SetUI, the click handlers and the frame update go by it. Init comes before SetUI, because SetUI
 * switches the buttons that Init finds.
 */
#include "slots/hud/hud_spin.h"

#include "core/scene/game_util.h"
#include "engine/base/clock.h"
#include "engine/base/format.h"
#include "engine/render/3d/particles.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"

namespace quellin {

void HudSpinHold::Describe(Fields& fields) { OPTIONAL_FIELDS(holdTime, holdParticle); }

void HudSpinHold::OnPointerDown(const PointerEvent&) {
  isPointerDown = true;
  Object()->SetLocalScale(0.94f);
}

// A hold that has fired clears the flag while the finger is still down. Its release therefore
// restores the scale but stops at the check; otherwise opening the panel by a hold would also
// start a spin.
void HudSpinHold::OnPointerUp(const PointerEvent&) {
  Object()->SetLocalScale(1.f);
  if (!isPointerDown) return;
  Reset();
  onClickSpin();
}

// Adds up frame time until it reaches `holdTime`: with 0.6 and frames of 0.25 s, the hold fires in
// the third frame, at 0.75. With no panel callback, or with the panel open, no time is counted, so
// the press can only end as a click.
void HudSpinHold::OnUpdate() {
  if (!isPointerDown || !_autoPanel || _autoPanel()) return;
  pointerDownTime += Time::Delta();
  if (pointerDownTime >= holdTime) {
    // Reset runs before the event so that the coming release is no longer taken for a click.
    Reset();
    onHoldSpin();
    return;
  }
  GameUtil::SafeActive(holdParticle, true);
}

// Forgets the press without raising either event, so a button hidden in the middle of a press
// starts afresh when it comes back.
void HudSpinHold::Reset() {
  isPointerDown = false;
  pointerDownTime = 0;
  GameUtil::SafeActive(holdParticle, false);
}

void HudAutoPanelItem::Describe(Fields& fields) { OPTIONAL_FIELDS(count); }

void HudAutoPanelItem::Init() {
  Bind<SceneObject, Objects>();
  if (const Ref<Button> button = GetComponent<Button>()) {
    // Emptied first, so that a repeated Init does not make one press call OnClick twice.
    button->Clicked.Clear();
    button->Clicked.Add(this, &HudAutoPanelItem::OnClick);
  }
  // Marked before the panel first opened, when the item had not bound its mark yet.
  Select(m_selected);
}

void HudAutoPanelItem::SetUI(int index, Callback<void(int, int)> onclickItem) {
  m_index = index;
  onClickItem = std::move(onclickItem);
}

void HudAutoPanelItem::OnClick() { onClickItem(m_index, count); }

void HudAutoPanelItem::Select(bool isActive) {
  m_selected = isActive;
  GameUtil::SafeActive(GetObject(Objects::ImageSelect), isActive);
}

void HudAutoPanelItem::ReadyToDrawItsMark() const {
  if (const Ref<SceneObject> mark = GetObject(Objects::ImageSelect)) ReadyToDrawWhenShown(mark);
}

void HudAutoPanel::Init() {
  Bind<HudAutoPanelItem, AutoPanelItems>();
  length = Count<HudAutoPanelItem>();
}

void HudAutoPanel::SetUI(Callback<void(int)> onclickItem) {
  m_onClickItem = std::move(onclickItem);
  for (int i = 0; i < length; ++i) {
    const Ref<HudAutoPanelItem> item = Get<HudAutoPanelItem>(i);
    if (!item) continue;
    // A click records the choice and passes on the count, but moves no mark; the marks follow when
    // UpdateItems is called. `Index` is set first, so the callback already finds the new choice.
    item->SetUI(i, {this, [this](int index, int count) {
                      Index = index;
                      m_onClickItem(count);
                    }});
  }
}

// `curIndex` is the choice that the marks were last drawn for. It starts at -100 while `Index`
// starts at -1, so the first call goes through even when nothing is chosen, and clears every mark.
void HudAutoPanel::UpdateItems() {
  if (Index == curIndex) return;
  for (int i = 0; i < length; ++i) {
    if (const Ref<HudAutoPanelItem> item = Get<HudAutoPanelItem>(i)) item->Select(i == Index);
  }
  // Clearing the mark is remembered too: otherwise the item marked before could not be marked again.
  curIndex = Index;
}

void HudAutoPanel::AllHide() {
  Index = -1;
  UpdateItems();
  // No item matches -1, so the marks were all cleared and the next selection applies again.
  curIndex = -1;
}

void HudSpin::Describe(Fields& fields) { OPTIONAL_FIELDS(_backSpinButton); }

void HudSpin::Init() {
  Bind<Button, Buttons>();
  if (const Ref<Button> free = GetButton(Buttons::ButtonFree)) free->Clicked.Add(this, &HudSpin::OnClickFreespin);
  if (const Ref<Button> autoButton = GetButton(Buttons::ButtonAuto)) {
    autoButton->Clicked.Add(this, [this] { OnClickStop(true); });
  }
  if (const Ref<Button> stop = GetButton(Buttons::ButtonStop)) stop->Clicked.Add(this, [this] { OnClickStop(true); });
  if (const Ref<Button> respin = GetButton(Buttons::ButtonRespin)) {
    respin->Clicked.Add(this, &HudSpin::OnClickRespin);
  }
  Bind<HudSpinHold>();
  // The back button comes from a described field, so the first hold button that is not that one is
  // taken as the spin button. Either may be absent from a layout, hence the null checks here and
  // below.
  const std::vector<Ref<HudSpinHold>> holds = GetAll<HudSpinHold>();
  for (const Ref<HudSpinHold>& hold : holds) {
    if (hold == _backSpinButton) continue;
    m_buttonSpin = hold;
    break;
  }
  const Callback<bool()> isPanelOpen{this, [this] { return _isAutoSpinPanel; }};
  if (m_buttonSpin) {
    m_buttonSpin->SetAutoPanel(isPanelOpen);
    m_buttonSpin->onClickSpin.Add(this, &HudSpin::OnClickSpin);
    m_buttonSpin->onHoldSpin.Add(this, &HudSpin::OnClickSpinHold);
  }
  if (_backSpinButton) _backSpinButton->SetAutoPanel(isPanelOpen);
  Bind<Text, Texts>();
  _isAutoSpinPanel = false;
  Bind<Image, Images>();
  Bind<ParticleSystem>();
}

void HudSpin::OnDestroy() {
  for (const Ref<HudSpinHold>& hold : {m_buttonSpin, _backSpinButton}) {
    if (!hold) continue;
    hold->onClickSpin.RemoveAll(this);
    hold->onHoldSpin.RemoveAll(this);
  }
}

// Swaps the click handler, so the back button does one thing at a time; without the removal a
// press in free spins would also run the handler of the look before. The hold event is not emptied
// here.
void HudSpin::SetBackSpinClick(void (HudSpin::*handler)()) {
  if (!_backSpinButton) return;
  _backSpinButton->onClickSpin.RemoveAll(this);
  _backSpinButton->onClickSpin.Add(this, handler);
}

void HudSpin::SetUI(eHudState state, Callback<void(bool)> onAutoSpinPanel) {
  // The first callback given is kept; those passed with later look changes are ignored.
  if (!_onAutoSpinPanel) _onAutoSpinPanel = std::move(onAutoSpinPanel);
  const Ref<SceneObject> spin = m_buttonSpin ? m_buttonSpin->Object() : nullptr;
  switch (state) {
    case eHudState::Respin:
      GameUtil::SafeActive(GetButton(Buttons::ButtonFree), false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonStop), false);
      GameUtil::SafeActive(spin, false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonRespin), true);
      SetBackSpinClick(&HudSpin::OnClickRespin);
      break;
    case eHudState::Freespin:
      GameUtil::SafeActive(GetButton(Buttons::ButtonFree), true);
      GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonStop), false);
      GameUtil::SafeActive(spin, false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonRespin), false);
      SetBackSpinClick(&HudSpin::OnClickFreespin);
      break;
    case eHudState::Normal:
      GameUtil::SafeActive(GetButton(Buttons::ButtonFree), false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonStop), false);
      GameUtil::SafeActive(GetButton(Buttons::ButtonRespin), false);
      // Auto spin can still be on when the look returns to normal. The auto button then takes the
      // place of the spin button, and the back button stops the auto spins instead of starting a
      // spin.
      if (_spinButtonState == eSpinButtonState::Autospin) {
        GameUtil::SafeActive(spin, false);
        GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), true);
        if (_backSpinButton) {
          _backSpinButton->onClickSpin.RemoveAll(this);
          _backSpinButton->onClickSpin.Add(this, [this] { OnClickStop(true); });
        }
      } else {
        if (m_buttonSpin) m_buttonSpin->Reset();
        GameUtil::SafeActive(spin, true);
        GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), false);
        SetBackSpinClick(&HudSpin::OnClickNormalBackSpin);
        // Added once: every look change would otherwise open the panel once more per hold.
        if (_backSpinButton && !m_backHoldAdded) {
          _backSpinButton->onHoldSpin.Add(this, &HudSpin::OnClickNormalBackSpinHold);
          m_backHoldAdded = true;
        }
      }
      break;
    case eHudState::None:
      break;
  }
}

void HudSpin::SetSpinAction(SpinAction spin, Callback<void(bool)> stop) {
  _spinAction = std::move(spin);
  _stopAction = std::move(stop);
}

void HudSpin::SetOnClickAuto(Callback<void(int)> autoClicked, Callback<void(bool)> stopClicked) {
  onClickAutoSpin = std::move(autoClicked);
  onClickStopSpin = std::move(stopClicked);
}

// No state source, or one that answers None, counts as idle, so the callers have no separate case
// for None.
eState HudSpin::State() const {
  const eState state = _stateCheck ? _stateCheck() : eState::Idle;
  return state == eState::None ? eState::Idle : state;
}

void HudSpin::OnLateUpdate() {
  if (!_stateCheck) return;
  const eState state = State();
  // Left alone during auto spin: AutoSpin hides the spin button, and this would bring it back at
  // each idle moment between two spins.
  if (_spinButtonState == eSpinButtonState::Normal) {
    GameUtil::SafeActive(m_buttonSpin, state == eState::Idle || ToInt(state) > 399);
    GameUtil::SafeActive(GetButton(Buttons::ButtonStop), CanStopSpin());
  }
  GameUtil::SafeActive(_backSpinButton, state != eState::MinigameStart && state != eState::MinigameEnd);
}

// Relies on the numeric order of eState: a value other than Idle, up to SpinEnd, counts as a
// running spin unless the respin button is visible. The start of free spins or respins counts
// while the free button is not visible, and the two minigame states count regardless of the
// buttons.
bool HudSpin::CanStopSpin() const {
  const auto activeInHierarchy = [](const Ref<Button>& button) { return button && button->IsActiveInHierarchy(); };
  const int s = ToInt(State());
  if (s != ToInt(eState::Idle) && s <= ToInt(eState::SpinEnd) && !activeInHierarchy(GetButton(Buttons::ButtonRespin))) {
    return true;
  }
  const bool freeShown = activeInHierarchy(GetButton(Buttons::ButtonFree));
  if (State() == eState::FsStart && !freeShown) return true;
  if (State() == eState::RsStart && !freeShown) return true;
  const eState now = State();
  return now == eState::MinigameStart || now == eState::MinigameEnd;
}

void HudSpin::OnClickSpin() {
  if (_isAutoSpinPanel) {
    _isAutoSpinPanel = false;
    _onAutoSpinPanel(true);
  }
  // The spin asked for drops the machine's auto flag, so automatic spins end here: the auto button, in both layouts,
  // gives its place back, where it went on showing its count and "Click to stop" over a machine at rest.
  if (_spinButtonState == eSpinButtonState::Autospin) {
    // With both flags false `_stopAction` is not called, so the machine gets the spin request
    // below and no stop before it.
    StopSpin(false, false);
    onClickStopSpin(false);
  }
  _spinAction(false, {this, &HudSpin::AutoError});
}

void HudSpin::OnClickSpinHold() {
  if (_isAutoSpinPanel) return;
  _isAutoSpinPanel = true;
  _onAutoSpinPanel(false);
}

void HudSpin::OnClickStop(bool isAction) {
  StopSpin(isAction, true);
  onClickStopSpin(isAction);
}

// `_stopAction` runs only when both flags are true. A count that runs out arrives as
// OnClickStop(false), so it changes the buttons without asking the machine to stop. The spin
// button is switched on here only without a state check; with one, OnLateUpdate decides it.
void HudSpin::StopSpin(bool isAction, bool isStop) {
  _spinButtonState = eSpinButtonState::Normal;
  if (m_buttonSpin) m_buttonSpin->Reset();
  if (_backSpinButton) _backSpinButton->Reset();
  GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), false);
  if (!_stateCheck && !isAction && m_buttonSpin) m_buttonSpin->SetActive(true);
  if (isAction && isStop) _stopAction(true);
}

void HudSpin::OnClickFreespin() { _stopAction(false); }

void HudSpin::OnClickRespin() { _stopAction(false); }

void HudSpin::AutoError() {
  _spinButtonState = eSpinButtonState::Normal;
  if (m_buttonSpin) m_buttonSpin->Reset();
  GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), false);
  // The machine tells only the layout that started the automatic spins; the other one, shown after a turn of the
  // window, would go on offering their stop, whose press spins once.
  onClickStopSpin(false);
}

// The back button follows what is on screen: it spins while the spin button is visible and stops
// otherwise.
void HudSpin::OnClickNormalBackSpin() {
  if (m_buttonSpin && m_buttonSpin->IsActiveInHierarchy()) return OnClickSpin();
  OnClickStop(true);
}

void HudSpin::OnClickNormalBackSpinHold() {
  if (m_buttonSpin && m_buttonSpin->IsActiveInHierarchy() && !_isAutoSpinPanel) OnClickSpinHold();
}

void HudSpin::SetAutospinPanel(bool isActive) {
  if (isActive == _isAutoSpinPanel) return;
  _isAutoSpinPanel = isActive;
  // The callback takes true for closing and false for opening, the reverse of `isActive`.
  _onAutoSpinPanel(!isActive);
}

void HudSpin::OnClickAutoPanel() {
  const bool wasOpen = _isAutoSpinPanel;
  _isAutoSpinPanel = !wasOpen;
  _onAutoSpinPanel(wasOpen);
}

void HudSpin::OnClickAutoPanel(int count) {
  if (!_isAutoSpinPanel) return;
  AutoSpin(count, true);
  onClickAutoSpin(count);
}

// With `isSpin` false the layout takes over the count and the buttons but requests no spin, which
// lets a second layout follow the first without spinning twice.
void HudSpin::AutoSpin(int count, bool isSpin) {
  if (_isAutoSpinPanel) {
    _isAutoSpinPanel = false;
    _onAutoSpinPanel(true);
  }
  _spinButtonState = eSpinButtonState::Autospin;
  GameUtil::SafeActive(GetButton(Buttons::ButtonAuto), true);
  GameUtil::SafeActive(m_buttonSpin, false);
  m_autoSpinCount = count;
  // The count is taken first in the condition, so it goes down even when `isSpin` is false. With
  // the operands swapped, a layout that only follows would stay one ahead.
  if (UpdateRemainAutospinCount() && isSpin) _spinAction(true, {this, &HudSpin::AutoError});
}

// Counts before the spin, not after it. Starting from 20, the first call shows 19, the twentieth
// shows 0 and still returns true, and the twenty-first finds 0, ends auto spin and returns false.
// At -1 nothing is counted and the endless image replaces the number.
bool HudSpin::UpdateRemainAutospinCount() {
  const Ref<Text> text = GetText(Texts::TextAutospinCount);
  const Ref<Image> endless = GetImage(Images::ImageInfinite);
  if (m_autoSpinCount == -1) {
    GameUtil::SafeText(text, "");
    GameUtil::SafeActive(endless, true);
    return true;
  }
  if (m_autoSpinCount == 0) {
    OnClickStop(false);
    return false;
  }
  --m_autoSpinCount;
  if (text) text->SetText(Format("N0", m_autoSpinCount));
  GameUtil::SafeActive(endless, false);
  return true;
}

void HudSpin::UpdateRemainFreespinCount(int count, int max) {
  if (const Ref<Text> text = GetText(Texts::TextFreespinCount)) text->SetText(fmt::format("{}/{}", count, max));
}

// With a state check and auto spin off, the next OnLateUpdate sets both buttons again from the
// machine's state.
void HudSpin::SetSpinButtonActive(bool isActive) {
  GameUtil::SafeActive(m_buttonSpin, isActive);
  GameUtil::SafeActive(GetButton(Buttons::ButtonStop), !isActive);
}

void HudSpin::ReadyToDrawItsButtons() const {
  for (const Buttons shown : {Buttons::ButtonStop, Buttons::ButtonAuto, Buttons::ButtonFree, Buttons::ButtonRespin}) {
    if (const Ref<Button> button = GetButton(shown)) ReadyToDrawWhenShown(button->Object());
  }
  // Endless auto spins show it in place of the count.
  if (const Ref<Image> endless = GetImage(Images::ImageInfinite)) ReadyToDrawWhenShown(endless->Object());
  // The two glyph sets mirror the formats written above: digits with a grouping comma for auto
  // spins, and digits with a slash, as in 3/10, for free spins. A change of format needs the same
  // change here.
  if (const Ref<Text> count = GetText(Texts::TextAutospinCount)) ReadyToDrawGlyphsOf(count, "0123456789,");
  if (const Ref<Text> count = GetText(Texts::TextFreespinCount)) ReadyToDrawGlyphsOf(count, "0123456789/");
}

void HudAutoPanel::ReadyToDrawWhenOpened() const {
  if (const Ref<SceneObject> body = Object()->Find("Body")) ReadyToDrawWhenShown(body);
  for (int i = 0; i < length; ++i) {
    if (const Ref<HudAutoPanelItem> item = Get<HudAutoPanelItem>(i)) item->ReadyToDrawItsMark();
  }
}

void HudSpin::ActiveAutoUFX(bool isActive) { GameUtil::SafeActive(Get<ParticleSystem>("ufx_autoButton"), isActive); }

REGISTER_COMPONENT(HudSpinHold);
REGISTER_COMPONENT(HudAutoPanelItem);
REGISTER_COMPONENT(HudAutoPanel);
REGISTER_COMPONENT(HudSpin);

}  // namespace quellin
