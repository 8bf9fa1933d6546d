#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "slots/hud/hud_manager.h"
#include "slots/rules/slot_routes.h"
#include "ui/stack/chrome.h"

namespace quellin {

// What the count-down shows for the time left in a phase.
NAMED_ENUM(eMinutesJackpotView, Play, Result, Wait, Poll);

// The timed competition inside a machine: the count-down of its phase, the pot, the ranking around the player and the
// top three. It polls the slot server, keeps a clock in step with the server's and counts the player's own wins
// between polls; when a round has ended, the machine claims its reward at its next rest.
class MinutesJackpotDetail;
class MinutesJackpotRank;
struct SymbolEquipResponse;

class HudMinutesJackpot final : public HudMinutesJackpotPart, public IGameUIAction {
 public:
  NAMED_ENUM(Texts, RemainTimeTextM, RemainTimeTextS, WaitTimeText, TotalWinPrizeText);
  NAMED_ENUM(Objects, ResultPanel, Base_Root, Topback);
  // Where the widget slides to when hidden.
  static constexpr float HIDEPOSX = 500;

  void Init() override;
  void StartPlatformJackpot(Ref<SlotMain> slotMain) override;
  void CheckStartPlatformJackpot(Decimal addPrize) override;
  void OnCloseDetail() override;
  void SetStateCheck(Callback<eState()> stateCheck) override;
  void OnClickDetail();
  // The lobby's right icons are held while the ranking or the detail is open.
  GAME_UI_STATE GetBlockUIState() const override;
  // For binding to buttons and clips: the bar slides in, or away to `HIDEPOSX`.
  void ShowPaenl();
  void HidePaenl();

  Ref<MinutesJackpotRank> GetJackpotRank() const;
  Ref<MinutesJackpotDetail> GetJackpotDetail() const;

  // Whether a reply asks for the reward: the first one since the machine opened, or the result of a new round.
  bool OnReply(const std::optional<SlotMinutesJackpotData>& reply);
  // Adds a win to the player's rows, which keep their order by score, ties as they stood.
  static void AddScore(SlotMinutesJackpotData& data, std::string_view nickname, Decimal prize);
  static eMinutesJackpotView ViewOf(MinutesJackpotState state, Seconds remaining);
  // Black while 31 s or more remain, then red and white by turns each second.
  static Color DigitColor(Seconds remaining);

  MinutesJackpotState State() const { return _state; }
  const std::optional<SlotMinutesJackpotData>& Data() const { return _jackpotData; }

 private:
  void OnDestroy() override;
  void OnLateUpdate() override;
  void OnSymbolEquip(const SymbolEquipResponse& response);
  bool IsPlatform() const;
  Routine Polling();
  void SetRemainTime(Seconds remaining);
  // Between polls the player's own rows count on: `addPrize`, or the turn's prize when it is none.
  void NonePacketUpdate(Decimal addPrize);
  void UpdateMinutesJackpot();
  bool IsIdle() const;

  Ref<SlotMain> _slotMain;
  std::optional<SlotMinutesJackpotData> _jackpotData;
  Routine coStart;
  bool _isUpdateTimer = false;
  int _prevGameIdx = -1;
  MinutesJackpotState _state = MinutesJackpotState::READY;
  DateTime _nextTime;
  double diffTime = 0;  // seconds: the local clock less the server's
  bool m_registered = false;
};

}  // namespace quellin
