/*
 * Runs two bonus boards whose outcome is settled before the first tap. In the pick game the items
 * share one result, and a tap locks them and ends the board. In the match-three game ChoiceMain
 * shuffles a deck, and taps draw from it in order, whichever item is tapped. The event ActState
 * links items and board there: false locks the items while one opens, true unlocks them and makes
 * the board count its matches. Both boards report through _onComplete from their EndAnimation.
 */
#include "slots/features/minigames/select_minigame.h"

#include <ranges>

#include "core/scene/game_util.h"
#include "engine/animation/skeletal_view.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "slots/engine/events/slot_event_action.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"

namespace quellin {

Ref<Button> SelectItem::_button() const { return GetButton(0); }

void SelectItem::Init() {
  Bind<Text, Texts>();
  Bind<Button>();
  if (const Ref<Button> button = _button()) button->Clicked.Add(this, &SelectItem::OnClickSelect);
}

void SelectItem::Initialized(int resultIndex, Callback<> onSelect) {
  // Result disables the items, so a board that is used again has to enable them here.
  SetInteractable(true);
  _resultIndex = resultIndex;
  _onSelect = std::move(onSelect);
  GameUtil::SafeText(GetText(Texts::TextValue), "");
}

void SelectItem::SetInteractable(bool isInteractable) {
  if (const Ref<Button> button = _button()) button->SetInteractable(isInteractable);
}

void SelectItem::OnClickSelect() {
  UpdateSelect();
  _onSelect();
}

void SelectItem::UpdateSelect() { ShowValue(Format("N0", _resultIndex)); }

void SelectItem::ShowValue(const std::string& shown) { GameUtil::SafeText(GetText(Texts::TextValue), shown); }

namespace {

// The characters of the numbers, each once.
template <class Numbers>
std::string CharactersOf(const Numbers& numbers) {
  std::string characters;
  // Counts of 8, 10 and 15 give "8105": the 1 is already in when 15 comes. The format has to be
  // the one that UpdateSelect writes with, or the ready step paints other characters than a tap
  // shows.
  for (const auto number : numbers) {
    for (const char each : Format("N0", number)) {
      if (!Contains(characters, each)) characters += each;
    }
  }
  return characters;
}

}  // namespace

std::string SelectItem::FiguresOf(const MiniGameList& definition) const {
  // The base item writes the result index, so three outcomes can show 0, 1 or 2, which gives
  // "012".
  return CharactersOf(std::views::iota(0, static_cast<int>(definition.gameIdx.size())));
}

REGISTER_COMPONENT(SelectItem);

void SelectItem_FreeSpins::Describe(Fields& fields) { OPTIONAL_FIELDS(m_openClip); }

std::string SelectItem_FreeSpins::FiguresOf(const MiniGameList& definition) const {
  return CharactersOf(definition.count);
}

void SelectItem_FreeSpins::Close() {
  if (const Ref<SkeletalView> view = GetComponentInChildren<SkeletalView>(Inactive::Include)) view->Clear();
}

void SelectItem_FreeSpins::UpdateSelect() {
  ShowValue(Format("N0", m_count));
  if (const Ref<SkeletalView> view = GetComponentInChildren<SkeletalView>(Inactive::Include)) view->Play(m_openClip);
}

REGISTER_COMPONENT(SelectItem_FreeSpins);

void SelectMain::Init() { Bind<SelectItem>(); }

void SelectMain::Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) {
  BaseMinigame::Initialized(slotMain, gameIndex, resultIndex);
  const MiniGameList* definition = slotMain ? slotMain->virtualServer()->GetMiniGame(gameIndex) : nullptr;
  for (const Ref<SelectItem>& item : GetAll<SelectItem>()) {
    item->Initialized(resultIndex, {this, &SelectMain::Result});
    if (const Ref<SelectItem_FreeSpins> spins = item.As<SelectItem_FreeSpins>()) {
      // MinigameManager checks the index against gameIdx, not against count, which may be shorter;
      // the item then holds 0 spins.
      const bool known = definition && resultIndex < std::ssize(definition->count);
      spins->SetCount(known ? definition->count[resultIndex] : 0);
      spins->Close();
    }
  }
}

Routine SelectMain::StartMinigame(Callback<> onComplete) {
  _onComplete = std::move(onComplete);
  co_await OpenAnimation();
}

