/*
 * Shows the player's quick emotions as a row of buttons and sends the pressed one to the table.
 * The panel's `Init` must collect the items before `UpdateEmotionQuickItem` can fill them from the
 * player's saved slots. A filled item sends its emotion when its cool-down has ended, while an
 * empty one opens the main menu's emotion screen. Each item registers with the shared cool-down
 * under the emotion kind and takes itself off when destroyed.
 */
#include "lobby/side/emotion_quick_panel.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "engine/render/image.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "net/models/player_emotion_info.h"
#include "net/nats/nats_executer.h"

namespace quellin {
namespace {

using Kind = EmotionScriptData::Kind;

void OpenEmotionCloset() {
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting())
    master->masterCanvas()->mainMenu->OnClickEmotion();
}

}  // namespace

REGISTER_COMPONENT(EmotionQuickPanelItem);
REGISTER_COMPONENT(EmotionQuickPanel);

void EmotionQuickPanelItem::Describe(Fields& fields) { REQUIRED_FIELDS(m_icon, m_mask, m_onClickBtn); }

void EmotionQuickPanelItem::OnCreate() {
  // Handlers already on the button are dropped first, so one click runs `OnClickItem` once.
  m_onClickBtn->Clicked.Clear();
  m_onClickBtn->Clicked.Add(this, &EmotionQuickPanelItem::OnClickItem);
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) {
    coolDown->AddCoolDown(CoolDownUI::CoolDownKind::Emotion, this, kCoolDownTime);
  }
}

void EmotionQuickPanelItem::OnEnable() { m_mask->SetFillAmount(0); }

void EmotionQuickPanelItem::OnDestroy() {
  // The kind must match the one used in `OnCreate`, so that the cool-down does not keep a
  // destroyed item. The shared object may already be gone.
  if (const Ref<CoolDownUI> coolDown = CoolDownUI::Shared()) {
    coolDown->RemoveCoolDown(CoolDownUI::CoolDownKind::Emotion, this);
  }
}

void EmotionQuickPanelItem::Init(const EmotionScriptData* data) {
  // The script is copied, so the item does not depend on the caller's pointer. Null makes the slot
  // empty and hides the icon.
  m_data = data ? std::optional(*data) : std::nullopt;
  m_icon->Object()->SetActive(data != nullptr);
  if (data)
    m_icon->SetSprite(
        ResourceData_ScriptableTable::Instance()->GetSpriteAsync(ResourceType::Atlas_Emotions, data->name));
}

void EmotionQuickPanelItem::OnClickItem() {
  // Checked before the cool-down, so an empty slot responds even while emotions are still blocked.
  if (!m_data) return OnClickEmpty();
  if (m_isEndCoolTime) OnClickEmotion();
}

void EmotionQuickPanelItem::OnClickEmpty() { OpenEmotionCloset(); }

void EmotionQuickPanelItem::OnClickEmotion() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master || !m_data) return;
  if (!GameMaster::isTableGameScene() || GameData::Instance()->isGameResultPlaying) return;
  if (!master->currentTableGameInfo) {
    return Debug::LogError("EmotionQuickScrollView | OnClickEmotion | m_gameMaster.currentTableGameInfo Null");
  }
  master->natsExecuter->SendEmotion(m_data->index, master->currentTableGameInfo->GetReverseRotate());
}

bool EmotionQuickPanelItem::CoolTime(float progress) {
  const float left = 1 - progress;
  // At progress 0.25 the mask covers 0.75 and clicks are blocked; at 1 nothing is left and they
  // pass. Past 1 the negative rest is drawn as 0, and an empty slot shows no mask at all.
  m_isEndCoolTime = left <= 0;
  m_mask->SetFillAmount(left < 0 || !m_data ? 0 : left);
  return m_isEndCoolTime;
}

void EmotionQuickPanel::Describe(Fields& fields) {
  REQUIRED_FIELDS(m_itemParent);
  fields.Action("OnClickSetEmotion", &EmotionQuickPanel::OnClickSetEmotion);
}

void EmotionQuickPanel::Init() {
  // Cleared so that a repeated call does not list items twice. The order of the children decides
  // which saved slot each item shows.
  m_itemList.clear();
  for (const Ref<SceneObject>& child : m_itemParent->Children()) {
    if (const Ref<EmotionQuickPanelItem> item = child->GetComponent<EmotionQuickPanelItem>()) {
      child->SetActive(true);
      m_itemList.push_back(item);
    }
  }
}

void EmotionQuickPanel::UpdateEmotionQuickItem() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  if (!master) return Debug::LogError("m_gameMaster==null");
  if (!master->playerQuickEmotionInfo) return Debug::LogError("m_gameMaster.playerQuickEmotionInfo==null");
  const std::vector<int> slots = master->playerQuickEmotionInfo->GetTableEmotions();
  for (size_t slot = 0; slot < m_itemList.size(); ++slot) {
    // Items beyond the saved slots get -1 and become empty: with three saved and five items, the
    // last two are cleared. Saved slots beyond the items are ignored.
    const int index = slot < slots.size() ? slots[slot] : -1;
    m_itemList[slot]->Init(index < 0 ? nullptr : GetScript<EmotionScript>()->GET(Kind::TableAct, index));
  }
}

void EmotionQuickPanel::OnClickSetEmotion() { OpenEmotionCloset(); }

}  // namespace quellin
