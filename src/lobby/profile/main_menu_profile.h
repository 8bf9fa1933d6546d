#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/scene/tweening.h"
#include "engine/base/decimal.h"
#include "engine/text/text.h"
#include "lobby/lobby_kinds.h"
#include "net/models/game_kinds.h"
#include "net/nats/messages.h"

namespace quellin {

class Button;
class Image;
class Slider;
class Sprite;
class WalletCoin;
struct CoinMultipleScriptData;
struct PlayerCheckReceiveBuyinRakebackResponse;

// The profile and wallet bar; at a hold'em table, the buy-in box. It also keeps the coin that the player plays with.
// It only shows balances: whoever floats a change has changed the wallet, or is about to.
class MainMenuProfile final : public CacheObjectTweener {
 public:
  using WalletKind = quellin::WalletKind;
  using ProfileState = quellin::ProfileState;
  using NoticeKind = NatsRecords::NoticeKind;
  NAMED_ENUM(WalletState, Same, Add, Remove);
  NAMED_ENUM(STANDARD_AMOUNT, DEFAULT, HUNDRED_MILLION = 100'000'000, ONE_BILLION = 1'000'000'000);

  // The id of the menu's slides, which a scene move lets play on: the wallet's, and the reserved seat's banner.
  static constexpr std::string_view MAIN_MENU_EXCLUDE_KEY = "MAIN_MENU";
  static constexpr int64_t MIN_PRESENT_SEED = 1, MAX_PRESENT_SEED = 100;
  static constexpr int MAX_PRESENT_SEED_COUNT = 100, MAX_CHARGE_COUNT = 10;  // in a day
  static constexpr float CHANGE_WALLET_DELAY = 0.2f, CHANGE_WALLET_MASK_PADDING = 9;

  // The amount that floats up beside the wallet.
  struct ChagneWalletCoin {
    void Describe(Fields& fields);

    Ref<CanvasGroup> m_changeWalletCoin;
    Ref<RectTransform> m_changeWalletRect;
    Ref<Image> m_changeCoinIcon, m_targetCoinIcon;
    Ref<Text> m_changeCoinText;
  };

  // What a hand has won, over the buy-in box.
  struct ChangeIngameCoin {
    void Describe(Fields& fields);

    Ref<CanvasGroup> m_changeIngameCoin;
    Ref<SceneObject> m_getCoinObj, m_getRakebackObj;
    Ref<Text> m_getCoinTitle, m_getCoinText, m_getRakebackTitle, m_getRakebackText;
  };

  struct TestCouponData {
    int ticketCouponCount = 0;
    int64_t machineCouponCount = 0, hammerCouponCount = 0;
  };

  // The lobby canvas's. Empty before that is built, and while quitting.
  static Ref<MainMenuProfile> Instance();

  void Describe(Fields& fields) override;

  // The player: main_menu_profile.cpp

  // At each sign-in, once the wallet is filled.
  void Init(int initLevel, int initExp, int symbolId, int frameid);
  void UpdateProfileIcon(int id, int frame);
  // A level of 0 changes only the experience. A new level pays `newValue` in gold into the wallet.
  void UpdateLevel(int level, int exp, Decimal newValue, Callback<> levelUpAction = {});
  int levelValue() const { return m_levelValue; }
  void SetLevelValue(int level);
  int expValue() const { return m_expValue; }
  void ShowProfile(bool isShow);

  AssetRef<Sprite> GetWalletCoinIcon(int houseSeq, bool isTournament = false) const;
  AssetRef<Sprite> GetTicketIcon(int index) const;
  static int GetGrade(Decimal value);
  // -1 stands for the gold balance.
  static int GetGradeValue(Decimal value = -1);

  void UpdateSeed(int64_t value) { seed = value; }
  void AddSeed(int64_t value) { seed += value; }
  void SetGoldChargeCount(int leftCount) { chargeCount = leftCount; }
  // True when no charge is left.
  bool IsChargeCoin() const { return chargeCount < 1; }
  void SetCouponInit() { testCouponData = {}; }
  // The running total of split-screen play is kept, but never shown.
  void SetSlotGoldStatus(bool isActive, bool isForce);
  void UpdateSlotGoldStatus(Decimal value);
  Decimal GetSlotGoldStatus() const { return _slotGoldStatus; }

  void ActiveReceiveRakeBack(bool isActive);

  // The selected coin and the sliding wallet: profile_wallet.cpp

  // Selects the edition's default coin, and starts the slide unless it runs.
  void InitWalletKind();
  // `kind` counts only when `houseSeq` is 0. False, without any change, for a coin that the wallet does not hold.
  bool ChangeWalletKind(WalletKind kind, int houseSeq = 0, bool isConnectSocket = true);
  // Until `RevertWalletKind`, which returns to the coin selected before.
  void FakeChangeWalletKind(WalletKind kind);
  void RevertWalletKind();
  // Until `RevertHouseKind`, which always returns to gold.
  void FakeChangeHouseKind(int houseSeq);
  void RevertHouseKind(bool isConnectSocket = true);
  // `None` is the selected kind; `Club` and `Blockchain` are the selected coin.
  int ConvertWalletKind(WalletKind kind) const;
  // The coin's row, if it has one, and the answer.
  static std::pair<const CoinMultipleScriptData*, bool> IsNotBlockchain(int houseSeq);

  void StartSlideWallet();
  // Puts the first coin back on show, even when stopped halfway through a slide.
  void StopSlide();
  void UpdateProfileWallet(int houseSeq, Decimal value, int count);
  void UpdateCurrency();
  void UpdateWalletActive(bool isActive);

  // The buy-in box: profile_buy_in.cpp

  // Takes what the chips have grown by out of the wallet; all of them when `isFirst`.
  void InitHoldemBuyIN(Decimal buyIN, bool isFirst);
  // The same box for a seat come back to, which was paid for when it was taken: nothing leaves the wallet.
  void ShowKeptHoldemSeat(Decimal chips);
  void InitTournamentBuyIN(Decimal buyIN);
  void HideHoldemBuyIN();
  // The text follows when the chips have arrived.
  void UpdateBuyINvalue(Decimal value);
  Decimal buyINchips() const { return m_buyINvalue; }
  // Whether the coin's sub coin paid for any of the chips at the seat, which the servers pay back into it first. A
  // seat come back to was paid for out of this bar's sight, so it may have.
  bool IsBuyInFromSubCoin() const { return !m_buyINfromSubCoin || *m_buyINfromSubCoin > 0; }
  void UpdateBBValue(Decimal BBValue) { m_currentBBValue = BBValue > 0 ? BBValue : Decimal(1); }
  void UpdateBBState(bool isShowBB);
  void SetLimitText();
  void SlideShowBuyIN(Decimal getvalue, Decimal getPayback);
  Routine CoCountEffectValue(Decimal addValue);

  ProfileState ProfileWalletState() const { return m_profileWalletState; }
  void SetProfileWalletState(ProfileState state);
  // Between the wallet and the buy-in box; from the wallet shown for a moment over the box, back to the box.
  void ChangeWalletToBuyIn();
  // Shows that state's box in front; while a passing change of the wallet shows, nothing.
  void ChangeWalletToBuyIn(ProfileState changeState);

  // Floating amounts: profile_floating.cpp. Nothing for 0.

  void FloatingCoin(Decimal value, WalletKind kind) { FloatingCoin(value, ConvertWalletKind(kind)); }
  // House 0 is the selected coin.
  void FloatingCoin(Decimal value, int houseSeq);
  // The same, for a caller that awaits it: it is over when it returns.
  Task<> FloatingWalletCoin(Decimal value, int houseSeq);
  void FloatingValueInTextOnly(int64_t value, WalletKind kind);

  // The notice line: profile_notice.cpp

  NoticeKind CurNoticeMsgKind() const { return m_CurNoticeMsgKind; }
  void SetCurNoticeMsgKind(NoticeKind kind);
  void InfoMsgInit(NoticeKind kind, int count = 0);
  // Fades the line out, and then opens the screen that it is about.
  void InfoMsgOnClick();
  void CloseInfoMsg();
  // When the line tells of a tournament to return to.
  void CloseTournamentReconnectMsg();

  // Change these two with `ChangeWalletKind` only.
  WalletKind walletKind = WalletKind::Gold;
  int houseKind = 2;
  WalletKind revertWalletKind = WalletKind::None;
  int revertHouseKind = 0;

  int64_t seed = 0;
  int seedGiveCount = 0;  // today
  int chargeCount = 0;    // left today
  bool isMaxChargeCountView = false;
  TestCouponData testCouponData;
  Ref<Text> playerName;

 private:
  static constexpr Seconds setBuyInDelay{0.75f};
  static constexpr Seconds kFirstCoinStands{2.5f};  // a turn of the wallet row

  void OnDestroy() override;

  void ListenToWallet();
  void ShowExp();
  void UpdateBankruptcyGrant(int) { chargeCount = MAX_CHARGE_COUNT; }
  void CheckReceiveRakeBack(const PlayerCheckReceiveBuyinRakebackResponse& response);
  void OnClickReceivableRakeBack();
  void OnClickShowProfile();
  void OnClickBox();

  void IndoorRoomSocketConnect();
  Ref<RectTransform> currencyValueRect() const { return currencyValue ? currencyValue->Rectangle() : nullptr; }
  // The fiat value rises with the coins; its row keeps it beside its symbol.
  void PutWorthAt(float y) const;
  void ShowCoin(WalletCoin& widget, int houseSeq);
  void ShowFirstCoins(const std::vector<int>& coins);

  void ShowProfileInfo(bool shown);
  void OpenBuyInBox(bool isCash);
  void WriteBuyIn();
  void PayBuyIn(int kind, Decimal change, bool isSitDown);
  void PayTopUp(int kind, Decimal change, int figuresAtStack);
  Task<> PayTopUpOnceTheTableIsKnown(Decimal change, int figuresAtStack);
  Routine WriteBuyInLater();
  Routine CoTempChangeBuyInToWallet();
  void StopTempChange();
  Routine ShowWinnings(Decimal coins, Decimal rakeback);

  Routine FloatingText(Color color, Decimal value);
  Routine FloatingTextOnley(Color color, int64_t value);
  void StopChangeText();

  void InfoMsgFadOut();
  Routine FadeNotice(float from, float to, Seconds duration, Callback<> endAction);

  Ref<SceneObject> profileInfo;
  Ref<Image> profileIcon, profileFrame;
  Ref<Slider> expGauge;
  Ref<Text> levelText;
  Ref<RectTransform> m_nameBox;
  std::array<float, 2> NAME_BOX_HEIGHT{30, 50};  // with the wallet row, and without
  Ref<Button> m_ShowProfileBtn, m_profileBtn, m_buyInBtn, m_NoticeMsgBtn, m_receiveRakeBack;
  int m_expValue = 0, m_levelValue = 0, m_maxExp = 0;

  Ref<SceneObject> walletCoinParent, walletCurrency;
  Ref<WalletCoin> m_repeatingWallet_1, m_repeatingWallet_2;
  Ref<Text> currencyValue, currencySymbol;
  int repeatingWalletCoin = 0;  // whose worth is shown
  int m_houseBeforeFake = 0;
  Tween m_slideTween;
  std::optional<float> m_shownX;  // where the bar rests when shown: the template's inset from the screen's edge
  std::vector<std::pair<int, Callback<void(Decimal)>>> m_walletListeners;  // by coin
  std::vector<AssetRef<Sprite>> m_ticketIcons;
  AssetRef<Sprite> m_tournamentCoinIcon, diaIcon;

  ProfileState m_profileWalletState = ProfileState::None;
  bool m_isChangeComplete = true;  // the last switch of the view has finished
  Ref<SceneObject> buyINBox, m_reBuyInIcon, m_changeWalletButton, m_todayLimitObj;
  Ref<Image> buyINCoinIcon;
  Ref<Text> buyinValueText, m_todaylimitText;
  ChangeIngameCoin m_buyInChangeCoin;
  Decimal m_buyINvalue, m_currentBBValue = 1;
  // Of what was paid for the seat's chips, the sub coin's part, as the servers count it: a top-up adds its own part to
  // no more of the old one than the chips left. Empty where the bar did not see the seat paid for.
  std::optional<Decimal> m_buyINfromSubCoin = Decimal();
  // How many seats the bar has given up: a top-up that waits for its table's word is paid only at the seat it was for.
  int m_seatsLeft = 0;
  // The figures of the coin at the table and of its sub coin that the servers had told when the stack was last shown.
  int m_figuresAtStack = 0;
  bool m_isBBState = false;
  bool m_isBuyInStale = false;  // the box has just opened, and its text is not yet the chips at this table

  ChagneWalletCoin m_changeWalletCoin;
  Ref<SceneObject> m_flyingCoinAnim;
  std::vector<Ref<Image>> m_flyingCoinAnimList;
  Routine m_coTempChange, m_coChangeValue;

  Ref<SceneObject> _goGoldStatus;
  Ref<Text> _textGoldStatus;
  Decimal _slotGoldStatus;

  Ref<SceneObject> m_NoticeMsgGo, m_noticeMsgCountObj;
  std::vector<Ref<SceneObject>> m_NoticeMsgKindGos;  // from kind 1
  Ref<CanvasGroup> m_NoticeMsgCV;
  Ref<Text> m_NoticeMsgText;
  NoticeKind m_CurNoticeMsgKind = NoticeKind::None;
  Routine m_NoticeMsgCo;
};

}  // namespace quellin
