/*
 * Shows the channels held by `MetaExecuter` as rows and turns a press on a row into a channel
 * change. The list is pulled by `ExternalAction` and pushed by `OnChangeChannelInfoAction` while
 * the panel is enabled; both ways end in `SetChannelList`. A press goes through `ChangeChannel`,
 * which shows the new number, sends the request, starts the cool-down and closes the panel.
 */
#include "world/panels/channel_panel.h"

#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/render/image.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "ui/controls/cool_down_ui.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

constexpr float kChangeCoolDown = 3;

}  // namespace

REGISTER_COMPONENT(ChannelListItem);
REGISTER_COMPONENT(ChannelPanel);

void ChannelListItem::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_checkIcon, m_channelTitle, m_congestion, m_action, boxArray);
  OPTIONAL_FIELDS(m_emptyBox);
}

// Works on a percentage: 15 of 20 is 75 and gives 3, 8 of 20 is 40 and gives 2, 25 of 20 is 125
// and gives 0. The division is in floats, so a `max` of zero yields infinity or NaN, which fails
// every test and also ends at 0.
int ChannelListItem::Level(const ChannelInfo& info) {
  const float share = static_cast<float>(info.count) / static_cast<float>(info.max) * 100;
  if (share >= 70 && share <= 100) return 3;
  if (share >= 30 && share <= 100) return 2;
  if (share >= 0 && share <= 100) return 1;
  return 0;
}

void ChannelListItem::Init(const ChannelInfo& info, bool isCurrent, Callback<void(int)> action) {
  m_checkIcon->SetActive(isCurrent);
  m_channelTitle->SetText(std::to_string(info.channel));
  // Rows are reused for other channels, so the previous handler has to go or a press would ask for
  // the old channel too.
  m_action->Clicked.Clear();
  m_action->Clicked.Add(this, [action, channel = info.channel] { action(channel); });
  Object()->SetActive(true);
  SetConditionBox(info);
}

void ChannelListItem::SetConditionBox(const ChannelInfo& info) {
  const int level = Level(info);
  if (level > 0) {
    m_congestion->SetText(Lang::GET_UI(fmt::format("CHANNEL_STATUS_{}", level)));
    m_congestion->SetColor(ColorUtil::CHANNEL_STATUS[level - 1]);
  }
  // At level 2 the first two boxes take the first two status colours and the rest take
  // `m_emptyBox`.
  for (int box = 0; box < std::ssize(boxArray); ++box) {
    boxArray[box]->SetActive(true);
    const bool isLit = box < level && box < std::ssize(ColorUtil::CHANNEL_STATUS);
    boxArray[box]->SetColor(isLit ? ColorUtil::CHANNEL_STATUS[box] : m_emptyBox);
  }
}

void ChannelPanel::Describe(Fields& fields) {
  SidePanelObject::Describe(fields);
  REQUIRED_FIELDS(m_currentChannel, m_channelListItem, m_content);
  OPTIONAL_FIELDS(m_emptyState);
}

void ChannelPanel::Init() {
  SidePanelObject::Init();
  ExternalAction();
}

void ChannelPanel::OnEnable() {
  GameMaster::Instance()->metaExecuter->OnChangeChannelInfoAction.Add(this, &ChannelPanel::SetChannelList);
}

void ChannelPanel::OnDisable() {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting())
    master->metaExecuter->OnChangeChannelInfoAction.Remove(this, &ChannelPanel::SetChannelList);
}

void ChannelPanel::ExternalAction() {
  const Ref<MetaExecuter> world = GameMaster::Instance()->metaExecuter;
  // Without a current channel a default `ChannelInfo` stands in. An empty list changes no rows,
  // which is why the empty state is then decided by counting those shown.
  SetChannelList(world->m_channelList, world->m_channel.value_or(ChannelInfo{}));
  if (m_emptyState) m_emptyState->SetActive(ShownRows() == 0);
}

void ChannelPanel::SetChannel(const ChannelInfo& value) {
  m_channelInfo = value;
  const std::string number = std::to_string(value.channel);
  m_currentChannel->SetText(number);
  GameMaster::Instance()->ChangeChannel(number);
}

void ChannelPanel::SetChannelList(const std::vector<ChannelInfo>& list, const ChannelInfo& current) {
  if (list.empty()) return;
  SetChannel(current);
  channelList = list;
  for (int i = 0; i < std::ssize(list); ++i) {
    if (i >= std::ssize(m_channelList)) {
      m_channelList.push_back(Instantiate(m_channelListItem->Object(), m_content)->GetComponent<ChannelListItem>());
    }
    m_channelList[i]->Init(list[i], list[i].channel == current.channel, {this, &ChannelPanel::ChangeChannel});
  }
  // Surplus rows are hidden, not destroyed: with five rows and a list of three, rows 3 and 4 go
  // dark until a longer list has `Init` activate them again.
  for (int i = static_cast<int>(list.size()); i < std::ssize(m_channelList); ++i) m_channelList[i]->SetActive(false);
  GameUtil::SafeActive(m_emptyState, false);
}

int ChannelPanel::ShownRows() const {
  return static_cast<int>(std::ranges::count_if(m_channelList, [](const auto& row) { return row->IsActive(); }));
}

void ChannelPanel::ChangeChannel(int channel) {
  if (channel == m_channelInfo.channel) return;
  const auto chosen = std::ranges::find(channelList, channel, &ChannelInfo::channel);
  if (chosen == channelList.end()) return;
  // A copy, so it stays valid even if one of the calls below leads to `SetChannelList` replacing
  // `channelList`.
  const ChannelInfo next = *chosen;
  SetChannel(next);
  GameMaster::Instance()->metaExecuter->Send_ChangeChannel(next);
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared())
    coolDown->StartCoolTimeRate(CoolDownUI::CoolDownKind::Channel, kChangeCoolDown);
  OnClickClose();
}

}  // namespace quellin
