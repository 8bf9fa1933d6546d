/*
 * Drives the control bar of a slot machine, which comes in a landscape and a portrait layout that
 * both exist at once. HudManager passes calls from the game to its layouts, and each HudManagerUI
 * hands them on to its own bet, spin, win and user parts. HudManager::SetData must come first,
 * since it fills the layout list that the other calls walk. HudRotateManager shows one layout,
 * mirrors auto spin between the two and carries the bet over at a rotation. It then raises
 * SlotMain::RotationObject, on which TransWinCoinChaser moves its object to the win counter of the
 * current layout.
 */
#include "slots/hud/hud_manager.h"

#include "app/game_master.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/views/animation_ctrl.h"
#include "data/stored_options.h"
#include "engine/render/3d/particles.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "lobby/master_canvas.h"
#include "lobby/profile/main_menu_profile.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/features/mini/popup_mini_slot.h"
#include "slots/hud/hud_user_info.h"
#include "slots/rules/slot_utils.h"
#include "ui/animation_text.h"

namespace quellin {

// The orientation is read from the scene data, and GetCurrHud compares it with the controller's to
// find the layout in use.
void HudManagerUI::Describe(Fields& fields) { OPTIONAL_FIELDS(orientation); }

// Part getters such as hudBet() give the first bound component of their type, or null if the
// layout has none, so callers test them before use.
void HudManagerUI::Init() {
  hudType = eHudState::None;
  Bind<SceneObject, Objects>();
  Bind<BaseAnimationText, AnimationTexts>();
  Bind<HudUserInfoUI>();
  Bind<HudWinCoin>();
  Bind<HudBet>();
  Bind<HudSpin>();
  Bind<AnimationCtrl, Animations>();
  Bind<HudAutoPanel>();
  Bind<CanvasGroup>();
  Bind<HudMinutesJackpotPart>();
  Bind<ParticleSystem>();
  if (const Ref<AnimationCtrl> panel = GetAnimationCtrl(Animations::PanelAutoSpin)) panel->ResetAnimationAll();
  GameUtil::SafeActive(GetObject(Objects::ButtonGuide), false);
  // A layout starts invisible and without input, though its object stays active. ChangeActiveCurGO
  // later reveals the one that fits the screen.
  ToggleCanvasGroup(false);
}

Ref<HudUserInfoUI> HudManagerUI::userInfo() const { return First<HudUserInfoUI>(); }
Ref<HudWinCoin> HudManagerUI::winCoin() const { return First<HudWinCoin>(); }
Ref<BaseAnimationText> HudManagerUI::slotsResult() const { return GetAnimationText(AnimationTexts::WinLoseAll); }
Ref<HudBet> HudManagerUI::hudBet() const { return First<HudBet>(); }
Ref<HudSpin> HudManagerUI::hudSpin() const { return First<HudSpin>(); }
Ref<HudAutoPanel> HudManagerUI::hudAutoPanel() const { return First<HudAutoPanel>(); }
Ref<HudMinutesJackpotPart> HudManagerUI::minutesJackpot() const { return First<HudMinutesJackpotPart>(); }
Ref<CanvasGroup> HudManagerUI::canvasGroup() const { return First<CanvasGroup>(); }

// Goes by the alpha that ToggleCanvasGroup sets, not by whether the object is active. A layout
// without a group counts as not shown.
bool HudManagerUI::IsShown() const {
  const Ref<CanvasGroup> group = canvasGroup();
  return group && group->Alpha() > 0;
}

// Ties the layout to its machine. It can be called again: click and toggle handlers are cleared
// before they are added, and the total is subscribed to once.
void HudManagerUI::SetData(Ref<SlotMain> slotMain, bool isActive) {
  _slotMain = slotMain;
  const Ref<SceneObject> close = GetObject(Objects::ButtonDivisionClose);
  const Ref<SceneObject> maximum = GetObject(Objects::ToggleDivisionWindowMaximum);
  if (const Ref<SlotDivisionManager> division = SlotDivisionManager::Instance()) {
    // The split screen's result is one for all its machines, and the lobby's profile shows it: the session plate of a
    // machine would stay empty.
    if (const Ref<BaseAnimationText> total = GetAnimationText(AnimationTexts::WinLoseAll)) {
      GameUtil::SafeActive(total->Object()->Parent(), false);
    }
    // Its way out of the split screen.
    GameUtil::SafeActive(close, true);
    if (const Ref<Button> button = close ? close->GetComponent<Button>() : nullptr) {
      const SlotData_Property* row = slotMain->slotDataProperty();
      // A machine without a data row unloads with index 0.
      const int multiIndex = row ? row->multiIndex : 0;
      button->Clicked.Clear();
      button->Clicked.Add(this, [division, slotMain, multiIndex] {
        if (division) division->UnLoadScene(slotMain->SlotIndex(), multiIndex);
      });
    }
  } else {
    GameUtil::SafeActive(close, false);
    GameUtil::SafeActive(maximum, false);
  }
  // Comes after the split-screen branch and overrides its hiding: once a GameMaster exists, the
  // toggle shows in every scene but a table game.
  if (GameMaster::IsCreateInstance() && maximum) {
    maximum->SetActive(!GameMaster::isTableGameScene());
    if (const Ref<Toggle> toggle = maximum->GetComponent<Toggle>()) {
      // On means the machine has the full window, off means it plays in the mini window. So with a
      // mini slot present the toggle starts off. It is set silently, because a change event would
      // start a move between the two.
      toggle->SetOnSilently(!(SlotData_Table::IsLoaded() && SlotData_Table::Instance()->MiniSlot()));
      toggle->ValueChanged.Clear();
      toggle->ValueChanged.Add(this, &HudManagerUI::OnMiniSlotToggle);
    }
  }
  for (const Ref<ParticleSystem>& particles : GetAll<ParticleSystem>())
    slotMain->SetSlotParticleLayer(particles->Object());
  // The flag stops a second SetData from subscribing twice, and tells OnDestroy whether there is a
  // subscription to remove. In the split screen it stays false, as the label is hidden there.
  if (!SlotData_Table::Windows().division && !m_listensToTotal) {
    slotMain->WinLoseAll.AddReact({this, &HudManagerUI::UpdateSlotGoldStatus});
    m_listensToTotal = true;
  }
  SetActive(isActive);
}

void HudManagerUI::OnDestroy() {
  // Undoes the AddOnce of SetUI. The search includes inactive objects, so the manager is still
  // found when the bar is switched off at that moment.
  if (const Ref<HudManager> manager = GetComponentInParent<HudManager>(Inactive::Include)) {
    manager->OnActionMiniSlotWindowUI.Remove(this, &HudManagerUI::MirrorMiniSlot);
  }
  if (m_listensToTotal && _slotMain) _slotMain->WinLoseAll.RemoveReact({this, &HudManagerUI::UpdateSlotGoldStatus});
}

// Silent, so a mirrored change does not run OnMiniSlotToggle again on this layout and send the
// event round in a circle.
void HudManagerUI::SetMiniSlotToggle(bool isOn) {
  if (const Ref<SceneObject> maximum = GetObject(Objects::ToggleDivisionWindowMaximum)) {
    if (const Ref<Toggle> toggle = maximum->GetComponent<Toggle>()) toggle->SetOnSilently(isOn);
  }
}

void HudManagerUI::MirrorMiniSlot(bool isOn) { SetMiniSlotToggle(isOn); }

Ref<Toggle> HudManagerUI::miniSlotToggle() const {
  const Ref<SceneObject> maximum = GetObject(Objects::ToggleDivisionWindowMaximum);
  return maximum ? maximum->GetComponent<Toggle>() : nullptr;
}

// Handles a press by the player. The event goes out first, so that the toggles of both layouts
// agree before the machine moves. On enlarges the machine and hides the profile, off shrinks it
// and shows the profile. The false given to ShowMenuProfile makes the change apply even while a
// mini window exists.
void HudManagerUI::OnMiniSlotToggle(bool isOn) {
  const Ref<HudManager> manager = GetComponentInParent<HudManager>(Inactive::Include);
  if (!manager) return;
  manager->OnActionMiniSlotWindowUI(isOn);
  manager->ShowMenuProfile(!isOn, false);
  if (isOn) return EnlargeMiniSlot();
  Start(ShrinkToMiniSlot());
}

// Moves the running machine into the mini window and goes back to the lobby. It is a coroutine
// because the window is awaited.
Task<> HudManagerUI::ShrinkToMiniSlot() {
  const Ref<SlotMain> main = _slotMain;
  if (!main || !SlotData_Table::IsLoaded() || !GameMaster::IsCreateInstance()) co_return;
  // stays valid: a table lives as long as the engine
  SlotData_Table& catalogue = *SlotData_Table::Instance();
  const Ref<IMiniSlot> window = co_await catalogue.MakeMiniSlot();
  const Ref<PopupMiniSlot> popup = dynamic_cast<PopupMiniSlot*>(window.Target());
  // The machine is tested a second time, since it may have gone while the window was being made.
  if (!popup || !main) co_return;
  popup->SetSlot(main, {&catalogue, &SlotData_Table::ClearMiniSlot});
  if (const Ref<iAudio> audio = main->Resource() ? main->Resource()->Audio() : nullptr) {
    // Music and effects are both muted before the scene changes. The popup's SetSound is left to
    // the callback given to SceneToHome.
    audio->SetDivisionMute(true, true);
  }
  catalogue.ActionMoveObject(popup->Root(), false);
  GameMaster::Instance()->SceneToHome(true, {popup, [popup] {
                                               popup->SetSound();
                                               popup->FadeAnimation();
                                             }});
}

// The way back from the mini window to the full slot scene. It does nothing unless the window
// holds this very machine, so a toggle of another machine cannot enlarge it.
void HudManagerUI::EnlargeMiniSlot() {
  const Ref<SlotMain> main = _slotMain;
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!main || !SlotData_Table::IsLoaded() || !master) return;
  const Ref<PopupMiniSlot> popup = dynamic_cast<PopupMiniSlot*>(SlotData_Table::Instance()->MiniSlot().Target());
  if (!popup || popup->Machine() != main) return;
  // The machine goes on playing in the window while the slot scene that it will stand in loads.
  const auto arrived = [main, popup] {
    if (!main) return;
    const StoredOptions::Option option = StoredOptions::LoadOption();
    if (const Ref<iAudio> audio = main->Resource() ? main->Resource()->Audio() : nullptr) {
      // The stored options say what is on while the call wants what is muted, hence the negations.
      // With music on and sound off it becomes SetDivisionMute(false, true).
      audio->SetDivisionMute(!option.musicToggle, !option.soundToggle);
    }
    popup->MaximumSlotWindow();
  };
  master->SceneToSlot(std::string(SlotData_Table::GetCommonLabel), eSlotWindow::Maximum_Force, {popup, arrived});
}

