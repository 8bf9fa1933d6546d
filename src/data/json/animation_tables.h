#pragma once

#include <algorithm>
#include <optional>
#include <span>

#include "data/csv/emotion_scripts.h"
#include "data/json/animation_kinds.h"
#include "data/json/data_table.h"

// For each kind of animation, the clips that play it, with their lengths and markers.
namespace quellin {

struct AnimationConditionInfo {
  std::string ConditionName;
  std::vector<float> EventFrame;
  float AnimLength = 0;

  RECORD_FIELDS(ConditionName, EventFrame, AnimLength)
};

// The clips of one kind. Index -1 means the first; for an index without a clip the answers are empty or 0.
struct AnimationClipList {
  bool ReversePlay = false;
  std::vector<AnimationConditionInfo> ConditionList;

  const AnimationConditionInfo* operator[](int index) const;
  std::string GetAnimName(int index) const;
  std::span<const float> GetEventsFrame(int index) const;
  float GetAnimLength(int index) const;
  // `index` becomes the clip's, or -1.
  bool IsContainClipName(std::string_view condition, int& index) const;
};

template <class T>
struct CharacterAnimBaseProperty : AnimationClipList {
  T TYPE{};

  RECORD_FIELDS(TYPE, ReversePlay, ConditionList)
};

struct GamePlayerAnim_Property : CharacterAnimBaseProperty<GamePlayerAnimType> {
  GamePlayerAnimState AnimState = GamePlayerAnimState::None;

  RECORD_FIELDS(TYPE, ReversePlay, ConditionList, AnimState)
  // Where the idle pose lies in the blend tree. Nothing, and logged, unless this is the `Idle` row and has that pose.
  std::optional<Vec2i> GetIdleBlend(int index) const;
};

template <class T>
struct CardControl_AnimProperty : CharacterAnimBaseProperty<T> {
  // Whose speed the rig follows.
  CardControlSpeed_Type SpeedType = CardControlSpeed_Type::Dealer;

  void Describe(Fields& fields) {
    CharacterAnimBaseProperty<T>::Describe(fields);
    OPTIONAL_FIELDS(SpeedType);
  }
};

using CardControl_Baccara_AnimProperty = CardControl_AnimProperty<CardControl_Baccara_AnimType>;
using CardControl_Holdem_AnimProperty = CardControl_AnimProperty<CardControl_Holdem_AnimType>;
using CardControl_Blackjack_AnimProperty = CharacterAnimBaseProperty<CardControl_BlackJack_AnimType>;
using Holdem_DealerAnim_Property = CharacterAnimBaseProperty<Holdem_DealerAnimType>;
using BlackJack_DealerAnim_Property = CharacterAnimBaseProperty<BlackJack_DealerAnimType>;
using Baccara_DealerAnim_Property = CharacterAnimBaseProperty<Baccara_DealerAnimType>;

template <class T1, class T2>
class BaseAnim_Table : public BaseDataTable<T1, T2> {
 public:
  using Kind = decltype(T2::TYPE);

  const T2* GetAnimProperty(Kind type) const {
    return this->First([&](const T2& row) { return row.TYPE == type; });
  }
  // The first row that has the clip, and the clip's index in it.
  const T2* GetAnimProperty(std::string_view condition, int& index) const {
    index = -1;
    return this->First([&](const T2& row) { return row.IsContainClipName(condition, index); });
  }

  std::string GetAnimName(Kind type, int index) const { return ClipsOf(type).GetAnimName(index); }
  float GetAnimLength(Kind type, int index) const { return ClipsOf(type).GetAnimLength(index); }
  std::span<const float> GetAnimEventFrame(Kind type, int index) const { return ClipsOf(type).GetEventsFrame(index); }

 private:
  const AnimationClipList& ClipsOf(Kind type) const {
    static const AnimationClipList none;
    const AnimationClipList* row = GetAnimProperty(type);
    return row ? *row : none;
  }
};

template <class T1, class T2>
class DealerAnimBase_Table : public BaseAnim_Table<T1, T2> {
 public:
  using Kind = decltype(T2::TYPE);

