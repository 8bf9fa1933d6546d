/*
 * Makes one polyline per payline over the reel window and shows or hides them by index. BuildLines
 * parses the payline text, creates the polylines and has SetLines run each through its cells;
 * lines already in the scene are gathered by CollectLines instead. ShowLine turns a line on and
 * sets up the mask that reveals it, while OnLateUpdate moves the lines against the mask. A
 * WinPolyline can also send an orbit object along its points.
 */
#include "slots/engine/lines/display_win_lines.h"

#include <algorithm>

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "engine/animation/clip_player.h"
#include "engine/base/format.h"
#include "engine/base/json.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/render/3d/particles.h"
#include "engine/scene/rect_transform.h"
#include "slots/engine/reels/cell.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"

namespace quellin {
namespace {

Color RandomLineColor() {
  Random& random = Random::Shared();
  return {random.Range(0.1f, 0.6f), random.Range(0.1f, 0.6f), random.Range(0.1f, 0.6f), 1};
}

// The colour file may give the hex as text or as a bare number: 112233 becomes "112233". Any other
// kind gives an empty text.
std::string HexText(const Value& hex) {
  if (hex.IsString()) return hex.AsString();
  if (hex.IsNumber()) return std::to_string(hex.AsInteger());
  return {};
}

}  // namespace

void WinPolyline::Describe(Fields& fields) {
  Polyline::Describe(fields);
  OPTIONAL_FIELDS(goOrbit, m_speed, m_delayTimer);
}

// Copies the points as they are now into the path that DoMoveOrbit follows, so the line's points
// have to be set first; without goOrbit nothing happens.
void WinPolyline::CreateOrbits(float speed, float delay, Ref<SceneObject> templateOrbit) {
  if (!goOrbit) return;
  m_speed = speed;
  m_delayTimer = delay;
  if (templateOrbit) {
    const Ref<SceneObject> orbit = Instantiate(templateOrbit, goOrbit);
    if (const Ref<ParticleSystem> sparks = orbit->GetComponentInChildren<ParticleSystem>(Inactive::Include)) {
      sparks->Settings().colors = {RandomLineColor()};
    }
    orbit->SetLocalPosition(Vec3(0));
    orbit->SetLocalScale(1);
  }
  goOrbit->SetActive(false);
  if (Points().empty()) return;
  m_move_paths.clear();
  for (const Vec2& point : Points()) m_move_paths.emplace_back(point, 0);
}

void WinPolyline::DoMoveOrbit(float duration, bool reverse, Ref<RectTransform> mask, float /*speed*/, float /*delay*/,
                              bool /*isAll*/) {
  if (Points().empty() || !goOrbit || m_move_paths.empty()) return;
  std::vector<Vec3> path = m_move_paths;
  if (reverse) std::ranges::reverse(path);
  goOrbit->SetLocalPosition(path.front());
  goOrbit->SetActive(true);
  if (mask && Object()->Rectangle()) {
    const Ref<RectTransform> own = Object()->Rectangle();
    own->SetAnchors(mask->AnchorMin(), mask->AnchorMax());
    own->SetPivot(mask->Pivot());
    const Vec3 at = Object()->LocalPosition();
    Object()->SetLocalPosition({-mask->Object()->LocalPosition().x, at.y, at.z});
  }
  // An earlier run is ended first, or two tweens would move the same orbit.
  Tweens::Kill(goOrbit);
  SlotTween::TweenLocalPath(goOrbit, path, duration, PathShape::Smooth).OnComplete(this, [this] {
    CompleteMovePaths();
  });
}

void WinPolyline::CompleteMovePaths() {
  if (!Object()->IsActiveInHierarchy()) return;
  // The pending timer is dropped so that the delay counts from the latest run.
  coDisableOrbit.Stop();
  Restart(coDisableOrbit, DisableOrbit(m_delayTimer));
}

Routine WinPolyline::DisableOrbit(float timer) {
  co_await Delay(timer);
  GameUtil::SafeActive(goOrbit, false);
}

REGISTER_COMPONENT(WinPolyline);

void DisplayWinLines::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_trMask, m_trLines, m_TextFile, m_TextLineColor, m_templateLine, m_extra_width, m_spray_spacing,
                  UsingRandomColor, UsingOnlyOrbit, LineThickness, mask);
}

