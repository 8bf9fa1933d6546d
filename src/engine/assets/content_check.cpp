/*
 * Loads every asset in the store, builds the object trees of templates and scenes, and runs the
 * registered checks over them, gathering what goes wrong as lines of text. Problems arrive in
 * three ways: a check reports one, an exception ends in Attempt, or an error is logged while Run
 * has the log redirected. Fail puts a place before each message by asking m_placeOf, which
 * therefore has to be set to whatever is being checked before any work on it starts.
 */
#include "engine/assets/content_check.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/text_asset.h"
#include "engine/base/finally.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

constexpr std::string_view kEnglishFiles[] = {"texts/desc_ui_eng.csv", "texts/desc_eng.csv", "texts/faq_kx_eng.csv"};

struct Checks {
  std::vector<std::function<void(ContentCheck&)>> general;
  std::vector<std::function<void(Component&, ContentCheck&)>> forComponents;
};

// Made on the first call, so checks can be registered while the program starts, whatever order its
// source files are initialised in.
Checks& Registered() {
  static Checks checks;
  return checks;
}

}  // namespace

void ContentCheck::Add(std::function<void(ContentCheck&)> check) { Registered().general.push_back(std::move(check)); }

void ContentCheck::AddForComponents(std::function<void(Component&, ContentCheck&)> check) {
  Registered().forComponents.push_back(std::move(check));
}

ContentCheck::ContentCheck() {
  for (const std::string_view file : kEnglishFiles) {
    for (const std::string& line : Split(Assets().Load<TextAsset>(file)->Text(), '\n', EmptyParts::Drop)) {
      // Takes what stands between the opening quote and the first "," sequence: in "ok","Fine"
      // that is found at 3, so two characters from 1 on give ok.
      m_textKeys.insert(line.substr(1, line.find("\",\"") - 1));
    }
  }
}

std::vector<std::string> ContentCheck::Run() {
  ContentCheck check;
  const Log::Sink earlier = Log::Redirect([&](LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) check.Fail(message);
  });
  // Declared after check, so it is destroyed first: the sink refers to check and must be gone
  // before check is.
  const Finally restore([&] { Log::Redirect(earlier); });

  for (const AssetLocation* location : Assets().AllLocations()) check.CheckAsset(*location);
  // General checks belong to no single asset, so their problems get this fixed place.
  check.m_placeOf = [](std::string_view) { return "content"; };
  for (const auto& general : Registered().general) check.Attempt([&] { general(check); });
  return {check.m_problems.begin(), check.m_problems.end()};
}

void ContentCheck::CheckAsset(const AssetLocation& location) {
  m_placeOf = [&location](std::string_view) { return location.source; };
  Attempt([&] {
    if (location.type == "template" || location.type == "scene") {
      CheckTree(location);
    } else {
      Assets().Load(location.Address());
    }
  });
}

void ContentCheck::CheckTree(const AssetLocation& location) {
  const Ref<Scene> scene = Scenes::Create(location.name);
  // Runs after the reader below is gone, while m_placeOf may still refer to it. The asset's own
  // place is put back first, because an error logged during the unloading asks for a place.
  const Finally cleanUp([&, placeOfAsset = m_placeOf] {
    m_placeOf = placeOfAsset;
    Scenes::Unload(scene);
    Engine::Get().Step();  // frees the objects
  });
  const Value document = ParseJson(Assets().ReadBytes(location));
  TemplateReader reader(document, scene->Holder());
  reader.FillFields();
  // Copying can fail where making did not, so each root is copied once; the checks below go over
  // the reader's own components.
  for (const Ref<SceneObject> root : reader.Roots()) Instantiate(root, scene->Holder());
  for (const TemplateReader::PlacedComponent& placed : reader.Components()) {
    m_placeOf = [&](std::string_view field) { return reader.PlaceOf(placed, field); };
    // An Attempt for each check, so that one that throws does not keep the others from running.
    for (const auto& check : Registered().forComponents) Attempt([&] { check(*placed.component, *this); });
  }
}

void ContentCheck::Attempt(FunctionRef<void()> work) {
  try {
    work();
  } catch (const PlacedError& error) {
    // A mistake in the kit turns up in every template that uses it, and is told once.
    for (std::string& line : Split(error.what(), '\n')) m_problems.insert(std::move(line));
  } catch (const std::exception& error) {
    Fail(error.what());
  }
}

void ContentCheck::Fail(std::string_view message, std::string_view field) {
  m_problems.insert(fmt::format("{}: {}", m_placeOf(field), message));
}

void ContentCheck::FailAt(std::string_view address, std::string_view message) {
  // With no such asset there is no source to name, so the address itself serves as the place.
  const AssetLocation* location = Assets().Find(address);
  m_problems.insert(fmt::format("{}: {}", location ? location->source : address, message));
}

void ContentCheck::RequireText(std::string_view key, std::string_view field) {
  if (!key.empty() && !m_textKeys.contains(key)) Fail(fmt::format("there is no text {}", key), field);
}

void ContentCheck::RequireAsset(std::string_view address, std::string_view field) {
  // This really loads the asset. One that exists but cannot be read throws instead, and the
  // Attempt around the check reports it.
  if (!address.empty() && !Assets().TryLoad(address)) Fail(fmt::format("there is no asset {}", address), field);
}

}  // namespace quellin
