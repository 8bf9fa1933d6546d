#pragma once

#include <climits>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "slots/engine/reels/cell.h"

namespace quellin {

class BaseSymbolBetText;
class Image;
class Reel;
class RectTransform;
class SlotMachine;
class SlotMemoryPool;
class SlotUI_SymbolWinText;

// The picture that rests in a cell: a pooled copy of the template "prefab_" + its name, with a sharp picture, a
// blurred one for spinning, and a holder for the objects attached to it.
class SlotSymbol final : public Component {
 public:
  static constexpr CellCoord MIN_COORD{INT_MIN, INT_MIN};

  void Describe(Fields& fields) override;

  void InitSymbol(Ref<SlotMachine> machine, Ref<Reel> reel, std::string templateSymbolName, std::string name,
                  std::string parentCoord, Vec3 position, Vec3 angles, bool bLocal);
  // The main picture, hidden while the symbol is a part of a big symbol or something stands in for it.
  void SetActivePivotMain(bool active);
  void SetActiveBlur(bool active);
  // Normal, or dimmed to half for a symbol that did not win; its texts with it.
  void SetSymbolColor(bool isActive);
  // Into the win text, when the symbol has one.
  void SetText(std::string txt);
  // Shows the value and the win text of `symbol`, for which this one stands in.
  void UpdateConvertSymbolInfo(Ref<SlotSymbol> symbol);
  // Drawn behind its siblings.
  void SortOrder();

  // Moves to the local position at `move_speed` units a second, or, with `accel_speed`, at the speed that the reel's
  // moving symbols build up together.
  Routine MoveTarget(Vec3 target, float move_speed, float accel_speed, Callback<> onCompleted);

  // The fade of the in-out reel: in, a drop and a fade up; out, a fade and a shrink. Then `onComplete`.
  void DoInOut(bool isDoIn, Callback<> onComplete);
  // The look at the start of that fade.
  void ClearInOut(bool isDoIn);

  void AttachChildObject(Ref<SceneObject> child, Ref<SlotMemoryPool> pool);
  // Returns every attached object to its pool.
  void DetachChildObject();
  bool IsContainChildObject(std::string_view key) const;
  // The main picture shows and the symbol rests on a cell.
  bool IsShowSymbol() const;
  // Records the cells that a big symbol of that name covers from `coord`.
  void SetBigsymbolChild(std::string_view symbolName, CellCoord coord);
  bool IsContainBigsymbol(CellCoord coord) const;

  Ref<SlotUI_SymbolWinText> GetUIText() const { return m_uiText; }
  Ref<BaseSymbolBetText> GetBetText() const { return _betText; }
  // The win text's rectangle, or the main picture's.
  Ref<RectTransform> GetRectText() const;
  Vec3 Position() const { return Object()->LocalPosition(); }
  bool IsUndefineChildCoord() const { return m_child_coord == MIN_COORD; }
  bool IsUndefineOverlayCoord() const { return m_overlay_coord == MIN_COORD; }
  Ref<SlotMachine> Machine() const { return m_machine; }
  // Has its pictures painted and their programs made with what the machine shows: the blurred one, hidden at rest, and,
  // for a pool's free copy, which a spin hands out to land, the sharp one too.
  void ReadyToDrawAsItSpins() const;

  std::string m_template_symbol_name;
  std::string m_symbol_name;
  std::string m_parent_coord;
  CellCoord m_child_coord = MIN_COORD;
  CellCoord m_overlay_coord = MIN_COORD;
  std::vector<CellCoord> m_bigsymbol_coord;
  Color Color_DoIn{1, 1, 1, 1};
  Color Color_DoOut{1, 1, 1, 0};

 private:
  void OnCreate() override;
  void OnEnable() override;

  Ref<SceneObject> m_rtPivotMain;
  Ref<SceneObject> m_rtPivotChilds;
  Ref<SceneObject> m_rtNormal;
  Ref<SceneObject> m_rtBlur;
  std::vector<Ref<Image>> m_imageNormals;
  Ref<SlotUI_SymbolWinText> m_uiText;
  Ref<BaseSymbolBetText> _betText;
  Ref<SlotMachine> m_machine;
  Ref<Reel> m_reel;
  std::vector<Ref<SlotMemoryPool>> _attachPools;
  Tween m_seqDoInOut;
};

}  // namespace quellin
