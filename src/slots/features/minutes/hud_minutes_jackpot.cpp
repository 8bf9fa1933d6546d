/*
 * Keeps a timed jackpot's widget in step with the slot server and counts the player's wins in
 * between. StartPlatformJackpot stores the machine and starts Polling, whose reply goes through
 * OnReply into _state, _nextTime and diffTime. From those three OnLateUpdate works out the time
 * left each frame, and SetRemainTime draws it or, once it has run out, asks the server again.
 * Between replies, CheckStartPlatformJackpot either polls at once or adds the win to the stored
 * _jackpotData. Both ways end in UpdateMinutesJackpot, which passes the same data to the ranking
 * and the detail. The requests are made only while no SlotDivisionManager exists.
 */
#include "slots/features/minutes/hud_minutes_jackpot.h"

#include <algorithm>
#include <memory>

#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "net/http/routes/shop.h"
#include "net/http/web_executer.h"
#include "slots/engine/division/slot_division_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/features/minutes/minutes_jackpot_rank.h"
#include "slots/flow/server/virtual_server.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr Seconds kPollEvery = 30.0;
constexpr double kBlinkBelow = 31;
constexpr Color kRed{1, 0, 0, 1};

// Negative values are drawn as "00", so a count-down that overshoots shows no minus sign.
std::string TwoDigits(int value) { return fmt::format("{:02}", std::max(value, 0)); }

// Ranks from `first` on, by score from the highest, ties keeping their order.
void Resort(std::vector<MinutesJackpotTop>& rows, int first) {
  std::ranges::stable_sort(rows, std::greater<>(), &MinutesJackpotTop::score);
  for (MinutesJackpotTop& row : rows) row.rank = first++;
}

}  // namespace

REGISTER_COMPONENT(HudMinutesJackpot);

// The Bind calls come first because the GetObject lookups below read what they bound. Both panels
// start hidden; OnReply shows Base_Root once a reply has a state other than NONE.
void HudMinutesJackpot::Init() {
  Bind<Text, Texts>();
  Bind<SceneObject, Objects>();
  Bind<MinutesJackpotRank>();
  Bind<MinutesJackpotDetail>();
  GameUtil::SafeActive(GetObject(Objects::ResultPanel), false);
  GameUtil::SafeActive(GetObject(Objects::Base_Root), false);
  if (const Ref<SceneObject> top = GetObject(Objects::Topback)) {
    if (const Ref<Button> button = top->GetComponent<Button>())
      button->Clicked.Add(this, &HudMinutesJackpot::OnClickDetail);
  }
  if (!IsPlatform()) return;
  if (const Ref<WebExecuter> executer = GameMaster::Instance()->webExecuter) {
    executer->AddNetworkResponse<SymbolEquipResponse>({this, &HudMinutesJackpot::OnSymbolEquip});
  }
  if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->AddGameUIActionObject(this);
  // OnDestroy relies on this flag instead of asking IsPlatform() again, since the answer may have
  // changed by then. It undoes just what was registered here.
  m_registered = true;
}

bool HudMinutesJackpot::IsPlatform() const {
  return GameMaster::IsCreateInstance() && !SlotDivisionManager::Instance();
}

// While the game is quitting there may be no GameMaster left, and then there is nothing to
// unregister from.
void HudMinutesJackpot::OnDestroy() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!m_registered || !master) return;
  if (const Ref<WebExecuter> executer = master->webExecuter) {
    executer->RemoveNetworkResponse<SymbolEquipResponse>({this, &HudMinutesJackpot::OnSymbolEquip});
  }
  if (GameUIManager::IsCreateInstance()) GameUIManager::Instance()->RemoveGameUIActionObject(this);
}

// The player has put on another symbol: the rows marked as the player's are repainted now instead
// of waiting for the next poll.
void HudMinutesJackpot::OnSymbolEquip(const SymbolEquipResponse& response) {
  if (!response.IsDone()) return;
  if (const Ref<MinutesJackpotRank> rank = GetJackpotRank()) rank->UpdateSymbolMe(response.id);
  if (const Ref<MinutesJackpotDetail> detail = GetJackpotDetail()) detail->UpdateSymbolMe(response.id);
}

