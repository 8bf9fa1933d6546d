#pragma once

#include <map>
#include <set>

#include "engine/input/input.h"
#include "ui/keys/key_command.h"

namespace quellin {

NAMED_ENUM(EVENT_KIND, PASS, SAME, MAX, DOUBLE, SELECT_1, SELECT_2, SELECT_3, SELECT_4, SELECT_5, SQUEEZE, FOLD, CHECK,
           CALL, BET_RAISE, ALLIN, SWITCH_CAMERA_1, SWITCH_CAMERA_2, SWITCH_CAMERA_3, BET_ADJUST_UP, BET_ADJUST_DOWN,
           TOURNAMENT_INFO, SLOT, TICKET, HOLDEM_UI, SHOP, CHAT, SPIN, AUTOSPINUI, AUTOSPINUI_NEXT, AUTOSPINUI_PREV,
           AUTOSPINUI_SELECT, MAXBET, ROLLERUI, ROLLERUI_NEXT, ROLLERUI_PREV, ROLLERUI_SELECT, FASTSPIN, LINEUI,
           LINEUI_SELECT_1, LINEUI_SELECT_2, LINEUI_SELECT_3, ZOOM, INFOUI);

// Turns keys into events, and each event into its command. It keeps quiet while a text field is selected, and while
// another screen covers the one whose keys these are. While a popup stands over the screen, only the commands that
// answer over popups run: a key pressed at a question must not play the game behind it.
class InputHandler final : public Component {
 public:
  // The most events that one key runs.
  static constexpr int MAX_EVENT_CAPACITY = 8;

  // False, keeping the first, for a kind that has a command.
  bool InitEvent(EVENT_KIND eventType, std::unique_ptr<KeyCommand> cmd);
  // Adds to the key's events, or replaces the first of them. An event beyond the key's capacity is refused, with an
  // error in the log.
  void Bind(Key key, EVENT_KIND eventType, bool allowMultiple = false);
  void Clear();
  // The screen's own popups, which hold its keys as those of the popup service do.
  void SetPopupShown(Callback<bool()> isShown) { m_ownPopupShown = std::move(isShown); }
  // Another screen over this one, under which every key waits, those that answer over popups too.
  void SetCovered(Callback<bool()> isCovered) { m_isCovered = std::move(isCovered); }

  // Runs the key's commands in the order of binding, up to the first event that has none.
  void Execute(Key key, bool isKeyDown);

 private:
  void OnUpdate() override;
  void OnDisable() override { ReleaseKeys(); }
  // A key whose release will not be seen must not go on repeating.
  void ReleaseKeys();
  bool IsPopupShown() const;

  std::map<EVENT_KIND, std::unique_ptr<KeyCommand>> evtDict;
  std::map<Key, std::vector<EVENT_KIND>> inputDict;
  std::set<Key> m_heldKeys;
  Callback<bool()> m_ownPopupShown;
  Callback<bool()> m_isCovered;
  bool m_behindPopup = false;
  bool m_covered = false;
};

}  // namespace quellin
