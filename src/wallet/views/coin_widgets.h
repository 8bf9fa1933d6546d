#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "ui/controls/cool_down_ui.h"
#include "wallet/client_coin_manager.h"

namespace quellin {

class AnimationText;
class Button;
class CanvasGroup;
class Image;
class PointerEvents;

// One coin with its balance, the KXP beside it, and a cover while the player may not switch wallets.
class WalletCoin final : public Component, public ICoolDown {
 public:
  static constexpr Decimal kNoKxp = -1;

  void Describe(Fields& fields) override;

  // As one of several to choose from.
  void Init(int houseSeq, AssetRef<Sprite> image, Decimal value, Callback<void(WalletKind)> changeWalletAction);
  // As the player's own. The callback hears at each step of the cool-down whether that has ended.
  void PlayerCoin(int houseSeq, AssetRef<Sprite> image, Decimal coin, Decimal kxp,
                  Callback<void(bool)> resultCoolDownAction = {});
  // Ignores other houses.
  void UpdateCoin(int houseSeq, Decimal value);
  // In a slot scene these two count up to the value. `SetCoin` keeps the old balance for 0 or less.
  void SetCoin(Decimal coin, bool hideTextWhenNoCoin = false);
  void SetKxp(Decimal kxp);
  // Throws std::invalid_argument for a negative count.
  void SetDigits(int digit);

  Decimal coinValue() const { return m_coinValue; }
  void SetCoinValue(Decimal value);
  Decimal kxpValue() const { return m_kxpValue; }
  void SetKxpValue(Decimal value);

  bool CoolTime(float value) override;
  void OnClickSelectButton();

  int houseKind = 0;
  bool isEndCoolTime = true;

 private:
  void OnStart() override;
  void ShowIcon(const AssetRef<Sprite>& image);
  std::string TextOf(Decimal value) const;
  void CountTo(Ref<AnimationText> text, Decimal& shown, Decimal value);

  Ref<Image> m_coinIcon, m_coinMask, m_coinBackground;
  Ref<AnimationText> m_coinText, m_kxpText;
  Ref<SceneObject> m_kxpObjGroup;

  Decimal m_coinValue, m_kxpValue;
  Callback<void(bool)> m_endCoolDownAction;
  Callback<void(WalletKind)> m_walletCoinAction;
  std::string m_format = "#,0.##";
  int DecimalPlaces = 2;
};

// The profile bar's list of other wallets. Its object stays active; the panel below it fades in and out.
class WalletDropdown final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Opens it, and gives true, or closes it.
  bool Init();
  void OnClickWalletCoin(WalletKind kind);
  void OnClickWalletCoinApply();
  void OnClickWalletCoinCancel();
  void SetSelectable(bool isEnable);

 private:
  void ListCoins();
  void Close();
  Routine Fade(float alpha);

  Ref<CanvasGroup> m_dropdownCanvasGroup;
  Ref<PointerEvents> m_walletCoinDropdown;
  Ref<Button> m_applyButton;
  Ref<WalletCoin> m_coinRow;  // the template
  Ref<SceneObject> m_coinIcons;

  std::vector<Ref<WalletCoin>> m_walletCoins;
  WalletKind m_selectWalletKind = WalletKind::None;
  Routine m_coFade;
};

// The icon of one coin, or those of two overlapping, on one spot.
class MultiCoinIconLayout final : public Component {
 public:
  static constexpr Vec2 ONE_COIN[] = {{0, 0}};
  static constexpr Vec2 TWO_COIN[] = {{-25, 0}, {15, 0}};

  void Describe(Fields& fields) override;

  // With `isSubCoin` each coin is followed by its sub coin. Null ones are skipped, and only the first two are shown.
  void SetCoin(bool isSubCoin, std::initializer_list<const ClientCoinManager::CoinData*> coins);

 private:
  Ref<Image> m_icon;  // hidden, and copied for each coin
  std::vector<Ref<Image>> m_coinStack;
};

}  // namespace quellin
