#pragma once

#include "lobby/side/side_panel_object.h"

namespace quellin {

class CanvasGroup;

// The makers' and their channels' pages, a button each; a channel that is not open yet says so for a moment.
class PopupSns final : public SidePanelObject {
 public:
  void Describe(Fields& fields) override;
  void Init() override;

  void OnClickTolvary();
  void OnClickFacebook();
  void OnClickYouTube();
  void OnClickX();
  void ActiveNotReadPanel();

 private:
  Ref<CanvasGroup> m_notReadyPanel;
  Ref<SceneObject> m_tabTr, m_snsPanel;
};

}  // namespace quellin
