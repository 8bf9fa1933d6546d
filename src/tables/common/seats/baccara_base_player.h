/*
 * Keeps a baccarat seat's chip stacks, its three card controls and its squeeze state. OnCreate
 * builds the cards under m_cardRoot, or under the seat's own object when that is unset, and hides
 * them. Resetting is split in three: InitCardUI hides the cards, ClearChip empties the betting
 * stacks and CoreInitGame restores the squeeze state. None of these calls another, so a full reset
 * needs all three.
 */
#pragma once

#include <array>
#include <optional>

#include "avatar/animation/character_action.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "net/models/user.h"
#include "tables/common/cameras/camera_control.h"
#include "tables/common/cards/card_control.h"
#include "tables/common/chips/chips_3d.h"
#include "tables/common/seats/base_player.h"

namespace quellin {

// The base of the baccarat seats: a chip stack for each betting spot and its twin on the dealer's side, the three cards
// that the seat opens, and the state of a squeeze. `T` is the table's dealer action.
template <class T>
class BaccaraBasePlayer : public BasePlayer {
 public:
  NAMED_ENUM(OPENTYPE, AUTO, MASTER, SLAVE);
  NAMED_ENUM(DRAG_TYPE, FULL, HALF);
  NAMED_ENUM(JQK_TYPE, NONE, RIGHT, LEFT, BOTH);
  NAMED_ENUM(SQUEEZE_TYPE, VERTICAL, VERTICAL_HORIZONTAL, HORIZONTAL);
  NAMED_ENUM(SQUEEZE_CARD_TYPE, CARD01, CARD10);
  static constexpr float TARGET_DRAG = 0.9f;  // a drag this far counts as a full squeeze

  void Describe(Fields& fields) override {
    BasePlayer::Describe(fields);
    OPTIONAL_FIELDS(MyChips, Tie, TieDealer, PlayerPair, PlayerPairDealer, BankerPair, BankerPairDealer, PlayerWin,
                    PlayerWinDealer, BankerWin, BankerWinDealer, HandChip, CameraController, m_cardRoot, OpenType);
  }

  bool IsCardOpen() const { return m_isCardOpen; }
  void SetIsCardOpen(bool value) {
    Debug::Log("IsCardOpen ::: {}", value);
    m_isCardOpen = value;
  }
  bool IsAnimatorPlaying(std::string_view name) const {
    // The qualified call runs the AnimationBase version itself, with no dispatch to an override in
    // a derived class.
    return m_actionObject && m_actionObject->AnimationBase::IsAnimatorPlaying(name);
  }

  void InitCardControl(Ref<SceneObject> cardroot) {
    // The loop holds pointers to the members so that each assignment replaces the member and not a
    // copy. A control stays null when no card could be made. Calling this again makes new cards
    // and drops the references to the earlier ones.
    for (Ref<CardControl_Baccara>* card : {&openCardAni0, &openCardAni1, &openCardAni2}) {
      *card = this->template GetCardControlAsync<CardControl_Baccara>(cardroot, CardLocalPos(), CardLocalRote());
    }
    InitCardUI();
  }
  void InitCardUI() {
    for (const Ref<CardControl_Baccara>& card : {openCardAni0, openCardAni1, openCardAni2}) {
      GameUtil::SafeActive(card, false);
    }
  }
  // The seat's own stack stays.
  void ClearChip() {
    for (const Ref<Chips3DOne>& stack : {Tie, PlayerPair, BankerPair, PlayerWin, BankerWin, TieDealer, PlayerPairDealer,
                                         BankerPairDealer, PlayerWinDealer, BankerWinDealer, HandChip}) {
      // Each stack is an optional field, so one that the table does not set up is null and is
      // skipped.
      if (stack) stack->Clear(false);
    }
  }
  // Puts back the values given at the declarations. OpenType, dragRatio, IsDragStart and the
  // open-card flag are not touched and carry over unless they are set separately.
  void CoreInitGame() {
    action = 0;
    JqkType = JQK_TYPE::NONE;
    SqueezeType0 = SqueezeType1 = SQUEEZE_TYPE::VERTICAL;
    SqueezeCardType = SQUEEZE_CARD_TYPE::CARD01;
    targetDragList.fill(0);
  }

  // Both are read while OnCreate makes the cards, so an override must have its answer ready by
  // then; a later change does not move existing cards.
  virtual Vec3 CardLocalPos() const { return Vec3(0); }
  virtual Quat CardLocalRote() const { return FromEuler({0, 180, 0}); }

  OPENTYPE OpenType = OPENTYPE::MASTER;
  Callback<void(float)> UpdatePointerAction;
  JQK_TYPE JqkType = JQK_TYPE::NONE;
  SQUEEZE_TYPE SqueezeType0 = SQUEEZE_TYPE::VERTICAL, SqueezeType1 = SQUEEZE_TYPE::VERTICAL;
  SQUEEZE_CARD_TYPE SqueezeCardType = SQUEEZE_CARD_TYPE::CARD01;
  bool IsOpenningCard = false;
  Ref<Chips3D> MyChips;
  Ref<Chips3DOne> Tie, TieDealer, PlayerPair, PlayerPairDealer, BankerPair, BankerPairDealer, PlayerWin,
      PlayerWinDealer, BankerWin, BankerWinDealer, HandChip;
  Ref<CameraControl> CameraController;
  std::optional<User> user;
  Ref<CardControl_Baccara> openCardAni0, openCardAni1, openCardAni2;
  bool IsRemoveUser = false;
  int action = 0;
  std::array<float, 20> targetDragList{};
  bool IsClickCardOpenADDReady = false, IsDragStart = false;
  float dragRatio = 0;

 protected:
  // An override must call this one, or the three card controls stay null.
  void OnCreate() override { InitCardControl(m_cardRoot ? m_cardRoot : Object()); }
  // When the seat is first shown.
  virtual void OnFirstActive() {}

  Ref<SceneObject> m_cardRoot;

 private:
  void OnStart() override { OnFirstActive(); }

  bool m_isCardOpen = false;
};

}  // namespace quellin