Routine SelectMain::OpenAnimation() { co_await NextFrame(); }

Routine SelectMain::PlayMinigame() { co_await NextFrame(); }

void SelectMain::ShowOutcomes(const MiniGameList& definition) {
  for (const Ref<SelectItem>& item : GetAll<SelectItem>()) item->ShowValue(item->FiguresOf(definition));
}

void SelectMain::SetItemInteractable(bool isInteractable) {
  for (const Ref<SelectItem>& item : GetAll<SelectItem>()) item->SetInteractable(isInteractable);
}

void SelectMain::Result() {
  // Locks the items before the wait of a second, so another tap cannot start a second ending.
  SetItemInteractable(false);
  Start(EndAnimation());
}

Routine SelectMain::EndAnimation() {
  co_await Delay(1s);
  const Callback<> done = std::exchange(_onComplete, {});
  done();
}

REGISTER_COMPONENT(SelectMain);

void ChoiceItem::Init() {
  Bind<SkeletalView>();
  Bind<Button>();
  if (const Ref<Button> button = GetButton(0)) button->Clicked.Add(this, &ChoiceItem::OnClickButton);
}

Ref<SkeletalView> ChoiceItem::GetSkeletonView() const { return Get<SkeletalView>(0); }

void ChoiceItem::Initialized() {
  _isReady = false;
  _isEnd = false;
  _index = -1;
  GameUtil::SafeActive(GetSkeletonView(), false);
}

std::string ChoiceItem::AnimationKey(int index) {
  switch (index) {
    case 2:
      return "Minor";
    case 3:
      return "Major";
    case 4:
      return "Mega";
    case 5:
      return "Grand";
    default:
      return "";
  }
}

void ChoiceItem::StartAnimation(Ref<ChoiceMain> main, Callback<> onComplete) {
  _main = main;
  main->ActState.Add(this, &ChoiceItem::SetReady);
  const Ref<SkeletalView> view = GetSkeletonView();
  if (!view) return onComplete();
  view->Object()->SetActive(true);
  view->SetSkin(SkeletalView::kDefaultSkin);
  view->Play("Start", false, {.onComplete = {this, [view, onComplete] {
                                               view->Play("Normal", true);
                                               onComplete();
                                             }}});
}

void ChoiceItem::OnClickButton() {
  if (!_isReady || !_main) return;
  _main->SoundChoiceButton();
  // The order matters: this item must hear false while it still listens, and must be gone before
  // the next true. So it stays locked once opened, while the unopened ones unlock again.
  _main->ActState(false);
  _main->ActState.Remove(this, &ChoiceItem::SetReady);
  _index = _main->GetMinigameInfo();
  const std::string key = AnimationKey(_index);
  const Ref<SkeletalView> view = GetSkeletonView();
  const auto opened = [this, view, key] {
    if (_main) _main->ActState(true);
    // Raising true may start the ending from inside this call, when this was the third match.
    // _isEnd is then set, and the looping clip must not replace the ending one.
    if (!_isEnd && view) view->Play("Result_" + key + "2", true);
  };
  // Without a view, or when Play returns false, the item counts as opened at once; otherwise the
  // board would stay locked by the false above.
  if (!view || !view->Play("Result_" + key, false, {.onComplete = {this, opened}})) opened();
}

void ChoiceItem::EndAnimation(int win, Callback<> onComplete) {
  _isEnd = true;
  const Ref<SkeletalView> view = GetSkeletonView();
  // For a winning tier 3 the matching items play "Result_Major3". The others play "Normal", as do
  // items never opened, whose index is still -1.
  const std::string clip = _index == win ? "Result_" + AnimationKey(_index) + "3" : "Normal";
  if (!view || !view->Play(clip, false, {.onComplete = onComplete})) onComplete();
}

REGISTER_COMPONENT(ChoiceItem);

void ChoiceMain::Init() { Bind<ChoiceItem>(); }

