/*
 * Runs two independent routines: one empties the queue of notices, the other repeats the text of
 * the fixed board. They meet in `isFixed`, which holds system messages back in the queue while
 * rolling ones go on. Whatever may let the queue move again ends in `StartQueue`, which starts a
 * routine only if none is running.
 */
#include "ui/boards/message_controller.h"

#include <algorithm>

#include "core/debug.h"
#include "engine/base/date_time.h"
#include "engine/base/strings.h"

namespace quellin {

REGISTER_COMPONENT(MessageController);

void MessageController::Describe(Fields& fields) { REQUIRED_FIELDS(boards, fixedPRMessageBoard); }

void MessageController::OnDisable() { currentMessage.reset(); }

// `boards` must be in the order of `Kind`; `at` throws if the kind has no board.
Ref<MessageBoardBase> MessageController::GetMessageBoard(Kind kind) const { return boards.at(ToInt(kind)); }

void MessageController::EnqueueMessage(Kind kind, std::string message, MessageOption option) {
  MessageProcess process{kind, std::move(message), option, DateTime::UtcNow()};
  // Finds the first entry of a lower kind. A rolling notice R2 joining R1, S1, S2 goes before S1,
  // while a system message finds none and goes last. Equal kinds do not count as lower, which
  // keeps the order of arrival.
  const auto behind =
      std::ranges::find_if(queue, [&](const MessageProcess& each) { return process.IsHigherPriority(each); });
  queue.insert(behind, std::move(process));
  StartQueue();
}

// The message is queued once; `key` only goes into the log.
void MessageController::RepeatEnqueueMessage(int key, Kind kind, std::string message, MessageOption option) {
  EnqueueMessage(kind, std::move(message), option);
  Debug::Log("[MessageController] The repeat stopped for {}", key);
}

void MessageController::StartQueue() {
  if (IsActiveInHierarchy() && !mainRoutine.IsRunning()) mainRoutine = Start(RunQueue());
}

Routine MessageController::RunQueue() {
  // The fixed board lies where the system board does, so system notices wait for it to go.
  while (!queue.empty() && !(isFixed && queue.front().kind == Kind::SystemMessage)) {
    const MessageProcess next = queue.front();
    queue.pop_front();
    // Kept so that `ShowFixedMessage` can tell which kind is on show. It is cleared before the
    // pause, when there is nothing left to cut short.
    currentMessage = next;
    Debug::Log("[MessageController] CreateTime : {}, Message : {}, Option : {}", next.CreateTime, next.Text,
               next.option.ToString());
    const Ref<MessageBoardBase> board = GetMessageBoard(next.kind);
    board->ShowAnimation();
    co_await board->CoShowMessage(next.Text, next.option);
    board->HideAnimation();
    currentMessage.reset();
    co_await board->EndDelay();
  }
}

// Needs a current message, whose kind is read before the reset. The routine is stopped before
// `StartQueue`, which would otherwise find it running and do nothing. The message cut short is not
// queued again.
void MessageController::StopMessage() {
  GetMessageBoard(currentMessage->kind)->HideAnimation();
  currentMessage.reset();
  mainRoutine.Stop();
  StartQueue();
}

void MessageController::SetMessageBoardRect(SceneType type) {
  StopFixedMessage();
  // Cleared before `StartQueue`, so that the system messages held back can now be shown.
  isFixed = false;
  GetMessageBoard(Kind::SystemMessage)->SetRect(type);
  StartQueue();
}

void MessageController::ShowFixedMessage(SceneType type, std::string message) {
  // Set before `StopMessage`, which restarts the queue: the new routine must already see that
  // system messages have to wait.
  isFixed = true;
  if (currentMessage && currentMessage->kind == Kind::SystemMessage) StopMessage();
  fixedPRMessageBoard->SetRect(type);
  UpdateFixedMessage(std::move(message));
}

void MessageController::UpdateFixedMessage(std::string message) {
  if (!isFixed) return;
  if (message.empty()) return StopFixedMessage();
  Restart(m_fixedRoutine, RepeatFixed(ReplaceAll(message, "\n", " ")));
}

Routine MessageController::RepeatFixed(std::string message) {
  const Ref<FixedMessageBoard> board = fixedPRMessageBoard;
  if (board->IsShowing()) {
    ChangeFixedMessage();
    co_await Frames(2);  // until the animator has taken the trigger
    co_await While([&] { return !board->IsAnimatorEnd(); });
    board->FadeAnimation(true);
  } else {
    board->ShowAnimation();
  }
  while (true) {
    // A text that fits returns at once, so `EndDelay` alone paces the loop. It runs until the
    // routine is stopped or restarted.
    co_await board->CoShowMessage(message, {.speed = 40});
    co_await board->EndDelay();
  }
}

void MessageController::ChangeFixedMessage() { fixedPRMessageBoard->FadeAnimation(false); }

void MessageController::StopFixedMessage() {
  m_fixedRoutine.Stop();
  if (fixedPRMessageBoard->IsShowing()) fixedPRMessageBoard->HideAnimation();
}

}  // namespace quellin
