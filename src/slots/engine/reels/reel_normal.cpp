/*
 * Scrolls symbols over the cells one cell length at a time until the result is there, then lands
 * it and bounces. DoSpin runs whole screens of SymbolStep calls; each step adds a symbol past the
 * last cell and moves the lot along. The spin count goes down only once the stop strips are
 * filled, and the status, which other code may change between steps, decides about near misses,
 * holding and idling. IdleSpin is a slow endless scroll that DoSpin has to bring to an end before
 * it starts its own.
 */
#include "slots/engine/reels/reel_normal.h"

#include "core/debug.h"
#include "engine/base/random.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/symbol_fx_manager.h"
#include "slots/engine/reels/big_symbol_reel.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_tween.h"
#include "slots/engine/symbols/symbol.h"
#include "slots/engine/symbols/symbol_manager.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/triggers/trigger_main.h"
#include "slots/rules/slot_utils.h"

namespace quellin {

void Reel_Normal::Describe(Fields& fields) {
  Reel::Describe(fields);
  OPTIONAL_FIELDS(IsIdleReel, m_UsingDeco);
}

float Reel_Normal::CellLength(const Cell& cell) const {
  return _spinType == eReelSpinType::Left ? cell.CellSize().x : cell.CellSize().y;
}

// The entry point for new symbols. With the last cell at 200 and a length of 100 a symbol enters
// at 300, and one step of -100 puts it exactly on the last cell.
Vec3 Reel_Normal::BeyondLastCell(const Cell& cell) const {
  const Vec3 last = LastCell()->Object()->LocalPosition();
  return _spinType == eReelSpinType::Left ? last + Vec3(CellLength(cell), 0, 0) : last + Vec3(0, CellLength(cell), 0);
}

void Reel_Normal::SetOriginReelStrips(const SymbolStrip& spinStrips) {
  Reel::SetOriginReelStrips(spinStrips);
  InitStartStopIndex();
}

// Puts a symbol just outside the window, past the last cell or before the first. The upper one is
// more than decoration: the next spin takes it as its first symbol.
void Reel_Normal::AddDecoSymbol(bool side_up) {
  if (!m_UsingDeco || m_spinStrips.empty() || Cells().empty()) return;
  const Ref<Cell> reference = side_up ? LastCell() : Cells().front();
  const float step = (side_up ? 1.f : -1.f) * CellLength(*reference);
  const Vec3 position =
      reference->Object()->LocalPosition() + (_spinType == eReelSpinType::Left ? Vec3(step, 0, 0) : Vec3(0, step, 0));
  const int length = static_cast<int>(m_spinStrips.size());
  std::string name;
  // No stop position is known yet, so a name is picked. On a strip with blanks, a blank is put
  // next to a symbol and a symbol next to a blank.
  if (top_index == -1) {
    const bool hasBlank = std::ranges::find(m_spinStrips, "BLANK") != m_spinStrips.end();
    const bool endIsBlank = !m_initStrips.empty() && (side_up ? m_initStrips.back() : m_initStrips.front()) == "BLANK";
    if (hasBlank) {
      name = endIsBlank ? RandomSymbol().value_or("") : "BLANK";
    } else {
      name = m_spinStrips[Random::Shared().Index(m_spinStrips.size())];
    }
  } else {
    // Adding the length first keeps the lower index from going negative: with 20 entries, 3 rows
    // and top_index 1 it is 18.
    name = m_spinStrips[side_up ? SlotUtils::WrapIndex(top_index, length)
                                : SlotUtils::WrapIndex(top_index + length - RowCount(), length)];
  }
  const Ref<SlotSymbol> symbol =
      m_symbolManager->AddSymbols(this, MaxSymbolCount(), DynamicKey(name), position, Vec3(0));
  // An older one may be back in its pool by now, or shown elsewhere.
  (side_up ? m_DecoSymbolUp : m_DecoSymbolDown) = symbol;
  if (!symbol) {
    Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", name, reference->CoordString());
    return;
  }
  symbol->SetActiveBlur(false);
}

// Brings in one symbol and moves all by one cell. For a landing, cells must be stepped from the
// first up: with three rows the symbol for cell 0 enters first and is carried on by the two steps
// after it, which ends on its cell. A speed of 0 means the reel's current speed, so 80 becomes
// 8000 units a second.
Routine Reel_Normal::SymbolStep(Ref<Cell> cell, const SymbolStrip* strip, int index, bool isSpin, float accel,
                                float speed, const ReelSpinCallbacks* callbacks) {
  const std::string name = strip->empty()
                               ? std::string()
                               : DynamicKey((*strip)[SlotUtils::WrapIndex(index, static_cast<int>(strip->size()))]);
  Ref<SlotSymbol> symbol;
  // The upper deco symbol already stands at the entry point; adding another would put two in the
  // same place. It is not reported through onSymbol.
  if (isSpin && m_firstStep && m_DecoSymbolUp) {
    symbol = m_DecoSymbolUp;
  } else {
    symbol = m_symbolManager->AddSymbols(this, MaxSymbolCount(), name, BeyondLastCell(*cell), Vec3(0));
    if (symbol && callbacks) callbacks->onSymbol(SpinSymbolInfo{isSpin, cell->Coord(), symbol});
  }
  m_firstStep = false;
  if (!symbol) Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", name, cell->CoordString());
  if (symbol) symbol->SetActiveBlur(isSpin);
  // A symbol that could not be made leaves its cell empty; the spin goes on and still lands.
  if (!isSpin) LandingOnCell(cell, symbol);
  co_await MoveDownSymbols(-CellLength(*cell), accel, speed == 0 ? m_CurSpinSpeed * 100 : speed);
}

// Sets the strip back so that the remaining screens run up to the result. With 20 entries, 3 rows,
// top_index 10 and a count of 2 the start is 4: one more screen shows entries 4 to 6, the landing
// takes the next three places, and the upper deco symbol is entry 10.
void Reel_Normal::CheckSpinSymbolIndex(bool isNearmiss) {
  _start_spin_index = 0;
  _start_stop_index = SlotUtils::WrapIndex(top_index - RowCount() * m_CurSpinCount + (isNearmiss ? 1 : 0),
                                           static_cast<int>(m_spinStrips.size()));
}

void Reel_Normal::SetAccelerate(bool isSet) {
  m_CurAccelerateSpeed = isSet ? reelValue.accelerateSpeed : 0;
  m_CurDecelerateSpeed = isSet ? reelValue.decelerateSpeed : 0;
}

// Runs once per screen, so the speed climbs by 20 each time: from 80 to 100, then 120. The zoom
// ends halfway through the count; a maximum of 15 gives 7, as the division drops the rest.
bool Reel_Normal::BegainNearMissFX() {
  if (m_cur_status != eReelStatus::spin_nearmiss) return false;
  m_CurSpinSpeed += 20;
  SetAccelerate(true);
  if (!m_goNearMissFX) {
    NearMissEffectOn();
  } else if (m_CurSpinCount == reelValue.maxNearmissCount / 2) {
    if (const Ref<MachineFXManager> fx = m_machine->MachineFX()) fx->PlayZoomMachineFX(false);
  }
  return true;
}

void Reel_Normal::NearMissEffectOn() {
  const Ref<SymbolFXManager> effects = m_machine->SymbolFX();
  m_goNearMissFX = effects ? effects->CreateEffectNearmiss(this, false) : nullptr;
  if (m_goNearMissFX) {
    if (const Ref<MachineFXManager> fx = m_machine->MachineFX()) fx->PlayZoomMachineFX(true);
  }
  m_machine->Main()->Resource()->PlaySound("reel_nearmiss");
}

void Reel_Normal::EndNearMissFX() {
  if (!m_goNearMissFX) return;
  // Takes back the speed gained screen by screen, so the reel leaves the near miss with its normal
  // values.
  m_CurSpinCount = 0;
  m_CurSpinSpeed = reelValue.maxSpeed;
  m_CurAccelerateSpeed = m_CurDecelerateSpeed = 0;
  if (const Ref<MachineFXManager> fx = m_machine->MachineFX()) fx->PlayZoomMachineFX(false);
  if (const Ref<SymbolFXManager> effects = m_machine->SymbolFX()) effects->DestroyFXObject(m_goNearMissFX, nullptr);
  // BegainNearMissFX takes a set reference as an effect that is already running, so it must be
  // cleared for the next near miss.
  m_goNearMissFX = nullptr;
  m_machine->Main()->Resource()->StopSound("reel_nearmiss");
}

Routine Reel_Normal::SpinTweening(std::optional<Ease> s_type, std::optional<Ease> e_type, float height, float s_timer,
                                  float e_timer) {
  Ref<SceneObject> target = m_symbolManager->Object();
  const bool isSingleRow = (_spinType == eReelSpinType::Left ? m_CellCount.x : m_CellCount.y) == 1;
  // With a single row the first shown symbol is moved instead of the object that holds them all.
  if (isSingleRow) {
    for (const Ref<SlotSymbol>& symbol : m_symbolManager->Symbols()) {
      if (symbol && symbol->IsShowSymbol()) {
        target = symbol->Object();
        break;
      }
    }
  }
  // Both legs go to places fixed now and are awaited to their end: a leg measured from wherever the last one had
  // got to by its last frame would leave the reel a little off its cells, and more so spin after spin.
  const Vec3 rest = target->LocalPosition();
  // A positive height goes down, or left on a reel that spins left, and a negative one goes the
  // other way. An end height of 100 dips from 0 to -100 and returns to 0.
  const Vec3 away = rest - (_spinType == eReelSpinType::Left ? Vec3(height, 0, 0) : Vec3(0, height, 0));
  const auto move = [&](Vec3 to, float time, std::optional<Ease> ease) {
    Tween tween = SlotTween::TweenLocalMove(target, to, time);
    if (ease) tween.SetEase(*ease);
    SetTweener(tween);
    return tween;
  };
  co_await move(away, s_timer, s_type);
  co_await move(rest, e_timer, e_type);
}

Routine Reel_Normal::DoSpin(ReelSpinCallbacks callbacks) {
  reelValue = GetReelSettingValue();
  bool playLift = true;
  if (m_cur_status == eReelStatus::idle) {
    // Asks IdleSpin to finish its current step; it then sets idle_end, which the wait below needs.
    // The reel is moving already, so the opening lift is left out.
    m_cur_status = eReelStatus::idle_stop;
    playLift = false;
  }
  co_await While([&] { return m_cur_status == eReelStatus::idle_stop; });
  if (m_cur_status == eReelStatus::hold) {
    callbacks.onLanding(this);
    m_cur_status = eReelStatus::stop;
    callbacks.onStop();
    if (callbacks.onWait) co_await callbacks.onWait(Callback<void(int)>());
    co_return;
  }
  // Only a fresh spin takes its speed and count from the settings; a near-miss status keeps the
  // values already set.
  if (m_cur_status == eReelStatus::ready || m_cur_status == eReelStatus::idle_end) {
    _isSnap = false;
    m_CurSpinSpeed = reelValue.maxSpeed;
    m_CurSpinCount = reelValue.maxCount;
    m_cur_status = eReelStatus::spin;
    m_CurAccelerateSpeed = reelValue.accelerateSpeed;
    AccumAccelerateSpeed = 0;
  } else if (m_cur_status != eReelStatus::ready_nearmiss && m_cur_status != eReelStatus::spin_nearmiss) {
    Debug::LogWarning("Is Not Ready Status - {}", EnumName(m_cur_status));
    co_return;
  }
  callbacks.onStart();
  if (m_cur_status == eReelStatus::spin && playLift) {
    if (reelValue.startTweenDelay > 0) co_await Delay(reelValue.startTweenDelay * static_cast<float>(rid));
    // The height is negated, so the reel first lifts and then drops back into place.
    co_await SpinTweening(reelValue.startTypeUp, reelValue.startTypeDown, -reelValue.startHeight,
                          reelValue.startBeginTime, reelValue.startFinishTime);
  }

  // stays valid: the reel's own strip, or a screen of the strips that the spin shares and nobody changes
  const SymbolStrip* strip = nullptr;
  m_firstStep = true;
  _start_stop_index = 0;
  _start_spin_index = 0;
  bool resultSeen = false;
  bool waited = false;
  // Each pass scrolls one full screen, and the result is looked at only between screens. The strip
  // index runs on from pass to pass, so the strip continues without a jump.
  for (;;) {
    // One screen.
    if (callbacks.spinStrips && !callbacks.spinStrips->empty()) {
      const auto& screens = *callbacks.spinStrips;
      const SymbolStrips& screen = screens[SlotUtils::WrapIndex(_start_spin_index++, static_cast<int>(screens.size()))];
      // A reel without an entry in the shared screen scrolls its own strip.
      strip = rid < std::ssize(screen) ? &screen[rid] : &m_spinStrips;
    } else {
      strip = &m_spinStrips;
    }
    if (m_WindowType == eWindowType::Dynamic) {
      // The row count changes from screen to screen while spinning; the landing sets it to the
      // length of the result.
      co_await SetDynamicRow(Random::Shared().Range(2, DefaultRowCellCount() + 1));
    }
    BegainNearMissFX();
    for (size_t i = 0; i < Cells().size(); ++i) {
      co_await SymbolStep(Cells()[i], strip, _start_stop_index, true, m_CurAccelerateSpeed, 0, &callbacks);
      _start_stop_index = SlotUtils::WrapIndex(_start_stop_index + 1, static_cast<int>(strip->size()));
    }
    // While the near miss is being prepared the reel keeps scrolling, and even a result that is
    // there does not count down.
    if (m_cur_status == eReelStatus::ready_nearmiss) continue;
    if (!IsReciveStop()) {
      waited = true;
      continue;
    }
    if (waited && reelValue.startTweenDelay > 0) {
      callbacks.onDelay();
      waited = false;
    }
    if (!resultSeen) {
      resultSeen = true;
      // Strips rebuilt for big symbols carry them in step with the result already; a window of one-cell reels
      // aligns the strips of its strip trigger too.
      const Ref<BigSymbolReel> bigSymbols = m_machine->GetComponent<BigSymbolReel>();
      const bool plainStrips = !callbacks.spinStrips && !(bigSymbols && bigSymbols->IsUsed);
      const bool oneByOneTrigger =
          m_machine->spinType == quellin::eReelSpinType::OneByOne && m_machine->Trigger()->SpinStrips;
      // Must come before the count goes down, because the start index is worked out from the
      // screens left including the one the landing fills.
      if (plainStrips || oneByOneTrigger) CheckSpinSymbolIndex(false);
    }
    // With a count of 2 one more screen follows the one in which the result was found. A count of
    // -1 is left alone and, being below 1, lands at once.
    if (m_CurSpinCount != -1) --m_CurSpinCount;
    if (m_CurSpinCount < 1) break;
  }

  // A quick stop rushes through one more screen, the entries that lead up to the result, at a
  // speed that replaces the current one. With 20 entries, 3 rows and top_index 10 these are 4 to
  // 6. They are not reported, and the landing below takes over their cells.
  if (_isSnap) {
    const int length = static_cast<int>(strip->size());
    for (int i = 0; i < RowCount() && i < std::ssize(Cells()); ++i) {
      co_await SymbolStep(Cells()[i], strip, SlotUtils::WrapIndex(top_index + length - 2 * RowCount() + i, length),
                          false, 0, 999999, nullptr);
    }
  }
  // The steps below read this list across many pauses, so it is a copy that later changes to the
  // stop strips cannot reach.
  const SymbolStrip landing = m_stopStrips;
  co_await SetDynamicRow(static_cast<int>(landing.size()));
  for (size_t i = 0; i < landing.size() && i < Cells().size(); ++i) {
    co_await SymbolStep(Cells()[i], &landing, static_cast<int>(i), false, -m_CurDecelerateSpeed, 0, &callbacks);
  }
  // Fills the place past the last cell, ready for the first step of the next spin.
  AddDecoSymbol(true);

  // The loop ends with a count below 1, so a positive one here was set during the landing steps.
  // The reel then spins again with the same callbacks, and that run reports the landing and the
  // stop.
  if (m_cur_status == eReelStatus::ready_nearmiss ||
      (m_cur_status == eReelStatus::spin_nearmiss && m_CurSpinCount > 0)) {
    Debug::Log("#nearmiss");
    m_machine->Start(DoSpin(callbacks));
    co_return;
  }
  SetActiveBlurs(false);
  callbacks.onLanding(this);
  if (m_machine->Main()->IsFast == eSlotFast::Normal) {
    // A reel already marked as stopped is silent unless its spins start with a delay.
    if (m_cur_status != eReelStatus::stop || IsReelStartDelay()) m_machine->Main()->Resource()->PlaySound("reel_stop");
  }
  m_cur_status = eReelStatus::stop_audio;
  EndNearMissFX();
  co_await SpinTweening(reelValue.endTypeUp, reelValue.endTypeDown, reelValue.endHeight, reelValue.endBeginTime,
                        reelValue.endFinishTime);
  m_cur_status = eReelStatus::stop;
  // Reported after the bounce, when the reel is back at rest on its cells.
  callbacks.onStop();
}

void Reel_Normal::DoIdleSpin() {
  // A second routine would move the same symbols at the same time.
  if (m_cur_status == eReelStatus::idle) return;
  Start(IdleSpin());
}

Routine Reel_Normal::IdleSpin() {
  m_cur_status = eReelStatus::idle;
  m_CurSpinSpeed = 5;
  int cursor = 0;
  while (m_cur_status != eReelStatus::idle_stop) {
    // The status is checked before each single step, so idling ends within one cell and with the
    // symbols in line with the cells.
    for (size_t i = 0; i < Cells().size() && m_cur_status != eReelStatus::idle_stop; ++i) {
      const std::string& name = m_spinStrips[SlotUtils::WrapIndex(cursor, static_cast<int>(m_spinStrips.size()))];
      const Ref<SlotSymbol> symbol =
          m_symbolManager->AddSymbols(this, MaxSymbolCount(), name, BeyondLastCell(*Cells()[i]), Vec3(0));
      if (!symbol) {
        Debug::LogError("Faild AddSymbol - Name:{}, Coord:{}", name, Cells()[i]->CoordString());
        co_return;
      }
      co_await MoveDownSymbols(-CellLength(*Cells()[i]), m_CurAccelerateSpeed, m_CurSpinSpeed * 100);
      cursor = SlotUtils::WrapIndex(cursor + 1, static_cast<int>(m_spinStrips.size()));
    }
  }
  // Set after the last step is over; DoSpin waits for this before it moves anything.
  m_cur_status = eReelStatus::idle_end;
}

REGISTER_COMPONENT(Reel_Normal);

}  // namespace quellin
