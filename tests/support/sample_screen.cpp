/*
 * Logs what happens to the sample screens as lines of text, in one list that all of them share, so
 * that a test can check the order across screens.
 */
#include "tests/support/sample_screen.h"

#include "engine/base/not_yet.h"
#include "engine/base/strings.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

struct Calls {
  std::vector<std::string> lines;
};

}  // namespace

REGISTER_COMPONENT(SampleScreen);

// Empties the list as it reads it, so the next call returns only newer lines.
std::vector<std::string> SampleScreen::TakeCalls() { return std::exchange(Service<Calls>().lines, {}); }

void SampleScreen::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  fields.Action("Open", &SampleScreen::Open);
  fields.Action("OpenUnbuilt", &SampleScreen::OpenUnbuilt);
}

void SampleScreen::StartGameSequence(const Parameters& parameters) {
  startedWith = parameters;
  Note("start");
}

void SampleScreen::OnClickSideMenu(GameTitleInMainMenu type, int index) {
  Note(fmt::format("side {} {}", EnumName(type), index));
}

void SampleScreen::Note(std::string_view call) const {
  // A screen made as a copy is logged under its original's name, without the suffix.
  Service<Calls>().lines.push_back(fmt::format("{} {}", call, ReplaceAll(Object()->Name(), kCopySuffix, "")));
}

// Takes the mode as a plain number: 901 opens `kInboxScreen`.
void SampleScreen::Open(int mode) { GameUIManager::Instance()->PushSequence(GAME_UI_MODE{mode}); }

void SampleScreen::OpenUnbuilt() { NotYet("Arcade::Open", Unbuilt::Screen); }

}  // namespace quellin
