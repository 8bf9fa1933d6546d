#pragma once

#include <vector>

#include "lobby/side/side_panel_object.h"

namespace quellin {

class Button;
class CanvasGroup;
class Image;
class Text;
struct CoinMultipleScriptData;
struct GameServerDataRoomInfoResponse;
struct TournamentGetInfo;

// The formats of hold'em, which serve as tabs and as bits of what can be continued.
NAMED_ENUM(SupportGameType, None, Tournament, SitAndGo, Holdem = 4);

struct SupportGameCoinContext {
  SupportGameType selectGameType = SupportGameType::None;
  int totalCount = 0;
};

// One coin that a format can be played with.
class SupportGameCoinItem final : public Component {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const CoinMultipleScriptData& itemData, int index, const SupportGameCoinContext& context);
  void OnClickCoinItem();

 private:
  void OnCreate() override;

  std::vector<Ref<Text>> m_coinNames;
  std::vector<Ref<SceneObject>> m_gameIcons;  // tournament, cash hold'em, sit-and-go
  Ref<Text> m_blockchainName;
  Ref<Image> m_blockchainIcon;
  Ref<SceneObject> m_supportReadiness, m_line;
  Ref<Button> m_onClickBtn;
  Ref<CanvasGroup> m_activeCG;
  const CoinMultipleScriptData* m_data = nullptr;
  SupportGameType m_type = SupportGameType::None;
};

// The coins of one format, a row each.
class SupportGameCoinScrollView final : public Component {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(m_content, m_cellTemplate); }
  void UpdateData(const std::vector<const CoinMultipleScriptData*>& items, SupportGameType type);
  const SupportGameCoinContext& Context() const { return m_context; }

 private:
  Ref<SceneObject> m_content;
  Ref<SupportGameCoinItem> m_cellTemplate;
  std::vector<Ref<SupportGameCoinItem>> m_cells;
  SupportGameCoinContext m_context;
};

// Home's first panel: the coins that each format of hold'em is played with, and the games that the player left while
// they ran, to go back to.
class SupportGamePanel final : public SidePanelObject, public IResolutionAction {
 public:
  static constexpr std::string_view TITLE_FORMAT = "SUPPORTGAMEPANEL_TITLE_{0}";

  void Describe(Fields& fields) override;
  void Init() override;
  void ExternalAction() override;
  void OnChangeResolution(const ResolutionInfo& device) override;

  void OnClickSupportGame(int game);
  SupportGameType selectedGameType() const { return m_selectedGameType; }
  void SetSelectedGameType(SupportGameType type);
  int replayGameType() const { return m_replayGameType; }
  void SetReplayGameType(int bits);
  // The bits of the formats that can be continued: none inside a table scene.
  int GetReplayGameState() const;
  void UpdateReplayGame();

  void OnClickContinueTableGame();
  void OnClickContinueTournament();
  void OnClickContinueSitAndGo();

 private:
  void OnDestroy() override;
  void ChangeSelectGame();
  void MoveMarker(Ref<RectTransform> tab);
  void Receive_WebRoom(const GameServerDataRoomInfoResponse& response);
  // The answers to the question whether to go back to a cash table.
  void ApplyContinue(const Parameters&);
  void CancelReplay(const Parameters&);
  void ReplayTournament(int seq, SupportGameType type);
  Task<> ApplyTournament(int seq);

  Ref<Text> m_title;
  std::vector<Ref<Button>> m_supportGameTabs;  // tournament, sit-and-go, cash hold'em
  Ref<RectTransform> m_selected;
  Ref<SupportGameCoinScrollView> m_supportGameCoinScrollView;
  Ref<Image> m_listBackground;
  Ref<SceneObject> m_closeBtn, m_gameOpenObj;
  Ref<SceneObject> m_continueHoldemGame, m_continueTournamentGame, m_continueSitAndGoGame;

  std::vector<const CoinMultipleScriptData*> m_supportCoinList;
  bool m_isIngame = false;
  SupportGameType m_selectedGameType = SupportGameType::None;
  int m_replayGameType = 0;
};

}  // namespace quellin
