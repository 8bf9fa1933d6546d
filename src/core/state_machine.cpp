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
  if (m_states.contains(typeid(added))) {
    return Debug::LogError("<Color=#FF00FF>[StateMachine] Error. Already Exist State. state = {}", NameOf(added));
  }
  m_states.emplace(typeid(added), std::move(state));
  AddProcess(added);
}

void StateMachineBase::Add(std::initializer_list<std::shared_ptr<ProcessState>> states) {
  for (const auto& state : states) Add(state);
}

void StateMachineBase::Change(const std::type_info& id, StateParameters data) {
  const auto found = m_states.find(id);
  if (found == m_states.end()) {
    Debug::LogError("[StateMachineGroup] Not Exists State Id = {}", TypeName(id));
    return Debug::Log("Fail Change State to {}", TypeName(id));
  }
  const std::shared_ptr<ProcessState> next = found->second;
  if (const auto current = m_current) current->Exit();
  m_current = next;
  StartSequence(next, std::move(data)).Forget();
}

void StateMachineBase::TickUpdate(float time) {
  if (const auto current = m_current) current->TickUpdate(time);
}

void StateMachineBase::Clear() {
  for (const auto& [type, state] : std::exchange(m_states, {})) state->Clear();
}

Task<> ProcessStateMachine::StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) {
  state->Reset();
  co_await state->Enter(std::move(data));
}

void SequenceStateMachine::AddProcess(ProcessState& state) { dynamic_cast<SequenceState&>(state).SetLinkMachine(this); }

Task<> SequenceStateMachine::StartSequence(std::shared_ptr<ProcessState> state, StateParameters data) {
  const int entry = ++m_entries;
  m_canNext = true;
  state->Reset();
  co_await state->Enter(std::move(data));
  do {
    co_await NextFrame();
    // A change from outside has begun another chain, which alone moves the machine now.
    if (entry != m_entries) co_return;
  } while (!m_canNext && !state->IsStop());

  if (state->IsStop()) {
    LogEndOfChain(*state, "'Stop' Detected.");
  } else if (const std::type_info* next = dynamic_cast<SequenceState&>(*state).GetNextType()) {
    Change(*next);
  } else {
    LogEndOfChain(*state, "NextType Is Null!");
  }
}

void SequenceState::Reset() {
  ProcessState::Reset();
  m_next = nullptr;
}

void SequenceState::SetNextSequence(const std::type_info& type, bool isMachineContinue) {
  m_next = &type;
  if (isMachineContinue) m_machine->Continue();
}

}  // namespace quellin
