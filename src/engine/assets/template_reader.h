#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/node_index.h"
#include "engine/base/asset.h"
#include "engine/base/fields.h"
#include "engine/base/value.h"

namespace quellin {

struct BoundAction;

// Makes objects out of a template or scene as tools/content/kinds/template.py writes it. It works in two steps, so that
// templates can refer to each other. `document` must outlive it.
class TemplateReader {
 public:
  struct PlacedComponent {
    Ref<Component> component;
    size_t node;
    const Value* data;
  };

  // Makes the objects and their components below `parent`, which is dormant. A malformed document throws DataError and
  // leaves nothing behind.
  TemplateReader(const Value& document, Ref<SceneObject> parent);

  // Throws PlacedError with one line for each mistake. The objects are the caller's either way.
  void FillFields();

  const std::vector<Ref<SceneObject>>& Roots() const { return m_roots; }
  const std::vector<AssetRef<Asset>>& UsedTemplates() const { return m_usedTemplates; }
  const std::vector<PlacedComponent>& Components() const { return m_components; }
  // "file:line" of the field, or of the component when the document does not set that field.
  std::string PlaceOf(const PlacedComponent& placed, std::string_view field = {}) const;

 private:
  // Where a value was written, which decides what the names in it mean.
  struct Site {
    size_t node;
    size_t file;
  };
  struct Click {
    size_t node;
    const Value* data;
  };

  void MakeNode(const Value& data, Ref<SceneObject> parent, size_t parentNode);
  void MakeComponent(const Value& data, size_t node);
  void FillComponent(const PlacedComponent& placed);
  void BindClick(const Click& click);

  void Read(const Value& value, void* field, const FieldType& type, Site site);
  void ReadRecord(const Value& value, void* field, const FieldType& type, Site site);
  void ReadList(const Value& value, void* field, const FieldType& type, Site site);
  void ReadMap(const Value& value, void* field, const FieldType& type, Site site);
  std::vector<AnyRef> ReadReferences(std::string_view text, const FieldType& type, Site site);
  std::vector<Ref<SceneObject>> FindObjects(std::string_view path, Site site);
  BoundAction ReadAction(std::string_view text, Site site);
  Ref<Component> FindActionTarget(std::string_view path, std::string_view className, Site site);

  // `at` starts with the number of a file and a line.
  size_t FileOf(const Value& at) const;
  std::string Place(const Value& at) const;
  void Attempt(const Value& at, std::string_view subject, FunctionRef<void()> work);

  const Value& m_document;
  NodeIndex m_nodes;
  std::vector<Ref<SceneObject>> m_roots;
  std::vector<PlacedComponent> m_components;
  std::vector<Click> m_clicks;
  std::vector<AssetRef<Asset>> m_usedTemplates;
  std::vector<std::string> m_mistakes;
};

}  // namespace quellin
