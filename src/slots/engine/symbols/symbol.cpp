/*
 * Runs a reel symbol from the moment it is taken for a cell until it is reused. OnCreate finds the
 * optional parts once, OnEnable restores the plain look, and InitSymbol then gives the copy its
 * machine, reel, names and place. After that the symbol can be moved, faded, blurred, dimmed or
 * made to show another symbol's values. Objects attached to it are remembered with their pools, so
 * that DetachChildObject can hand them back.
 */
#include "slots/engine/symbols/symbol.h"

#include <algorithm>

#include "core/scene/game_util.h"
#include "engine/base/math.h"
#include "engine/base/strings.h"
#include "engine/render/frame.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/engine/lines/win_texts.h"
#include "slots/engine/reels/reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "slots/engine/symbols/symbol_bet_text.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void SlotSymbol::Describe(Fields& fields) {
  OPTIONAL_FIELDS(m_rtPivotMain, m_rtPivotChilds, m_rtNormal, m_rtBlur, Color_DoIn, Color_DoOut);
}

void SlotSymbol::OnCreate() {
  // Inactive parts are included because a picture or text may be hidden when the symbol is
  // created. What the template lacks stays null or empty, hence the checks in the other methods.
  if (m_rtNormal) m_imageNormals = m_rtNormal->GetComponentsInChildren<Image>(Inactive::Include);
  m_uiText = GetComponentInChildren<SlotUI_SymbolWinText>(Inactive::Include);
  _betText = GetComponentInChildren<BaseSymbolBetText>(Inactive::Include);
}

// Undoes what an earlier use left behind, such as dimming or the zero alpha of a fade out. Until
// InitSymbol runs, m_parent_coord still holds the earlier use's value, so InitSymbol sets the main
// picture again.
void SlotSymbol::OnEnable() {
  SetSymbolColor(true);
  SetActiveBlur(false);
  SetActivePivotMain(m_parent_coord.empty());
}

void SlotSymbol::InitSymbol(Ref<SlotMachine> machine, Ref<Reel> reel, std::string templateSymbolName, std::string name,
                            std::string parentCoord, Vec3 position, Vec3 angles, bool bLocal) {
  m_machine = machine;
  m_reel = reel;
  m_template_symbol_name = std::move(templateSymbolName);
  m_symbol_name = std::move(name);
  m_parent_coord = std::move(parentCoord);
  // MIN_COORD means no cell: IsShowSymbol is false until m_child_coord is assigned.
  m_child_coord = m_overlay_coord = MIN_COORD;
  m_bigsymbol_coord.clear();
  if (bLocal) {
    Object()->SetLocalPosition(position);
  } else {
    Object()->SetPosition(position);
  }
  // Flattens the depth that a world position may bring: a local (120, 40, -3) becomes (120, 40,
  // 0).
  Object()->SetLocalPosition({Object()->LocalPosition().x, Object()->LocalPosition().y, 0});
  Object()->SetLocalEuler(angles);
  Object()->SetLocalScale(1);
  if (m_uiText) m_uiText->ResetText();
  SetActiveBlur(false);
  SetActivePivotMain(m_parent_coord.empty());
  SortOrder();
  if (_betText) {
    _betText->SetData(m_machine);
    _betText->UpdateBetText(m_symbol_name);
  }
}

void SlotSymbol::SetActivePivotMain(bool active) {
  GameUtil::SafeActive(m_rtPivotMain, active);
  // A value text on the symbol's own object goes with the symbol.
  if (_betText && _betText->Object() != Object()) _betText->SetActive(active);
}

void SlotSymbol::SetActiveBlur(bool active) {
  GameUtil::SafeActive(m_rtBlur, active);
  GameUtil::SafeActive(m_rtNormal, !active);
}

void SlotSymbol::ReadyToDrawAsItSpins() const {
  for (const Ref<SceneObject>& shown : {Object(), m_rtPivotMain, m_rtNormal, m_rtBlur}) {
    if (shown) ReadyToDrawWhenShown(shown);
  }
}