void ChoiceMain::Initialized(Ref<SlotMain> slotMain, int gameIndex, int resultIndex) {
  BaseMinigame::Initialized(slotMain, gameIndex, resultIndex);
  _selectIndex = 0;
  _tmpResult.clear();
  // Items left untapped in an earlier run still listen, and so does the board; clearing keeps them
  // from being added twice.
  ActState.Clear();
  for (const Ref<ChoiceItem>& item : GetAll<ChoiceItem>()) item->Initialized();
  // The parts of the machine that step aside for a match-three board hear that one starts.
  SlotEventAction::Instance()->ExecuteEventAction(
      SlotEventAction_Mark::Of(SlotEventAction_Mark::eType::ChoiceMinigame));
}

std::vector<int> ChoiceMain::MakeDeck(const std::vector<int>& gameIdx, int win) {
  std::vector<int> deck;
  // Tiers 2, 3 and 4 with 3 winning give 2, 2, 3, 3, 3, 4, 4. This relies on each tier being
  // listed once: a losing tier listed twice would lie in the deck four times.
  for (const int tier : gameIdx) deck.insert(deck.end(), tier == win ? 3 : 2, tier);
  return deck;
}

Routine ChoiceMain::StartMinigame(Callback<> onComplete) {
  _onComplete = std::move(onComplete);
  const MiniGameList* definition = _slotMain ? _slotMain->virtualServer()->GetMiniGame(_gameIndex) : nullptr;
  if (definition && _resultIndex >= 0 && _resultIndex < std::ssize(definition->gameIdx)) {
    _win = definition->gameIdx[_resultIndex];
    _tmpResult = MakeDeck(definition->gameIdx, _win);
    Random::Shared().Shuffle(_tmpResult);
  }
  co_await OpenAnimation();
  ActState(true);
  // The board joins after its items, so a raise reaches it last. CheckMinigame can then lock the
  // items without a later listener unlocking them.
  ActState.Add(this, &ChoiceMain::CheckMinigame);
}

Routine ChoiceMain::OpenAnimation() {
  // Shared, as the items' callbacks hold the counter and may outlast this routine.
  auto finished = std::make_shared<int>(0);
  const std::vector<Ref<ChoiceItem>> items = GetAll<ChoiceItem>();
  for (const Ref<ChoiceItem>& item : items) {
    item->StartAnimation(this, {this, [finished] { ++*finished; }});
    co_await Delay(0.1s);
  }
  co_await While([&] { return *finished < std::ssize(items); });
  _state = eMinigameState::Ready;
}

int ChoiceMain::GetMinigameInfo() {
  // An item more than the deck holds shows the chosen tier; the board then has more items than it needs.
  const int entry = _selectIndex < std::ssize(_tmpResult) ? _tmpResult[_selectIndex] : _win;
  ++_selectIndex;
  return entry;
}

void ChoiceMain::SoundChoiceButton() {
  if (_slotMain) _slotMain->Resource()->PlaySound("choice_button");
}

void ChoiceMain::CheckMinigame(bool isReady) {
  if (!isReady || _selectIndex < 1 || _state == eMinigameState::End) return;
  int matches = 0;
  // Only the drawn part of the deck counts: with 4 winning and 3, 4, 5, 4, 2, 4 drawn, the sixth
  // tap brings the third match.
  for (int i = 0; i < _selectIndex && i < std::ssize(_tmpResult); ++i) matches += _tmpResult[i] == _win;
  if (matches != 3) return;
  // Calls this method again with false, which returns at once. The items stay locked while the
  // ending plays.
  ActState(false);
  Start(EndAnimation());
}

Routine ChoiceMain::EndAnimation() {
  if (_slotMain) _slotMain->Resource()->PlaySound("choice_match");
  auto finished = std::make_shared<int>(0);
  const std::vector<Ref<ChoiceItem>> items = GetAll<ChoiceItem>();
  for (const Ref<ChoiceItem>& item : items) item->EndAnimation(_win, {this, [finished] { ++*finished; }});
  co_await While([&] { return *finished < std::ssize(items); });
  if (_slotMain) _slotMain->Resource()->StopSound("choice_match");
  _state = eMinigameState::End;
  const Callback<> done = std::exchange(_onComplete, {});
  done();
}

Routine ChoiceMain::PlayMinigame() {
  throw std::logic_error("the match-three game plays by its items' taps");
  // Not reached, but it makes this function a coroutine, so the throw happens inside the routine.
  co_return;
}

REGISTER_COMPONENT(ChoiceMain);

}  // namespace quellin
