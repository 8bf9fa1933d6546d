/*
 * Opens social pages from a side panel's buttons and gives the panel a tab header from the
 * resource table. Describe registers the click handlers by name; Init attaches the header, ties
 * its close button to the panel's own close, and selects the first tab.
 */
#include "lobby/side/popup_sns.h"

#include "app/web_view.h"
#include "core/config.h"
#include "data/assets/resource_table.h"
#include "engine/animation/tween.h"
#include "engine/render/canvas.h"
#include "engine/widgets/button.h"
#include "lobby/lobby_screens.h"
#include "ui/controls/tab_item.h"

namespace quellin {

REGISTER_COMPONENT(PopupSns);

void PopupSns::Describe(Fields& fields) {
  SidePanelObject::Describe(fields);
  REQUIRED_FIELDS(m_notReadyPanel, m_tabTr);
  OPTIONAL_FIELDS(m_snsPanel);
  fields.Action("OnClickTolvary", &PopupSns::OnClickTolvary);
  fields.Action("OnClickFacebook", &PopupSns::OnClickFacebook);
  fields.Action("OnClickYouTube", &PopupSns::OnClickYouTube);
  fields.Action("OnClickX", &PopupSns::OnClickX);
  fields.Action("ActiveNotReadPanel", &PopupSns::ActiveNotReadPanel);
}

void PopupSns::Init() {
  SidePanelObject::Init();
  const Ref<TabItem> tabs =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync<TabItem>(ResourceType::UITab, m_tabTr);
  // Without the header the panel stays open and its page buttons work; what is skipped is the tab
  // setup and the header's close button.
  if (!tabs) return;
  tabs->Init(MAIN_UI_TYPE::SNS);
  if (const Ref<Button> close = tabs->closeBtn()) close->Clicked.Add(this, [this] { OnClickClose(); });
  // Comes after Init, which tells the header that its tabs belong to the SNS screen.
  tabs->OnClickTab(0);
}

void PopupSns::OnClickTolvary() { WebView::SHOW(Config::URL_SOCIAL_TOLVARY()); }
// The one that leaves the client.
void PopupSns::OnClickFacebook() { WebView::OpenInBrowser(Config::URL_SOCIAL_FACEBOOK()); }
void PopupSns::OnClickYouTube() { WebView::SHOW(Config::URL_SOCIAL_YOUTUBE()); }
void PopupSns::OnClickX() { WebView::SHOW(Config::URL_SOCIAL_X()); }

// A press while it shows changes nothing.
void PopupSns::ActiveNotReadPanel() { FlashNotice(m_notReadyPanel); }

}  // namespace quellin
