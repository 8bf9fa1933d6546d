#pragma once

#include <string>
#include <vector>

#include "core/views/objeck_edit_mode.h"
#include "engine/assets/text_asset.h"
#include "engine/base/value.h"
#include "engine/render/image.h"

namespace quellin {

class ClipPlayer;
class SlotMachine;
class SlotMain;

// One entry of a line-colour file: payline `index` and its colour as hexadecimal text.
struct LINE_COLOR {
  int index = 0;
  Value hex;

  RECORD_FIELDS(index, hex)
};

// A payline drawn over the reels. It may carry an object that travels along it.
class WinPolyline final : public Polyline {
 public:
  void Describe(Fields& fields) override;

  void CreateOrbits(float speed, float delay, Ref<SceneObject> templateOrbit);
  void DoMoveOrbit(float duration, bool reverse, Ref<RectTransform> mask, float speed, float delay, bool isAll);
  void CompleteMovePaths();
  Routine DisableOrbit(float timer);

 private:
  Ref<SceneObject> goOrbit;
  std::vector<Vec3> m_move_paths;
  float m_speed = 1;
  float m_delayTimer = 0;
  Routine coDisableOrbit;
};

// The winning lines of a reel window: one line per payline of the machine's paylines file, a dark panel behind them
// and a mask that reveals a line from one end when it is shown alone.
class DisplayWinLines final : public ObjeckEditMode<WinPolyline> {
 public:
  void Describe(Fields& fields) override;

  void Init(Ref<SlotMachine> slot_machine, Ref<SlotMain> slot_main);
  // False when there is no such line.
  bool ShowLine(int line, bool bActive, bool reverse, bool isAll, bool isShowBlack);
  // The panel stays as it is.
  void HideLineAll();
  void ShowBlackPanel(bool bActive);
  bool IsMask() const;
  const std::vector<Ref<WinPolyline>>& Lines() const { return m_lines; }
  int LineCount() const { return static_cast<int>(m_lines.size()); }

  // The paylines of a file, one text of comma-separated rows each; text after the last "]" is dropped.
  static std::vector<std::string> LoadPayLines(const TextAsset* file);
  // Makes the line objects of the paylines file over the window's cells.
  Task<> BuildLines();
  Task<> SetLines(std::vector<std::string> payLines, std::vector<LINE_COLOR> color);
  void onDestroyLine(Ref<WinPolyline> line);

  float m_extra_width = 100;
  float m_spray_spacing = 10;
  bool UsingRandomColor = true;
  bool UsingOnlyOrbit = false;
  float LineThickness = 8;

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnLateUpdate() override;
  void CollectLines();

  Ref<SceneObject> m_trMask;
  Ref<Image> m_imageMask;
  Ref<SceneObject> m_trLines;
  AssetRef<TextAsset> m_TextFile;
  AssetRef<TextAsset> m_TextLineColor;
  Ref<SlotMain> m_slotMain;
  Ref<SceneObject> m_templateLine;
  Ref<SlotMachine> m_parentMachine;
  Ref<RectTransform> mask;
  // The reveal of a single line: a clip of the mask's width.
  Ref<ClipPlayer> m_maskReveal;
  std::vector<Ref<WinPolyline>> m_lines;
  bool m_collected = false;
};

}  // namespace quellin
