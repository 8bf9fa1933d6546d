#pragma once

#include <vector>

#include "lobby/side/side_panel_object.h"
#include "net/models/channel_info.h"

namespace quellin {

class Button;
class Image;
class Text;

// One channel in the channel panel: its number, how crowded it is, and a mark on the current one.
class ChannelListItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init(const ChannelInfo& info, bool isCurrent, Callback<void(int)> action);
  // 1 to 3 by the share of places taken; 0 for a share over the whole, below nothing or none.
  static int Level(const ChannelInfo& info);

 private:
  void SetConditionBox(const ChannelInfo& info);

  Ref<SceneObject> m_checkIcon;
  Ref<Text> m_channelTitle, m_congestion;
  Ref<Button> m_action;
  std::vector<Ref<Image>> boxArray;
  Color m_emptyBox = Color::FromRgb(0x242C52);
};

// The channels of the scene's kind, and a move to another.
class ChannelPanel final : public SidePanelObject {
 public:
  void Describe(Fields& fields) override;
  void Init() override;
  void OnClickClose() override { SidePanelObject::OnClickClose(); }
  void ExternalAction() override;

  void SetChannelList(const std::vector<ChannelInfo>& channelList, const ChannelInfo& channel);
  void ChangeChannel(int channel);

  const ChannelInfo& channel() const { return m_channelInfo; }
  void SetChannel(const ChannelInfo& value);
  int ShownRows() const;

 private:
  void OnEnable() override;
  void OnDisable() override;

  ChannelInfo m_channelInfo;
  std::vector<ChannelInfo> channelList;
  Ref<Text> m_currentChannel;
  Ref<ChannelListItem> m_channelListItem;
  Ref<SceneObject> m_content, m_emptyState;
  std::vector<Ref<ChannelListItem>> m_channelList;
};

}  // namespace quellin