void SlotSymbol::SetSymbolColor(bool isActive) {
  // Only the brightness is halved; alpha stays 1, so a dimmed symbol does not turn transparent.
  const float level = isActive ? 1 : 0.5f;
  const Color color{level, level, level, 1};
  for (const Ref<Image>& image : m_imageNormals) {
    if (image) image->SetColor(color);
  }
  if (m_uiText) m_uiText->SetTextColor(color);
  if (_betText && _betText->TextLabel()) _betText->TextLabel()->SetColor(color);
}

void SlotSymbol::SetText(std::string txt) {
  if (m_uiText) m_uiText->SetText(std::move(txt));
}

void SlotSymbol::UpdateConvertSymbolInfo(Ref<SlotSymbol> symbol) {
  if (!symbol) return;
  if (const Ref<BaseSymbolBetText> theirs = symbol->GetBetText()) {
    // Searched again, since a bet text may have been added below this object after OnCreate.
    if (!_betText) _betText = GetComponentInChildren<BaseSymbolBetText>(Inactive::Include);
    if (_betText) {
      _betText->SetData(m_machine);
      // A value of 0 counts as none; the text is then worked out from the other symbol's name, not
      // this one's.
      if (theirs->Value() != 0) {
        _betText->SetValue(theirs->Value());
      } else {
        _betText->UpdateBetText(symbol->m_symbol_name);
      }
    }
  }
  if (m_uiText && symbol->GetUIText()) m_uiText->SetText(symbol->GetUIText()->Text());
}

Ref<RectTransform> SlotSymbol::GetRectText() const {
  if (m_uiText) return m_uiText->Rectangle();
  return m_rtPivotMain ? m_rtPivotMain->Rectangle() : nullptr;
}

void SlotSymbol::SortOrder() { Object()->SetAsFirstSibling(); }

Routine SlotSymbol::MoveTarget(Vec3 target, float move_speed, float accel_speed, Callback<> onCompleted) {
  for (;;) {
    const Vec3 position = Object()->LocalPosition();
    const Vec3 offset = target - position;
    // Compares the squared distance, so the move ends within 0.00001 units. A symbol already there
    // completes at once, without waiting a frame.
    if (glm::dot(offset, offset) < 1e-10f) break;
    float speed = move_speed;
    if (accel_speed != 0 && m_reel) {
      // The total is shared by the reel, so each moving symbol raises it in turn: from 0, with
      // accel_speed 50 and move_speed 2000, three symbols get 100, 150 and 200 in one frame. The
      // floor of 100 also wins over a smaller move_speed.
      speed = std::max(100.f, std::min(m_reel->AccumAccelerateSpeed + accel_speed, move_speed));
      m_reel->AccumAccelerateSpeed = speed;
    }
    Object()->SetLocalPosition(MoveTowards(position, target, speed * Time::Delta()));
    co_await NextFrame();
  }
  onCompleted();
}

// A fade in starts from Color_DoOut and a fade out from Color_DoIn. Scale and position are reset
// as well, because a fade cut short can leave the picture shrunk or shifted.
void SlotSymbol::ClearInOut(bool isDoIn) {
  for (const Ref<Image>& image : m_imageNormals) {
    if (image) image->SetColor(isDoIn ? Color_DoOut : Color_DoIn);
  }
  if (m_rtNormal) {
    m_rtNormal->SetLocalScale(1);
    if (m_rtNormal->Rectangle()) m_rtNormal->Rectangle()->SetAnchoredPosition(Vec2(0));
  }
}

