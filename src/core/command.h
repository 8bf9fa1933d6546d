#pragma once

#include "engine/base/ref.h"

namespace quellin {

enum class ACTION_RESULT { SUCCESS, FAILED };

// Marks what commands may act on. The class must also be a `Tracked`.
class IReceiver {
 public:
  virtual ~IReceiver() = default;
};

// Named apart from the `Command` namespace of the sockets' packets.
class ReceiverCommand {
 public:
  virtual ~ReceiverCommand() = default;
  virtual ACTION_RESULT Execute() = 0;

 protected:
  explicit ReceiverCommand(Ref<IReceiver> receiver) : m_receiver(receiver) {}

  Ref<IReceiver> m_receiver;
};

template <class T>
class CommandOf : public ReceiverCommand {
 protected:
  using ReceiverCommand::ReceiverCommand;

  // Empty without a receiver; throws std::bad_cast for one of another class.
  Ref<T> GetReceiver() const { return m_receiver ? &dynamic_cast<T&>(*m_receiver) : nullptr; }
};

}  // namespace quellin
