// What `GameUIManager` keeps around the screens: chrome, side panels, layers and the fade mask.
#include "ui/stack/chrome.h"

#include <algorithm>

#include "core/debug.h"
#include "core/text/string_utility.h"
#include "engine/animation/fade.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

LobbyChrome& LobbyChrome::Get() { return Service<LobbyChrome>(); }

// Each part goes through three tests. With a target of `RightIcon`, `LeftIcon` and `GoButton`, an
// active state of `RightIcon` and a block on `GoButton`, the right icons are shown, the left icons
// are hidden, and the go buttons keep whatever state they had.
void GameUIManager::ExecuteActionForState(GAME_UI_STATE activeState, GAME_UI_STATE target_state,
                                          GAME_UI_STATE blockstate) {
  // `Disable` leaves the whole chrome as it is, instead of switching parts off. A screen reports
  // it when the state table cannot be found.
  if (activeState == GAME_UI_STATE::Disable) return;
  // The screen's own blocks and those of the registered actions add up, so one of them is enough
  // to leave a part alone.
  const GAME_UI_STATE blocked = blockstate | GetBlockUIState();
  const auto apply = [&](GAME_UI_STATE part, const auto& show) {
    if (HasState(target_state, part) && !HasState(blocked, part)) show(HasState(activeState, part));
  };
  const LobbyChrome& chrome = LobbyChrome::Get();
  apply(GAME_UI_STATE::RightIcon, chrome.RightIcon);
  apply(GAME_UI_STATE::LeftIcon, chrome.LeftIcon);
  apply(GAME_UI_STATE::GoButton, chrome.GoButton);
  // The background belongs to this manager and is switched directly; the other parts are reached
  // through events that their owners connect to.
  apply(GAME_UI_STATE::ClickBackGround, [this](bool on) { m_defaultBackground->SetActive(on); });
  apply(GAME_UI_STATE::EventBanner, chrome.EventBanner);
  apply(GAME_UI_STATE::SystemMessage, chrome.SystemMessage);
  apply(GAME_UI_STATE::RightTop, chrome.RightTop);
  apply(GAME_UI_STATE::RightBottom, chrome.RightBottom);
}

// Without a sequence nothing is switched, so popping the last screen leaves its chrome in place.
void GameUIManager::ExecuteActionForState(Ref<GameUISequence> sequence, GAME_UI_STATE target_state) {
  if (sequence) ExecuteActionForState(sequence->GetGameUIState(), target_state, sequence->GetBlockGameUIState());
}

void GameUIManager::ExecuteActionForState(GAME_UI_STATE target_state) {
  ExecuteActionForState(GetCurrentUISequence(), target_state);
}

// Destroyed actions are dropped here, which keeps the list from growing. Duplicates are not
// filtered: an action that is added twice must be removed twice.
void GameUIManager::AddGameUIActionObject(Ref<IGameUIAction> action) {
  std::erase(m_gameuiactionList, nullptr);
  if (action) m_gameuiactionList.push_back(action);
}

// Takes out one entry, and does nothing if there is none. The parts that it blocked are not
// refreshed here; they change with the next `ExecuteActionForState`.
void GameUIManager::RemoveGameUIActionObject(Ref<IGameUIAction> action) {
  const auto found = std::ranges::find(m_gameuiactionList, action);
  if (found != m_gameuiactionList.end()) m_gameuiactionList.erase(found);
}

// Asked anew at each switch, so an action may change its answer while it is registered.
GAME_UI_STATE GameUIManager::GetBlockUIState() const {
  GAME_UI_STATE blocked = GAME_UI_STATE::None;
  for (const Ref<IGameUIAction> action : m_gameuiactionList) {
    if (action) blocked = blocked | action->GetBlockUIState();
  }
  return blocked;
}

void GameUIManager::PushSidePanel(Ref<SidePanelBase> obj, GAME_UI_MODE type) {
  // Must be set before the chrome is switched below, because the panel's state is looked up by its
  // mode.
  obj->MyGameUIMode = type;
  // A panel may be pushed again, so the old handler goes first; otherwise one close would remove
  // it twice.
  obj->onClosePanel.RemoveAll(this);
  obj->onClosePanel.Add(this, [this, obj] { RemoveSidePanel(obj); });
  // A panel that is already open moves to the top instead of being listed twice.
  std::erase_if(m_sidePanelList, [obj](auto panel) { return !panel || panel == obj; });
  m_sidePanelList.push_back(obj);
  ExecuteActionForState(obj, GAME_UI_STATE::AllState);
  AddDeviceActionObject(obj, true);
}

void GameUIManager::PopSidePanel() { RemoveSidePanel(GetCurrentSidePanel()); }

void GameUIManager::RemoveSidePanel(Ref<SidePanelBase> panel) {
  // Has to come before the lookup below, or the panel could be found as its own successor. The
  // panel need not be the top one.
  std::erase(m_sidePanelList, panel);
  const Ref<GameUISequence> below = GetCurrentSidePanel();
  // The chrome follows the topmost panel that is left, or else the current screen.
  ExecuteActionForState(below ? below : GetCurrentUISequence(), GAME_UI_STATE::AllState);
  RemoveDeviceActionObject(panel);
}