// Changes the look of the bet, win and spin parts. Asking for the look already in place does
// nothing unless isForce is set, and since Init leaves hudType at None, an unforced None is
// skipped too.
void HudManagerUI::SetUI(eHudState state, bool isForce) {
  if (state == hudType && !isForce) return;
  hudType = state;
  const Ref<HudWinCoin> win = winCoin();
  if (const Ref<HudBet> bet = hudBet()) {
    // The bet part keeps the feature total, and through this callback it can put a total on the
    // win counter without knowing that part.
    bet->SetUI(state, {this, [win](Decimal total, eHudState look) {
                         if (win) win->UpdateWinCoin(total, look);
                       }});
  }
  const Ref<HudSpin> spin = hudSpin();
  if (spin) spin->SetUI(state, {this, &HudManagerUI::ShowPanelAutoSpin});
  // A count picked on the auto panel goes to the spin part of the same layout, so both have to
  // exist.
  if (const Ref<HudAutoPanel> panel = hudAutoPanel(); panel && spin) {
    panel->SetUI({spin, [spin](int count) { spin->OnClickAutoPanel(count); }});
  }
  // Once: every change of look would otherwise add another.
  if (const Ref<HudManager> manager = GetComponentInParent<HudManager>(Inactive::Include)) {
    manager->OnActionMiniSlotWindowUI.AddOnce(this, &HudManagerUI::MirrorMiniSlot);
  }
}

