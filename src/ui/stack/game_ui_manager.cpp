/*
 * Runs the stack of open screens. A push ends or covers the screen on top and starts the new one;
 * a pop ends the top screen, then shows and restarts the one beneath. Both switch the chrome to
 * suit the new top screen and tell the listeners last. Copies made from templates are also kept in
 * a list of their own, by which a single scene load destroys them, sparing one protected screen
 * that is then pushed again. Objects can be destroyed behind the stack's back, so lookups skip
 * empty entries and pops clear them out first.
 */
#include "ui/stack/game_ui_manager.h"

#include <algorithm>
#include <ranges>

#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "ui/layout/resolution_controller.h"
#include "ui/popups/popup_manager.h"

namespace quellin {
namespace {

// The last screen of the stack that exists and passes the test.
Ref<GameUISequence> Topmost(const std::vector<Ref<GameUISequence>>& stack,
                            FunctionRef<bool(const GameUISequence&)> test) {
  const auto found = std::find_if(stack.rbegin(), stack.rend(), [&](auto each) { return each && test(*each); });
  return found == stack.rend() ? nullptr : *found;
}

// A screen that was pushed as a component has no `TargetObject`.
Ref<SceneObject> HostOf(Ref<GameUISequence> screen) {
  return screen->TargetObject ? screen->TargetObject : screen->Object();
}

}  // namespace

REGISTER_COMPONENT(GameUIManager);

void GameUIManager::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_normalAreaTrans, m_originDeafultArea, m_topAreaTrans, m_canvasGroup, m_FadeMask,
                  m_defaultBackground, m_windowController, m_fadeIcon, m_fadeMessage);
}

void GameUIManager::OnEnable() {
  Scenes::Loaded().AddOnce(this, &GameUIManager::OnSceneLoaded);
  m_defaultBackground->Clicked.AddOnce(this, &GameUIManager::OnClickBackground);
}

// Nothing is kept here, so the copy of a protected screen is destroyed too.
void GameUIManager::OnDestroy() { InitGameSequenceObject(false); }

void GameUIManager::OnSceneLoaded(Ref<Scene>, LoadMode mode) {
  // An additive load leaves the open screens alone.
  if (mode == LoadMode::Single) InitGameSequenceObject(true);
}

void GameUIManager::OnClickBackground() {
  // A pop that is refused or reveals nothing gives false. From two screens the click leaves one
  // and raises the event; from three it leaves two and does not.
  if (PopSequence() && m_gamesequenceList.size() == 1) LobbyChrome::Get().ReturnedToRoot();
}

Ref<SceneObject> GameUIManager::GetGameUIObject(GAME_UI_MODE mode) {
  const GameUIModeData* row = PersistentObjectManager::Instance()->GetGameUIModeData(mode);
  const Ref<SceneObject> copy = row ? row->CreateObject(m_normalAreaTrans) : nullptr;
  // Clears out copies that popped screens have already destroyed, so the list does not grow with
  // every push.
  std::erase(m_gameobjectList, nullptr);
  if (copy) m_gameobjectList.push_back(copy);
  return copy;
}

Ref<GameUISequence> GameUIManager::PushSequenceWithObject(GAME_UI_MODE mode, Ref<SceneObject> myobject,
                                                          const Parameters& parameters) {
  // The parameters and an object passed in are ignored in this case, and the screen is not started
  // again.
  if (const Ref<GameUISequence> top = GetCurrentUISequence(); top && top->MyGameUIMode == mode) return top;
  const Ref<SceneObject> object = myobject ? myobject : GetGameUIObject(mode);
  if (!object) {
    Debug::LogError("not found sequence path : {}", EnumName(mode));
    return nullptr;
  }
  return PushSequence(object, mode, !myobject, parameters);
}

Ref<GameUISequence> GameUIManager::PushSequence(Ref<SceneObject> obj, GAME_UI_MODE mode, bool setparent,
                                                const Parameters& parameters) {
  // An object without a screen component is only put into the normal layer, whatever `setparent`
  // says. It never enters the stack, and the caller gets an empty reference.
  const Ref<GameUISequence> screen = obj->GetComponent<GameUISequence>();
  if (!screen) {
    obj->SetParent(m_normalAreaTrans, Keep::Local);
    return nullptr;
  }
  screen->TargetObject = obj;
  obj->SetActive(true);
  // A mode that the screen already has wins over the argument, so later lookups by mode may need
  // that one.
  if (screen->MyGameUIMode == GAME_UI_MODE::None) screen->MyGameUIMode = mode;
  Debug::Log("this ui mode : {}", EnumName(mode));
  // Comes before the push, so that the screen is in its layer when `StartGameSequence` runs.
  if (setparent) Place(screen);
  PushSequence(screen, parameters);
  return screen;
}

