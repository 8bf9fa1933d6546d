/*
 * Builds a bar of tabs from table data, shows which one is chosen and runs a refresh button with a
 * cooldown. Refresh fetches the row, makes the tabs that are lacking, relabels them, sets the
 * controls and then wires the clicks to OnClickTab. A tab's place in m_tabList is the index used
 * throughout. Neither Init nor Refresh chooses a tab. OnClickRefresh only reads m_isEndCoolTime;
 * CoolTime is what changes it.
 */
#include "ui/controls/tab_item.h"

#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "ui/reddot/reddot_component.h"

namespace quellin {
namespace {

constexpr float kRefreshSeconds = 5;
constexpr CoolDownUI::CoolDownKind kRefresh = CoolDownUI::CoolDownKind::Refresh;

void ShowIcon(Ref<Image> image, std::string_view name) {
  image->SetEnabled(!name.empty());
  if (!name.empty())
    image->SetSprite(ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Icons, name));
}

void Label(const TabItem::TabInfo& tab, const UITabInfo& info) {
  ShowIcon(tab.on, info.ON_Icon_String);
  ShowIcon(tab.off, info.OFF_Icon_String);
  tab.nameText->SetKey(info.Name_String);
}

}  // namespace

REGISTER_COMPONENT(TabItem);

void TabItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_tabTemplate, m_searchInput, m_searchObj, m_closeBtn, m_closeRoundBtn, m_returnBtn, m_returnRoundBtn,
                  m_refreshBtn, m_refreshMask, m_refreshFillIcon);
  fields.Action("OnClickRefresh", &TabItem::OnClickRefresh);
}

void TabItem::Init(MAIN_UI_TYPE type) {
  Object()->SetAsFirstSibling();
  Refresh(type);
}

void TabItem::Refresh(MAIN_UI_TYPE type) {
  const MainUI_DataProperty* row = MainUI_Table::Instance()->GetMainUIDataProperty(type);
  if (!row) throw DataError("MainUI_Table has no row " + EnumName(type));
  for (size_t index = 0; index < row->TabList.size(); ++index) {
    // The index rises by one from 0, so at most one tab is lacking at each step: with 3 tabs and a
    // row of 5, the first 3 are relabelled and 2 are added.
    if (index == m_tabList.size()) AddTab(row->TabList[index]);
    Label(m_tabList[index], row->TabList[index]);
  }
  ShowControls(*row);
  for (int index = 0; const TabInfo& tab : m_tabList) {
    // A reused tab still has its handler from the last Refresh; without the Clear, one click would
    // call OnClickTab twice.
    tab.button->Clicked.Clear();
    tab.button->Clicked.Add(this, [this, chosen = index++] { OnClickTab(chosen); });
  }
}

void TabItem::AddTab(const UITabInfo& info) {
  const Ref<SceneObject> tab = Instantiate(m_tabTemplate, Object());
  const Ref<SceneObject> title = tab->FindDescendant("Title");
  tab->SetName("Tab_" + info.Name_String);
  tab->SetActive(info.Active);
  m_tabList.push_back({tab, tab->GetComponent<Button>(), title->GetComponent<Text>(),
                       title->Find("OFF_Icon")->GetComponent<Image>(), title->Find("ON_Icon")->GetComponent<Image>(),
                       tab->FindDescendant("Selected")});
  const Ref<ReddotComponent> dot = tab->GetComponentInChildren<ReddotComponent>(Inactive::Include);
  if (dot && info.REDDOTCATEGORY != ReddotCategory::None) dot->SetReddotCategory({info.REDDOTCATEGORY});
}

void TabItem::ShowControls(const MainUI_DataProperty& row) {
  // Has to come first, since closeBtn() picks its button by m_mode.
  m_mode = row.MODE;
  m_searchObj->SetActive(row.IsSearch);
  closeBtn()->SetActive(row.IsClose);
  m_refreshBtn->SetActive(row.IsRefresh);
  if (!row.IsRefresh) return;
  m_refreshBtn->Object()->SetAsLastSibling();
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->AddCoolDown(kRefresh, this, kRefreshSeconds);
}

void TabItem::OnClickTab(int index) {
  // Runs before anything changes, so inside it currentTabIndex() still gives the previous tab.
  onClickAction(index);
  for (int each = 0; const TabInfo& tab : m_tabList) {
    const bool selected = each++ == index;
    tab.on->SetActive(selected);
    tab.selected->SetActive(selected);
    tab.off->SetActive(!selected);
    tab.nameText->SetColor(selected ? ColorUtil::TAB_SELECT : ColorUtil::TAB_DESELECT);
  }
  m_currentTabIndex = index;
}

// The pointer leads into m_tabList. Don't keep it across a Refresh, which may add tabs and so move
// the elements.
const TabItem::TabInfo* TabItem::Item(int index) const {
  index = std::max(index, 0);
  return index < std::ssize(m_tabList) ? &m_tabList[index] : nullptr;
}

void TabItem::SetTabVerticalLine(int countPerLine) {
  if (m_tabList.size() < 2 || countPerLine < 1) return;
  // The size and position read next must come from a finished layout.
  Layout::RebuildNow(Object());
  const RectTransform& first = *m_tabList.front().myObj->Rectangle();
  const Vec2 size = first.Size(), anchor = first.AnchorMin(), origin = first.AnchoredPosition();
  const Vec2 step(size.x + GetComponent<RowLayout>()->Spacing(), -size.y);
  for (int index = 0; const TabInfo& tab : m_tabList) {
    // Otherwise the RowLayout would put the tab back in its single row.
    tab.myObj->GetOrAddComponent<LayoutItem>()->SetIgnored(true);
    tab.myObj->Rectangle()->SetAnchors(anchor, anchor);
    tab.myObj->Rectangle()->SetAnchoredPosition(origin + step * Vec2(index % countPerLine, index / countPerLine));
    ++index;
  }
  // Rounds up: 5 tabs at 3 per line give (5 - 1) / 3 + 1 = 2 rows. With tabs 60 high and an origin
  // y of -10, the bar becomes 130 high.
  const size_t rows = (m_tabList.size() - 1) / countPerLine + 1;
  Rectangle()->SetHeight(size.y * rows - origin.y);
}

float TabItem::GetHeight() const { return Rectangle()->Size().y; }

void TabItem::OnClickRefresh() {
  if (!m_isEndCoolTime) return;
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) coolDown->CoolTime(kRefresh);
  RefreshAction();
}

bool TabItem::CoolTime(float value) {
  // At 0.25 the fill is 0.75 and the mask shows; from 1 on the mask goes and OnClickRefresh works
  // again.
  m_isEndCoolTime = value >= 1;
  m_refreshFillIcon->SetFillAmount(1 - value);
  m_refreshMask->SetActive(!m_isEndCoolTime);
  return m_isEndCoolTime;
}

}  // namespace quellin