// The first bound ranking, or null when the prefab has none; callers have to check.
Ref<MinutesJackpotRank> HudMinutesJackpot::GetJackpotRank() const {
  const auto all = GetAll<MinutesJackpotRank>();
  return all.empty() ? nullptr : all.front();
}

Ref<MinutesJackpotDetail> HudMinutesJackpot::GetJackpotDetail() const {
  const auto all = GetAll<MinutesJackpotDetail>();
  return all.empty() ? nullptr : all.front();
}

GAME_UI_STATE HudMinutesJackpot::GetBlockUIState() const {
  const Ref<MinutesJackpotRank> rank = GetJackpotRank();
  const Ref<MinutesJackpotDetail> detail = GetJackpotDetail();
  return (rank && rank->IsActive) || (detail && detail->IsActive) ? GAME_UI_STATE::RightIcon : GAME_UI_STATE::None;
}

void HudMinutesJackpot::ShowPaenl() {
  if (rectTransform) SlideXTo(this, 0, 0.1s);
}

void HudMinutesJackpot::HidePaenl() {
  if (rectTransform) SlideXTo(this, HIDEPOSX, 0.1s);
}

void HudMinutesJackpot::SetStateCheck(Callback<eState()> stateCheck) {
  if (const Ref<MinutesJackpotRank> rank = GetJackpotRank()) rank->SetStateCheck(stateCheck);
  if (const Ref<MinutesJackpotDetail> detail = GetJackpotDetail()) detail->SetStateCheck(stateCheck);
}

// The first machine passed in is kept for good. Later calls pass null just to poll again, and do
// nothing if no machine has been set yet. Restart replaces the routine held in coStart, so one
// polling routine is kept at a time.
void HudMinutesJackpot::StartPlatformJackpot(Ref<SlotMain> slotMain) {
  if (SlotDivisionManager::Instance()) return;
  if (!_slotMain && slotMain) {
    _slotMain = slotMain;
    if (const Ref<MinutesJackpotRank> rank = GetJackpotRank()) rank->SetData(slotMain);
    if (const Ref<MinutesJackpotDetail> detail = GetJackpotDetail()) detail->SetData(slotMain);
  }
  if (!_slotMain) return;
  Restart(coStart, Polling());
}

bool HudMinutesJackpot::IsIdle() const {
  return _slotMain && !_slotMain->IsNextTurn(false) && _slotMain->curMachine &&
         _slotMain->curMachine->GetCurrState() == eState::Idle;
}

// One request and at most one follow-up. The routine doesn't loop: it calls StartPlatformJackpot,
// which puts a fresh routine in its place.
Routine HudMinutesJackpot::Polling() {
  GameUtil::SafeText(GetText(Texts::RemainTimeTextM), "0");
  GameUtil::SafeText(GetText(Texts::RemainTimeTextS), "0");
  GameUtil::SafeText(GetText(Texts::WaitTimeText), "");
  // Shared with the reply, which may come after this routine has been stopped and started again.
  const auto received = std::make_shared<bool>(false);
  _slotMain->virtualServer()->RecvMinutesJackpotData(
      {this, [this, received](std::optional<SlotMinutesJackpotData> reply) {
         *received = true;
         // The reward isn't claimed here. The event state is only set on the machine, and only if
         // OnReply finds something to claim.
         if (OnReply(reply)) _slotMain->SetEventState(eState::Event_MinutesJackpot);
       }});
  co_await Until([received] { return *received; });
  // During a result no 30 s poll is needed: the count-down itself asks again when the phase runs
  // out, through the Poll view.
  if (_state == MinutesJackpotState::RESULT) co_return;
  co_await RealDelay(kPollEvery);
  const SpinResult* turn = _slotMain->GetTurn();
  const bool minigameWithoutPrize =
      turn && turn->miniGame && !turn->miniGame->empty() && turn->miniGame->front().prize <= 0;
  // If the machine is busy after the wait, the routine ends without a request. The next one then
  // comes from CheckStartPlatformJackpot or from the count-down running out.
  if (IsIdle() || minigameWithoutPrize) StartPlatformJackpot(nullptr);
}

