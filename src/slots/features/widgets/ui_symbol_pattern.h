#pragma once

#include <string>
#include <vector>

#include "engine/assets/text_asset.h"
#include "engine/scene/component.h"

namespace quellin {

// A small grid that lights the cells of the symbol pattern the spin plays for. It starts with the patterns of its
// text and takes the slot server's once, at the first reply that has some.
class UISymbolPattern : public Component {
 public:
  // Rows of cells; "X" is an empty cell.
  using Pattern = std::vector<std::vector<std::string>>;

  void Describe(Fields& fields) override;

  // Patterns as strips, one per reel, as the text and the slot server give them.
  void InitPattern(const std::vector<Pattern>* patterns);
  void InitPattern(const std::vector<Pattern>& patterns) { InitPattern(&patterns); }
  // -1 shows none; an index or a cell outside what there is shows nothing there.
  void SetPattern(int index);
  void Clear();

  const std::vector<Pattern>& Patterns() const { return symbolPatterns; }

  AssetRef<TextAsset> txt;
  std::vector<Ref<SceneObject>> obj;

 protected:
  void OnCreate() override;

  std::vector<Pattern> symbolPatterns;
  bool isPatternUpdate = false;
};

}  // namespace quellin
