/*
 * Keeps the objects of a tree in one depth-first list and resolves reference paths against it.
 * Because Add is called depth first, a node's descendants fill the range from the node itself up
 * to its end, so searching a subtree is a plain loop over indices. Find settles where a path
 * starts, then takes its steps one after another, each looking through all descendants and not
 * just the children.
 */
#include "engine/assets/node_index.h"

#include <algorithm>
#include <span>
#include <string>

#include "engine/base/strings.h"

namespace quellin {
namespace {

bool Fits(std::string_view name, std::string_view pattern) {
  size_t star = pattern.find('*');
  if (star == std::string_view::npos) return name == pattern;
  if (!name.starts_with(pattern.substr(0, star))) return false;
  // What is matched is cut off, so that no character counts twice: ab does not fit ab*b, as
  // nothing is left for the last b.
  name.remove_prefix(star);
  pattern.remove_prefix(star + 1);
  while ((star = pattern.find('*')) != std::string_view::npos) {
    const size_t found = name.find(pattern.substr(0, star));
    if (found == std::string_view::npos) return false;
    name.remove_prefix(found + star);
    pattern.remove_prefix(star + 1);
  }
  return name.ends_with(pattern);
}

}  // namespace

size_t NodeIndex::Add(Ref<SceneObject> object, size_t parent, size_t file) {
  const size_t added = m_nodes.size();
  m_nodes.push_back({.object = object, .file = file, .parent = parent, .depth = m_nodes[parent].depth + 1});
  // Every ancestor's range grows to take in the new node: after a root 1 with children 2 and 3,
  // the end of 1 is 4. A child added after a later root would pull that root into the range. The
  // loop stops short of the top, which the next line covers.
  for (size_t node = added; node != kTop; node = m_nodes[node].parent) m_nodes[node].end = added + 1;
  m_nodes[kTop].end = added + 1;
  return added;
}

std::vector<size_t> NodeIndex::Find(std::string_view path, size_t from, size_t file) const {
  const std::vector<std::string> steps = Split(path, '/', EmptyParts::Drop);
  const auto follow = [&](std::vector<size_t> nodes, size_t firstStep) {
    for (const std::string& step : std::span(steps).subspan(firstStep)) {
      std::vector<size_t> next;
      for (const size_t node : nodes) std::ranges::copy(Step(node, step), std::back_inserter(next));
      // Siblings next to each other lead to the same parent by "..", which should be listed once.
      next.erase(std::unique(next.begin(), next.end()), next.end());
      nodes = std::move(next);
    }
    // The top may be passed through, as in "../Other" from a root, but it has no object and so
    // cannot be a result.
    std::erase(nodes, kTop);
    return nodes;
  };

  if (path.starts_with('/')) return follow({steps.empty() ? kTop + 1 : kTop}, 0);
  if (steps.empty()) return {};
  if (steps[0] == "." || steps[0] == "..") return follow({from}, 0);

  const bool isWildcard = HasWildcard(steps[0]);
  // Climbs from the node towards the top and stops at the first scope where the whole path leads
  // somewhere, so near names win over far ones.
  for (size_t scope = from;; scope = m_nodes[scope].parent) {
    // A wildcard leaves the scope itself out: Star* on the node Stars means what it holds.
    std::vector<size_t> heads = Matches(scope + (isWildcard || scope == kTop), m_nodes[scope].end, steps[0]);
    // Dropped before the shallowest are picked, or a higher node of the same name that lacks the
    // rest of the path would hide the right one.
    std::erase_if(heads, [&](size_t head) { return follow({head}, 1).empty(); });
    const auto isForeign = [&](size_t head) { return m_nodes[head].file != file; };
    // Nodes written in the same file take precedence; foreign ones count only when there are no
    // others.
    if (!std::ranges::all_of(heads, isForeign)) std::erase_if(heads, isForeign);
    if (!isWildcard) KeepShallowest(heads);
    if (!heads.empty() || scope == kTop) return follow(std::move(heads), 1);
  }
}

std::vector<size_t> NodeIndex::Step(size_t from, std::string_view step) const {
  if (step == ".") return {from};
  if (step == "..") return {m_nodes[from].parent};
  std::vector<size_t> found = Matches(from + 1, m_nodes[from].end, step);
  if (!HasWildcard(step)) KeepShallowest(found);
  return found;
}

std::vector<size_t> NodeIndex::Matches(size_t first, size_t end, std::string_view pattern) const {
  const bool isWildcard = HasWildcard(pattern);
  std::vector<size_t> found;
  for (size_t node = first; node < end;) {
    const bool fits = Fits(m_nodes[node].object->Name(), pattern);
    if (fits) found.push_back(node);
    // Seat* means the seats, not also the SeatLabel inside each.
    node = fits && isWildcard ? m_nodes[node].end : node + 1;
  }
  return found;
}

void NodeIndex::KeepShallowest(std::vector<size_t>& nodes) const {
  // Larger than any depth, as a node's depth is at most its index. Nodes that tie for the least
  // depth all stay, which leaves the name ambiguous.
  size_t least = m_nodes.size();
  for (const size_t node : nodes) least = std::min(least, m_nodes[node].depth);
  std::erase_if(nodes, [&](size_t node) { return m_nodes[node].depth != least; });
}

}  // namespace quellin
