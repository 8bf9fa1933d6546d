#include "ui/keys/input_handler.h"

#include "core/debug.h"
#include "engine/widgets/input_field.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(InputHandler);

bool InputHandler::InitEvent(EVENT_KIND eventType, std::unique_ptr<KeyCommand> cmd) {
  return evtDict.try_emplace(eventType, std::move(cmd)).second;
}

void InputHandler::Bind(Key key, EVENT_KIND eventType, bool allowMultiple) {
  std::vector<EVENT_KIND>& events = inputDict[key];
  if (allowMultiple && std::ssize(events) == MAX_EVENT_CAPACITY) {
    Debug::LogError("[InputHandler] {} takes no event beyond {}: {}", EnumName(key), MAX_EVENT_CAPACITY,
                    EnumName(eventType));
  } else if (allowMultiple || events.empty()) {
    events.push_back(eventType);
  } else {
    events.front() = eventType;
  }
}

void InputHandler::Clear() {
  evtDict.clear();
  inputDict.clear();
}

void InputHandler::Execute(Key key, bool isKeyDown) {
  if (m_covered || !inputDict.contains(key)) return;
  const Logger logger("InputHandler");
  for (const EVENT_KIND kind : std::vector(inputDict[key])) {
    const auto command = evtDict.find(kind);
    if (command == evtDict.end()) return;
    if (m_behindPopup && !command->second->AnswersOverPopups()) continue;
    const std::string what =
        fmt::format("Key {} = {}, eventType = {}", isKeyDown ? "Down" : "Up", EnumName(key), EnumName(kind));
    try {
      const ACTION_RESULT result = isKeyDown ? command->second->Execute() : command->second->Cancel();
      result == ACTION_RESULT::SUCCESS ? logger.Log("Key Event Success : {}", what)
                                       : logger.Warning("Key Event Failed : {}", what);
    } catch (const std::exception& exception) {
      Debug::LogException(exception);
      logger.Error("Key Event Failed : {}", what);
    }
  }
}

void InputHandler::OnUpdate() {
  if (InputField::IsAnySelected()) return ReleaseKeys();
  if (const bool covered = m_isCovered(); covered != m_covered) {
    if (covered) ReleaseKeys();
    m_covered = covered;
  }
  // A held key lets go as the popup comes, so that nothing goes on repeating beneath it.
  if (const bool behind = IsPopupShown(); behind != m_behindPopup) {
    if (behind) ReleaseKeys();
    m_behindPopup = behind;
  }
  // In the order the player pressed and let go: a key pressed and let go within one frame lets go too, so that a
  // held command stops, and a second press of it within that frame runs again.
  const std::span<const Device::KeyChange> changes = Input::KeyChanges();
  for (const Device::KeyChange& change : std::vector(changes.begin(), changes.end())) {
    if (change.down) {
      m_heldKeys.insert(change.key);
      Execute(change.key, true);
    } else if (m_heldKeys.erase(change.key)) {
      Execute(change.key, false);
    }
  }
  // Also a key let go while the keys were muted.
  for (const Key key : std::set(m_heldKeys)) {
    if (!Input::IsHeld(key) && m_heldKeys.erase(key)) Execute(key, false);
  }
}

bool InputHandler::IsPopupShown() const {
  return (PopupManager::IsCreateInstance() && PopupManager::Instance()->IsPopupVisible()) || m_ownPopupShown();
}

void InputHandler::ReleaseKeys() {
  for (const Key key : std::exchange(m_heldKeys, {})) Execute(key, false);
}

}  // namespace quellin
