#pragma once

#include <string>
#include <vector>

#include "lobby/menu/main_menu_contents.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

// The screens of tests/content/screens: a protected root, a window over it, and a full screen.
inline constexpr GAME_UI_MODE kHomeScreen{900}, kInboxScreen{901}, kLetterScreen{902};

// Writes down what the stack tells it, and the side menu's presses.
class SampleScreen final : public GameUISequence, public IResolutionAction, public IOnClickSideMenu {
 public:
  // Of all sample screens since the last call, as "start inbox" or "end inbox".
  static std::vector<std::string> TakeCalls();

  void Describe(Fields& fields) override;
  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override { Note("end"); }
  void EndGameSequenceForPopup(Ref<GameUISequence>) override { Note("popup over"); }
  void EndGameSequenceForRoot(Ref<GameUISequence>) override { Note("covered"); }
  void OnChangeResolution(const ResolutionInfo& device) override { display = device; }
  // As "side Quest 0 inbox".
  void OnClickSideMenu(GameTitleInMainMenu type, int index) override;

  Parameters startedWith;
  ResolutionInfo display;

 private:
  void Note(std::string_view call) const;
  void Open(int mode);
  void OpenUnbuilt();
};

}  // namespace quellin
