#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace quellin {

// Integers, floats and texts kept between runs, in one file that only its owner can read. A name holds the value last
// written, and reading it as another type gives the fallback. Main thread only.
class Settings {
 public:
  // The player's settings in the data folder, opened on first use.
  static Settings& Shared();
  // Saves and forgets them, so that the next use opens the file again.
  static void Close();

  // A file that cannot be understood is logged and set aside as "NAME.corrupt-N"; the store then starts empty.
  explicit Settings(std::filesystem::path file);
  // Saves.
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  int32_t GetInt(std::string_view name, int32_t fallback = 0) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  std::string GetString(std::string_view name, std::string_view fallback = {}) const;
  bool Has(std::string_view name) const { return m_entries.contains(name); }

  void SetInt(std::string_view name, int32_t value) { Set(name, value); }
  void SetFloat(std::string_view name, float value) { Set(name, value); }
  void SetString(std::string_view name, std::string_view value) { Set(name, std::string(value)); }
  void Remove(std::string_view name);
  void Clear();

  // Writes the file if anything changed. A failure is logged and returns false; the changes wait for the next save.
  bool Save();
  // Saves as `Save` does, on a thread of its own, so that the frame goes on meanwhile. Whatever must not go ahead
  // before the file is written waits with `Saved`, which then tells how it went as `Save` does. The next save,
  // `SaveError` and the destructor wait for it too.
  void SaveBeside();
  bool Saved();
  // Why the last save failed, naming the file: a full disk or a folder that cannot be written. Empty once one works.
  const std::string& SaveError();

 private:
  using Entry = std::variant<int32_t, float, std::string>;

  void Set(std::string_view name, Entry value);
  void Load();
  void SetAside(std::string_view reason);
  std::string Text() const;
  bool Finish(const std::function<void()>& write);

  std::filesystem::path m_file;
  std::map<std::string, Entry, std::less<>> m_entries;
  bool m_changed = false;
  std::string m_saveError;
  std::future<void> m_writing;
};

}  // namespace quellin
