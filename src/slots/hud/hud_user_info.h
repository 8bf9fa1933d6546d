#pragma once

#include "data/json/slot_data_table.h"
#include "engine/animation/tween.h"
#include "engine/base/decimal.h"
#include "slots/features/ui/ui_base.h"
#include "slots/hud/hud_spin.h"

namespace quellin {

class MainMenuProfile;
class VirtualServer;
struct GetAllCryptoPaybackPointResponse;
struct GetCryptoPaybackPointResponse;
struct MessageRewardAllResponse;
struct MessageRewardResponse;
struct PresentSlotPointResponse;
struct SlotCoinExchangeData;
struct SlotMinutesJackpotRewardData;

// The balance of the HUD: what is shown, and the last balance the server reported. In server mode it keeps the wallet
// in step and folds in coins that arrive from outside the machine: mail rewards, payback points, exchanges, presents
// and minutes-jackpot prizes.
class HudUserInfo final : public Component {
 public:
  void SetUserInfo(Ref<SlotMain> slotMain, Callback<void(bool isUpdate, Decimal value)> onUpdate);
  // Shows start + add; a prize above zero rings.
  void UpdateCoin(Decimal start, Decimal add, bool isUpdate, bool isSound);
  void UpdateUserLastCoin(Decimal start, Decimal add) { _userLastCoin = start + add; }
  void UpdateProfileExp() {}
  Decimal Coin() const { return _coin; }
  Decimal UserLastCoin() const { return _userLastCoin; }

 private:
  void OnDestroy() override;
  bool IsServer() const;
  bool IsDivision() const;
  void AddOutsideCoin(Decimal value, bool isSound);
  void OnExchange(const SlotCoinExchangeData& response);
  void OnPresent(const PresentSlotPointResponse& response);
  void OnRewardAll(const MessageRewardAllResponse& response);
  void OnReward(const MessageRewardResponse& response);
  void OnPayback(const GetCryptoPaybackPointResponse& response);
  void OnAllPayback(const GetAllCryptoPaybackPointResponse& response);
  void OnMinutesJackpot(const SlotMinutesJackpotRewardData& response);

  Ref<SlotMain> _slotMain;
  Ref<VirtualServer> _virtualServer;
  Callback<void(bool, Decimal)> _updateUserCoin;
  Decimal _coin;
  Decimal _userLastCoin;
  Ref<MainMenuProfile> _profile;
  bool m_listening = false;
};

// One layout's balance, with the announcement of a minutes-jackpot prize.
class HudUserInfoUI final : public UI_Base, public ISlotMiniMoveObject {
 public:
  NAMED_ENUM(AnimationTexts, DivisionUserCoin);
  NAMED_ENUM(Texts, TextGetTitle, TextGetValue, DivisionName);
  NAMED_ENUM(SkeletonViews, SkeletonViewGet);
  NAMED_ENUM(CanvasGroups, CanvasGet);
  NAMED_ENUM(Buttons, ButtonDivisionBuyIn);

  void Init() override;
  void SetUserInfoUI(Ref<SlotMain> slotMain, Decimal coin, Callback<> actionMoveObject);
  // Counts to `coin` over `duration` seconds.
  void UpdateCoinUI(Decimal coin, Decimal duration);
  void MakeGetAnimation();
  // Has the machine's ready step paint the announcement of a minutes-jackpot prize, which stands see-through until one
  // comes: its rays, and its words at each size that they shrink from as they come in.
  void ReadyToDrawItsAnnouncement() const;
  int SortingOrder() const override { return 0; }
  void MoveObjects(Ref<SceneObject> tr, bool isOverrideSorting) override;

 private:
  void OnDestroy() override;
  void OnMinutesJackpot(const SlotMinutesJackpotRewardData& response);
  void OnClickExchange();

  Ref<SlotMain> _slotMain;
  Ref<VirtualServer> _virtualServer;
  Callback<> onMoveObject;
  Tween _sequenceGet;
};

// One layout's win counter.
class HudWinCoin final : public UI_Base {
 public:
  NAMED_ENUM(Objects, TextWinCoin);

  void Init() override;
  // Counts to `value` in a second; zero shows at once.
  void UpdateWinCoin(Decimal value, eHudState state);
  void SetWinCoin() { UpdateWinCoin(0, eHudState::None); }
  Ref<SceneObject> TransWinCoin() const;
  // What the counter shows now.
  Decimal Shown() const { return m_target; }

 private:
  Decimal m_target;
};

// A line of text over the reels, shown only when it has words.
class HudPaylines final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetText(std::string_view txt);

  Ref<SceneObject> root;
  Ref<Text> text;
};

class HudPurchase final : public UI_Base {
 public:
  NAMED_ENUM(Buttons, BuyButton, SaleButton);
  void Init() override {}
};

}  // namespace quellin
