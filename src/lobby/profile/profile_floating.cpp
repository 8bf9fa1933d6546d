/*
 * Shows a change of a balance as a signed, coloured amount beside the wallet, without changing the
 * balance itself. One path slides the amount and briefly brings the wallet in front of the buy-in
 * box; the other only fades the text. Both write to the same label and keep their routine in
 * `m_coChangeValue`, so a new amount first stops the one still showing.
 */
#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "engine/animation/fade.h"
#include "engine/animation/tween.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "lobby/profile/main_menu_profile.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

// Tournament chips are whole.
std::string AmountText(Decimal amount) {
  return GameData::Instance()->tournamentData ? Format("N0", amount) : ClientCoinManager::ConvertCoinToString(amount);
}

}  // namespace

void MainMenuProfile::FloatingCoin(Decimal value, int houseSeq) {
  if (value == 0) return;
  const Color color = value > 0 ? ColorUtil::WALLET_INC : ColorUtil::WALLET_DEC;
  if (houseSeq == 0) houseSeq = houseKind;
  const AssetRef<Sprite> icon = GetWalletCoinIcon(houseSeq, false);
  // After a loss these images keep the icon of the last gain.
  if (value > 0) {
    for (const Ref<Image>& image : m_flyingCoinAnimList) image->SetSprite(icon);
  }
  if (m_changeWalletCoin.m_changeCoinIcon) m_changeWalletCoin.m_changeCoinIcon->SetSprite(icon);
  if (Config::BRINDLE_BUILD() && m_changeWalletCoin.m_targetCoinIcon)
    m_changeWalletCoin.m_targetCoinIcon->SetSprite(icon);
  // A wallet view still open from an earlier amount is closed first, so its timer starts afresh.
  // The new view must start before the text, because `FloatingText` waits only if it finds
  // `m_coTempChange` running.
  StopTempChange();
  Restart(m_coTempChange, CoTempChangeBuyInToWallet());
  StopChangeText();
  Restart(m_coChangeValue, FloatingText(color, value));
  SetLimitText();
}

// Awaits nothing: the animation runs on in `m_coChangeValue` after the caller has resumed.
Task<> MainMenuProfile::FloatingWalletCoin(Decimal value, int houseSeq) {
  FloatingCoin(value, houseSeq);
  co_return;
}

void MainMenuProfile::StopChangeText() {
  if (!m_coChangeValue.IsRunning()) return;
  m_coChangeValue.Stop();
  m_coChangeValue = {};
  // A stopped routine leaves its slide halfway, so the label is put back by hand, after the tween
  // that would move it again is killed.
  if (const Ref<RectTransform> rect = m_changeWalletCoin.m_changeWalletRect) {
    Tweens::Kill(rect);
    rect->SetAnchoredPosition({0, 0});
  }
}

Routine MainMenuProfile::FloatingText(Color color, Decimal value) {
  // stays valid: a part of this bar, whose routines stop with it
  const ChagneWalletCoin& target = m_changeWalletCoin;
  if (m_coTempChange.IsRunning()) co_await RealDelay(CHANGE_WALLET_DELAY);
  if (!target.m_changeCoinText || !target.m_changeWalletRect) co_return;
  target.m_changeCoinText->SetColor(color);
  // With -500 and a big blind of 100, the amount is -5, written as "-", then 5, then " BB".
  // `UpdateBBValue` keeps the divisor above 0.
  const Decimal amount = m_isBBState ? value / m_currentBBValue : value;
  const std::string suffix = m_isBBState ? " BB" : "";
  target.m_changeCoinText->SetText((amount > 0 ? "+" : "-") + AmountText(amount > 0 ? amount : -amount) + suffix);
  // `FloatingTextOnley` leaves the group at alpha 0.
  if (target.m_changeWalletCoin) target.m_changeWalletCoin->SetAlpha(1);
  const Ref<RectTransform> rect = target.m_changeWalletRect;
  rect->SetAnchoredPosition({0, 0});
  // The last slide of an earlier run outlives its routine, so `StopChangeText` may not have killed
  // it.
  Tweens::Kill(rect);
  SlideYTo(rect, CHANGE_WALLET_MASK_PADDING, 0.2s);
  co_await Delay(1.5s);
  SlideYTo(rect, rect->Size().y + CHANGE_WALLET_MASK_PADDING, 0.2s).SetEase(Ease::InOutBack);
  GameUtil::SafeActive(m_flyingCoinAnim, false);
  m_coChangeValue = {};
}

void MainMenuProfile::FloatingValueInTextOnly(int64_t value, WalletKind kind) {
  if (value == 0) return;
  const Color color = value >= 1 ? ColorUtil::WALLET_INC : ColorUtil::WALLET_DEC;
  const int house = kind == WalletKind::None ? Houses::kGold : ToInt(kind);
  if (m_changeWalletCoin.m_changeCoinIcon) m_changeWalletCoin.m_changeCoinIcon->SetSprite(GetWalletCoinIcon(house));
  m_coTempChange.Stop();
  m_coTempChange = {};
  StopChangeText();
  Restart(m_coChangeValue, FloatingTextOnley(color, value));
}

Routine MainMenuProfile::FloatingTextOnley(Color color, int64_t value) {
  // stays valid: a part of this bar, whose routines stop with it
  const ChagneWalletCoin& target = m_changeWalletCoin;
  co_await RealDelay(0.2s);
  if (!target.m_changeCoinText) co_return;
  target.m_changeCoinText->SetColor(color);
  const std::string sign = value > 0 ? "+" : "-";
  const int64_t size = value < 0 ? -value : value;
  target.m_changeCoinText->SetText(m_isBBState ? FormatText("{0}{1:n0} BB", sign, Decimal(size) / m_currentBBValue)
                                               : FormatText("{0}{1:n0}", sign, size));
  if (!target.m_changeWalletCoin) co_return;
  target.m_changeWalletCoin->SetAlpha(1);
  co_await Delay(1s);
  // A run stopped during the fade needs no repair, as both routines set the alpha to 1 before
  // showing theirs.
  co_await FadeAlpha(target.m_changeWalletCoin, 1, 0, 0.7s);
  m_coChangeValue = {};
}

}  // namespace quellin
