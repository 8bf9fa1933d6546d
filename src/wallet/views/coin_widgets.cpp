/*
 * Shows coin balances and lets the player pick another wallet. WalletCoin keeps the last value it
 * was given and writes it as text, either at once or, in a slot scene, by counting up to it.
 * WalletDropdown builds a fresh row for each coin the wallet lists as it opens; a click on a row
 * just marks it, and the wallet changes when the choice is applied. CoolTime blocks a coin's
 * clicks until its cool-down has ended. MultiCoinIconLayout stands apart and places one or two
 * icons.
 */
#include "wallet/views/coin_widgets.h"

#include "core/config.h"
#include "core/text/amounts.h"
#include "engine/animation/fade.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/timers.h"
#include "engine/widgets/button.h"
#include "net/socket/socket_handlers.h"
#include "profile/player_host.h"
#include "ui/animation_text.h"
#include "wallet/wallet.h"

namespace quellin {
namespace {

constexpr Decimal kLongestInFull = 100'000;
constexpr float kFadePerSecond = 4.5f;
constexpr float kUnpickedAlpha = 0.55f;

// The main floor shows the tables of the selected coin.
void ReconnectRoomSocket() {
  const Ref<RoomSocketHandler> socket = IPlayerHost::Current()->GetRoomSocket();
  socket->Disconnect();
  CallLater(socket, "Reconnect", 0.5s, [socket] { socket->InitConnenct(RoomSocketHandler::SOCKET_TYPE::ROOM); });
}

}  // namespace

REGISTER_COMPONENT(WalletCoin);
REGISTER_COMPONENT(WalletDropdown);
REGISTER_COMPONENT(MultiCoinIconLayout);

void WalletCoin::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_coinIcon, m_coinMask, m_coinBackground, m_coinText, m_kxpObjGroup, m_kxpText);
  fields.Action("OnClickSelectButton", &WalletCoin::OnClickSelectButton);
}

void WalletCoin::Init(int houseSeq, AssetRef<Sprite> image, Decimal value,
                      Callback<void(WalletKind)> changeWalletAction) {
  houseKind = houseSeq;
  SetCoinValue(value);
  ShowIcon(image);
  m_walletCoinAction = std::move(changeWalletAction);
  m_endCoolDownAction = {};
}

void WalletCoin::PlayerCoin(int houseSeq, AssetRef<Sprite> image, Decimal coin, Decimal kxp,
                            Callback<void(bool)> resultCoolDownAction) {
  houseKind = houseSeq;
  SetCoinValue(coin);
  // Hidden first, since kNoKxp skips SetKxpValue; for a KXP above 0 SetKxpValue can show the group
  // again.
  m_kxpObjGroup->SetActive(false);
  if (kxp != kNoKxp) SetKxpValue(kxp);
  ShowIcon(image);
  m_endCoolDownAction = std::move(resultCoolDownAction);
}

// The counting texts clear themselves when first shown, which may be after they were given their values.
void WalletCoin::OnStart() {
  if (m_coinText->GetText().empty()) SetCoinValue(m_coinValue);
  // A hidden group is left alone, because SetKxpValue could show it again for a stored value above
  // 0.
  if (m_kxpText->GetText().empty() && m_kxpObjGroup->IsActive()) SetKxpValue(m_kxpValue);
}

void WalletCoin::ShowIcon(const AssetRef<Sprite>& image) {
  for (const Ref<Image> layer : {m_coinIcon, m_coinMask, m_coinBackground}) layer->SetSprite(image);
}

void WalletCoin::UpdateCoin(int houseSeq, Decimal value) {
  if (houseSeq == houseKind) SetCoinValue(value);
}

// The text is switched on before the slot scene check, as counting needs it active in the
// hierarchy. SetCoin(0, true) hides the text, while SetCoin(0) shows it with the old balance.
void WalletCoin::SetCoin(Decimal coin, bool hideTextWhenNoCoin) {
  m_coinText->SetActive(coin > 0 || !hideTextWhenNoCoin);
  if (coin <= 0) return;
  if (PlayerWhereabouts().isSlotScene && m_coinText->IsActiveInHierarchy())
    return CountTo(m_coinText, m_coinValue, coin);
  SetCoinValue(coin);
}

