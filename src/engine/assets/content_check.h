#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/factory.h"
#include "engine/base/function_ref.h"

namespace quellin {

class Component;
struct AssetLocation;

// Finds what the content build cannot know: where content and code disagree. It loads every asset, makes and copies
// every template and scene without running them, and then asks the checks that features add from their own source
// files:
//
//   AT_START_UP(ContentCheck::AddFor<TicketPanel>([](TicketPanel& panel, ContentCheck& check) {
//     check.RequireText(panel.TitleKey(), "m_titleKey");
//   }));
class ContentCheck {
 public:
  // Runs once, after every asset has been loaded.
  static void Add(std::function<void(ContentCheck&)> check);

  // Runs for each T in a template or scene.
  template <class T>
  static void AddFor(std::function<void(T&, ContentCheck&)> check) {
    AddForComponents([check](Component& component, ContentCheck& self) {
      if (T* found = dynamic_cast<T*>(&component)) check(*found, self);
    });
  }

  // Checks what the asset store has. Gives the problems, sorted, each starting with its file and line.
  static std::vector<std::string> Run();

  // In a component's check, these report at the line of `field`, or else of the component.
  void Fail(std::string_view message, std::string_view field = {});
  // A key of the English language files. An empty key or address is no problem.
  void RequireText(std::string_view key, std::string_view field = {});
  void RequireAsset(std::string_view address, std::string_view field = {});

  // Reports at the source of the asset with that address.
  void FailAt(std::string_view address, std::string_view message);

 private:
  ContentCheck();

  static void AddForComponents(std::function<void(Component&, ContentCheck&)> check);

  void CheckAsset(const AssetLocation& location);
  void CheckTree(const AssetLocation& location);
  void Attempt(FunctionRef<void()> work);

  std::set<std::string> m_problems;
  std::set<std::string, std::less<>> m_textKeys;
  std::function<std::string(std::string_view field)> m_placeOf;
};

}  // namespace quellin
