/*
 * Builds a template's objects in the dormant scene, then fills their fields, keeping the templates
 * they refer to loaded.
 */
#include "engine/assets/template.h"

#include "engine/assets/asset_loader.h"
#include "engine/assets/template_reader.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

const AssetLoader kTemplateLoader("template", [](AssetSource& source) {
  const Value document = source.Json();
  if (document["roots"].Size() != 1) throw DataError("a template has one root");
  TemplateReader reader(document, Scenes::Dormant()->Holder());
  const auto made = std::make_shared<Template>(reader.Roots().front());
  // Published before the fields are read, so that templates that refer to each other can find it.
  source.Publish(made);
  reader.FillFields();
  for (const AssetRef<Asset>& used : reader.UsedTemplates()) {
    // A template that held itself would never be unused.
    if (used != made) source.Hold(used);
  }
  // Objects that outlive their scene keep plain references to templates.
  if (source.Location().pack.empty()) source.KeepLoaded();
  return made;
});

}  // namespace

Template::~Template() {
  if (m_root) m_root->DestroyNow();
}

Ref<SceneObject> LoadTemplate(std::string_view address) { return Assets().Load<Template>(address)->Root(); }

}  // namespace quellin
