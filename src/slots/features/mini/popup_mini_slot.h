#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/json/slot_data_table.h"
#include "engine/assets/scene_loader.h"
#include "ui/popups/popup_base.h"
#include "ui/stack/chrome.h"

namespace quellin {

class Canvas;
class CanvasGroup;
class DragObject;
class GameUISequence;
class RenderTexture;
class SliderPointer;
class SlotMain;
class TextureView;
class Toggle;

// A machine in a small window over the lobby, which the player drags about and sizes: the machine that was played,
// shrunk out of its own scene, or one loaded into the window. It plays on, its camera drawing into the window's
// texture; its HUD moves into the window.
class PopupMiniSlot final : public PopupBase, public IMiniSlot, public IGameUIAction {
 public:
  // The canvas orders of the window: over the lobby's screens, or under its side menu and other screens.
  static constexpr int kOverScreens = 140, kUnderScreens = 90;

  // Shows the window, kept apart from the popups that the popup service closes with a change of scene.
  static Task<Ref<IMiniSlot>> Open();

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

  // Shows the running machine, whose root objects then live in the window across changes of scene.
  void SetSlot(Ref<SlotMain> slotMain, Callback<> onUnload);
  // False, doing nothing, when that scene shows already; otherwise the current machine goes and this one loads.
  Task<bool> LoadSlot(std::string scenePath, Callback<> onUnload) override;
  void FadeAnimation();
  void SetSound();
  // The window's close button: the machine goes, and the game's time runs at its normal pace again.
  void ActionClose() override;
  void Close() override;
  // The machine goes back to the whole screen, with its HUD and popups.
  void MaximumSlotWindow();
  // A press on the window's frame dismisses a win popup of the small machine.
  void OnPointerDownWinPopupClose();
  void ObserveChangeScene(Ref<GameUISequence> sequence);
  // Over the lobby's screens, or under them or its side menu, where the machine's keys wait.
  void StandOverScreens(bool over) const;
  GAME_UI_STATE GetBlockUIState() const override;
  bool IsMute() const;
  void SetMute(bool isMute);

  Ref<SceneObject> Root() const { return _root; }
  Ref<SlotMain> Machine() const { return _slotMain; }
  const std::string& ScenePath() const { return _scenePath; }
  const std::shared_ptr<RenderTexture>& Texture() const { return _renderTexture; }
  int SortingOrder() const;

 private:
  void OnDestroy() override;
  void ChangeResolution();
  void SetRenderTexture();
  void MoveMachineRoots();
  void InitSizeSlider();
  void OnSizeChanged(float size);
  void OnSizePointer(bool isDown);
  void SetTitleBarScale(float size);
  Routine CoLoadSlot();
  void EndCover();
  // Tasks, as they finish after the window has begun to close.
  Task<> CoUnLoadSlot(Callback<> onComplete);
  Task<> CoClose();

  Ref<Canvas> _canvas;
  Ref<CanvasGroup> _canvasGroup;
  Ref<SceneObject> _root;
  Ref<SceneObject> _otherRoot;
  Ref<SlotMain> _slotMain;
  Ref<TextureView> _slotView;
  std::shared_ptr<RenderTexture> _renderTexture;
  Ref<DragObject> _dragObject;
  Ref<SliderPointer> _sliderSize;
  Ref<SceneObject> _topBackground;
  std::vector<Ref<SceneObject>> _topChildObjects;
  Ref<Toggle> _toggleSound;
  std::optional<SceneLoad> _sceneInstance;
  std::string _scenePath;
  Callback<> _onUnload;
  bool m_registered = false;
  int m_loadCount = 0;     // a close or a later load ends the load of an earlier count
  bool m_loading = false;  // the download cover is up for this window
};

}  // namespace quellin