// All three settings change together, so that a hidden layout neither takes clicks nor blocks
// those meant for the shown one. Its object remains active and keeps receiving updates.
void HudManagerUI::ToggleCanvasGroup(bool isActive) {
  const Ref<CanvasGroup> group = canvasGroup();
  if (!group) return;
  group->SetAlpha(isActive ? 1 : 0);
  group->SetInteractable(isActive);
  group->SetBlocksRaycasts(isActive);
}

// Index goes back to -1 and the items are refreshed before the clip plays, so the previous choice
// is not marked. This happens whichever value rewind has.
void HudManagerUI::ShowPanelAutoSpin(bool rewind) {
  if (const Ref<HudAutoPanel> panel = hudAutoPanel()) {
    panel->Index = -1;
    panel->UpdateItems();
  }
  if (const Ref<AnimationCtrl> clip = GetAnimationCtrl(Animations::PanelAutoSpin)) {
    clip->PlayAnimation(kAutoPanelClip, rewind, true);
  }
}

// Runs at a change of the machine's WinLoseAll value, through the subscription made in SetData.
void HudManagerUI::UpdateSlotGoldStatus(Decimal value) {
  if (const Ref<BaseAnimationText> text = GetAnimationText(AnimationTexts::WinLoseAll)) {
    text->OnUpdate(value, {.format = std::string(SlotUtils::BalanceFormat)});
  }
}

