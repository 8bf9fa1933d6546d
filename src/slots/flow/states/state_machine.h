#pragma once

#include <map>
#include <memory>
#include <utility>

#include "core/debug.h"
#include "engine/base/clock.h"
#include "engine/scene/component.h"

namespace quellin {

// A state of a `StateMachine<T>`, known to it by its id.
template <class T>
class IState : public Tracked {
 public:
  T ID() const { return m_id; }
  // Counts from the next registration: the machine files a state under the id it has when added.
  void SetID(T id) { m_id = id; }

  // Comes when the state becomes current. The state calls `onComplete` once it may be entered; until then it is current
  // but not entered, which lets a state divert the machine elsewhere.
  virtual void Prev(Callback<> onComplete) = 0;
  virtual void Enter() = 0;
  // Once a frame while current, with the scaled frame time in seconds.
  virtual void Update(float dt) = 0;
  // Another state has become current: the machine already reports that one.
  virtual void Exit() = 0;
  // Stops the work that the state runs.
  virtual void Stop() = 0;

 protected:
  explicit IState(T id) : m_id(id) {}

 private:
  T m_id;
};

// Holds one state per id, steps the current one each frame, and changes state in a fixed order: exit of the old,
// the hand-over, then entry of the new once its `Prev` allows. Nothing that a state started is cancelled on a change.
template <class T>
class StateMachine : public Component {
 public:
  using State = IState<T>;

  // The last registration of an id wins. A replaced state that is current stays current until the next change.
  void AddState(std::shared_ptr<State> state) {
    const T id = state->ID();
    m_states.insert_or_assign(id, std::move(state));
  }

  State* GetSlotState(T id) const {
    const auto found = m_states.find(id);
    return found == m_states.end() ? nullptr : found->second.get();
  }

  // 0 when there is none.
  T GetCurrState() const { return m_currState ? m_currState->ID() : T{}; }
  T GetPrevState() const { return m_prevState ? m_prevState->ID() : T{}; }

  // The first state: made current with no call on any state and no log line.
  void InitChangeState(T next) {
    if (const auto found = m_states.find(next); found != m_states.end()) m_currState = found->second;
  }

  // Ignored while no state is current, and when `next` is current already.
  void ChangeState(T next, Callback<> onPrev = {}) {
    if (!m_currState || m_currState->ID() == next) return;
    ForceChangeState(next, std::move(onPrev));
  }

  // A change requested from inside `Exit`, `Prev` or `Enter` runs to its end before the outer one goes on.
  void ForceChangeState(T next, Callback<> onPrev = {}) {
    const auto found = m_states.find(next);
    if (found == m_states.end()) return;
    Debug::Log("### {} state -> {}", Object()->Name(), EnumName(next));
    m_prevState = std::move(m_currState);
    m_currState = found->second;
    const std::shared_ptr<State> entering = m_currState;
    if (m_prevState) m_prevState->Exit();
    onPrev();
    if (m_currState != entering) return;  // the exit or the hand-over moved on already
    entering->Prev({this, [this] {
                      if (const auto current = m_currState) current->Enter();
                    }});
  }

  // Hands the state before the last change to `onClear`, then forgets every state: the machine ignores changes from
  // then on.
  void Clear(Callback<void(State*)> onClear = {}) {
    onClear(m_prevState.get());
    m_currState.reset();
    m_prevState.reset();
    m_states.clear();
  }

 private:
  void OnUpdate() override {
    if (const auto current = m_currState) current->Update(Time::Delta());
  }

  std::shared_ptr<State> m_currState;
  std::shared_ptr<State> m_prevState;
  std::map<T, std::shared_ptr<State>> m_states;
};

}  // namespace quellin
