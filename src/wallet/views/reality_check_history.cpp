#include "wallet/views/reality_check_history.h"

#include "app/game_master.h"
#include "core/text/color_util.h"
#include "core/time/switching_date_time_manager.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/text/text.h"
#include "profile/settings/setting_panel.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

REGISTER_COMPONENT(RealityCheckHistoryScrollView);
REGISTER_COMPONENT(RealityCheckHistoryItem);
REGISTER_COMPONENT(UI_Reality_Check_History);

void RealityCheckHistoryItem::Describe(Fields& fields) { REQUIRED_FIELDS(m_time, m_cycle, m_check); }

void RealityCheckHistoryItem::UpdateContent(const RealityCheckLog& itemData) {
  // With the 12-hour clock the hours come with AM or PM; on the 24-hour clock they stay as they are, so that an
  // afternoon check does not read as a morning one.
  m_time->SetText(SwitchingDateTimeManager::Instance()->ConvertTimeToString(itemData.wrtime, "MM.dd.yy HH:mm"));
  m_cycle->SetText(FormatText(Lang::GET_UI("UI_REALITY_CHECK_HISTORY_CYCLE_FORMAT"), itemData.hour));
  const bool confirmed = itemData.click == RealityCheckClickRequest::ClickKind::Confirm;
  m_check->SetText(Lang::GET_UI(confirmed ? "UI_REALITY_CHECK_HISTORY_CONFIRM" : "UI_REALITY_CHECK_HISTORY_QUIT"));
  m_check->SetColor(confirmed ? ColorUtil::KX_GREEN : ColorUtil::KX_RED);
}

void UI_Reality_Check_History::Describe(Fields& fields) {
  GameUISequence::Describe(fields);
  REQUIRED_FIELDS(m_noData, m_scrollView);
}

void UI_Reality_Check_History::StartGameSequence(const Parameters&) {
  FadeInStartGameSequence();
  m_noData->SetActive(false);
  m_scrollView->UpdateData({});
  GameMaster::Instance()->SendWebPacket(RealityCheckInfoRequest{}, {this, &UI_Reality_Check_History::Show},
                                        {this, &UI_Reality_Check_History::Close});
}

void UI_Reality_Check_History::Show(const RealityCheckInfoResponse& reply) {
  if (!reply.IsDone()) return Close();
  m_noData->SetActive(reply.list.empty());
  m_scrollView->UpdateData(reply.list);
}

void UI_Reality_Check_History::Close() {
  m_fadeTween.Kill();
  // The settings below it open again on the page that leads here. Opened within the settings shown as a popup, it
  // lies over that page, and whatever screen is below knows nothing of it.
  Parameters back;
  if (PushFromGameUIMode == GAME_UI_MODE::SettingPanel) back = {SettingPanel::WindowKind::Other, 1.0f};
  GameUIManager::GetInstance()->PopSequence(GAME_UI_MODE::None, back);
}

}  // namespace quellin
