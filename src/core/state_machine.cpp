/*
 * Runs one state at a time, chosen by its class. `Change` exits the old state, stores the new one
 * and starts its sequence without waiting for it. The sequence machine then looks once a frame
 * whether the state has stopped or may move on, and calls `Change` itself, so a chain is a row of
 * coroutines, each starting the next.
 */
#include "core/state_machine.h"

#include "core/debug.h"
#include "engine/base/type_name.h"
#include "engine/tasks/wait.h"

namespace quellin {
namespace {

std::string NameOf(const ProcessState& state) { return TypeName(typeid(state)); }

void LogEndOfChain(const ProcessState& state, std::string_view reason) {
  Debug::Log("<Color=#FF00FF>[StateMachine]</Color> curState = {} || {} Stop Change Sequence", NameOf(state), reason);
}

}  // namespace

void StateMachineBase::Add(std::shared_ptr<ProcessState> state) {
  if (!state) return;
  ProcessState& added = *state;
  if (stateDictionary.contains(typeid(added))) {
    return Debug::LogError("<Color=#FF00FF>[StateMachine] Error. Already Exist State. state = {}", NameOf(added));
  }
  stateDictionary.emplace(typeid(added), std::move(state));
  AddProcess(added);
}

void StateMachineBase::Add(std::initializer_list<std::shared_ptr<ProcessState>> states) {
  for (const auto& state : states) Add(state);
}

void StateMachineBase::Change(const std::type_info& id, StateParameters data) {
  // Looked up before `Exit`, so an unknown class leaves the current state running.
  const auto found = stateDictionary.find(id);
  if (found == stateDictionary.end()) {
    Debug::LogError("[StateMachineGroup] Not Exists State Id = {}", TypeName(id));
    return Debug::Log("Fail Change State to {}", TypeName(id));
  }
  const std::shared_ptr<ProcessState> next = found->second;
  // The copy keeps the state alive even if its `Exit` leads to another change.
  if (const auto current = curState) current->Exit();
  curState = next;
  StartSequence(next, std::move(data)).Forget();
}

void StateMachineBase::TickUpdate(float time) {
  if (const auto current = curState) current->TickUpdate(time);
}

void StateMachineBase::Clear() {
  for (const auto& [type, state] : std::exchange(stateDictionary, {})) state->Clear();
}

Task<> ProcessStateMachine::StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) {
  state->Reset();
  co_await state->Enter(std::move(data));
}

void SequenceStateMachine::AddProcess(ProcessState& state) { dynamic_cast<SequenceState&>(state).SetLinkMachine(this); }

Task<> SequenceStateMachine::StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) {
  const int entry = ++m_entries;
  // Comes before `Enter`, which may call `Wait`. A wait left over from the last state would
  // otherwise hold this one.
  canNext = true;
  state->Reset();
  co_await state->Enter(std::move(data));
  do {
    co_await NextFrame();
    // A change from outside has begun another chain, which alone moves the machine now.
    if (entry != m_entries) co_return;
  } while (!canNext && !state->IsStop());

  // A stop wins over a named next state.
  if (state->IsStop()) {
    LogEndOfChain(*state, "'Stop' Detected.");
  } else if (const std::type_info* next = dynamic_cast<SequenceState&>(*state).GetNextType()) {
    // No data is passed, so a state reached through the chain gets empty parameters.
    Change(*next);
  } else {
    LogEndOfChain(*state, "NextType Is Null!");
  }
}

void SequenceState::Reset() {
  ProcessState::Reset();
  nextSequenceType = nullptr;
}

void SequenceState::SetNextSequence(const std::type_info& type, bool isMachineContinue) {
  // Type information lasts as long as the program, so the pointer stays valid.
  nextSequenceType = &type;
  if (isMachineContinue) m_machine->Continue();
}

}  // namespace quellin
