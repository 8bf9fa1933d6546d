#pragma once

#include <string>
#include <vector>

#include "engine/base/errors.h"
#include "engine/scene/scene.h"
#include "ui/singleton_manager_object.h"
#include "ui/stack/chrome.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Button;
class CanvasGroup;
class Image;
class ResolutionController;
class Text;

// The open screens, as a stack, with the side panels over them, the chrome around them and the fade mask.
// Every operation finishes inside the call.
class GameUIManager final : public SingletonManagerObject<GameUIManager> {
 public:
  static constexpr ResourceType LoadResourceType = ResourceType::GameUIManager;
  using ScreenChanged = Event<Ref<GameUISequence>>;

  void Describe(Fields& fields) override;

  // Opening and closing

  // Opens a new copy of the mode's template. If that mode is on top already, gives that screen and does nothing else.
  // Empty, and logged, for a mode without a template.
  Ref<GameUISequence> PushSequence(GAME_UI_MODE mode, const Parameters& parameters = {}) {
    return PushSequenceWithObject(mode, nullptr, parameters);
  }
  // Throws for a screen of another class.
  template <class T>
  Ref<T> PushSequence(GAME_UI_MODE mode, const Parameters& parameters = {}) {
    const Ref<GameUISequence> screen = PushSequence(mode, parameters);
    if (screen && !screen.As<T>()) throw DataError(EnumName(mode) + " is a screen of another class");
    return screen.As<T>();
  }
  // An object that is given stays where it is.
  Ref<GameUISequence> PushSequenceWithObject(GAME_UI_MODE mode, Ref<SceneObject> myobject,
                                             const Parameters& parameters = {});
  Ref<GameUISequence> PushSequence(Ref<SceneObject> obj, GAME_UI_MODE mode, bool setparent,
                                   const Parameters& parameters = {});
  void PushSequence(Ref<GameUISequence> sequence, const Parameters& parameters = {});
  // A new copy of the mode's template, which the next scene load destroys.
  Ref<SceneObject> GetGameUIObject(GAME_UI_MODE mode);

  // Pops back to the topmost screen of that mode, or else to the bottom one; `None` pops the top screen. True when
  // that revealed a screen, which is started with the parameters.
  bool PopSequence(GAME_UI_MODE mode = GAME_UI_MODE::None, const Parameters& parameters = {});
  // Removes the popup screens on top without telling anyone.
  void PopSequencePopupUI();
  // Ends every screen, from the top, and leaves them stacked.
  void AllGameUIClose();
  // Closes the topmost popup, or else the top screen unless it is the last.
  void AndroidBackKey();
  // Empties the stack, but for the topmost protected screen if so asked. Runs at every scene change.
  void InitGameSequenceObject(bool protected_root);

  // Queries

  Ref<GameUISequence> GetCurrentUISequence() const;
  template <class T>
  Ref<T> GetCurrentUISequence() const {
    return GetCurrentUISequence().As<T>();
  }
  // An empty stack counts as `None`.
  bool IsCurrentUISequence(GAME_UI_MODE mode) const;
  Ref<GameUISequence> GetUISequence(GAME_UI_MODE mode) const;
  bool IsHaveGameSequence(GAME_UI_MODE mode) const { return static_cast<bool>(GetUISequence(mode)); }
  // Popup screens and root add-ons do not count, nor anything beneath the topmost root screen.
  bool IsLastGameUISequence() const;
  template <class T>
  Ref<T> GetGameUI() const {
    return m_normalAreaTrans->GetComponentInChildren<T>();
  }

  // Listeners get each new top screen, and an empty one when the last is popped.
  void AddReactChangeSequence(const ScreenChanged::Handler& callback) { m_changesequenceFunc.Add(callback); }
  void RemoveReactChangeSequence(const ScreenChanged::Handler& callback) { m_changesequenceFunc.Remove(callback); }
  // Runs once, after the next pop.
  void PopSequenceFunc(Callback<> callback) { m_popsequenceFunc = std::move(callback); }