  const T2* GetDealerAnimProperty(Kind type) const { return this->GetAnimProperty(type); }
  const T2* GetDealerAnimProperty(std::string_view clip, int& index) const {
    return this->GetAnimProperty(clip, index);
  }
  std::string GetDealerAnimName(Kind type, int index) const { return this->GetAnimName(type, index); }

  // Clips spell with "-" what members spell with "_". Throws DataError for an unknown name.
  static Kind GetAnimTypeFromString(std::string str) {
    std::ranges::replace(str, '-', '_');
    if (const std::optional<Kind> kind = ParseEnum<Kind>(str)) return *kind;
    throw DataError("there is no dealer animation " + str);
  }
};

// Chooses among the members that both blackjack enumerations have: for each hand, unsplit, right, then left.
template <class Kind>
struct BlackjackAnimKinds {
  // A seat outside 0..4 counts as the first.
  static Kind GetAnimPlayerCardsType(int index, bool isSplit, bool isLeft) {
    const int seat = index >= 1 && index <= 4 ? index : 0;
    return Kind{ToInt(Kind::Player1Cards) + seat * 3 + Hand(isSplit, isLeft)};
  }
  static Kind GetAnimSplitCardsType(int index, bool isLeft) { return GetAnimPlayerCardsType(index, true, isLeft); }
  static Kind GetAnimDoubleDownCardsType(bool isSplit, bool isLeft) {
    return Kind{ToInt(Kind::DoubleDownCards) + Hand(isSplit, isLeft)};
  }
  static Kind GetAnimSplitDoubleDownCardsType(bool isLeft) { return GetAnimDoubleDownCardsType(true, isLeft); }

 private:
  static int Hand(bool isSplit, bool isLeft) { return !isSplit ? 0 : isLeft ? 2 : 1; }
};

class WorldPlayerAnim_Table final : public BaseAnim_Table<WorldPlayerAnim_Table, GamePlayerAnim_Property> {};

class GamePlayerAnim_Table final : public BaseAnim_Table<GamePlayerAnim_Table, GamePlayerAnim_Property> {
 public:
  using BaseAnim_Table::GetAnimProperty;
  // Gives the row of `type` in `result`, and whether a player may change to it from `old_type`.
  bool GetAnimProperty(GamePlayerAnimType type, GamePlayerAnimType old_type,
                       const GamePlayerAnim_Property*& result) const;
  std::optional<Vec2i> GetGamePlayerIdleBlend(GamePlayerAnimType type, int index) const;
  static bool IsEmotionAnim(GamePlayerAnimType type, EmotionScriptData::Kind& kind);

 private:
  // Whoever has this table needs the world's too.
  Task<> FinishLoading() override;
};

class CardControl_Holdem_AnimTable final
    : public BaseAnim_Table<CardControl_Holdem_AnimTable, CardControl_Holdem_AnimProperty> {};
class CardControl_Baccara_AnimTable final
    : public BaseAnim_Table<CardControl_Baccara_AnimTable, CardControl_Baccara_AnimProperty> {};
class CardControl_BlackJack_AnimTable final
    : public BaseAnim_Table<CardControl_BlackJack_AnimTable, CardControl_Blackjack_AnimProperty>,
      public BlackjackAnimKinds<CardControl_BlackJack_AnimType> {};
class Holdem_DealerAnim_Table final : public DealerAnimBase_Table<Holdem_DealerAnim_Table, Holdem_DealerAnim_Property> {
};
class Baccara_DealerAnim_Table final
    : public DealerAnimBase_Table<Baccara_DealerAnim_Table, Baccara_DealerAnim_Property> {};
class BlackJack_DealerAnim_Table final
    : public DealerAnimBase_Table<BlackJack_DealerAnim_Table, BlackJack_DealerAnim_Property>,
      public BlackjackAnimKinds<BlackJack_DealerAnimType> {};

// About a clip, in the table of that type. The world's animators have none.
namespace PlayerAnimTable {

std::span<const float> GetEventsFrame(AnimationStateMachineType type, std::string_view condition);
bool IsReversePlay(AnimationStateMachineType type, std::string_view condition);

}  // namespace PlayerAnimTable
}  // namespace quellin
