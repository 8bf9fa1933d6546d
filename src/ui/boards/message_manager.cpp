/*
 * Takes notices from events and direct calls, and hands them to the controller as system or
 * rolling messages. Each one passes through `WhenUsable`, which runs it at once or, during the
 * intro, puts it in `reserve`. `ObserveChangeScene` empties that list when the interface moves to
 * another sequence. Board placement and the club's text go straight to the controller without that
 * wait.
 */
#include "ui/boards/message_manager.h"

#include "core/debug.h"
#include "data/csv/text_scripts.h"
#include "data/lang.h"
#include "engine/base/json.h"
#include "engine/crypto/encoding.h"
#include "net/models/rolling_notice_data.h"
#include "net/nats/nats_events.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

using Kind = MessageController::Kind;

// The keys reach only the controller's log; they neither replace nor cancel a message.
constexpr int kRollingKey = 100, kSystemKey = 200;
// Every notice from `ShowRollingNotice` crosses in this time, so a longer text moves faster.
constexpr float kNoticeSeconds = 50;

}  // namespace

REGISTER_COMPONENT(MessageManager);

void MessageManager::Describe(Fields& fields) { REQUIRED_FIELDS(messageController); }

void MessageManager::OnCreate() {
  LobbyChrome::Get().SystemMessage.Add(this, &MessageManager::ShowSystemBoard);
  NatsEvents::Get().RollingNoticeStarted.Add(
      this, [this](int key, const std::string& message, float time) { RepeatRollingMessage(key, message, time); });
  NatsEvents::Get().RollingNoticeStopped.Add(this, &MessageManager::StopRepeat);
  if (GameUIManager::IsCreateInstance()) {
    GameUIManager::Instance()->AddReactChangeSequence({this, &MessageManager::ObserveChangeScene});
  }
}

bool MessageManager::CheckCanUseMessage() const {
  return !GameUIManager::GetInstance()->IsCurrentUISequence(GAME_UI_MODE::UI_Intro);
}

// Actions kept back run later in the order in which they came.
void MessageManager::WhenUsable(Callback<> action) {
  if (CheckCanUseMessage()) {
    action();
  } else {
    reserve.push_back(std::move(action));
  }
}

void MessageManager::ObserveChangeScene(Ref<GameUISequence> sequence) {
  // A null sequence does not count as the intro, so it lets the waiting actions run.
  if (sequence && sequence->MyGameUIMode == GAME_UI_MODE::UI_Intro) return;
  // The list is emptied before the first action runs, so an action that reserves another one does
  // not change the vector being walked.
  for (const Callback<>& action : std::exchange(reserve, {})) action();
}

void MessageManager::EnqueueSystemMessage(std::string message, float speed) {
  // The message is captured by copy, because the action may run long after this call has returned.
  WhenUsable({this, [=, this] { messageController->EnqueueMessage(Kind::SystemMessage, message, {.speed = speed}); }});
}

void MessageManager::EnqueueSystemMessage(const PlayerChat& playerChat, float speed, bool korean) {
  // Tested on arrival, before any decoding. A plain system message that comes while the club's
  // text shows is queued instead, and waits for its turn.
  if (korean || messageController->IsFixed()) return;
  const auto chat = FromJson<SystemChat>(DecodeBase64(playerChat.value));
  // Kinds 1 to 99 pass; 0 and 100 are dropped without a log entry.
  if (const int kind = static_cast<int>(chat.kind); kind < 1 || kind > 99) return;
  EnqueueSystemMessage(
      GetScript<SystemChatScript>()->GET_COLOR_MSG(chat.kind, chat.v1, chat.v2, chat.v3, chat.v4, chat.v5), speed);
}

void MessageManager::EnqueueRollingMessage(std::string message, float time) {
  WhenUsable({this, [=, this] { messageController->EnqueueMessage(Kind::RollingMessage, message, {.time = time}); }});
}

void MessageManager::RepeatSystemMessage(std::string message, float speed) {
  WhenUsable({this, [=, this] {
                messageController->RepeatEnqueueMessage(kSystemKey, Kind::SystemMessage, message, {.speed = speed});
              }});
}

void MessageManager::RepeatRollingMessage(std::string message, float time) {
  RepeatRollingMessage(kRollingKey, std::move(message), time);
}

void MessageManager::RepeatRollingMessage(int key, std::string message, float time) {
  WhenUsable({this, [=, this] {
                messageController->RepeatEnqueueMessage(key, Kind::RollingMessage, message, {.time = time});
              }});
}

void MessageManager::ShowRollingNotice(const RollingNoticeData& notice) {
  if (notice.isDelete) return StopRepeat(notice.index);
  RepeatRollingMessage(notice.index, LanguageConverter::GetLangString(notice, Lang::Language::eng), kNoticeSeconds);
}

void MessageManager::ShowRollingNotices(const std::vector<RollingNoticeData>& notices) {
  for (const RollingNoticeData& notice : notices) {
    // A deletion needs no valid time, so it skips the test. The time only decides whether a notice
    // is shown, not how fast it crosses, and an invalid one is logged without holding up the rest.
    if (notice.isDelete || notice.GetTotalSeconds() > 0.00001f) {
      ShowRollingNotice(notice);
    } else {
      Debug::LogError("Invalid Time : {{startTime : {}, endTime : {}}}", notice.startTime, notice.endTime);
    }
  }
}

void MessageManager::SetMessageBoardRect(SceneType type) { messageController->SetMessageBoardRect(type); }

Ref<MessageBoardBase> MessageManager::GetMessageBoard(Kind kind) const {
  return messageController->GetMessageBoard(kind);
}

// Switches the board's whole object, whereas `ShowAnimation` switches on only the item inside it.
void MessageManager::ShowSystemBoard(bool shown) { GetMessageBoard(Kind::SystemMessage)->SetActive(shown); }

void MessageManager::StartShowClubPR(SceneType type, std::string message) {
  messageController->ShowFixedMessage(type, std::move(message));
}

void MessageManager::UpdateClubPR(std::string message) { messageController->UpdateFixedMessage(std::move(message)); }

}  // namespace quellin
