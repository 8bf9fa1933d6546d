#pragma once

#include <string>
#include <vector>

#include "ui/boards/message_controller.h"
#include "ui/singleton_manager_object.h"

namespace quellin {

struct PlayerChat;

class GameUISequence;
struct RollingNoticeData;

// The notices that float above every screen. One that comes during the intro waits until that is over.
// It is made after `GameUIManager`.
class MessageManager final : public SingletonManagerObject<MessageManager> {
 public:
  static constexpr ResourceType LoadResourceType = ResourceType::MessageManager;
  using SceneType = MessageBoardBase::SceneType;

  void Describe(Fields& fields) override;

  // `speed` is in pixels a second; `time` is how many seconds the text takes to cross the screen.
  void EnqueueSystemMessage(std::string message, float speed);
  // A system chat line, whose value is JSON in Base64. Dropped in the Korean service, and while the club's text shows.
  void EnqueueSystemMessage(const PlayerChat& playerChat, float speed, bool korean);
  void EnqueueRollingMessage(std::string message, float time);
  // Whatever the names say, these show the message once.
  void RepeatSystemMessage(std::string message, float speed);
  void RepeatRollingMessage(std::string message, float time);
  void RepeatRollingMessage(int key, std::string message, float time);
  // A notice that is queued or showing is never withdrawn.
  void StopRepeat(int) {}

  // A notice from the message bus, and those of the sign-in reply, which may have run out.
  void ShowRollingNotice(const RollingNoticeData& notice);
  void ShowRollingNotices(const std::vector<RollingNoticeData>& notices);

  bool CheckCanUseMessage() const;
  // Places the system board, and ends the club's text.
  void SetMessageBoardRect(SceneType type);
  Ref<MessageBoardBase> GetMessageBoard(MessageController::Kind kind) const;

  // The club's promotion text, over and over. An empty one shows nothing.
  void StartShowClubPR(SceneType type, std::string message);
  void UpdateClubPR(std::string message);

 private:
  void OnCreate() override;
  void ObserveChangeScene(Ref<GameUISequence> sequence);
  void ShowSystemBoard(bool shown);
  void WhenUsable(Callback<> action);

  Ref<MessageController> messageController;
  std::vector<Callback<>> reserve;
};

}  // namespace quellin
