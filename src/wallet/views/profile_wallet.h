#pragma once

#include <vector>

#include "engine/widgets/virtual_list.h"
#include "net/http/routes/player.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Image;
class Text;

// The profile's list of wallets.
class ProfileWalletScrollView final : public VirtualList<PlayerWalletInfo> {
 public:
  void UpdateData(std::vector<PlayerWalletInfo> items) { UpdateContents(std::move(items)); }
};

class ProfileWalletPointItem final : public ListCell<PlayerWalletInfo> {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const PlayerWalletInfo& itemData) override;

 private:
  Ref<Text> m_houseName, m_count;
  Ref<SceneObject> m_select_Go;
  Ref<Image> m_pointIcon;
};

// What one coin won or lost in a day.
class PopupProfileWalletStatus_StatusItem final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetHistory(int houseSeq, Decimal value);

 private:
  Ref<Image> m_coinImage;
  Ref<Text> m_coinName, m_statusValue;
  Color m_gainColor, m_lossColor;
};

class PopupProfileWalletStatus_StatusGroup final : public Component {
 public:
  void Describe(Fields& fields) override;
  // Shows the records of that day.
  void Init(DateTime date, const std::vector<DateUseWalletInfo>& walletInfoList);
  void ResetList();

 private:
  Ref<Text> m_date;
  Ref<PopupProfileWalletStatus_StatusItem> m_statusCoin;
};

// The net results of the last days, by coin. It loads as it opens.
class PopupProfileWalletStatus final : public PopupBase {
 public:
  static constexpr int LOAD_HISTORY_COUNT = 10;  // days

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& row) override;
  void ResetCoinList();

 private:
  Task<> LoadCoinInfo();

  Ref<PopupProfileWalletStatus_StatusGroup> m_dateGroup;
  Ref<SceneObject> m_dateGroupParent, m_noDataMsg;
};

}  // namespace quellin
