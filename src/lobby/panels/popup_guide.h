#pragma once

#include "scenes/scene_type.h"
#include "ui/controls/layout_helpers.h"
#include "ui/layout/resolution.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Animator;
class CanvasScaler;

// The help overlay: one page for the place that is loaded, and one that points a new player to the nickname.
class PopupGuide final : public PopupBase, public IResolutionAction {
 public:
  using TYPE = GuideType;
  // The page for a scene; none for a scene without one, where the guide closes itself.
  NAMED_ENUM(Page, None, Home, Slot, Baccara, Blackjack, Holdem);
  static Page PageOf(SceneType scene);

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  void OnClose();
  // For a player who has just registered, the nickname page; anyone else gets `CloseAction` and no guide.
  void SetChangeNickNameGuide(Callback<> FirstCloseAction, Callback<> CloseAction);
  void OnChangeResolution(const ResolutionInfo& device) override;

 private:
  Routine SetUI();
  Routine Closing();
  Ref<SceneObject> PageObject(Page page) const;
  static void ShowSideInterface(bool shown);
  // The popup layer's, looked up the first time it is needed.
  Ref<CanvasScaler> CanvasScalerOfLayer();

  Ref<Animator> animator;
  Ref<SceneObject> Home, Slot, Baccara, Blackjack, Holdem, ChangeNickName;
  Callback<> closeAction;
  Ref<CanvasScaler> canvasScaler;
};

}  // namespace quellin