void GameUIManager::Place(Ref<GameUISequence> screen) {
  const Ref<SceneObject> object = screen->Object();
  const GAME_UI_AREA_STYLE style = screen->GetUIStyle();
  FillParent(object, style == GAME_UI_AREA_STYLE::TopSafeArea ? m_topAreaTrans : m_normalAreaTrans);
  if (style == GAME_UI_AREA_STYLE::NotSafeArea) {
    // It is sorted among the other screens, and reaches out to the edges of the display.
    const Ref<RectTransform> safe = m_normalAreaTrans->Rectangle();
    const Vec2 display = m_originDeafultArea->Rectangle()->Size();
    // Turns the safe area's margins into offsets beyond its edges. On a display 2000 high with
    // vertical anchors 0.05 and 0.95, the offsets are -100 and +100, which stretches an area of
    // 1800 back to 2000.
    object->Rectangle()->SetOffsets(-safe->AnchorMin() * display, (1.0f - safe->AnchorMax()) * display);
  }
  // Order among siblings counts within the current parent, so this has to follow `FillParent`.
  if (screen->SetAsFirstSibleing) object->SetAsFirstSibling();
  if (auto parts = object->GetComponentsInChildren<ITopAreaObject>(); !parts.empty()) Start(LiftToTopArea(parts));
}

// After the first layout, so that each keeps the place that it has on its screen.
Routine GameUIManager::LiftToTopArea(std::vector<Ref<ITopAreaObject>> parts) {
  co_await EndOfFrame();
  for (const Ref<ITopAreaObject> part : parts) {
    // A frame has passed since the parts were collected, and their screen may be gone by now.
    if (!part) continue;
    for (const Ref<SceneObject> object : part->GetTopAreaTrans()) {
      if (!object) continue;
      PushTopArae(object);
      // Lifted objects go behind what the top layer already holds. Each new one goes behind the
      // last, so A and B end up in the order B, A.
      object->SetAsFirstSibling();
    }
  }
}

void GameUIManager::PushSequence(Ref<GameUISequence> sequence, const Parameters& parameters) {
  CloseAllSidePanel();
  // Done before the previous screen is looked up, so a popup screen on top is dropped and the one
  // beneath it is told of the push.
  PopSequencePopupUI();
  ExecuteActionForState(sequence, GAME_UI_STATE::AllState);
  if (const Ref<GameUISequence> previous = GetCurrentUISequence()) {
    sequence->PushFromGameUIMode = previous->MyGameUIMode;
    // The root test comes first: a root screen covered by a popup gets `EndGameSequenceForRoot`,
    // not the popup variant, and it is never hidden here.
    if (previous->IsRootUI) {
      previous->EndGameSequenceForRoot(sequence);
    } else if (sequence->IsPopupUI) {
      previous->EndGameSequenceForPopup(sequence);
    } else {
      previous->EndGameSequence(sequence);
      if (!sequence->IsAddUI) HostOf(previous)->SetActive(false);
    }
  }
  m_gamesequenceList.push_back(sequence);
  AddDeviceActionObject(sequence, true);
  // The screen is already on top of the stack at this point, so `GetCurrentUISequence` gives the
  // screen itself while it starts.
  sequence->StartGameSequence(parameters);
  ActionChangeSequence(sequence);
}

// With modes A, B, C and D stacked from the bottom, popping to B ends D, discards C without a call
// to it, and restarts B. A mode that is not in the stack leads down to A.
bool GameUIManager::PopSequence(GAME_UI_MODE mode, const Parameters& parameters) {
  ForgetDestroyed();
  if (m_gamesequenceList.empty()) {
    Debug::LogError("m_gamesequenceList empty");
    return false;
  }
  const Ref<GameUISequence> top = m_gamesequenceList.back();
  const bool toMode = mode != GAME_UI_MODE::None;
  // Refuses a screen that must not be popped yet, and a pop to the mode that is already on top.
  if (top->IsUnStabled || (toMode && mode == top->MyGameUIMode)) return false;
  if (top->IsRootUI && m_gamesequenceList.size() == 1) return false;

  m_gamesequenceList.pop_back();
  // Looked up after `top` has left the list, so it finds only another screen of the same mode. The
  // popped object is then hidden, not destroyed.
  const bool keepObject = !toMode && IsHaveGameSequence(top->MyGameUIMode);
  while (toMode && m_gamesequenceList.size() > 1 && !IsCurrentUISequence(mode)) DiscardTop();
  // With one screen left there is nothing to go back to. The chrome switch below can still turn
  // the background on if that screen's state names it.
  if (m_gamesequenceList.size() == 1) m_defaultBackground->SetActive(false);

  const Ref<GameUISequence> next = GetCurrentUISequence();
  // Called while the old screen's object still exists and before the next screen is shown.
  top->EndGameSequence(next);
  ExecuteActionForState(next, GAME_UI_STATE::AllState);
  RemoveDeviceActionObject(top);
  if (keepObject) {
    HostOf(top)->SetActive(false);
  } else if (!next || !top->IsSelfDestory) {
    // A screen with `IsSelfDestory` is left to dispose of its object, except when nothing lies
    // beneath it.
    DestroyScreen(top);
  }
  if (next) {
    HostOf(next)->SetActive(true);
    // Set before the start, so that the screen can tell there which mode it was revealed from.
    next->PopFromGameUIMode = top->MyGameUIMode;
    next->StartGameSequence(parameters);
  }
  ActionChangeSequence(next);
  ActionPopSequence();
  return static_cast<bool>(next);
}

