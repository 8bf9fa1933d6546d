#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "ui/boards/message_boards.h"

namespace quellin {

// Shows the queued notices one at a time: rolling ones first, and each kind in the order of arrival.
class MessageController final : public CacheObject {
 public:
  // Also the index of the kind's board.
  NAMED_ENUM(Kind, SystemMessage, RollingMessage);
  using SceneType = MessageBoardBase::SceneType;

  void Describe(Fields& fields) override;

  void EnqueueMessage(Kind kind, std::string message, MessageOption option);
  void RepeatEnqueueMessage(int key, Kind kind, std::string message, MessageOption option);
  Ref<MessageBoardBase> GetMessageBoard(Kind kind) const;
  void SetMessageBoardRect(SceneType type);

  // Whether the fixed board has the place of the system board.
  bool IsFixed() const { return isFixed; }
  void ShowFixedMessage(SceneType type, std::string message);
  void UpdateFixedMessage(std::string message);
  // Fades the club's text out, to give way to a new one.
  void ChangeFixedMessage();
  void StopFixedMessage();

 private:
  struct MessageProcess {
    Kind kind;
    std::string Text;
    MessageOption option;
    DateTime CreateTime;

    // A rolling notice goes before the system messages.
    bool IsHigherPriority(const MessageProcess& target) const { return kind > target.kind; }
  };

  void OnDisable() override;
  void StartQueue();
  Routine RunQueue();
  void StopMessage();
  Routine RepeatFixed(std::string message);

  std::vector<Ref<MessageBoardBase>> boards;
  Ref<FixedMessageBoard> fixedPRMessageBoard;

  std::deque<MessageProcess> queue;
  std::optional<MessageProcess> currentMessage;
  Routine mainRoutine;
  Routine m_fixedRoutine;
  bool isFixed = false;
};

}  // namespace quellin
