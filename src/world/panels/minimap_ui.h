#pragma once

#include "ui/controls/cool_down_ui.h"

namespace quellin {

class CameraView;
class CanvasGroup;
class ChannelButton;
class Image;

// The lobby canvas's minimap frame, shown in walkable scenes whose background has a minimap, with the channel
// button's cool-down mask.
class MinimapUI final : public Component, public ICoolDown {
 public:
  void Describe(Fields& fields) override;

  void ActiveMinimap(bool isActive);
  // The channel button goes with the minimap; nothing to do.
  void ActiveChannel(bool) {}
  bool CoolTime(float rate) override;
  bool isEndCoolTime() const { return m_isEndCoolTime; }
  // The frame's walk button: the side panel's auto-move panel, with the places to walk to.
  void OnClickAutoMove();

 private:
  Ref<CanvasGroup> m_minimap;
  Ref<ChannelButton> m_channel;
  Ref<SceneObject> m_channelMask;
  Ref<Image> m_channelBackground;
  Ref<CameraView> m_view;
  bool m_isEndCoolTime = true;
};

}  // namespace quellin
