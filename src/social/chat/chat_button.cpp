/*
 * Appends each arriving line to one growing list, then calls the optional callback; removing a
 * kind's lines calls nothing.
 */
#include "social/chat/chat_button.h"

namespace quellin {

REGISTER_COMPONENT(ChatButton);

void ChatButton::UpdateChatText(const PlayerChat& chat) {
  m_chatList.push_back(chat);
  if (UpdateChatFunc) UpdateChatFunc();
}

void ChatButton::RemoveChannelChats(PlayerChat::TOPIC_KIND category) {
  std::erase_if(m_chatList, [category](const PlayerChat& chat) { return chat.kind == category; });
}

}  // namespace quellin
