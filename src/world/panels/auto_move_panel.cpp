/*
 * Ties three lists together by button order: the index of a button in the active column is also
 * its index in `kPlaces` and in the background's `EventColliders`, so reordering one means
 * reordering the others. `ActiveMinimap` picks the column by ground name, wires the clicks and
 * marks the remembered place. A click then stores the new place in `GameMaster::lastAutoMoveEvent`
 * and gives the avatar a destination. The place lives on the game master and so outlasts a rebuild
 * of the items, while `_isAutoMove` starts false with each rebuild.
 */
#include "world/panels/auto_move_panel.h"

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/scene/game_util.h"
#include "core/text/color_util.h"
#include "data/lang.h"
#include "engine/render/3d/camera_rig.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "lobby/side/side_panel.h"
#include "world/background.h"
#include "world/cameras/player_cameras.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

using enum EVENT_TYPE;

// By button index, both ways.
constexpr EVENT_TYPE kPlaces[] = {Indoor, Paradise, Stadium, LottoTower, Shop, PubStreet};

}  // namespace

REGISTER_COMPONENT(AutoMovePanel);

AutoMovePanel::AutoMoveItem::AutoMoveItem(Ref<Button> button) : button(button) {
  const Ref<SceneObject> select = button->Object()->Find("Select");
  selected = select;
  title = button->GetComponentInChildren<Text>();
}

void AutoMovePanel::AutoMoveItem::SetSelect(bool isSelect) const {
  GameUtil::SafeActive(selected, isSelect);
  if (title) title->SetColor(isSelect ? ColorUtil::AUTO_MOVE_SELECT : ColorUtil::AUTO_MOVE_DESELECT);
}

void AutoMovePanel::Describe(Fields& fields) {
  SidePanelObject::Describe(fields);
  OPTIONAL_FIELDS(_streetAreaButtons, _indoorAreaButtons, lottoTowerText, lottoTowerImage_Kor, m_empty);
}

int AutoMovePanel::GetAutoMoveIndex(EVENT_TYPE event) {
  for (int index = 0; index < std::ssize(kPlaces); ++index) {
    if (kPlaces[index] == event) return index;
  }
  return -1;
}

// Undoes `GetAutoMoveIndex`, its -1 included, which becomes `None`. With six places, 5 gives
// `PubStreet`, while 6 or -2 gives `nullopt`, so a caller can tell "no place" from "no such
// button".
std::optional<EVENT_TYPE> AutoMovePanel::EventOf(int index) {
  if (index == -1) return None;
  if (index < -1 || index >= std::ssize(kPlaces)) return std::nullopt;
  return kPlaces[index];
}

void AutoMovePanel::Init() {
  SidePanelObject::Init();
  ActiveMinimap();
  const bool isKorean = GameMaster::KOR();
  GameUtil::SafeActive(lottoTowerImage_Kor, isKorean);
  if (lottoTowerText)
    lottoTowerText->SetText(Lang::GET_UI(isKorean ? "STREET_MINIMAP_LOTTO_TOWER_KOR" : "STREET_MINIMAP_LOTTO_TOWER"));
}

void AutoMovePanel::ActiveMinimap() {
  _isAutoMove = false;
  _background = GameMaster::Instance()->background;
  m_autoMoveButtons.clear();
  const std::string ground = _background ? _background->groundName : "";
  // On any other ground `buttons` stays null: no items are built, both columns are hidden below
  // and `m_empty` shows instead.
  const std::vector<Ref<Button>>* buttons = ground == "Street-Main"   ? &_streetAreaButtons
                                            : ground == "Indoor-Main" ? &_indoorAreaButtons
                                                                      : nullptr;
  if (buttons) {
    for (const Ref<Button> button : *buttons) m_autoMoveButtons.emplace_back(button);
  }
  // Only this scene's buttons show, each area's in a column of its own.
  for (const auto* area : {&_streetAreaButtons, &_indoorAreaButtons}) {
    // The column is reached as the parent of its first button, and `area == buttons` compares
    // addresses, not contents.
    if (!area->empty() && area->front()) area->front()->Object()->Parent()->SetActive(area == buttons);
  }
  GameUtil::SafeActive(m_empty, m_autoMoveButtons.empty());
  // On a `Home` background the buttons get no handler here. Elsewhere the old handlers are cleared
  // first, since a repeated call would otherwise make one press run several times.
  if (_background && _background->gameType != Background::GameType::Home) {
    for (int index = 0; index < std::ssize(m_autoMoveButtons); ++index) {
      const Ref<Button> button = m_autoMoveButtons[index].button;
      button->Clicked.Clear();
      button->Clicked.Add(this, [this, index] { OnClickAutoMoveArea(index); });
    }
  }
  const int remembered = GetAutoMoveIndex(GameMaster::Instance()->lastAutoMoveEvent);
  if (remembered != -1) Select(remembered, true);
}

// Ignores an index outside the items, so callers can pass the -1 of `GetAutoMoveIndex` unchecked.
void AutoMovePanel::Select(int index, bool isSelect) const {
  if (index >= 0 && index < std::ssize(m_autoMoveButtons)) m_autoMoveButtons[index].SetSelect(isSelect);
}

void AutoMovePanel::OnClickAutoMoveArea(int index) {
  const Ref<GameMaster> master = GameMaster::Instance();
  const int remembered = GetAutoMoveIndex(master->lastAutoMoveEvent);
  // Needs both conditions: after a rebuild or `ExternalAction` the remembered place may be the
  // same, but with the flag down a press starts a new walk.
  if (index == remembered && _isAutoMove) return master->FinishAutoMove();
  // Must come before `lastAutoMoveEvent` is overwritten, as `remembered` is the only trace of
  // which button holds the mark.
  Select(remembered, false);
  const std::optional<EVENT_TYPE> place = EventOf(index);
  if (!place) return master->masterCanvas()->mainMenu->sidePanel->ActiveNotReadPanel();
  master->lastAutoMoveEvent = *place;
  const std::vector<Ref<SceneObject>>& zones = _background->EventColliders;
  if (index >= 0 && index < std::ssize(zones) && zones[index] && master->playerParts)
    master->playerParts->action->SetMoveDestination(zones[index]->Position());
  Select(index, true);
  SetRecentering(true);
  _isAutoMove = true;
}

void AutoMovePanel::SetRecentering(bool enabled) {
  const Ref<GameMaster> master = GameMaster::Instance();
  if (!master->playerParts || !master->playerParts->playerCameras) return;
  if (const Ref<OrbitViewpoint> freeLook = master->playerParts->playerCameras->freeLookCamera)
    freeLook->recenterHeading = {.enabled = enabled, .waitTime = 1, .recenteringTime = 0.5f};
}

// Takes the mark off and lowers the flag but keeps `lastAutoMoveEvent`, so the next
// `ActiveMinimap` marks that place again.
void AutoMovePanel::ExternalAction() {
  if (!_isAutoMove) return;
  Select(GetAutoMoveIndex(GameMaster::Instance()->lastAutoMoveEvent), false);
  _isAutoMove = false;
}

}  // namespace quellin