// Returns false without touching the stored data when there is no reply, so the widget goes on
// showing the last known state.
bool HudMinutesJackpot::OnReply(const std::optional<SlotMinutesJackpotData>& reply) {
  if (!reply) return false;
  // Must be worked out before _state and _prevGameIdx are overwritten below, as it compares the
  // reply with the previous one. A RESULT with gameIdx 8 claims if the last reply carried 7, but
  // not if it carried 8. READY is the starting value of _state, which makes the first reply claim
  // whatever its status.
  const bool claim = _state == MinutesJackpotState::READY ||
                     (reply->status == MinutesJackpotState::RESULT && reply->gameIdx != _prevGameIdx);
  _jackpotData = reply;
  _prevGameIdx = reply->gameIdx;
  _state = reply->status;
  _nextTime = reply->time;
  // Positive when the local clock is ahead. With 12:00:05 here and 12:00:00 in the reply, diffTime
  // is 5, and OnLateUpdate takes those 5 s off the local time before comparing it with _nextTime.
  diffTime = (DateTime::UtcNow() - reply->now).TotalSeconds();
  _isUpdateTimer = true;
  const bool shown = _state != MinutesJackpotState::NONE;
  GameUtil::SafeActive(GetObject(Objects::Base_Root), shown);
  GameUtil::SafeActive(GetJackpotDetail(), shown);
  UpdateMinutesJackpot();
  return claim;
}

// Redraws everything from the stored data, whether it came from the server or was changed by
// AddScore.
void HudMinutesJackpot::UpdateMinutesJackpot() {
  if (!_jackpotData) return;
  if (const Ref<Text> total = GetText(Texts::TotalWinPrizeText)) total->SetText(Format("N0", _jackpotData->total));
  if (const Ref<SceneObject> result = GetObject(Objects::ResultPanel)) {
    result->SetActive(_state == MinutesJackpotState::RESULT);
  }
  if (const Ref<MinutesJackpotRank> rank = GetJackpotRank()) rank->UpdateMinutesJackpot(*_jackpotData);
  if (const Ref<MinutesJackpotDetail> detail = GetJackpotDetail()) detail->UpdateData(*_jackpotData);
}

// The checks run from the lowest limit up, so their order matters: 0.4 s left is still Play or
// Result, 0 and -0.5 are Wait, and -1 is Poll. The second between 0 and -1 delays the new request
// until the phase is over by the server's clock.
eMinutesJackpotView HudMinutesJackpot::ViewOf(MinutesJackpotState state, Seconds remaining) {
  if (remaining.value <= -1) return eMinutesJackpotView::Poll;
  if (remaining.value <= 0) return eMinutesJackpotView::Wait;
  return state == MinutesJackpotState::RESULT ? eMinutesJackpotView::Result : eMinutesJackpotView::Play;
}

Color HudMinutesJackpot::DigitColor(Seconds remaining) {
  if (remaining.value >= kBlinkBelow) return kBlack;
  // The fraction is cut off first: 30.9 counts as 30 and is red, 29.4 counts as 29 and is white.
  return static_cast<int64_t>(remaining.value) % 2 == 0 ? kRed : kWhite;
}

void HudMinutesJackpot::OnLateUpdate() {
  if (!_isUpdateTimer || _state == MinutesJackpotState::NONE) return;
  SetRemainTime((_nextTime - DateTime::UtcNow().AddSeconds(-diffTime)).TotalSeconds());
}

