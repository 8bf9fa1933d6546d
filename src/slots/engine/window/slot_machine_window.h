#pragma once

#include "core/views/objeck_edit_mode.h"
#include "slots/engine/reels/reel.h"
#include "slots/flow/states/slot_state.h"

namespace quellin {

// How a reel window's reels move: each cell its own reel with `OneByOne`.
NAMED_ENUM(eReelSpinType, Normal, Cascade, Cascade_Remove, OneByOne, InOut);

// The reel layout of a reel window: its kind of game and of reel, and where its reels are.
class SlotMachineWindow : public StateMachine<eState> {
 public:
  NAMED_ENUM(TypeOne, Normal, TopHorizontal, BottomHorizontal);

  struct MachineSetting {
    TypeOne typeOne = TypeOne::Normal;
    bool isReverse = true;
    int addReelCount = 2;

    RECORD_FIELDS(typeOne, isReverse, addReelCount)
  };

  void Describe(Fields& fields) override;

  // "ReelWindows" below the window unless set.
  Ref<SceneObject> TrWindow();
  // "reelMask" below `TrWindow` unless set.
  Ref<SceneObject> TrReel();

  // Makes the window's reels from the reel template of its spin type for the machine's configuration, side by side,
  // each spinning `addReelCount` screens more than the one before it so that they stop in turn. For the tools that
  // author a window; a scene brings its reels made.
  void BuildWindow();
  Task<> BuildWindowAsync();
  Task<> BuildWindowAsync(int width, int height);

  eGameType gameType = eGameType::Normal;
  eReelSpinType spinType = eReelSpinType::Normal;
  MachineSetting _machineSetting;

 protected:
  Ref<SceneObject> m_trWindow;
  Ref<SceneObject> m_trReel;
  Ref<SceneObject> m_templateReel;
  Ref<ObjeckEditMode<Reel>> objectEditMot;
};

}  // namespace quellin
