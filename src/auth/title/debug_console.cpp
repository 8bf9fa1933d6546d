/*
 * Shows the tail of the client log in a window that is kept across scene loads. Open creates the
 * console once and holds it in a shared service, and OnUpdate rebuilds the text on each update
 * while the window is active.
 */
#include "auth/title/debug_console.h"

#include "core/diagnostics/debug_log_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

constexpr size_t kShownLines = 18, kShownLength = 160;

struct OpenConsole {
  Ref<SceneObject> object;
};

}  // namespace

REGISTER_COMPONENT(DebugConsole);

void DebugConsole::Open() {
  Ref<SceneObject>& console = Service<OpenConsole>().object;
  if (console) return;
  console = Instantiate(Assets().LoadBuiltIn<Template>("DebugConsole")->Root());
  Scenes::KeepAcrossLoads(console);
}

void DebugConsole::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_window, m_lines);
  fields.Action("Toggle", &DebugConsole::Toggle);
}

void DebugConsole::OnUpdate() {
  if (!m_window->IsActive()) return;
  const std::deque<std::string>& log = DebugLogManager::Instance()->Lines();
  std::string shown;
  // Taking the smaller count keeps the unsigned subtraction from wrapping: 5 lines start at 0, 40
  // lines start at 22.
  for (size_t i = log.size() - std::min(log.size(), kShownLines); i < log.size(); ++i)
    shown += Utf16Substring(ReplaceAll(log[i], "\n", " "), 0, kShownLength) + "\n";
  m_lines->SetText(shown);
}

}  // namespace quellin
