/*
 * Runs the side-button groups of the main menu's contents and the street screen's music. A
 * SubMenuGroup moves its highlight and, on back, pops the screen and clears the go-button bar's
 * selection. MainMenuContents remembers the open content's type and forwards side presses with it
 * to the top screen, if that screen implements IOnClickSideMenu. UI_StreetCanvas picks its music
 * by the last loaded scene.
 */
#include "lobby/menu/main_menu_contents.h"

#include "app/game_master.h"
#include "data/assets/persistent_object_manager.h"
#include "data/lang.h"
#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "fx/sound_manager.h"
#include "lobby/menu/go_button.h"
#include "lobby/menu/main_menu.h"
#include "scenes/scene_manager.h"
#include "scenes/scene_type.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {

REGISTER_COMPONENT(SubMenuGroup);
REGISTER_COMPONENT(MainMenuContents);
REGISTER_COMPONENT(UI_StreetCanvas);

// The side-button group

void SubMenuGroup::Describe(Fields& fields) {
  // Required because the code uses it unchecked; the animator and close button are tested before
  // use.
  REQUIRED_FIELDS(_selectedRect);
  OPTIONAL_FIELDS(_subMenuAnim, _closeButton);
  fields.Action("OnClickContent", &SubMenuGroup::OnClickContent);
  fields.Action("OnClickSideBack", &SubMenuGroup::OnClickSideBack);
}

void SubMenuGroup::OnEnable() {
  // Once, however often the group comes back.
  if (_closeButton) _closeButton->Clicked.AddOnce(this, &SubMenuGroup::OnClickSideBack);
}

// Forgets the choice, so the next press after the group returns places the highlight directly
// instead of sliding it from its old spot.
void SubMenuGroup::OnDisable() {
  _selectedRect->SetActive(false);
  m_isSelectedMenu = false;
}

void SubMenuGroup::OnClickContent(int index) {
  // Finishes a slide still under way, so that two tweens do not pull the highlight at once.
  Tweens::CompleteAll();
  // Index 0 gives 140 and index 2 gives 420.
  const float x = 140.0f * static_cast<float>(index + 1);
  if (m_isSelectedMenu) {
    SlideXTo(_selectedRect, x, 0.25s);
    return;
  }
  m_isSelectedMenu = true;
  _selectedRect->SetActive(true);
  _selectedRect->SetAnchoredPosition({x, _selectedRect->AnchoredPosition().y});
}

void SubMenuGroup::OnClickSideBack() {
  Tweens::CompleteAll();
  Start(Back());
}

Routine SubMenuGroup::Back() {
  if (_subMenuAnim) _subMenuAnim->SetBool("Show", false);
  // Gives the hide animation time to play before the screen is popped.
  co_await Delay(0.15s);
  GameUIManager::GetInstance()->PopSequence(GAME_UI_MODE::None);
  // The menu instance is empty while quitting, which this delayed step can run into.
  if (const Ref<MainMenu> menu = MainMenu::Instance()) menu->goButton->DeactiveAllSelectedIcon(false);
  m_isSelectedMenu = false;
}

// The contents

void MainMenuContents::Describe(Fields& fields) {
  OPTIONAL_FIELDS(contentTitle, RankingSideButtons, QuestSideButtons, BaccaraSideButtons, BlackjackSideButtons,
                  HoldemSideButtons, SlotSideButtons, TournamentSideButtons);
  fields.Action("OnClickSide", &MainMenuContents::OnClickSide);
}

void MainMenuContents::OnStart() {
  using enum GameTitleInMainMenu;
  const std::pair<GameTitleInMainMenu, std::string_view> keys[] = {
      {Baccara, "MAINMENU_TITLE_BACCARA"}, {BlackJack, "MAINMENU_TITLE_BLACKJACK"},  {Holdem, "MAINMENU_TITLE_HOLDEM"},
      {Closet, "MAINMENU_TITLE_CLOSET"},   {Quest, "MAINMENU_TITLE_QUEST"},          {Slot, "MAINMENU_TITLE_SLOT"},
      {Shop, "MAINMENU_TITLE_SHOP"},       {BigWheel, "MAINMENU_TITLE_WHEEL"},       {Lotto, "MAINMENU_TITLE_LOTTO"},
      {MailBox, "MAINMENU_TITLE_MAILBOX"}, {Tournament, "MAINMENU_TITLE_TOURNAMENT"}};
  // Ranking, Friends, Club, Admin and SitAndGo have no entry in this table.
  for (const auto& [type, key] : keys) m_tilenameList[type] = Lang::GET_UI(key);
  if (GameMaster::KOR()) SetMenu_KOR();
}

void MainMenuContents::SetMenu_KOR() {
  if (HoldemSideButtons) HoldemSideButtons->Rectangle()->SetAnchoredPosition({420, 0});
}

void MainMenuContents::Hide() {
  if (!contentTitle) return;
  contentTitle->SetText("");
  contentTitle->SetActive(false);
}

void MainMenuContents::SetTitleName(GameTitleInMainMenu type) {
  // Set first, because both IsGameContent and OnClickSide read it. For Quest, the top screen gets
  // OnClickSideMenu(Quest, 0), so that screen must already be on top. Tournament does not count as
  // a game content and is treated likewise.
  m_type = type;
  if (!IsGameContent()) OnClickSide(0);
}

bool MainMenuContents::IsGameContent() const {
  using enum GameTitleInMainMenu;
  return m_type == Baccara || m_type == BlackJack || m_type == Holdem || m_type == Slot;
}

void MainMenuContents::OnClickSide(int index) {
  const Ref<GameUISequence> top = GameUIManager::GetInstance()->GetCurrentUISequence();
  // A top screen without the interface makes the cast null, and the press is ignored.
  if (auto* screen = dynamic_cast<IOnClickSideMenu*>(top.Target())) screen->OnClickSideMenu(m_type, index);
}

// The street's screen

UI_StreetCanvas::BGM_TYPE UI_StreetCanvas::MusicFor(SceneType scene) {
  return IsOneOf(scene, {SceneType::Street_Main, SceneType::Street_Holdem_Pub}) ? BGM_TYPE::Street : BGM_TYPE::Indoor;
}

AssetRef<AudioClip> UI_StreetCanvas::GetBGM(BGM_TYPE type) {
  const SoundData* sound = PersistentObjectManager::Instance()->GetSoundData(
      type == BGM_TYPE::Street ? SOUND_TYPE::BGM_OutSide : SOUND_TYPE::BGM_Indoor);
  // With no sound data the clip is empty, and StartGameSequence then leaves the current music
  // alone.
  return sound ? sound->GetData<AudioClip>() : AssetRef<AudioClip>{};
}

void UI_StreetCanvas::StartGameSequence(const Parameters&) {
  if (const AssetRef<AudioClip> clip = GetBGM(MusicFor(SceneManager::Instance()->LastSceneType))) {
    SoundManager::GetInstance()->PlayBGM(clip, true);
  }
}

// Hands over to the game master's back-key action; the screen does not pop itself here.
void UI_StreetCanvas::Close() { GameMaster::Instance()->ActionAndroidBackKey(); }

}  // namespace quellin
