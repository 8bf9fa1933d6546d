/*
 * Fills the profile's wallet cells and the popup of daily results. The popup asks the server as it
 * opens, sorts the records by date and makes one group for each date. Each group gets the whole
 * list and picks out its own day, with one item for each record.
 */
#include "wallet/views/profile_wallet.h"

#include "core/config.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "net/http/web_executer.h"
#include "profile/player_host.h"
#include "ui/popups/popup_manager.h"
#include "wallet/client_coin_manager.h"

namespace quellin {
namespace {

// The two GetClientCoinData overloads differ: the WalletKind one gives the name, the int one the
// coin's record, which must exist for a crypto house. With APPLE_PLATFORM_KX all crypto houses
// share one name.
std::string NameOf(int houseSeq) {
  const Ref<ClientCoinManager> coins = ClientCoinManager::Instance();
  if (!Houses::IsCrypto(houseSeq)) return coins->GetClientCoinData(WalletKind{houseSeq});
  if (Config::APPLE_PLATFORM_KX()) return std::string(ClientCoinManager::APPLE_POINT_NAME);
  const CoinMultipleScriptData& row = *coins->GetClientCoinData(houseSeq)->script;
  return row.blockchain + " " + row.coin;
}

}  // namespace

REGISTER_COMPONENT(ProfileWalletScrollView);
REGISTER_COMPONENT(ProfileWalletPointItem);
REGISTER_COMPONENT(PopupProfileWalletStatus_StatusItem);
REGISTER_COMPONENT(PopupProfileWalletStatus_StatusGroup);
REGISTER_COMPONENT(PopupProfileWalletStatus);

void ProfileWalletPointItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_houseName, m_count, m_select_Go, m_pointIcon);
}

void ProfileWalletPointItem::UpdateContent(const PlayerWalletInfo& itemData) {
  m_houseName->SetText(itemData.houseName);
  m_count->SetText(Format("N0", itemData.point));
  m_select_Go->SetActive(IPlayerHost::Current()->GetWalletKind() == itemData.houseSeq);
  m_pointIcon->SetSprite(ClientCoinManager::Instance()->GetCoinSprite(WalletKind{itemData.houseSeq}));
}

void PopupProfileWalletStatus_StatusItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_coinImage, m_coinName, m_statusValue, m_gainColor, m_lossColor);
}

void PopupProfileWalletStatus_StatusItem::SetHistory(int houseSeq, Decimal value) {
  const bool isWhole = !Houses::IsCrypto(houseSeq) && houseSeq != Houses::kEditionPoint;
  m_coinImage->SetSprite(ClientCoinManager::Instance()->GetCoinSprite(WalletKind{houseSeq}));
  m_coinName->SetText(NameOf(houseSeq));
  // A value above 0 gets a plus sign and the gain colour; 0 gets no plus and the loss colour.
  m_statusValue->SetText((value > 0 ? "+" : "") + ClientCoinManager::ConvertCoinToString(value, isWhole));
  m_statusValue->SetColor(value > 0 ? m_gainColor : m_lossColor);
}

void PopupProfileWalletStatus_StatusGroup::Describe(Fields& fields) { REQUIRED_FIELDS(m_date, m_statusCoin); }

void PopupProfileWalletStatus_StatusGroup::Init(DateTime date, const std::vector<DateUseWalletInfo>& walletInfoList) {
  m_date->SetText(Format("MM.dd.yy", date));
  ResetList();
  for (const DateUseWalletInfo& day : walletInfoList) {
    if (day.date == date) Instantiate(m_statusCoin, Object())->SetHistory(day.houseSeq, day.GetCalculateAllValue());
  }
}

void PopupProfileWalletStatus_StatusGroup::ResetList() {
  for (const auto row : GetComponentsInChildren<PopupProfileWalletStatus_StatusItem>()) row->Object()->Destroy();
}

void PopupProfileWalletStatus::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(m_dateGroup, m_dateGroupParent, m_noDataMsg);
}

void PopupProfileWalletStatus::Init(const UIPopupData& row) {
  PopupBase::Init(row);
  Start(LoadCoinInfo());
}

void PopupProfileWalletStatus::ResetCoinList() {
  for (const Ref<SceneObject> group : m_dateGroupParent->Children()) group->Destroy();
}

Task<> PopupProfileWalletStatus::LoadCoinInfo() {
  auto reply = co_await PlayerWeb()->Call(UseWalletAllCoinInfoRequest{.day = LOAD_HISTORY_COUNT});
  // Without a reply the popup stays as it is, with no message.
  if (!reply) co_return;
  if (!reply->IsDone()) {
    PopupManager::Instance()->ShowPopupError(UseWalletAllCoinInfoRequest::GetRoute(), reply->error);
    co_return;
  }
  // The popup may have closed during the wait, so this comes before its members are touched.
  if (!IsAlive() || IsClosed()) co_return;

  ResetCoinList();
  std::vector<DateUseWalletInfo>& list = reply->list;
  // Newest first. Grouping compares neighbours, so an unsorted list could show a date twice; the
  // stable sort keeps the server's order within a day.
  std::ranges::stable_sort(list, std::greater(), &DateUseWalletInfo::date);
  m_noDataMsg->SetActive(list.empty());
  for (size_t i = 0; i < list.size(); ++i) {
    // Dates 3, 3, 2 start groups at indexes 0 and 2, and the first group takes both records of day
    // 3.
    if (i == 0 || list[i].date != list[i - 1].date)
      Instantiate(m_dateGroup, m_dateGroupParent)->Init(list[i].date, list);
  }
}

}  // namespace quellin