void SlotSymbol::DoInOut(bool isDoIn, Callback<> onComplete) {
  ClearInOut(isDoIn);
  m_seqDoInOut.Kill();
  m_seqDoInOut = SlotTween::Sequence(this, true, false);
  if (m_rtNormal) {
    if (isDoIn) {
      // SlideYTo is not one of SlotTween's own makers, so the slot's id is put on each slide here.
      // The two slides run one after the other, one second in all.
      m_seqDoInOut.Append(SlotTween::SetTweenProtectedID(SlideYTo(m_rtNormal, 30, 0.5s).SetEase(Ease::OutQuart)))
          .Append(SlotTween::SetTweenProtectedID(SlideYTo(m_rtNormal, 0, 0.5s).SetEase(Ease::InQuint)));
    } else {
      m_seqDoInOut.Join(SlotTween::TweenScale(m_rtNormal, 0.5f, 0.25s));
    }
  }
  for (const Ref<Image>& image : m_imageNormals) {
    // Inserted at 0 so that the fades run beside the movement; appended, they would start only
    // after it. Both directions end together with it, at 1 second in and 0.25 seconds out.
    if (image) m_seqDoInOut.Insert(0s, SlotTween::TweenFade(image, isDoIn ? 1.f : 0.f, isDoIn ? 1.f : 0.25f));
  }
  m_seqDoInOut.OnComplete(this, [onComplete] { onComplete(); });
}

// Without a holder nothing is attached and the child stays where it was. The pool may be null; a
// child that no remembered pool knows by name is destroyed on detaching.
void SlotSymbol::AttachChildObject(Ref<SceneObject> child, Ref<SlotMemoryPool> pool) {
  if (!m_rtPivotChilds || !child) return;
  if (pool && std::ranges::find(_attachPools, pool) == _attachPools.end()) _attachPools.push_back(pool);
  child->SetParent(m_rtPivotChilds);
}

void SlotSymbol::DetachChildObject() {
  if (!m_rtPivotChilds) return;
  // Works on a copy of the list, because reparenting and destroying change the holder's children
  // during the loop.
  const std::vector<Ref<SceneObject>> children = m_rtPivotChilds->Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const auto pool = std::ranges::find_if(
        _attachPools, [&](const Ref<SlotMemoryPool>& each) { return each && each->IsContain((*child)->Name()); });
    if (pool == _attachPools.end()) {
      SlotResources::Destroy(*child);
      continue;
    }
    (*child)->SetParent((*pool)->Root((*child)->Name()));
    SlotResources::Destroy(*child, *pool);
  }
  _attachPools.clear();
}

// Matches a part of the name: "coin" finds a child called "prefab_coin".
bool SlotSymbol::IsContainChildObject(std::string_view key) const {
  if (!m_rtPivotChilds) return false;
  return std::ranges::any_of(m_rtPivotChilds->Children(),
                             [&](const Ref<SceneObject>& child) { return Contains(child->Name(), key); });
}

bool SlotSymbol::IsShowSymbol() const {
  // Looks at the whole hierarchy, so a hidden parent hides the symbol too. Without a main picture
  // only the cell decides.
  if (m_rtPivotMain && !m_rtPivotMain->IsActiveInHierarchy()) return false;
  return !IsUndefineChildCoord();
}

// Includes `coord` itself: a size of 2 by 3 from (1, 0) records (1, 0), (1, 1), (1, 2), (2, 0),
// (2, 1) and (2, 2). Cells are added to those already recorded; InitSymbol empties the list.
void SlotSymbol::SetBigsymbolChild(std::string_view symbolName, CellCoord coord) {
  const GridPos size = SlotUtils::BigsymbolKeyToCoords(SlotUtils::CommandToBigsymbolKey(symbolName));
  for (int i = 0; i < size.x; ++i) {
    for (int j = 0; j < size.y; ++j) m_bigsymbol_coord.push_back({coord.x + i, coord.y + j});
  }
}

bool SlotSymbol::IsContainBigsymbol(CellCoord coord) const {
  return std::ranges::find(m_bigsymbol_coord, coord) != m_bigsymbol_coord.end();
}

REGISTER_COMPONENT(SlotSymbol);

}  // namespace quellin