  // Side panels

  void PushSidePanel(Ref<SidePanelBase> obj, GAME_UI_MODE type);
  void PopSidePanel();
  // Stops at a panel that disposes of itself.
  void CloseAllSidePanel();
  Ref<SidePanelBase> GetCurrentSidePanel() const;

  // Chrome

  // Switches the parts in `target_state` that nobody blocks: on if they are in `activeState`, else off.
  void ExecuteActionForState(GAME_UI_STATE activeState, GAME_UI_STATE target_state, GAME_UI_STATE blockstate);
  void ExecuteActionForState(Ref<GameUISequence> sequence, GAME_UI_STATE target_state);
  void ExecuteActionForState(GAME_UI_STATE target_state);
  void AddGameUIActionObject(Ref<IGameUIAction> action);
  void RemoveGameUIActionObject(Ref<IGameUIAction> action);
  GAME_UI_STATE GetBlockUIState() const;

  // Layers

  void PushTopArae(Ref<SceneObject> target);
  void SetForTopArea(bool isActive);
  // Makes the object fill the whole display, notches and all.
  Ref<SceneObject> SetApplyNotSafeArea(Ref<SceneObject> trans);
  // The layer for that area style: the top layer (where `trans` becomes the third child of its parent), the whole
  // display, or else the safe area. Moves nothing else.
  Ref<SceneObject> GetParentByUIStyle(GAME_UI_AREA_STYLE areaStyle, Ref<SceneObject> trans);
  float GetNormalAreaWith() const;
  void SetUIBlock(bool block);

  Ref<ResolutionController> GetResolutionController() const { return m_windowController; }
  void AddDeviceActionObject(Ref<Component> component, bool useNotify);
  void RemoveDeviceActionObject(Ref<Component> component);

  // The fade mask. The wait comes after fading in, and before fading out.

  void FadeInMask(Seconds fadeTime, Seconds waitTime = 0.0f);
  void FadeOutMask(Seconds fadeTime, Seconds waitTime = 0.0f);
  void SetFadeText(std::string_view text, POPUP_ICON icon);
  // For a routine or a task to await.
  Wait IsFinishFadeAsync() const;
  // Whether the mask darkens the screen at all.
  bool IsMaskShown() const;

 private:
  void OnEnable() override;
  void OnDestroy() override;
  void OnSceneLoaded(Ref<Scene> scene, LoadMode mode);
  void OnClickBackground();

  void Place(Ref<GameUISequence> screen);
  Routine LiftToTopArea(std::vector<Ref<ITopAreaObject>> parts);
  void ForgetDestroyed();
  void DiscardTop();
  void DestroyScreen(Ref<GameUISequence> screen);
  void ActionChangeSequence(Ref<GameUISequence> screen);
  void ActionPopSequence();
  void RemoveSidePanel(Ref<SidePanelBase> panel);

  Routine FadeIn(float fadeTime, float waitTime);
  Routine FadeOut(float fadeTime, float waitTime);
  Routine Fade(float from, float to, float fadeTime);

  Ref<SceneObject> m_normalAreaTrans;
  Ref<SceneObject> m_originDeafultArea;
  Ref<SceneObject> m_topAreaTrans;
  Ref<CanvasGroup> m_canvasGroup;
  Ref<CanvasGroup> m_FadeMask;
  Ref<Button> m_defaultBackground;
  Ref<ResolutionController> m_windowController;
  Ref<Image> m_fadeIcon;
  Ref<Text> m_fadeMessage;

  // Both from the bottom up.
  std::vector<Ref<GameUISequence>> m_gamesequenceList;
  std::vector<Ref<SidePanelBase>> m_sidePanelList;
  // Every copy made from a template.
  std::vector<Ref<SceneObject>> m_gameobjectList;
  std::vector<Ref<IGameUIAction>> m_gameuiactionList;
  ScreenChanged m_changesequenceFunc;
  Callback<> m_popsequenceFunc;
  bool m_isFinishFade = true;
};

}  // namespace quellin
