#pragma once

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

  eGameType gameType = eGameType::Normal;
  eReelSpinType spinType = eReelSpinType::Normal;
  MachineSetting _machineSetting;

 protected:
  Ref<SceneObject> m_trWindow;
  Ref<SceneObject> m_trReel;
  Ref<SceneObject> m_templateReel;
};

}  // namespace quellin