void HudManagerUI::SetWindowToggleActive(bool active) {
  GameUtil::SafeActive(GetObject(Objects::ToggleDivisionWindowMaximum), active);
}

void HudManager::Init() {
  Bind<HudManagerUI>();
  Bind<Canvas>();
  Bind<HudUserInfo>();
}

// Whatever is registered here is taken back in OnDestroy. The profile is hidden while the bar
// exists, unless a mini window is open, in which case it is left as it is.
void HudManager::OnCreate() {
  UI_Base::OnCreate();
  Scenes::Loaded().Add(this, &HudManager::OnSceneLoaded);
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->AddMoveObject(this);
  ShowMenuProfile(false, true);
}

// Saves from the layout in use only, because the other one may hold an older level until the next
// rotation.
void HudManager::OnDisable() {
  if (const Ref<HudManagerUI> current = GetCurrHud(); current && current->hudBet()) current->hudBet()->SaveBet();
}

void HudManager::OnDestroy() {
  Scenes::Loaded().RemoveAll(this);
  if (SlotData_Table::IsLoaded()) SlotData_Table::Instance()->RemoveMoveObject(this);
  ShowMenuProfile(true, true);
}

// In a table game scene the window toggles are hidden and the machine's key bindings are switched
// off, and another scene brings them back. The first layout is enough to reach the machine, since
// SetData gives every layout the same one. Before SetData the list is empty and nothing happens.
void HudManager::OnSceneLoaded(Ref<Scene>, LoadMode) {
  const bool table = GameMaster::IsCreateInstance() && GameMaster::isTableGameScene();
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout) layout->SetWindowToggleActive(GameMaster::IsCreateInstance() && !table);
  }
  if (!hudUI.empty() && hudUI.front() && hudUI.front()->_slotMain) hudUI.front()->_slotMain->KeyBindEnable(!table);
}

// Fills hudUI, so until this has run the loops over layouts do nothing and GetCurrHud gives null.
// The first entry also serves as the reference for the feature total and the look.
void HudManager::SetData(Ref<SlotMain> slotMain, bool isActive) {
  m_slotMain = slotMain;
  hudUI = GetAll<HudManagerUI>();
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout) layout->SetData(slotMain, isActive);
  }
}

void HudManager::SetRotateHud() { Object()->GetOrAddComponent<HudRotateManager>()->BindRotateHud(); }

void HudManager::SetUI(eHudState state, bool isForce) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout) layout->SetUI(state, isForce);
  }
}

void HudManager::UpdateWin(Decimal money, eHudState state) {
  for (const Ref<HudManagerUI>& layout : hudUI) UpdateHudWin(layout, money, state);
}

// Shows a win on one layout. None means "keep the present look", so the bet part is left alone and
// the state is taken from the first layout. In Normal a win of 50 shows as 50. In any other state
// the 50 goes to the bet's feature total, and the counter shows that total instead.
void HudManager::UpdateHudWin(const Ref<HudManagerUI>& layout, Decimal money, eHudState state) {
  // The callback is empty because the counter is written at the end of this method. This call
  // changes only the bet part and leaves the layout's hudType as it was.
  if (layout && state != eHudState::None && layout->hudBet()) layout->hudBet()->SetUI(state, {});
  if (state == eHudState::None && !hudUI.empty() && hudUI.front()) state = hudUI.front()->hudType;
  if (!layout || !layout->winCoin()) return;
  Decimal shown = money;
  if (state != eHudState::Normal) {
    if (layout->hudBet()) layout->hudBet()->UpdateFeatureTotalWin(money);
    // Read from the first layout for every counter, so both show the same number. UpdateWin visits
    // that layout first, so its total is already up to date when the second one reads it.
    shown = GetFeatureTotalWin(state);
  }
  layout->winCoin()->UpdateWinCoin(shown, state);
}

