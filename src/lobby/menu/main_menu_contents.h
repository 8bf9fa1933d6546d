#pragma once

#include <map>
#include <string>

#include "engine/base/asset.h"
#include "scenes/scene_type.h"
#include "ui/stack/game_ui_sequence.h"

namespace quellin {

class Animator;
class AudioClip;
class Button;
class Text;

// The content kinds with which the main menu opens its screens.
NAMED_ENUM(GameTitleInMainMenu, Baccara, BlackJack, Holdem, Closet, Quest, Slot, Shop, BigWheel, Lotto, MailBox,
           Ranking, Friends, Tournament, Club, Admin, SitAndGo);

// A screen with a menu of side buttons, which the content's group forwards to.
class IOnClickSideMenu {
 public:
  virtual void OnClickSideMenu(GameTitleInMainMenu type, int index) = 0;

 protected:
  ~IOnClickSideMenu() = default;
};

// One content's group of side buttons: a highlight slides under the chosen one, and its back button leaves the content.
class SubMenuGroup final : public Component {
 public:
  void Describe(Fields& fields) override;
  // Buttons 140 units apart, the first at 140.
  void OnClickContent(int index);
  void OnClickSideBack();

 private:
  void OnEnable() override;
  void OnDisable() override;
  Routine Back();

  Ref<Animator> _subMenuAnim;
  Ref<Button> _closeButton;
  Ref<RectTransform> _selectedRect;
  bool m_isSelectedMenu = false;
};

// The title of the open content, its side-button groups, and their presses forwarded to the top screen.
class MainMenuContents final : public Component {
 public:
  using GameTitleInMainMenu = quellin::GameTitleInMainMenu;

  void Describe(Fields& fields) override;
  void SetMenu_KOR();
  void Hide();
  Ref<SubMenuGroup> GetSubMenuGroup(GameTitleInMainMenu) const { return nullptr; }
  // The game contents stop here; the others show their first side entry.
  void SetTitleName(GameTitleInMainMenu type);
  bool IsGameContent() const;
  void OnClickSide(int index);
  GameTitleInMainMenu GetTitle() const { return m_type; }

 private:
  void OnStart() override;

  Ref<Text> contentTitle;
  Ref<SubMenuGroup> RankingSideButtons, QuestSideButtons, BaccaraSideButtons, BlackjackSideButtons, HoldemSideButtons,
      SlotSideButtons, TournamentSideButtons;
  GameTitleInMainMenu m_type = GameTitleInMainMenu::Baccara;
  std::map<GameTitleInMainMenu, std::string> m_tilenameList;
};

// The screen that the world's table signs put under their popups. Closing it asks whether to quit.
class UI_StreetCanvas final : public GameUISequence {
 public:
  NAMED_ENUM(BGM_TYPE, Street, Indoor);

  void StartGameSequence(const Parameters& parameters) override;
  void EndGameSequence(Ref<GameUISequence>) override {}
  void Close() override;
  // The music of the scene that was loaded last.
  static BGM_TYPE MusicFor(SceneType scene);
  static AssetRef<AudioClip> GetBGM(BGM_TYPE type);
};

}  // namespace quellin
