/*
 * Puts each side button where its table row says for the current kind of screen, and decides when
 * the quick emotions, the buy-in button and the continue button show. InitSideMenu does the
 * placing: it takes one set of facts about the player, asks the row for each button's state, then
 * moves the emotion and chat buttons to the game menu at a table. OnCreate and OnStart subscribe
 * to a web response and to changes of the UI stack, and OnDestroy takes both back. The quick
 * emotions depend on a stored wish and on what is on top of the stack, so either may change first.
 */
#include "lobby/side/side_panel_kx.h"

#include "app/game_data.h"
#include "app/game_master.h"
#include "core/config.h"
#include "core/scene/game_util.h"
#include "data/csv/script_data_loader.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "lobby/menu/main_menu_kx.h"
#include "lobby/side/emotion_quick_panel.h"
#include "net/http/routes/player.h"
#include "net/http/routes/player_info.h"
#include "net/http/web_executer.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

REGISTER_COMPONENT(SidePanel_KX);

void SidePanel_KX::Describe(Fields& fields) {
  SidePanel::Describe(fields);
  REQUIRED_FIELDS(m_sideMenuButtons);
  OPTIONAL_FIELDS(m_emotionQuickPanel, m_receiveBuyIn, m_continueGame, m_timeBonusRewardTextBox, m_timeBonusIcon);
  fields.Action("OnClickReceivableBuyIn", &SidePanel_KX::OnClickReceivableBuyIn);
  fields.Action("OnClickContinueGame", &SidePanel_KX::OnClickContinueGame);
}

void SidePanel_KX::OnCreate() {
  SidePanel::OnCreate();
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->webExecuter) {
    master->webExecuter->AddNetworkResponse<PlayerCheckReceiveBuyinRakebackResponse>(
        {this, &SidePanel_KX::CheckReceiveBuyIn});
  }
}

void SidePanel_KX::OnStart() {
  SidePanel::OnStart();
  for (const SidePanelButton& button : m_sideMenuButtons) AddPanelButton(button);
  // Null both when no panel object is set and when the object lacks the component, so one test
  // covers both.
  if (const Ref<EmotionQuickPanel> quick = QuickEmotions()) {
    quick->Init();
    quick->UpdateEmotionQuickItem();
  }
  if (GameUIManager::IsCreateInstance()) {
    GameUIManager::Instance()->AddReactChangeSequence({this, &SidePanel_KX::ShowQuickEmotions});
  }
}

Ref<EmotionQuickPanel> SidePanel_KX::QuickEmotions() const {
  return m_emotionQuickPanel ? m_emotionQuickPanel->GetComponent<EmotionQuickPanel>() : nullptr;
}

void SidePanel_KX::OnDestroy() {
  SidePanel::OnDestroy();
  // The same object and method pair that was added in OnStart identifies the entry to remove. Left
  // registered, the manager would go on calling a destroyed panel.
  if (GameUIManager::IsCreateInstance()) {
    GameUIManager::Instance()->RemoveReactChangeSequence({this, &SidePanel_KX::ShowQuickEmotions});
  }
  if (const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting(); master && master->webExecuter) {
    master->webExecuter->RemoveNetworkResponse<PlayerCheckReceiveBuyinRakebackResponse>(
        {this, &SidePanel_KX::CheckReceiveBuyIn});
  }
}

// Read once for each InitSideMenu, so that all buttons of one pass are judged by the same facts.
SideButtonFacts SidePanel_KX::Facts() const {
  const Ref<GameMaster> master = GameMaster::Instance();
  const Ref<GameData> join = GameData::Instance();
  return {.observing = join->IsInGamePlayerState(GameData::InGamePlayerState::Observer_Mode),
          .inTournament = join->PlayTournament(),
          .korean = GameMaster::KOR(),
          .blockedAddress = GameMaster::BLOCK_IP(),
          .withdrawalRestricted = GameMaster::WITHDRAWAL_RESTRICTED(),
          .agentStateNormal = master->agentState == AgentState::Normal,
          .isAgent = master->isAgent,
          .hasAgent = master->hasAgent,
          .agentSlot = master->agentSlot};
}

