/*
 * Supplies what screens share: closing through `GameUIManager`, looking up their chrome by mode,
 * fading in, and cleaning up. The state lookups need `MyGameUIMode`, which is normally set as a
 * screen is pushed. Event screens wait for the scheduler before they close, and the current game
 * screen is kept in a service for static access.
 */
#include "ui/stack/game_ui_sequence.h"

#include "engine/animation/animator.h"
#include "engine/assets/asset_store.h"
#include "engine/render/canvas.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

struct CurrentGameScreen {
  Ref<InGameUIScene> screen;
};

GAME_UI_STATE PartsOf(GAME_UI_MODE mode, UIStateTableScript::EXECUTE_STATE state) {
  const UIStateTableScript* table = GetScript<UIStateTableScript>();
  return table ? table->AllGetState(mode, state) : GAME_UI_STATE::Disable;
}

}  // namespace

REGISTER_COMPONENT(InGameUIScene);

void GameUISequence::Describe(Fields& fields) {
  OPTIONAL_FIELDS(uiStyle, fadePanelUI, fadeAnimUI, IsProtected, IsRootUI, IsRootAddUI, IsPopupUI, IsAddUI,
                  IsSelfDestory, SetAsFirstSibleing);
  fields.Action("Close", &GameUISequence::Close);
}

void GameUISequence::PopSequence(GAME_UI_MODE mode) { GameUIManager::GetInstance()->PopSequence(mode); }

void GameUISequence::Close() {
  // The pop may destroy the group that the tween is still fading.
  m_fadeTween.Kill();
  PopSequence(GAME_UI_MODE::None);
}

void GameUISequence::ActionAndroidBackkey() {
  const Ref<PopupManager> popups = PopupManager::GetInstance();
  popups->ShowPopup(POPUP_TYPE::GameEnd, {popups, [] { Engine::Get().RequestQuit(); }});
}

GAME_UI_STATE GameUISequence::GetGameUIState() const {
  return PartsOf(MyGameUIMode, UIStateTableScript::EXECUTE_STATE::True);
}

// Parts marked `Nothing` in the table count as blocked, so switching to this screen neither shows
// nor hides them.
GAME_UI_STATE GameUISequence::GetBlockGameUIState() const {
  return PartsOf(MyGameUIMode, UIStateTableScript::EXECUTE_STATE::Nothing);
}

void GameUISequence::FadeInStartGameSequence() {
  const Ref<CanvasGroup> group = (fadePanelUI ? fadePanelUI : Object())->GetOrAddComponent<CanvasGroup>();
  // A screen starts again whenever it is revealed, and two tweens must not drive the same alpha.
  m_fadeTween.Kill();
  group->SetAlpha(0);
  m_fadeTween = FadeTo(group, 1, 0.25s);
  SetFadeAnimUI(false);
}

void GameUISequence::SetFadeAnimUI(bool active) {
  if (!fadeAnimUI) return;
  fadeAnimUI->SetEnabled(active);
  // Switching off also makes it invisible; switching on does not restore the alpha.
  if (!active) fadeAnimUI->Object()->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
}

void GameUISequence::OnDestroy() {
  m_destoryObject = true;
  // Lifted objects are no longer children of the screen and would outlive it. Inactive parts are
  // included because a covered screen is hidden.
  for (const Ref<ITopAreaObject> part : GetComponentsInChildren<ITopAreaObject>(Inactive::Include)) {
    for (const Ref<SceneObject> lifted : part->GetTopAreaTrans()) {
      if (lifted) lifted->Destroy();
    }
  }
}

void EventUISequence::Close() { Start(OpenNextAndClose()); }

Task<> EventUISequence::OpenNextAndClose() {
  co_await LobbyChrome::Get().OpenNextEvent();
  // Opening the next one removes a popup screen, and a pop would then take the newcomer.
  if (IsAlive() && TargetObject) GameUISequence::Close();
}

Ref<InGameUIScene> InGameUIScene::Instance() { return Service<CurrentGameScreen>().screen; }

// The newest game screen replaces an earlier one.
void InGameUIScene::OnCreate() { Service<CurrentGameScreen>().screen = this; }

void InGameUIScene::LoadDoneFunc() { Assets().UnloadUnused(); }

void SidePanelBase::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  fields.Action("OnClickClose", &SidePanelBase::OnClickClose);
}

}  // namespace quellin