// Gives the total when the first layout is in a look other than Normal, or when the state asked
// for has a value above zero. The second test matters because UpdateHudWin can be given a feature
// state while hudType is still Normal. Otherwise the result is 0.
Decimal HudManager::GetFeatureTotalWin(eHudState state) const {
  if (hudUI.empty() || !hudUI.front() || !hudUI.front()->hudBet()) return 0;
  const Ref<HudManagerUI>& first = hudUI.front();
  if (first->hudType != eHudState::Normal || ToInt(state) > 0) return first->hudBet()->TotalWin();
  return 0;
}

void HudManager::SetBet(HudBet::BetUpdate onUpdate, Callback<> onPaytable) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (!layout || !layout->hudBet()) continue;
    // Only the layout on screen speaks for the bet; the hidden one follows it at a rotation.
    layout->hudBet()->SetBet(layout->_slotMain,
                             {this,
                              [this, layout, onUpdate](bool isBet, int level, Decimal value) {
                                // Tested at each call rather than when binding, so the right to
                                // report moves with the rotation. When no layout fits the
                                // orientation, no bet is reported.
                                if (layout == GetCurrHud()) onUpdate(isBet, level, value);
                              }},
                             onPaytable);
  }
}

void HudManager::UpdateBet(int betLevel, bool isBetLevel) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->hudBet()) layout->hudBet()->UpdateBet(betLevel, isBetLevel);
  }
}

void HudManager::SetStateCheck(Callback<eState()> stateCheck) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (!layout) continue;
    if (layout->hudBet()) layout->hudBet()->SetStateCheck(stateCheck);
    if (layout->hudSpin()) layout->hudSpin()->SetStateCheck(stateCheck);
    if (layout->minutesJackpot()) layout->minutesJackpot()->SetStateCheck(stateCheck);
  }
}

// Each layout has its own list and selection, so both are updated. The ticket is picked first,
// because UpdateSelectBet then refreshes the bet area from that selection.
void HudManager::AutoBonusSpin(Ref<SlotMain> slotMain) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    const Ref<HudBet> bet = layout ? layout->hudBet() : nullptr;
    if (!bet) continue;
    if (bet->GetHudSelect()) bet->GetHudSelect()->UpdateTicketIndex(slotMain);
    bet->UpdateSelectBet(false);
  }
}

void HudManager::UpdateRemainFreespinCount(int count, int max) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->hudSpin()) layout->hudSpin()->UpdateRemainFreespinCount(count, max);
  }
}

// Asks the layouts in turn and stops at the first whose UpdateRemainAutospinCount gives false, so
// later ones are not called then. Layouts without a spin part are passed over, and with no layouts
// the answer is true.
bool HudManager::IsRemainAutospinCount() {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->hudSpin() && !layout->hudSpin()->UpdateRemainAutospinCount()) return false;
  }
  return true;
}

// The bet list is closed whether the buttons are switched on or off, so it never stays open across
// the change.
void HudManager::SetHudBetButtonActive(bool isActive) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (!layout || !layout->hudBet()) continue;
    layout->hudBet()->SetButtonActive(isActive);
    layout->hudBet()->SetSelectListUI(false);
  }
}

void HudManager::SetSpinButtonActive(bool isActive) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->hudSpin()) layout->hudSpin()->SetSpinButtonActive(isActive);
  }
}

void HudManager::SetSpinAction(HudSpin::SpinAction spin, Callback<void(bool)> stop) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->hudSpin()) layout->hudSpin()->SetSpinAction(spin, stop);
  }
}

Ref<HudUserInfo> HudManager::userInfoData() const { return Get<HudUserInfo>(0); }

// One model holds the balance and each layout has its own view of it. The model is set up first,
// because the views start from its Coin().
void HudManager::SetUserInfo(Callback<void(Decimal)> onUpdate) {
  const Ref<HudUserInfo> model = userInfoData();
  if (!model || hudUI.empty() || !hudUI.front()) return;
  model->SetUserInfo(hudUI.front()->_slotMain, {this, [this, model, onUpdate](bool isUpdate, Decimal value) {
                                                  // Only the layout in use has its number changed
                                                  // here. The hidden one catches up in
                                                  // ChangeActiveCurGO. The caller's onUpdate runs in
                                                  // either case.
                                                  if (const Ref<HudManagerUI> current = GetCurrHud();
                                                      isUpdate && current && current->userInfo()) {
                                                    current->userInfo()->UpdateCoinUI(model->Coin(), 1);
                                                  }
                                                  onUpdate(value);
                                                }});
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (!layout || !layout->userInfo()) continue;
    // A view asks for a refresh through this callback, which sends the model its own coin again
    // with a prize of 0.
    layout->userInfo()->SetUserInfoUI(layout->_slotMain, model->Coin(),
                                      {this, [model] { model->UpdateCoin(model->Coin(), 0, true, false); }});
  }
}