void HudMinutesJackpot::SetRemainTime(Seconds remaining) {
  const Ref<Text> minutes = GetText(Texts::RemainTimeTextM), seconds = GetText(Texts::RemainTimeTextS);
  const Ref<Text> wait = GetText(Texts::WaitTimeText);
  const int whole = static_cast<int>(remaining.value);
  switch (ViewOf(_state, remaining)) {
    case eMinutesJackpotView::Play:
      // ViewOf answers Play for every state but RESULT while time is left, so the other states are
      // sorted out here and leave the digits as they are.
      if (_state != MinutesJackpotState::PLAY) break;
      for (const Ref<Text>& text : {minutes, seconds}) {
        if (text) text->SetColor(DigitColor(remaining));
      }
      // With 95.7 s left, whole is 95, which gives "01" and "35".
      if (minutes) minutes->SetText(TwoDigits(whole / 60));
      if (seconds) seconds->SetText(TwoDigits(whole % 60));
      break;
    case eMinutesJackpotView::Result:
      for (const Ref<Text>& text : {minutes, seconds}) {
        if (!text) continue;
        text->SetColor(kBlack);
        text->SetText("-");
      }
      if (wait) wait->SetText(fmt::format("{}:{}", TwoDigits(whole / 60), TwoDigits(whole % 60)));
      break;
    case eMinutesJackpotView::Wait:
      GameUtil::SafeActive(GetObject(Objects::ResultPanel), true);
      GameUtil::SafeText(wait, "");
      break;
    case eMinutesJackpotView::Poll:
      // Cleared before polling, or each following frame would land here again and send another
      // request. OnReply sets it again when data arrives.
      _isUpdateTimer = false;
      StartPlatformJackpot(nullptr);
      break;
  }
}

// After a win, the server is asked unless the turn has a paid minigame or IsNextTurn(true) holds.
// In those two cases the score is counted locally.
void HudMinutesJackpot::CheckStartPlatformJackpot(Decimal addPrize) {
  if (SlotDivisionManager::Instance() || !_slotMain) return;
  const SpinResult* turn = _slotMain->GetTurn();
  const bool paidMinigame = turn && turn->miniGame && !turn->miniGame->empty() && turn->miniGame->front().prize > 0;
  if (!paidMinigame && !_slotMain->IsNextTurn(true)) return StartPlatformJackpot(nullptr);
  NonePacketUpdate(addPrize);
}

void HudMinutesJackpot::NonePacketUpdate(Decimal addPrize) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  // A finished round's scores are final, so nothing is added during RESULT.
  if (!_jackpotData || _state == MinutesJackpotState::RESULT || !master) return;
  // A ticket's spins score nothing.
  const SlotData_Property* row = _slotMain->slotDataProperty();
  if (row && row->ticket.Value()) return;
  const SpinResult* turn = _slotMain->GetTurn();
  const Decimal prize = addPrize > 0 ? addPrize : (turn ? turn->prize : Decimal());
  AddScore(*_jackpotData, master->GetPlayerName(), prize);
  UpdateMinutesJackpot();
}

// The player is found by nickname in each list separately and may be in both, one or neither. A
// list without the player stays unchanged.
void HudMinutesJackpot::AddScore(SlotMinutesJackpotData& data, std::string_view nickname, Decimal prize) {
  if (const auto own = std::ranges::find(data.top3, nickname, &MinutesJackpotTop::nickname); own != data.top3.end()) {
    own->score += prize;
    Resort(data.top3, 1);
  }
  if (const auto own = std::ranges::find(data.aroundMe, nickname, &MinutesJackpotTop::nickname);
      own != data.aroundMe.end()) {
    own->score += prize;
    // The list keeps the rank it started with, read before the sort. With ranks 7, 8, 9 and scores
    // 500, 400, 300, a win of 250 for the last row gives 550, 500, 400, again ranked 7, 8, 9. A
    // player can't climb above the list's first rank until the server sends new rows.
    Resort(data.aroundMe, data.aroundMe.front().rank);
  }
}

void HudMinutesJackpot::OnClickDetail() {
  if (const Ref<MinutesJackpotDetail> detail = GetJackpotDetail()) detail->OnClickDetail();
}

void HudMinutesJackpot::OnCloseDetail() {
  if (const Ref<MinutesJackpotDetail> detail = GetJackpotDetail()) detail->OnCloseDetail();
}

}  // namespace quellin
