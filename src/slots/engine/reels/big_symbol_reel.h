#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/component.h"
#include "slots/engine/reels/reel.h"
#include "slots/rules/slot_protocol.h"

namespace quellin {

class SlotMachine;

// Lands the big symbols of a reply: each block of W x W cells that a convert record describes becomes its anchor
// name on its lower left cell and child names on the others, the reels it covers scroll big symbols in step, the
// reels without a stop of their own stop with their left neighbour, and hit blocks split back into single symbols.
class BigSymbolReel final : public Component {
 public:
  struct Effect {
    Ref<SceneObject> effect;
    int rid = 0;
    bool shake = false;
  };
  // The first reel of a block, its width and its row in the landing list, margin rows included.
  struct EffectInfo {
    int rid = 0;
    int width = 0;
    int row = 0;
  };

  void Describe(Fields& fields) override;

  void SetReelsSpin(Ref<SlotMachine> machine, bool isEffectOn, bool isShakeMachine);
  void ShakeMachine(Ref<SlotMachine> machine, int rid);
  void EndBigSymbolReelEffect(Ref<SlotMachine> machine, int rid);
  void ResetSpinStrips(Ref<SlotMachine> machine);
  void ResetBigSymbols(Ref<SlotMachine> machine, const std::set<GridPos>& hitpositions);

  // Lists the block at `seq` of the turn's records in the landing lists, and its effect entry.
  static void ConvertGroup(SymbolStrips& landing, int bottomMargin, const std::vector<ConvertInfo>& convertInfoList,
                           int seq, std::vector<EffectInfo>& effectInfos);
  static std::vector<int> GetGroupSeq(const std::set<GridPos>& hitPositions,
                                      const std::vector<ConvertInfo>& convertInfoList);
  static GridPos GetLeftBottom(const std::vector<int>& convertPos);
  static int GetWidth(const std::vector<int>& convertPos);
  static int GetFirstReelIndex(const std::vector<int>& convertPos);
  static int FindLowestSetBit(int value);

  std::vector<Effect> bigSymbolReels;
  bool IsUsed = false;
  float _reelInterval = 0.5f;

 private:
  Routine ShowEffects(Ref<SlotMachine> machine, std::vector<EffectInfo> infos, bool isShakeMachine);
};

// Finds components below an object by the names of their objects.
struct Utils {
  static Ref<SceneObject> FindChild(Ref<SceneObject> go, std::string_view name, bool recursive);
  template <class T>
  static Ref<T> FindChild(Ref<SceneObject> go, std::string_view name, bool recursive) {
    if (!go) return nullptr;
    if (recursive) {
      for (const Ref<T>& each : go->GetComponentsInChildren<T>(Inactive::Include)) {
        if (name.empty() || each->Object()->Name() == name) return each;
      }
      return nullptr;
    }
    for (const Ref<SceneObject>& child : go->Children()) {
      if (!name.empty() && child->Name() != name) continue;
      if (const Ref<T> found = child->GetComponent<T>()) return found;
    }
    return nullptr;
  }
  template <class T>
  static std::vector<Ref<T>> FindChild(Ref<SceneObject> go, bool recursive) {
    std::vector<Ref<T>> found;
    if (!go) return found;
    if (recursive) return go->GetComponentsInChildren<T>(Inactive::Include);
    for (const Ref<SceneObject>& child : go->Children()) {
      if (const Ref<T> each = child->GetComponent<T>()) found.push_back(each);
    }
    return found;
  }
  template <class T>
  static int ChildCount(Ref<SceneObject> go, bool recursive) {
    return static_cast<int>(FindChild<T>(go, recursive).size());
  }
  template <Enum E>
  static std::string GetName(E value) {
    return EnumName(value);
  }
};

}  // namespace quellin