void HudManager::SetWinCoin() {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->winCoin()) layout->winCoin()->SetWinCoin();
  }
}

void HudManager::UpdateUserInfo(Decimal last_balance, Decimal total_prize) {
  if (const Ref<HudUserInfo> model = userInfoData()) model->UpdateCoin(last_balance, total_prize, true, true);
}

void HudManager::UpdateProfileCoin(Decimal last_balance, Decimal total_prize) {
  if (const Ref<HudUserInfo> model = userInfoData()) model->UpdateUserLastCoin(last_balance, total_prize);
}

void HudManager::CheckStartMinutesJackpot(Decimal addPrize) {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->minutesJackpot()) layout->minutesJackpot()->CheckStartPlatformJackpot(addPrize);
  }
}

void HudManager::StartMinutesJackpot() {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->minutesJackpot()) layout->minutesJackpot()->StartPlatformJackpot(layout->_slotMain);
  }
}

void HudManager::CloseMinutesJackpotPopup() {
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->minutesJackpot()) layout->minutesJackpot()->OnCloseDetail();
  }
}

// With isMiniSlot set, an open mini window makes the call do nothing. OnCreate and OnDestroy use
// it that way, while the window toggle passes false to force the change.
void HudManager::ShowMenuProfile(bool isActive, bool isMiniSlot) {
  if (isMiniSlot && SlotData_Table::IsLoaded() && SlotData_Table::Instance()->MiniSlot()) return;
  if (const Ref<MainMenuProfile> profile = MainMenuProfile::Instance()) profile->ShowProfile(isActive);
}

int HudManager::SortingOrder() const {
  const Ref<Canvas> canvas = Get<Canvas>(0);
  return canvas ? canvas->SortingOrder() : 0;
}

// Puts the bar under another parent. Keep::Local carries the old local values over, so scale,
// position and offsets are then reset. Zero offsets make the rectangle fill exactly the area of
// its anchors in the new parent.
void HudManager::MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) {
  if (const Ref<Canvas> canvas = Get<Canvas>(0)) canvas->SetOverrideSorting(isOverrideSorting);
  Object()->SetParent(tr, Keep::Local);
  Object()->SetLocalScale(1.f);
  if (const Ref<RectTransform> rect = Rectangle()) {
    rect->SetAnchoredPosition({0, 0});
    rect->SetOffsets({0, 0}, {0, 0});
  }
}

Ref<SceneObject> HudManager::TransWinCoin() const {
  const Ref<HudManagerUI> current = GetCurrHud();
  return current && current->winCoin() ? current->winCoin()->TransWinCoin() : nullptr;
}

// Goes by the controller's orientation, not by which layout is visible. It gives null before
// SetData, without a controller, or when no layout has that orientation, and callers have to allow
// for this.
Ref<HudManagerUI> HudManager::GetCurrHud() const {
  const Ref<SlotOrientationController> controller = SlotOrientationController::Existing();
  if (hudUI.empty() || !controller) return nullptr;
  for (const Ref<HudManagerUI>& layout : hudUI) {
    if (layout && layout->orientation == controller->CurrentOrientation()) return layout;
  }
  return nullptr;
}

// The layouts are looked up by the names "Landscape" and "Portrait", while GetCurrHud uses their
// orientation field. Name and field must agree, or the layout shown would not be the one that
// reports bets.
void HudRotateManager::Init() {
  Bind<HudManagerUI>();
  landscapeHud = Get<HudManagerUI>("Landscape");
  portraitHud = Get<HudManagerUI>("Portrait");
}

// Shows the fitting layout without the rotation work, then links the spin parts in both
// directions, so auto spin can be started or stopped from either.
void HudRotateManager::BindRotateHud() {
  ChangeActiveCurGO(false);
  SetHudSpinAutoActions(landscapeHud, portraitHud);
  SetHudSpinAutoActions(portraitHud, landscapeHud);
}