void WalletCoin::SetKxp(Decimal kxp) {
  if (!PlayerWhereabouts().isSlotScene) return SetKxpValue(kxp);
  if (m_kxpText->IsActiveInHierarchy()) CountTo(m_kxpText, m_kxpValue, kxp);
  m_kxpObjGroup->SetActive(m_kxpValue > 0);
}

// The stored value changes when the count completes, so until then coinValue() and kxpValue() give
// the old one. The callback writes through `shown` later, so that must be a member of this widget.
void WalletCoin::CountTo(Ref<AnimationText> text, Decimal& shown, Decimal value) {
  text->OnUpdate(value, {.duration = 1, .onComplete = {this, [&shown, value] { shown = value; }}, .format = "N0"});
}

// A count of 2 gives "#,0.##", the default. The check comes first because std::string would take a
// negative count as a huge length. Text already shown stays until the next value is set.
void WalletCoin::SetDigits(int digit) {
  if (digit < 0) throw std::invalid_argument("a coin cannot show a negative number of digits");
  m_format = "#,0." + std::string(digit, '#');
  DecimalPlaces = digit;
}

// 100,000 is still written in full; 100,001 goes to ConvertChipsToString, which doesn't get the
// digits set by SetDigits.
std::string WalletCoin::TextOf(Decimal value) const {
  return value > kLongestInFull ? CalculateLongChips::ConvertChipsToString(value)
                                : ClientCoinManager::ConvertCoinToString(value, false, m_format, DecimalPlaces);
}

void WalletCoin::SetCoinValue(Decimal value) {
  m_coinValue = value;
  m_coinText->OnUpdate(value, {});  // where the next count begins
  m_coinText->SetText(TextOf(value));
}

void WalletCoin::SetKxpValue(Decimal value) {
  if (Config::BRINDLE_BUILD()) return m_kxpObjGroup->SetActive(false);
  m_kxpValue = value;
  m_kxpObjGroup->SetActive(value > 0);
  m_kxpText->OnUpdate(value, {});
  m_kxpText->SetText(TextOf(value));
}

// At 0.25 the background is three quarters filled, the mask is on and the callback gets false;
// from 1 on the mask is off, the callback gets true and clicks count again.
bool WalletCoin::CoolTime(float value) {
  isEndCoolTime = value >= 1;
  m_coinBackground->SetFillAmount(1 - value);
  m_coinMask->SetActive(!isEndCoolTime);
  m_endCoolDownAction(isEndCoolTime);
  return isEndCoolTime;
}

void WalletCoin::OnClickSelectButton() {
  if (isEndCoolTime) m_walletCoinAction(WalletKind{houseKind});
}

void WalletDropdown::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_dropdownCanvasGroup, m_walletCoinDropdown, m_applyButton, m_coinRow, m_coinIcons);
  fields.Action("Init", &WalletDropdown::Init);
  fields.Action("OnClickWalletCoinApply", &WalletDropdown::OnClickWalletCoinApply);
  fields.Action("OnClickWalletCoinCancel", &WalletDropdown::OnClickWalletCoinCancel);
}

// The panel counts as open until its fade-out has finished, so a call during that fade closes it
// again and gives false.
bool WalletDropdown::Init() {
  if (!IsActiveInHierarchy()) return false;
  if (m_dropdownCanvasGroup->IsActive()) {
    Close();
    return false;
  }
  m_dropdownCanvasGroup->SetActive(true);
  // The rows must exist before the current wallet is picked, as OnClickWalletCoin sets the alpha
  // of the rows it finds in the list.
  ListCoins();
  OnClickWalletCoin(WalletKind{IPlayerHost::Current()->GetWalletKind()});
  m_walletCoinDropdown->PressedOutside.AddOnce(this, &WalletDropdown::OnClickWalletCoinCancel);
  Restart(m_coFade, Fade(1));
  return true;
}

