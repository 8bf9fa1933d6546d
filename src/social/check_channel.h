#pragma once

#include "engine/scene/component.h"
#include "net/nats/messages.h"

namespace quellin {

class Text;

// A channel's tab in the chat panel, or its entry in the drop-down of where to send.
class CheckChannel final : public Component {
 public:
  using TOPIC_KIND = PlayerChat::TOPIC_KIND;

  // Raised by every entry's `SetCheck`.
  static Event<TOPIC_KIND>& ClickEvent();
  static bool IsEnable(TOPIC_KIND channel);

  void Describe(Fields& fields) override;

  // Leaves the entry hidden for a channel that is not enabled.
  void Init(bool isDropdown, TOPIC_KIND channel);
  void InitAgent();
  void SetCount(int count);

  // Checking it selects its channel. ALL cannot be turned off this way.
  void TurnChannel();
  void SetCheck(bool checked);
  void ChannelCheck(bool checked);
  // These two change only its look.
  void DropdownCheck(bool checked);
  void UpdateUI(TOPIC_KIND selected) { ShowChecked(selected == m_channel); }

  TOPIC_KIND channel() const { return m_channel; }

 private:
  void Show();
  void ShowChecked(bool checked);

  Ref<SceneObject> check, background, line, go_Reddot;  // `background` is the checked one
  Ref<Text> channelName, txt_Count;

  TOPIC_KIND m_channel = TOPIC_KIND::ALL;
  bool isCheck = false;
};

}  // namespace quellin