void GameUIManager::PopSequencePopupUI() {
  Debug::Log("PopSequencePopupUI");
  ForgetDestroyed();
  while (!m_gamesequenceList.empty() && m_gamesequenceList.back()->IsPopupUI) DiscardTop();
}

// Needed before `back()` or the list's size is used: a destroyed screen leaves an empty entry that
// would be dereferenced or counted.
void GameUIManager::ForgetDestroyed() { std::erase(m_gamesequenceList, nullptr); }

// The screen gets no `EndGameSequence` and the listeners hear nothing. The last entry must exist
// and be alive.
void GameUIManager::DiscardTop() {
  const Ref<GameUISequence> top = m_gamesequenceList.back();
  m_gamesequenceList.pop_back();
  RemoveDeviceActionObject(top);
  DestroyScreen(top);
}

void GameUIManager::DestroyScreen(Ref<GameUISequence> screen) {
  DestroyAndLog(HostOf(screen));
  // Cleared after `HostOf` has read it. `EventUISequence` tests it after its wait to learn whether
  // it was removed meanwhile.
  screen->TargetObject = nullptr;
}

void GameUIManager::ActionChangeSequence(Ref<GameUISequence> screen) {
  const std::string name = screen ? screen->Object()->Name() : "";
  Debug::Log("ActionChangeSequence1:{}", name);
  if (m_changesequenceFunc.IsEmpty()) return;
  Debug::Log("ActionChangeSequence2:{}", name);
  m_changesequenceFunc(screen);
}

void GameUIManager::ActionPopSequence() {
  Debug::Log("ActionPopSequecne");
  // Emptied before the call, so a callback that is set from inside it is kept for the next pop.
  std::exchange(m_popsequenceFunc, {})();
}

void GameUIManager::InitGameSequenceObject(bool protected_root) {
  // Chosen before the list is cleared. If two protected screens are stacked, only the upper one is
  // pushed again.
  const Ref<GameUISequence> kept =
      protected_root ? Topmost(m_gamesequenceList, [](auto& each) { return each.IsProtected; }) : nullptr;
  m_gamesequenceList.clear();
  m_windowController->ClearDeviceAction();
  std::erase_if(m_gameobjectList, [&](Ref<SceneObject> copy) {
    if (kept && copy == kept->Object()) return false;
    DestroyAndLog(copy);
    return true;
  });
  if (kept) {
    HostOf(kept)->SetActive(true);
    // The stack is empty here, so no screen is told that it was covered. The kept screen starts
    // again without parameters and gets back the device action that was just cleared.
    PushSequence(kept);
  }
  // There can be more than one, since the kept screen may push others as it starts.
  if (m_gamesequenceList.size() <= 1) m_defaultBackground->SetActive(false);
}

void GameUIManager::AllGameUIClose() {
  // Walks a copy, because a screen may change the stack while it ends.
  for (const Ref<GameUISequence> screen : std::vector(m_gamesequenceList.rbegin(), m_gamesequenceList.rend())) {
    if (screen) screen->EndGameSequence(nullptr);
  }
}

void GameUIManager::AndroidBackKey() {
  // `IsCreateInstance` is asked first, since `Instance` logs an error when there is no manager.
  if (PopupManager::IsCreateInstance() && PopupManager::Instance()->IsPopupVisible()) {
    PopupManager::Instance()->ClosePopup();
  } else if (!IsLastGameUISequence()) {
    // Never empty here: at least two screens were counted.
    GetCurrentUISequence()->Close();
  }
}

Ref<GameUISequence> GameUIManager::GetCurrentUISequence() const {
  return Topmost(m_gamesequenceList, [](auto&) { return true; });
}

bool GameUIManager::IsCurrentUISequence(GAME_UI_MODE mode) const {
  const Ref<GameUISequence> top = GetCurrentUISequence();
  return mode == (top ? top->MyGameUIMode : GAME_UI_MODE::None);
}

Ref<GameUISequence> GameUIManager::GetUISequence(GAME_UI_MODE mode) const {
  return Topmost(m_gamesequenceList, [mode](auto& each) { return each.MyGameUIMode == mode; });
}

bool GameUIManager::IsLastGameUISequence() const {
  // Nothing beneath a root screen is a way back: the title that a sign-out leads to lies over the lobby's menu,
  // which waits there for the next home.
  int counted = 0;
  for (const Ref<GameUISequence>& screen : std::views::reverse(m_gamesequenceList)) {
    if (!screen) continue;
    if (!screen->IsPopupUI && !screen->IsRootAddUI) ++counted;
    // The root itself is counted before the walk stops. A root on top of others gives 1, so it is
    // the last; a screen over a root gives 2, so it is not.
    if (screen->IsRootUI || counted == 2) break;
  }
  return counted < 2;
}

void GameUIManager::AddDeviceActionObject(Ref<Component> component, bool useNotify) {
  m_windowController->AddDeviceAction(component, useNotify);
}

void GameUIManager::RemoveDeviceActionObject(Ref<Component> component) {
  m_windowController->RemoveDeviceAction(component);
}

}  // namespace quellin