// Makes an auto spin started or stopped on one layout happen on the other too. The panel's Index
// is copied along, so the same count is marked after a rotation. If either layout lacks a spin
// part, no link is made.
void HudRotateManager::SetHudSpinAutoActions(const Ref<HudManagerUI>& from, const Ref<HudManagerUI>& to) {
  if (!from || !to || !from->hudSpin() || !to->hudSpin()) return;
  const Ref<HudManagerUI> other = to;
  const Ref<HudManagerUI> self = from;
  from->hudSpin()->SetOnClickAuto({other,
                                   [other, self](int count) {
                                     other->hudSpin()->AutoSpin(count, false);
                                     if (other->hudAutoPanel() && self->hudAutoPanel()) {
                                       other->hudAutoPanel()->Index = self->hudAutoPanel()->Index;
                                       other->hudAutoPanel()->UpdateItems();
                                     }
                                   }},
                                  {other, [other](bool isAction) { other->hudSpin()->StopSpin(isAction, false); }});
}

// Swaps the visible layout. With changeCurO the newly shown one also takes over the state of the
// one that is now hidden; BindRotateHud passes false, as there is nothing to carry over yet.
// Without a controller the landscape layout is used.
void HudRotateManager::ChangeActiveCurGO(bool changeCurO) {
  const Ref<SlotOrientationController> controller = SlotOrientationController::Instance();
  const bool landscape = !controller || controller->IsLandscape();
  const Ref<HudManagerUI> shown = landscape ? landscapeHud : portraitHud;
  const Ref<HudManagerUI> hidden = landscape ? portraitHud : landscapeHud;
  for (const Ref<HudManagerUI>& layout : {shown, hidden}) {
    if (!layout) continue;
    layout->ToggleCanvasGroup(layout == shown);
    if (layout->hudSpin()) layout->hudSpin()->ActiveAutoUFX(layout == shown);
  }
  if (!changeCurO || !shown) return;
  if (hidden && hidden->hudBet()) hidden->hudBet()->SetSelectListUI(false);
  if (const Ref<HudBet> bet = shown->hudBet()) {
    if (hidden && hidden->hudBet() && bet->GetHudSelect() && hidden->hudBet()->GetHudSelect()) {
      // The previous and the current level travel as a pair. With (4, -1) the shown list learns
      // that level 4 came before and that the ticket at position 0 is selected now. This has to
      // precede UpdateSelectBet, which draws from the selection.
      bet->GetHudSelect()->UpdateBetLevel(hidden->hudBet()->GetHudSelect()->GetBetLevel());
    }
    bet->UpdateSelectBet(false);
    bet->SetSelectListUI(false);
  }
  if (shown->hudSpin()) shown->hudSpin()->SetAutospinPanel(false);
  const Ref<HudManager> manager = GetComponent<HudManager>();
  if (const Ref<HudUserInfo> model = manager ? manager->userInfoData() : nullptr; model && shown->userInfo()) {
    // A duration of 0 sets the balance at once, where a normal update in SetUserInfo uses 1.
    shown->userInfo()->UpdateCoinUI(model->Coin(), 0);
  }
  // Running moves are completed before the event goes out, so that listeners place their objects
  // after those moves have ended.
  SlotTween::CompleteMoves();
  if (shown->_slotMain) SlotMain::RotationObject()(shown->_slotMain);
}

// Listens only while enabled, so a rotation during a disabled spell is not made up for until the
// next event.
void TransWinCoinChaser::OnEnable() { SlotMain::RotationObject().Add(this, &TransWinCoinChaser::UpdateTransform); }

void TransWinCoinChaser::OnDisable() { SlotMain::RotationObject().RemoveAll(this); }

// Copies the position once for each event instead of following the counter every frame. If the
// machine, its bar or the counter is absent, the object stays where it is.
void TransWinCoinChaser::UpdateTransform(Ref<SlotMain> slotMain) {
  const Ref<HudManager> hud = slotMain && slotMain->Resource() ? slotMain->Resource()->hudManager : nullptr;
  const Ref<SceneObject> target = hud ? hud->TransWinCoin() : nullptr;
  if (target) Object()->SetPosition(target->Position());
}

REGISTER_COMPONENT(HudManagerUI);
REGISTER_COMPONENT(HudManager);
REGISTER_COMPONENT(HudRotateManager);
REGISTER_COMPONENT(TransWinCoinChaser);

}  // namespace quellin
