#pragma once

#include <vector>

#include "lobby/side/side_panel.h"

namespace quellin {

class EmotionQuickPanel;
class GameUISequence;

class Button;
class RowLayout;
struct PlayerCheckReceiveBuyinRakebackResponse;

// This edition's side panel: it places every side button by the side-button table, and adds the buy-in refunds
// waiting in the mail box and the way back to an unfinished game.
class SidePanel_KX final : public SidePanel {
 public:
  static constexpr int INGAME_LEFT_SIDEPANEL_TOP_PADDING = 318;
  static constexpr int NORMAL_LEFT_SIDEPANEL_TOP_PADDING = 170;

  void Describe(Fields& fields) override;

  void InitSideMenu(TYPE type) override;
  const SidePanelButton* GetButton(PANEL_TYPE type) const override;
  void ActiveEmotion(bool isActive) override;
  void UpdateQuickEmotion() override;
  void ActiveReceiveBuyIn(bool isActive) override;
  void ActiveContinueGame(bool isActive) override;

  void OnClickReceivableBuyIn();
  void OnClickContinueGame();
  // The time bonus of the Brindle edition shows its amount away from the tables, and only its icon at one.
  void BRINDLE_TimeBonusUpdateSceneLoad();

 private:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  void CheckReceiveBuyIn(const PlayerCheckReceiveBuyinRakebackResponse& response);
  SideButtonFacts Facts() const;
  Ref<EmotionQuickPanel> QuickEmotions() const;
  // The quick emotions belong to the table itself: a screen pushed over it, such as the match lobby, hides them
  // until the table is on top again.
  void SetQuickEmotionsWanted(bool wanted);
  void ShowQuickEmotions(Ref<GameUISequence> top = nullptr);

  std::vector<SidePanelButton> m_sideMenuButtons;
  Ref<SceneObject> m_timeBonusRewardTextBox, m_timeBonusIcon;
  Ref<SceneObject> m_emotionQuickPanel;
  bool m_quickEmotionsWanted = false;
  Ref<Button> m_receiveBuyIn, m_continueGame;
};

}  // namespace quellin
