#pragma once

#include "engine/base/not_yet.h"
#include "engine/scene/component.h"
#include "net/models/channel_info.h"

namespace quellin {

// The player's presence on a channel of the world.
class MetaExecuter final : public Component {
 public:
  void Connect(CHANNEL_TYPE, int, int, bool) { NotYet("MetaExecuter::Connect"); }
  void Disconnect(bool) { NotYet("MetaExecuter::Disconnect"); }
  void Send_Exit() { NotYet("MetaExecuter::Send_Exit"); }
  void Send_Change() { NotYet("MetaExecuter::Send_Change"); }

  ChannelInfo currentChannelInfo;
  // All channels, and the current one.
  Event<const std::vector<ChannelInfo>&, const ChannelInfo&> OnChangeChannelInfoAction;
};

}  // namespace quellin
