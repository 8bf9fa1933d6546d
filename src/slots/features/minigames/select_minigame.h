#pragma once

#include <vector>

#include "engine/base/event.h"
#include "slots/features/minigames/minigame_manager.h"

namespace quellin {

class SkeletalView;

// A closed item of the pick game: tapped, it shows the outcome.
class SelectItem : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextValue);

  void Init() override;
  void Initialized(int resultIndex, Callback<> onSelect);
  void SetInteractable(bool isInteractable);
  void OnClickSelect();
  // Shows `shown` where the outcome comes.
  void ShowValue(const std::string& shown);
  // Every character that it may come to show of `definition`'s outcomes.
  virtual std::string FiguresOf(const MiniGameList& definition) const;

 protected:
  // Shows the outcome; the base writes the result index.
  virtual void UpdateSelect();
  Ref<Button> _button() const;

  int _resultIndex = 0;
  Callback<> _onSelect;
};

// A pick item of a free-spin pick: it shows the spins that the outcome gives, and opens with its clip.
class SelectItem_FreeSpins final : public SelectItem {
 public:
  void Describe(Fields& fields) override;
  void SetCount(int count) { m_count = count; }
  // Closed again, as a board kept from an earlier pick begins.
  void Close();
  std::string FiguresOf(const MiniGameList& definition) const override;

 protected:
  void UpdateSelect() override;

 private:
  int m_count = 0;
  std::string m_openClip = "Open";
};

// The pick game: every item hides the same outcome, and the board finishes a second after the first tap.
class SelectMain final : public BaseMinigame {
 public:
  void Init() override;
  void Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) override;
  Routine StartMinigame(Callback<> onComplete) override;
  void SetItemInteractable(bool isInteractable);

 protected:
  Routine OpenAnimation() override;
  Routine EndAnimation() override;
  Routine PlayMinigame() override;
  void ShowOutcomes(const MiniGameList& definition) override;

 private:
  void Result();
};

class ChoiceMain;

// An item of the match-three game: closed, opening a tier, open, and at the end lit when it shows the winning tier.
class ChoiceItem final : public UI_Base {
 public:
  void Init() override;
  void Initialized();
  void StartAnimation(Ref<ChoiceMain> main, Callback<> onComplete);
  void EndAnimation(int win, Callback<> onComplete);
  void OnClickButton();
  // The skeleton clip part of a tier: "Minor", "Major", "Mega", "Grand", or empty.
  static std::string AnimationKey(int index);
  int Index() const { return _index; }
  bool IsReady() const { return _isReady; }
  Ref<SkeletalView> GetSkeletonView() const;

 private:
  void SetReady(bool isReady) { _isReady = isReady; }

  Ref<ChoiceMain> _main;
  bool _isReady = false;
  bool _isEnd = false;
  int _index = -1;
};

// The match-three game: items open one by one until three show the tier that the reply chose. The hidden deck holds
// that tier three times and every other twice, so the third match is always the chosen one.
class ChoiceMain final : public BaseMinigame {
 public:
  void Init() override;
  void Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) override;
  Routine StartMinigame(Callback<> onComplete) override;
  // The next entry of the deck.
  int GetMinigameInfo();
  void SoundChoiceButton();
  // The deck for a list of tiers and the chosen one, before shuffling.
  static std::vector<int> MakeDeck(const std::vector<int>& gameIdx, int win);
  const std::vector<int>& Deck() const { return _tmpResult; }
  int Win() const { return _win; }

  // Readiness, to every opened item and then to the board.
  Event<bool> ActState;

 protected:
  Routine OpenAnimation() override;
  Routine EndAnimation() override;
  // Not part of the match-three game.
  Routine PlayMinigame() override;

 private:
  void CheckMinigame(bool isReady);

  int _win = 0;
  int _selectIndex = 0;
  std::vector<int> _tmpResult;
};

}  // namespace quellin
