/*
 * Keeps named integers, floats and texts in memory and stores them as one JSON file. The
 * constructor loads the file, or moves an unreadable one aside and starts empty. Changes only set
 * a flag; Save writes them at once, SaveBeside on another thread, and the destructor saves what is
 * left. Each save first collects the outcome of the one before, so two writes of the same object
 * never overlap.
 */
#include "engine/base/settings.h"

#include <optional>

#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"

namespace quellin {
namespace {

namespace fs = std::filesystem;

// One group for each type, so that the integer 1 and the float 1, whose texts are alike, come back
// as what they were.
struct SettingsFile {
  std::map<std::string, int32_t> ints;
  std::map<std::string, std::string> floats;  // as text, since JSON has no infinity
  std::map<std::string, std::string> texts;

  void Describe(Fields& fields) { REQUIRED_FIELDS(ints, floats, texts); }
};

std::optional<Settings>& SharedSettings() {
  static std::optional<Settings> settings;
  return settings;
}

float ReadFloat(const std::string& name, std::string_view text) {
  const std::optional<float> number = ParseNumber<float>(text);
  if (!number) throw DataError(fmt::format("floats.{}: expected a number", name));
  return *number;
}

// Null both for an unknown name and for an entry of another type, so GetInt on a float gives the
// fallback.
template <class T, class Entries>
const T* Find(const Entries& entries, std::string_view name) {
  const auto found = entries.find(name);
  return found == entries.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

Settings& Settings::Shared() {
  std::optional<Settings>& settings = SharedSettings();
  return settings ? *settings : settings.emplace(DataFolder() / "settings.json");
}

// Destroys the shared object, which saves it; a later call of Shared loads the file again.
void Settings::Close() { SharedSettings().reset(); }

Settings::Settings(fs::path file) : m_file(std::move(file)) {
  try {
    Load();
  } catch (const std::runtime_error& error) {
    // Loading may have failed halfway, and what it had inserted is dropped.
    m_entries.clear();
    SetAside(error.what());
  }
}

Settings::~Settings() { Save(); }

int32_t Settings::GetInt(std::string_view name, int32_t fallback) const {
  const auto* value = Find<int32_t>(m_entries, name);
  return value ? *value : fallback;
}

float Settings::GetFloat(std::string_view name, float fallback) const {
  const auto* value = Find<float>(m_entries, name);
  return value ? *value : fallback;
}

std::string Settings::GetString(std::string_view name, std::string_view fallback) const {
  const auto* value = Find<std::string>(m_entries, name);
  return value ? *value : std::string(fallback);
}

void Settings::Remove(std::string_view name) { m_changed |= m_entries.erase(std::string(name)) > 0; }

void Settings::Clear() {
  m_changed |= !m_entries.empty();
  m_entries.clear();
}

bool Settings::Save() {
  (void)Saved();
  // Tested after Saved, because a failed background write sets the flag again and is then retried
  // here.
  if (!m_changed) return true;
  // SetAside empties the path when it cannot move an unreadable file, which keeps that file from
  // being overwritten.
  if (m_file.empty()) return false;
  const std::string text = Text();
  m_changed = false;
  return Finish([&] { WriteFileAtomically(m_file, text); });
}

void Settings::SaveBeside() {
  (void)Saved();
  if (!m_changed || m_file.empty()) return;
  m_changed = false;
  // The path is copied and the text made on the calling thread, so the writing thread touches no
  // member and entries may change meanwhile.
  m_writing = std::async(std::launch::async, [file = m_file, text = Text()] { WriteFileAtomically(file, text); });
}

bool Settings::Saved() {
  if (!m_writing.valid()) return m_saveError.empty();
  // Waits for the writing thread. Getting the result throws its error into Finish and leaves the
  // future invalid, so each outcome is handled once.
  return Finish([this] { m_writing.get(); });
}

const std::string& Settings::SaveError() {
  (void)Saved();
  return m_saveError;
}

std::string Settings::Text() const {
  SettingsFile file;
  for (const auto& [name, entry] : m_entries) {
    if (const auto* integer = std::get_if<int32_t>(&entry)) file.ints[name] = *integer;
    // The shortest text that reads back as the same float.
    if (const auto* real = std::get_if<float>(&entry)) file.floats[name] = fmt::to_string(*real);
    if (const auto* text = std::get_if<std::string>(&entry)) file.texts[name] = *text;
  }
  return ToJson(file, JsonMode::Full, JsonLayout::Indented);
}

// The changes count as saved from when their writing starts, so that one made meanwhile waits for the next save; a
// failure gives them back to it.
bool Settings::Finish(const std::function<void()>& write) {
  try {
    write();
  } catch (const fs::filesystem_error& error) {
    m_changed = true;
    m_saveError = fmt::format("{} ({})", error.path1().string(), error.code().message());
    Log::Error("The settings were not saved: {}", error.what());
    return false;
  }
  m_saveError.clear();
  return true;
}

void Settings::Set(std::string_view name, Entry value) {
  const auto found = m_entries.find(name);
  // Setting an equal value causes no write; the same number in another type counts as a change.
  if (found != m_entries.end() && found->second == value) return;
  m_entries.insert_or_assign(std::string(name), std::move(value));
  m_changed = true;
}

void Settings::Load() {
  const auto text = ReadFileIfPresent(m_file);
  // A file that does not exist is no error: the settings start empty.
  if (!text) return;
  const Value document = ParseJson(*text);
  if (!document.IsMap()) throw DataError("expected a map");
  const auto file = FromValue<SettingsFile>(document, {.strict = true});
  // Insertion keeps an entry already there, so a name found in several groups is taken from ints
  // first, then texts, then floats.
  m_entries.insert(file.ints.begin(), file.ints.end());
  m_entries.insert(file.texts.begin(), file.texts.end());
  for (const auto& [name, number] : file.floats) m_entries.emplace(name, ReadFloat(name, number));
}

void Settings::SetAside(std::string_view reason) {
  std::error_code error;
  std::string aside;
  int number = 0;
  // Takes the first free number, so earlier copies are kept: with corrupt-1 present, the file
  // becomes corrupt-2.
  do {
    aside = fmt::format("{}.corrupt-{}", m_file.string(), ++number);
  } while (fs::exists(aside, error));
  fs::rename(m_file, aside, error);
  if (error) {
    Log::Error("{} cannot be read ({}) or moved ({}); settings will not be saved", m_file.string(), reason,
               error.message());
    m_file.clear();
  } else {
    Log::Error("{} cannot be read ({}); it is kept as {}", m_file.string(), reason, aside);
  }
}

}  // namespace quellin