void DisplayWinLines::OnCreate() {
  GameUtil::SafeActive(m_trMask, false);
  if (mask) m_maskReveal = mask->Object()->GetComponent<ClipPlayer>();
}

void DisplayWinLines::OnStart() { CollectLines(); }

void DisplayWinLines::CollectLines() {
  if (m_collected) return;
  // Set before HideLineAll, whose ShowLine calls come back into this method.
  m_collected = true;
  if (m_trLines) m_lines = m_trLines->GetComponentsInChildren<WinPolyline>(Inactive::Include);
  HideLineAll();
}

void DisplayWinLines::OnLateUpdate() {
  // The lines stay where the reels are while the mask over them moves and widens.
  if (!mask || !m_trLines || !m_trLines->Rectangle() || !Object()->Rectangle()) return;
  const float width = Object()->Rectangle()->Size().x;
  const float a = mask->AnchorMin().x;
  // For a width of 1000 and a mask 200 wide at the left edge (a = 0, position 0), x is 0.5 * 800 =
  // 400; as the mask widens to 1000, x falls to 0. At a = 1 the first numbers give -400.
  const float x = (0.5f - a) * (width - mask->Size().x) - mask->AnchoredPosition().x;
  const Vec2 at = m_trLines->Rectangle()->AnchoredPosition();
  if (at.x != x) m_trLines->Rectangle()->SetAnchoredPosition({x, at.y});
}

// Fills only what is still unset, so a later call, such as the one with nulls from BuildLines,
// keeps the machine and main already found; for a null the parents are searched.
void DisplayWinLines::Init(Ref<SlotMachine> slot_machine, Ref<SlotMain> slot_main) {
  if (!m_slotMain) m_slotMain = slot_main ? slot_main : GetComponentInParent<SlotMain>(Inactive::Include);
  if (!m_parentMachine) {
    m_parentMachine = slot_machine ? slot_machine : GetComponentInParent<SlotMachine>(Inactive::Include);
  }
}

// Tells whether the line number exists, not whether anything changed: a line already in the asked
// state also gives true.
bool DisplayWinLines::ShowLine(int line, bool bActive, bool reverse, bool isAll, bool isShowBlack) {
  CollectLines();
  if (line < 0 || line >= LineCount()) return false;
  // Comes before the check for an already visible line, so the panel shows even then; hiding a
  // line leaves it up.
  if (bActive && isShowBlack) ShowBlackPanel(true);
  const Ref<WinPolyline> object = m_lines[line];
  if (!object || object->Object()->IsActiveInHierarchy() == bActive) return true;
  object->Object()->SetActive(bActive);
  if (!bActive || !mask) return true;
  // Anchors and pivot share one edge, so the mask opens from the left, or from the right when
  // reversed. It starts at width 0 for the clip to reveal; for all lines at once it is centred,
  // 2000 wide, and no clip plays.
  const float a = isAll ? 0.5f : reverse ? 1.f : 0.f;
  mask->SetAnchors({a, 0.5f}, {a, 0.5f});
  mask->SetPivot({a, 0.5f});
  mask->SetWidth(isAll ? 2000.f : 0.f);
  mask->SetAnchoredPosition({0, mask->AnchoredPosition().y});
  if (m_maskReveal) {
    m_maskReveal->Stop();
    if (!isAll) m_maskReveal->Play("ani_line_reveal");
  }
  return true;
}

void DisplayWinLines::HideLineAll() {
  for (int i = 0; i < LineCount(); ++i) ShowLine(i, false, true, false, true);
}

void DisplayWinLines::ShowBlackPanel(bool bActive) {
  if (m_trMask && m_trMask->IsActive() != bActive) m_trMask->SetActive(bActive);
}

bool DisplayWinLines::IsMask() const {
  const Ref<Image> image = m_imageMask ? m_imageMask : m_trMask ? m_trMask->GetComponent<Image>() : nullptr;
  return image && image->IsEnabled();
}

