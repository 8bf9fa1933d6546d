#pragma once

#include "data/csv/ui_state_scripts.h"
#include "engine/animation/tween.h"
#include "ui/layout/resolution.h"
#include "ui/object_base.h"
#include "ui/observed_buttons.h"
#include "ui/parameters.h"

namespace quellin {

// Parts of the lobby's chrome, as flags.
using GAME_UI_STATE = UIStateTableScriptData::GAME_UI_STATE;

constexpr GAME_UI_STATE operator|(GAME_UI_STATE a, GAME_UI_STATE b) {
  return GAME_UI_STATE{static_cast<int>(a) | static_cast<int>(b)};
}
constexpr bool HasState(GAME_UI_STATE set, GAME_UI_STATE part) {
  return (static_cast<int>(set) & static_cast<int>(part)) != 0;
}

// A part of a screen with objects that must lie above all screens. They are moved there, and go with the screen.
class ITopAreaObject {
 public:
  virtual std::vector<Ref<SceneObject>> GetTopAreaTrans() const = 0;

 protected:
  ~ITopAreaObject() = default;
};

// A full screen, on the root of its template. `GameUIManager` keeps the open ones in a stack.
class GameUISequence : public ObjectBase, public ObservedButtons {
 public:
  // An override calls this one. It describes the flags, `uiStyle`, the fade and the action "Close".
  void Describe(Fields& fields) override;

  // It became the top screen, by a push or because the one above was popped.
  virtual void StartGameSequence(const Parameters& parameters) = 0;
  virtual void StartGameSequenceForAddUI() {}
  // It is covered or popped. `togameseq` is the new top screen, if any.
  virtual void EndGameSequence(Ref<GameUISequence> togameseq) = 0;
  // In place of that, when a popup screen covers it, and when anything covers a root screen.
  virtual void EndGameSequenceForPopup(Ref<GameUISequence>) {}
  virtual void EndGameSequenceForRoot(Ref<GameUISequence>) {}

  // Pops back to that mode; `None` pops the top screen.
  virtual void PopSequence(GAME_UI_MODE mode);
  virtual void Close();
  virtual int GetModeIndex() const { return 0; }
  virtual void ActionInputSearch(const std::string&) {}
  // The back key on the last screen: asks whether to quit.
  virtual void ActionAndroidBackkey();

  // The parts of the chrome that it shows, and those that it leaves as they are.
  virtual GAME_UI_STATE GetGameUIState() const;
  virtual GAME_UI_STATE GetBlockGameUIState() const;

  void FadeInStartGameSequence();
  void SetFadeAnimUI(bool active);

  static bool IsNulllParamters(const Parameters& parameters) { return parameters.empty(); }
  bool IsSinglePlay() const { return false; }
  GAME_UI_AREA_STYLE GetUIStyle() const { return uiStyle; }
  bool DestoryObject() const { return m_destoryObject; }
  CancelToken CancellationToken() const { return DestroyToken(); }

  bool IsUnStabled = false;         // cannot be popped for now
  bool IsProtected = false;         // pushed again after a scene load
  bool IsRootUI = false;            // stays visible when covered, and is not popped when alone
  bool IsRootAddUI = false;         // not counted by `IsLastGameUISequence`
  bool IsPopupUI = false;           // leaves the screen below visible; the next push removes it
  bool IsAddUI = false;             // leaves the screen below visible
  bool IsSelfDestory = false;       // disposes of its own object when popped
  bool SetAsFirstSibleing = false;  // lies behind the rest of its layer

  GAME_UI_MODE MyGameUIMode = GAME_UI_MODE::None;
  // The screen that it was pushed over, and the one whose pop last revealed it.
  GAME_UI_MODE PushFromGameUIMode = GAME_UI_MODE::None;
  GAME_UI_MODE PopFromGameUIMode = GAME_UI_MODE::None;
  // What the stack shows, hides and destroys.
  Ref<SceneObject> TargetObject;

 protected:
  // An override calls this one.
  void OnDestroy() override;

  GAME_UI_AREA_STYLE uiStyle = GAME_UI_AREA_STYLE::SafeArea;
  Ref<SceneObject> fadePanelUI;
  Ref<Animator> fadeAnimUI;
  Tween m_fadeTween;

 private:
  bool m_destoryObject = false;
};

// A screen that the lobby's event scheduler opens by itself: closing it opens the next one.
class EventUISequence : public GameUISequence {
 public:
  void Close() override;

 private:
  Task<> OpenNextAndClose();
};

// The screen of a game in progress.
class InGameUIScene : public GameUISequence {
 public:
  static Ref<InGameUIScene> Instance();

  void StartGameSequence(const Parameters&) override {}
  void EndGameSequence(Ref<GameUISequence>) override {}
  // Frees the assets that loading has left unused.
  virtual void LoadDoneFunc();

 protected:
  // An override calls this one.
  void OnCreate() override;
};

// What the stack knows of a menu that slides over the current screen.
class SidePanelBase : public GameUISequence {
 public:
  // Adds the action "OnClickClose".
  void Describe(Fields& fields) override;
  // An override raises `onClosePanel`, which is what pops the panel.
  virtual void OnClickClose() { onClosePanel(); }

  Event<> onClosePanel;
};

}  // namespace quellin
