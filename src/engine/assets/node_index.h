#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/base/strings.h"
#include "engine/scene/scene_object.h"

namespace quellin {

// The objects of one template or scene, and how its references name them (see docs/content.md).
class NodeIndex {
 public:
  // Nodes are numbered depth first. The top one stands above the roots and has no object.
  static constexpr size_t kTop = 0;

  struct Node {
    Ref<SceneObject> object;
    // Which of the document's files it is written in.
    size_t file = 0;
    size_t parent = kTop;
    size_t depth = 0;
    // One past its last descendant.
    size_t end = 1;
  };

  // Call it depth first.
  size_t Add(Ref<SceneObject> object, size_t parent, size_t file);
  const Node& operator[](size_t node) const { return m_nodes[node]; }

  // What `path`, written in `file` at the node `from`, may mean: several nodes for a wildcard or an ambiguous name.
  std::vector<size_t> Find(std::string_view path, size_t from, size_t file) const;

 private:
  std::vector<size_t> Step(size_t from, std::string_view step) const;
  std::vector<size_t> Matches(size_t first, size_t end, std::string_view pattern) const;
  void KeepShallowest(std::vector<size_t>& nodes) const;

  std::vector<Node> m_nodes{1};
};

inline bool HasWildcard(std::string_view path) { return Contains(path, "*"); }

}  // namespace quellin