void WalletDropdown::ListCoins() {
  for (const Ref<WalletCoin> row : std::exchange(m_walletCoins, {})) row->Object()->DestroyNow();
  for (const Coin* coin : IPlayerHost::Current()->GetWallet().GetSlideCoins()) {
    const Ref<WalletCoin> row = m_walletCoins.emplace_back(Instantiate(m_coinRow, m_coinIcons));
    row->Object()->SetName(coin->coinName);
    row->Init(coin->coinSeq, coin->GetCoinIcon(), coin->value, {this, &WalletDropdown::OnClickWalletCoin});
  }
}

void WalletDropdown::OnClickWalletCoin(WalletKind kind) {
  m_selectWalletKind = kind;
  for (const Ref<WalletCoin> row : m_walletCoins) {
    const bool isPicked = row->houseKind == Wallet::ConvertWalletKind(kind);
    row->GetComponent<CanvasGroup>()->SetAlpha(isPicked ? 1 : kUnpickedAlpha);
  }
}

// Picking the wallet already in use just closes the panel, with no cool-down and no reconnect.
// Otherwise the wallet changes first, so the room socket reconnects after the change.
void WalletDropdown::OnClickWalletCoinApply() {
  if (Wallet::ConvertWalletKind(m_selectWalletKind) != IPlayerHost::Current()->GetWalletKind()) {
    IPlayerHost::Current()->ChangeWalletKind(m_selectWalletKind);
    if (const Ref<CoolDownUI> coolDowns = CoolDownUI::Shared()) coolDowns->CoolTime(CoolDownUI::CoolDownKind::Wallet);
    if (PlayerWhereabouts().onIndoorMain) ReconnectRoomSocket();
  }
  Close();
}

void WalletDropdown::OnClickWalletCoinCancel() {
  OnClickWalletCoin(WalletKind{IPlayerHost::Current()->GetWalletKind()});
  Close();
}

void WalletDropdown::SetSelectable(bool isEnable) { m_applyButton->SetInteractable(isEnable); }

void WalletDropdown::Close() {
  m_walletCoinDropdown->PressedOutside.RemoveAll(this);
  Restart(m_coFade, Fade(0));
}

Routine WalletDropdown::Fade(float alpha) {
  co_await FadeAlphaTo(m_dropdownCanvasGroup, alpha, kFadePerSecond);
  m_dropdownCanvasGroup->SetActive(alpha > 0);
}

void MultiCoinIconLayout::Describe(Fields& fields) { REQUIRED_FIELDS(m_icon); }

// Coins A and B, where A has a sub coin, give A, its sub coin and perhaps B, which is cut to the
// first two. A coin that isn't null must have its script.
void MultiCoinIconLayout::SetCoin(bool isSubCoin, std::initializer_list<const ClientCoinManager::CoinData*> coins) {
  std::vector<const CoinMultipleScriptData*> rows;
  for (const auto* coin : coins) {
    if (!coin) continue;
    rows.push_back(coin->script);
    const auto* sub = isSubCoin ? ClientCoinManager::Instance()->GetSubCoin(coin->script->houseSeq) : nullptr;
    if (sub) rows.push_back(sub->script);
  }
  rows.resize(std::min(rows.size(), std::size(TWO_COIN)));

  // Icons from earlier calls are reused, so hiding them all first drops a second one that this
  // call doesn't need.
  for (const Ref<Image> icon : m_coinStack) icon->SetActive(false);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i == m_coinStack.size()) m_coinStack.push_back(Instantiate(m_icon, Object()));
    const Ref<Image> icon = m_coinStack[i];
    icon->SetSprite(rows[i]->Icon());
    icon->Object()->SetName(rows[i]->coin);
    // Each icon moves to the front of the sibling order, so of two the first coin ends up after
    // the second.
    icon->Object()->SetAsFirstSibling();
    icon->Rectangle()->SetAnchoredPosition(rows.size() == 1 ? ONE_COIN[0] : TWO_COIN[i]);
    icon->SetActive(true);
  }
}

}  // namespace quellin