void SidePanel_KX::InitSideMenu(TYPE type) {
  SidePanel::InitSideMenu(type);
  // With no row for this type every button falls to Deactive and is hidden.
  const UISideButtonStateTableScriptData* row = GetScript<UISideButtonStateTableScript>()->GET(type);
  const auto strip = m_leftIconRect->GetComponent<LayoutGroup>();
  // Changes the top alone and keeps the other three sides of the padding. Without a layout group
  // on the left strip it does nothing.
  const auto pad = [strip](float top) {
    if (!strip) return;
    Vec4 padding = strip->Padding();
    padding.y = top;
    strip->SetPadding(padding);
  };
  // Set first on every pass, so that coming from a table brings the top from 318 back to 170. A
  // table raises it again below.
  pad(NORMAL_LEFT_SIDEPANEL_TOP_PADDING);
  const SideButtonFacts facts = Facts();
  for (SidePanelButton& button : m_sideMenuButtons) {
    button.state = row ? row->GetState(button.type, facts) : STATE::Deactive;
    switch (button.state) {
      case STATE::Deactive:
        button.SetActive(false);
        // Goes on to the next button, past the SetActive(true) and Init after the switch.
        continue;
      case STATE::Left:
        // In the order of the list, also for a button coming back from the table's game menu.
        button.SetParent(m_leftIconRect->Object());
        if (button.button) button.button->Object()->SetAsLastSibling();
        // Chat goes to the top wherever it stands in the list. With A, chat, B all on the left,
        // the strip grows as A, then chat A, then chat A B.
        if (button.type == SidePanelType::ChatPanel_KX || button.type == SidePanelType::ChatPanel) {
          button.SetSiblingIndex(0);
        }
        break;
      case STATE::Right:
        button.SetParent(m_rightIconAreaRect->Object());
        break;
      case STATE::RightTop:
        button.SetParent(m_rightTopRect->Object());
        if (button.button) button.button->Object()->SetAsLastSibling();
        // Repeated after each button placed here, so the buy-in button ends up behind all of them.
        // The continue button is kept last in the same way below.
        if (m_receiveBuyIn) m_receiveBuyIn->Object()->SetAsLastSibling();
        break;
      case STATE::RightBottom:
        button.SetParent(m_rightBottomRect->Object());
        if (button.button) button.button->Object()->SetAsLastSibling();
        if (m_continueGame) m_continueGame->Object()->SetAsLastSibling();
        break;
    }
    // Runs after the move and the activation, so Init finds the button already in its place.
    button.SetActive(true);
    button.Init();
  }
  const Ref<MainMenu_KX> menu = MainMenu_KX::Instance();
  const bool atTable = type == TYPE::TableGame || type == TYPE::WaitTournament || type == TYPE::WN_TableGame;
  // The quick emotions are played at a table only, from a seat: one who watches has no emotion button either.
  SetQuickEmotionsWanted(atTable && !facts.observing);
  if (atTable) {
    pad(INGAME_LEFT_SIDEPANEL_TOP_PADDING);
    // The chat and emotion buttons wait with the game menu, clear of the boxes down the table's left edge.
    const SidePanelType chat = type == TYPE::WN_TableGame ? SidePanelType::ChatPanel : SidePanelType::ChatPanel_KX;
    // Emotion comes before chat, and each goes to the end of the game menu, so chat stands last.
    // This has to follow the loop above, which has just put both under a side strip and set the
    // state tested here.
    for (const SidePanelType kind : {SidePanelType::EmotionPanel, chat}) {
      const SidePanelButton* button = GetButton(kind);
      if (!button || button->state == STATE::Deactive || !menu || !menu->gameMenu) continue;
      button->SetParent(menu->gameMenu);
      if (button->button) button->button->Object()->SetAsLastSibling();
    }
  }
  BRINDLE_TimeBonusUpdateSceneLoad();
}

void SidePanel_KX::BRINDLE_TimeBonusUpdateSceneLoad() {
  if (!Config::BRINDLE_BUILD()) return;
  const bool atTable = GameMaster::isTableGameScene();
  GameUtil::SafeActive(m_timeBonusRewardTextBox, !atTable);
  GameUtil::SafeActive(m_timeBonusIcon, atTable);
}

// The pointer leads into m_sideMenuButtons, so it holds only while that list is not resized. With
// two entries of one type the first is found; with none the result is null.
const SidePanelButton* SidePanel_KX::GetButton(PANEL_TYPE type) const {
  const auto found = std::ranges::find(m_sideMenuButtons, type, &SidePanelButton::type);
  return found == m_sideMenuButtons.end() ? nullptr : &*found;
}

// Stores the wish before applying it, because ShowQuickEmotions reads it, now and at each later
// change of the stack.
void SidePanel_KX::SetQuickEmotionsWanted(bool wanted) {
  m_quickEmotionsWanted = wanted;
  ShowQuickEmotions();
}

// Called by the UI manager with the new top sequence, and by SetQuickEmotionsWanted with none, in
// which case the current one is looked up. With no sequence at all the table counts as uncovered.
// A top in any mode but UI_Main hides the panel but leaves the wish alone, so the panel returns
// once UI_Main is on top.
void SidePanel_KX::ShowQuickEmotions(Ref<GameUISequence> top) {
  if (!m_emotionQuickPanel) return;
  if (!top && GameUIManager::IsCreateInstance()) top = GameUIManager::Instance()->GetCurrentUISequence();
  const bool covered = top && top->MyGameUIMode != GAME_UI_MODE::UI_Main;
  m_emotionQuickPanel->SetActive(m_quickEmotionsWanted && !covered);
}

void SidePanel_KX::ActiveEmotion(bool isActive) {
  SetQuickEmotionsWanted(isActive);
  SidePanel::ActiveEmotion(isActive);
}

void SidePanel_KX::UpdateQuickEmotion() {
  if (const Ref<EmotionQuickPanel> quick = QuickEmotions()) quick->UpdateEmotionQuickItem();
}

void SidePanel_KX::ActiveReceiveBuyIn(bool isActive) { GameUtil::SafeActive(m_receiveBuyIn, isActive); }

void SidePanel_KX::ActiveContinueGame(bool isActive) { GameUtil::SafeActive(m_continueGame, isActive); }

void SidePanel_KX::CheckReceiveBuyIn(const PlayerCheckReceiveBuyinRakebackResponse& response) {
  // An answer that is not done leaves the button as it was, rather than hiding it.
  if (!response.IsDone() || !m_receiveBuyIn) return;
  const bool waiting = response.buyinMessageCount > 0;
  m_receiveBuyIn->SetInteractable(waiting);
  m_receiveBuyIn->Object()->SetAsLastSibling();
  ActiveReceiveBuyIn(waiting);
}

// Hides the button on the click, without waiting for the server. A later answer with a count above
// zero shows it again.
void SidePanel_KX::OnClickReceivableBuyIn() {
  MainMenu::Instance()->OnClickBtn_ShowMail();
  ActiveReceiveBuyIn(false);
}

void SidePanel_KX::OnClickContinueGame() {
  OnClickSideMenu(SidePanelType::SupportGamePanel);
  ActiveContinueGame(false);
}

}  // namespace quellin
