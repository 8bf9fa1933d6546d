#pragma once

#include <any>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/base/ref.h"
#include "engine/tasks/task.h"

namespace quellin {

using StateParameters = std::vector<std::any>;

class ProcessState : public Tracked {
 public:
  // Comes before each `Enter`.
  virtual void Reset() { m_isStop = false; }
  virtual Task<> Enter(StateParameters) { return {}; }
  virtual void TickUpdate(float /*time*/) {}
  virtual void Exit() {}
  // The machine is being emptied.
  virtual void Clear() {}

  bool IsStop() const { return m_isStop; }

 protected:
  bool m_isStop = false;
};

// Holds at most one state of each class, and switches between them by class. Its owner ticks it.
class StateMachineBase : public Tracked {
 public:
  // A second state of a class is logged and dropped.
  virtual void Add(std::shared_ptr<ProcessState> state);
  void Add(std::initializer_list<std::shared_ptr<ProcessState>> states);

  // Exits the current state and enters that one, even if they are the same. An unknown class is logged.
  virtual void Change(const std::type_info& id, StateParameters data = {});
  template <class State>
  void Change(StateParameters data = {}) {
    Change(typeid(State), std::move(data));
  }

  Ref<ProcessState> GetCurState() const { return curState.get(); }
  virtual void TickUpdate(float time);
  // Forgets the states. The current one stays current.
  virtual void Clear();

 protected:
  virtual void AddProcess(ProcessState&) {}
  virtual Task<> StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) = 0;

 private:
  std::map<std::type_index, std::shared_ptr<ProcessState>> stateDictionary;
  std::shared_ptr<ProcessState> curState;
};

// Stays in a state until it is told to change.
class ProcessStateMachine : public StateMachineBase {
 protected:
  Task<> StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) override;
};

// Moves on by itself: a frame after a state has been entered and has released the machine, to the class that it names.
class SequenceStateMachine : public StateMachineBase {
 public:
  void Wait() { canNext = false; }
  void Continue() { canNext = true; }

 protected:
  // Throws std::bad_cast for a state that is no `SequenceState`.
  void AddProcess(ProcessState& state) override;
  Task<> StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) override;

 private:
  bool canNext = true;
  int m_entries = 0;
};

// Ends its chain by setting `m_isStop`, or by naming no next state.
class SequenceState : public ProcessState {
 public:
  void SetLinkMachine(Ref<SequenceStateMachine> machine) { m_machine = machine; }
  void Reset() override;
  virtual const std::type_info* GetNextType() const { return nextSequenceType; }

 protected:
  void SetNextSequence(const std::type_info& type, bool isMachineContinue = true);

  Ref<SequenceStateMachine> m_machine;

 private:
  const std::type_info* nextSequenceType = nullptr;
};

}  // namespace quellin