void GameUIManager::CloseAllSidePanel() {
  while (const Ref<SidePanelBase> panel = GetCurrentSidePanel()) {
    // Ends the whole loop, so the panels beneath this one stay open as well.
    if (panel->IsSelfDestory) return;
    Debug::Log("CloseAllSidePanel");
    // By default this raises `onClosePanel`, whose handler from `PushSidePanel` removes the panel
    // before the call returns.
    panel->OnClickClose();
    // One that slides out first reports its closing only later.
    if (GetCurrentSidePanel() == panel) RemoveSidePanel(panel);
  }
}

// Destroyed panels stay listed until the next push or removal, so the search from the back has to
// skip them.
Ref<SidePanelBase> GameUIManager::GetCurrentSidePanel() const {
  const auto top = std::find_if(m_sidePanelList.rbegin(), m_sidePanelList.rend(), [](auto each) { return !!each; });
  return top == m_sidePanelList.rend() ? nullptr : *top;
}

void GameUIManager::PushTopArae(Ref<SceneObject> target) { target->SetParent(m_topAreaTrans); }

void GameUIManager::SetForTopArea(bool isActive) { m_topAreaTrans->SetActive(isActive); }

Ref<SceneObject> GameUIManager::SetApplyNotSafeArea(Ref<SceneObject> trans) {
  FillParent(trans, m_originDeafultArea);
  return trans;
}

Ref<SceneObject> GameUIManager::GetParentByUIStyle(GAME_UI_AREA_STYLE areaStyle, Ref<SceneObject> trans) {
  switch (areaStyle) {
    case GAME_UI_AREA_STYLE::TopSafeArea:
      if (trans) trans->SetSiblingIndex(2);
      return m_topAreaTrans;
    case GAME_UI_AREA_STYLE::NotSafeArea:
      return m_originDeafultArea;
    default:
      return m_normalAreaTrans;
  }
}

float GameUIManager::GetNormalAreaWith() const { return m_normalAreaTrans->Rectangle()->Size().x; }

void GameUIManager::SetUIBlock(bool block) { m_canvasGroup->SetInteractable(!block); }

void GameUIManager::FadeInMask(Seconds fadeTime, Seconds waitTime) {
  // Hides the icon of an earlier fade. Call `SetFadeText` after this method, not before it, if its
  // icon is to show.
  m_fadeIcon->SetActive(false);
  // A mask that is already opaque starts no routine, so the wait time is skipped too.
  if (m_FadeMask->Alpha() != 1) Start(FadeIn(static_cast<float>(fadeTime.value), static_cast<float>(waitTime.value)));
}

void GameUIManager::FadeOutMask(Seconds fadeTime, Seconds waitTime) {
  if (m_FadeMask->Alpha() != 0) Start(FadeOut(static_cast<float>(fadeTime.value), static_cast<float>(waitTime.value)));
}

Routine GameUIManager::FadeIn(float fadeTime, float waitTime) {
  m_isFinishFade = false;
  co_await Fade(0, 1, fadeTime);
  // The wait counts only after a real fade: 0.5 and 1 take about 1.5 seconds in all, while 0 and 1
  // finish without waiting.
  if (fadeTime > 0 && waitTime > 0) co_await Delay(waitTime);
  m_isFinishFade = true;
}

Routine GameUIManager::FadeOut(float fadeTime, float waitTime) {
  m_isFinishFade = false;
  // Starts from full cover even if a fade in was only half done, so the wait below is spent behind
  // an opaque mask.
  m_FadeMask->SetAlpha(1);
  if (waitTime > 0) co_await Delay(waitTime);
  co_await Fade(1, 0, fadeTime);
  m_fadeIcon->SetActive(false);
  m_isFinishFade = true;
}

// Its first step is taken in the frame that it starts: a fade in that has just begun must not read as clear to
// `FadeOutMask`, which a refusal at once after `FadeInMask` calls.
Routine GameUIManager::Fade(float from, float to, float fadeTime) {
  co_await FadeAlphaAhead(m_FadeMask, from, to, Seconds(std::max(fadeTime, 0.f)));
}

void GameUIManager::SetFadeText(std::string_view text, POPUP_ICON icon) {
  ShowPopupIcon(m_fadeIcon, icon);
  m_fadeMessage->SetText(StringUtility::AddQuotationMarks(text));
}

bool GameUIManager::IsMaskShown() const { return m_FadeMask->IsActiveInHierarchy() && m_FadeMask->Alpha() > 0; }

// The wait holds a reference and also ends when the manager is destroyed, so that whoever awaits
// it is not left hanging.
Wait GameUIManager::IsFinishFadeAsync() const {
  return Until([self = Ref(this)] { return !self || self->m_isFinishFade; });
}

}  // namespace quellin
