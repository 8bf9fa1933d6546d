#pragma once

#include <vector>

#include "core/cache_object.h"
#include "net/nats/messages.h"

namespace quellin {

// Keeps the chat lines that reach it and says when they change, for a button that shows how the chat goes.
class ChatButton final : public CacheObject {
 public:
  void UpdateChatText(const PlayerChat& chat);
  void RemoveChannelChats(PlayerChat::TOPIC_KIND category);

  const std::vector<PlayerChat>& chatList() const { return m_chatList; }
  Callback<> UpdateChatFunc;

 private:
  std::vector<PlayerChat> m_chatList;
};

}  // namespace quellin
