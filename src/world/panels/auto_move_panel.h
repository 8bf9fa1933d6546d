#pragma once

#include <vector>

#include "lobby/side/side_panel_object.h"
#include "world/event_type.h"

namespace quellin {

class Background;
class Button;
class Text;

// Lets the avatar walk by itself to one of the scene's main places: a button for each, on the street and in the
// indoor hall. A second press on the place being walked to stops the walk.
class AutoMovePanel final : public SidePanelObject {
 public:
  struct AutoMoveItem {
    Ref<Button> button;
    Ref<SceneObject> selected;  // the button's child "Select"
    Ref<Text> title;

    explicit AutoMoveItem(Ref<Button> button);
    void SetSelect(bool isSelect) const;
  };

  void Describe(Fields& fields) override;
  void Init() override;
  void OnClickClose() override { SidePanelObject::OnClickClose(); }
  void ExternalAction() override;

  void ActiveMinimap();
  void OnClickAutoMoveArea(int index);
  // Of `GameMaster::lastAutoMoveEvent`; -1 for a place without a button.
  static int GetAutoMoveIndex(EVENT_TYPE event);
  // The place of a button; none past the last.
  static std::optional<EVENT_TYPE> EventOf(int index);
  // The follow camera swings round behind the avatar while it walks by itself.
  static void SetRecentering(bool enabled);

  const std::vector<AutoMoveItem>& Items() const { return m_autoMoveButtons; }
  bool IsAutoMove() const { return _isAutoMove; }

 private:
  void Select(int index, bool isSelect) const;

  std::vector<Ref<Button>> _streetAreaButtons, _indoorAreaButtons;
  Ref<Text> lottoTowerText;
  Ref<SceneObject> lottoTowerImage_Kor;
  Ref<SceneObject> m_empty;  // shown where there is nowhere to go
  bool _isAutoMove = false;
  Ref<Background> _background;
  std::vector<AutoMoveItem> m_autoMoveButtons;
};

}  // namespace quellin