std::vector<std::string> DisplayWinLines::LoadPayLines(const TextAsset* file) {
  std::vector<std::string> lines;
  if (!file) return lines;
  std::string accumulator;
  // Commas part both rows and lines, so pieces are joined again until one holds a closing bracket:
  // [[1,1,1],[0,0,0]] gives "1,1,1" and "0,0,0".
  for (const std::string& piece : Split(file->Text(), ',')) {
    accumulator += piece;
    if (!Contains(piece, "]")) {
      accumulator += ',';
      continue;
    }
    std::erase_if(accumulator, [](char c) { return c == '"' || c == '[' || c == ']' || c == '\r' || c == '\n'; });
    lines.push_back(std::move(accumulator));
    accumulator.clear();
  }
  return lines;
}

Task<> DisplayWinLines::BuildLines() {
  Init(nullptr, nullptr);
  const std::vector<std::string> paylines = LoadPayLines(m_TextFile.get());
  std::vector<LINE_COLOR> colours;
  if (m_TextLineColor) colours = FromJson<std::vector<LINE_COLOR>>(m_TextLineColor->Text());
  if (!m_TextFile || !m_trLines) co_return;
  if (!m_templateLine) m_templateLine = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::Line);
  Build(m_trLines, m_templateLine, static_cast<int>(paylines.size()), {this, &DisplayWinLines::onDestroyLine});
  m_lines = objs();
  // Keeps a later CollectLines from replacing the lines just built.
  m_collected = true;
  co_await SetLines(paylines, std::move(colours));
  HideLineAll();
}

Task<> DisplayWinLines::SetLines(std::vector<std::string> payLines, std::vector<LINE_COLOR> color) {
  if (!m_parentMachine || !m_trLines) co_return;
  // Lines are made over a window whose reels have their cells: those that have none are built first.
  std::vector<Task<bool>> building;
  for (const Ref<Reel>& reel : m_parentMachine->Reels()) {
    if (reel->Cells().empty()) building.push_back(reel->BuildWindow());
  }
  for (const Task<bool>& each : building) co_await each;
  const int reels = m_parentMachine->ReelCount();
  for (size_t k = 0; k < payLines.size() && k < m_lines.size(); ++k) {
    std::vector<Vec2> points;
    int j = 0;
    for (const std::string& entry : Split(payLines[k], ',')) {
      // An entry's place is the reel and its value the row: 1,0,1 crosses row 1 on reel 0, row 0
      // on reel 1 and row 1 on reel 2. An entry that is no number ends the whole method, with the
      // lines before it already set.
      const std::optional<int> row = TryParse<int>(entry);
      if (!row) {
        Debug::LogError("payline {} is not a list of rows: {}", k, payLines[k]);
        co_return;
      }
      if (const Ref<Cell> cell = m_parentMachine->getCell({j, *row})) {
        const Vec2 point(Object()->ToLocal(cell->Object()->Position()));
        // The way in is before the first reel, the way out after the last: a single reel has only the way in.
        if (j == 0) points.push_back(point - Vec2(m_extra_width, 0));
        points.push_back(point);
        // With every cell present, five reels give seven points and one reel gives two.
        if (j == reels - 1 && j != 0) points.push_back(point + Vec2(m_extra_width, 0));
      }
      // Counted for a missing cell too, so later entries keep their reels.
      ++j;
    }
    for (Vec2& point : points) point.y -= m_spray_spacing * static_cast<float>(k);
    const Ref<WinPolyline> line = m_lines[k];
    line->SetPoints(points);
    line->SetRaycastTarget(false);
    line->SetLineThickness(LineThickness);
    Color colour = RandomLineColor();
    if (!UsingRandomColor && k < color.size()) colour = SlotUtils::GetHexToColor(HexText(color[k].hex));
    line->SetColor(UsingOnlyOrbit ? kClear : colour);
  }
}

void DisplayWinLines::onDestroyLine(Ref<WinPolyline> line) {
  if (line) line->Object()->DestroyNow();
}

REGISTER_COMPONENT(DisplayWinLines);

}  // namespace quellin
