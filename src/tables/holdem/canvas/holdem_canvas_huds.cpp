#include <algorithm>

#include "app/game_data.h"
#include "core/scene/game_util.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "engine/widgets/layout.h"
#include "lobby/menu/main_menu_kx.h"
#include "tables/common/betting/table_game_betting_ui.h"
#include "tables/common/hud/table_game_hud.h"
#include "tables/holdem/canvas/highlight_showdown.h"
#include "tables/holdem/canvas/holdem_canvas.h"
#include "tables/holdem/canvas/holdem_public_card_panel.h"
#include "tables/holdem/canvas/holdem_result_panel.h"
#include "tables/holdem/canvas/holdem_showdown_panel.h"
#include "tables/holdem/holdem_multi_handler.h"
#include "tables/holdem/holdem_player.h"

// The seats' boxes over the table, and what makes way for them.

namespace quellin {

using HUD_STATE = PlayerHUD::HUD_STATE;
using ALL_HUD_STATE = MainHUD::ALL_HUD_STATE;

void HoldemCanvas::SetHUDActive(HUD_CAMERA_STATE camera) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (!table) return;
  // The result lays out its own panels; once it has been shown, the boxes come back for the view until the next hand.
  if (table->InfoState() == INFO::STATE::RESULT && GameData::Instance()->isGameResultPlaying) return;
  if (camera != HUD_CAMERA_STATE::TOP_VIEW && camera != HUD_CAMERA_STATE::SURROUND_VIEW) return;
  const bool top = camera == HUD_CAMERA_STATE::TOP_VIEW;
  if (m_publicCardPanel) m_publicCardPanel->ChangePosY(top);
  if (m_showdownPanel) m_showdownPanel->ChangePosY(top);
  const Ref<MainHUD> main = HoldemMainHUD();
  for (int i = 0; i < std::ssize(PlayerHUDs); ++i) {
    if (std::ranges::find(table->newUserLsit, i) != table->newUserLsit.end() || !PlayerHUDs[i]) continue;
    if (main && main->hudState() != ALL_HUD_STATE::ALL_IN && main->hudState() != ALL_HUD_STATE::RESULT) {
      main->SetHudState(top ? ALL_HUD_STATE::ALL_SHOW : ALL_HUD_STATE::NONE);
    }
    PlayerHUDs[i]->ShowTopViewHUD();
  }
}

void HoldemCanvas::OnLateUpdate() {
  MakeWayForSeats();
  FitSqueezeView();
  HeadTheLobbysColumn();
}

// The hands' button heads the column of the lobby's emotes and chat down the table's left edge. That column belongs
// to the lobby's canvas, which some shapes of screen (16:10 among them) scale apart from this one, so the button takes
// the size of the column's first button and stands the column's spacing above it: the three look alike and stand
// evenly apart at any size. It is put there again only when the column moves.
void HoldemCanvas::HeadTheLobbysColumn() {
  const Ref<MainMenu_KX> menu = MainMenu_KX::Instance();
  const Ref<SceneObject> column = menu ? menu->gameMenu : nullptr;
  const Ref<SceneObject> hands = safeAreaTrs->Find("HandRanking");
  if (!column || !hands || !column->IsActiveInHierarchy()) return;
  Ref<SceneObject> first;
  for (const Ref<SceneObject>& child : column->Children()) {
    if (child->IsActiveInHierarchy()) {
      first = child;
      break;
    }
  }
  const Ref<Canvas> lobby = Canvas::Of(*column), own = Canvas::Of(*Object());
  if (!first || !lobby || !own) return;
  const Rect below = Pointer::ScreenRect(*first->Rectangle());
  const Rect area = Pointer::ScreenRect(*safeAreaTrs->Rectangle());
  const Ref<LinearLayout> stack = column->GetComponent<LinearLayout>();
  const float pixels = lobby->ScaleFactor(), ownPixels = own->ScaleFactor();
  if (below.size.y <= 0 || ownPixels <= 0) return;
  // Screen pixels run upwards; the button hangs from its bottom-left corner.
  const Vec2 corner(below.min.x, below.Max().y + (stack ? stack->Spacing() : 0) * pixels);
  const Vec4 place(corner - area.min, pixels, ownPixels);
  if (place == m_handsPlace) return;
  m_handsPlace = place;
  hands->SetLocalScale(pixels / ownPixels);
  hands->Rectangle()->SetAnchoredPosition((corner - area.min) / ownPixels);
}

void HoldemCanvas::FitSqueezeView() {
  if (!m_squeezePicture || !m_squeezePicture->IsActiveAndEnabled()) return;
  // Once the board is out, the frame stops a little above its cards, so that the player reads both at once.
  constexpr float kOverTheBoard = 8;
  const Ref<RectTransform> frame = m_squeezePicture->Object()->Parent()->Rectangle();
  float foot = m_squeezeFoot;
  if (const std::optional<float> board = m_publicCardPanel ? m_publicCardPanel->ShownCardsTop() : std::nullopt) {
    const RectTransform& room = *frame->Object()->Parent()->Rectangle();
    const Rect seen = Pointer::ScreenRect(room);
    const float middle = seen.Center().y, pixels = seen.size.y / std::max(room.Size().y, 1.f);
    foot = std::max(foot, (*board - middle) / pixels + kOverTheBoard);
  }
  if (frame->OffsetMin().y != foot) frame->SetOffsets({frame->OffsetMin().x, foot}, frame->OffsetMax());
  m_squeezeRenderTexture->Resize(m_squeezePicture->CoveredPixels());
}

void HoldemCanvas::MakeWayForSeats() {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (!table || !m_showdownPanel || !m_holdemResultPanel) return;
  const auto onScreen = [](const Ref<SceneObject>& panel) {
    const Ref<CanvasGroup> group = panel->GetComponent<CanvasGroup>();
    return panel->IsActiveInHierarchy() && (!group || group->Alpha() > 0);
  };
  // The winner's close-up at a hand's end is no view of the table from above, whichever view the player chose: over
  // it the hand's end panels stand as laid out, at the foot of the screen below the winner's face. While an all-in
  // deals the streets that are left, the leader's close-up draws under the table's view, and the panels make way.
  const bool isCloseUp = table->InfoState() == INFO::STATE::RESULT &&
                         std::ranges::any_of(table->player, [](const Ref<HoldemPlayer>& seat) {
                           return seat && seat->IsActiveWinCamera();
                         });
  Way way{.fromAbove = table->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW && !isCloseUp,
          .showdown = onScreen(m_showdownPanel->Object()),
          .result = onScreen(m_holdemResultPanel->Object())};
  if (way.fromAbove && (way.showdown || way.result)) {
    const auto add = [&way](const Ref<SceneObject>& shown) {
      if (shown && shown->IsActiveInHierarchy()) way.around.push_back(Pointer::ScreenRect(*shown->Rectangle()));
    };
    for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
      if (hud && hud->Alpha() > 0) add(hud->Object());
    }
    if (m_highlightShowdown && m_highlightShowdown->IsActiveHighlight()) {
      for (const Ref<HighlightShowdownPlayerItem>& row : m_highlightShowdown->Rows()) add(row->Object());
    }
    if (m_tableGameBettingUI) {
      for (const char* part : {"Group/Actions", "Group/ChipSlot"}) add(m_tableGameBettingUI->Object()->Find(part));
    }
  }
  if (way == m_way) return;
  if (way.showdown) m_showdownPanel->MakeWay(*m_showdownPanel->Window()->Rectangle(), way.around, way.fromAbove);
  if (way.result) m_holdemResultPanel->MakeWay(*m_holdemResultPanel->Window()->Rectangle(), way.around, way.fromAbove);
  m_way = std::move(way);
}

void HoldemCanvas::ShowAllHUD() {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  for (int i = 0; i < std::ssize(PlayerHUDs); ++i) {
    if (!PlayerHUDs[i] || (table && std::ranges::find(table->newUserLsit, i) != table->newUserLsit.end())) continue;
    const bool top = table && table->CurrentCameraIndex() == HUD_CAMERA_STATE::TOP_VIEW;
    if (m_publicCardPanel) m_publicCardPanel->ChangePosY(top);
    if (m_showdownPanel) m_showdownPanel->ChangePosY(top);
    if (top) PlayerHUDs[i]->ChangeTarget(!table->isShowDownCameraActive());
    PlayerHUDs[i]->ShowAllHUD();
  }
  if (!IsShowdown()) {
    if (m_publicCardPanel) m_publicCardPanel->Show();
  } else {
    SetActiveBettingBar(false);
    if (m_showdownPanel) m_showdownPanel->Show();
  }
}

void HoldemCanvas::HideAllHUD() {
  for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
    if (hud) hud->HideAll();
  }
  if (m_publicCardPanel) m_publicCardPanel->Hide();
  if (m_showdownPanel) m_showdownPanel->Hide();
}

void HoldemCanvas::ClearForCloseUp() {
  for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
    if (hud) hud->DirectHide();
  }
  SetActiveBettingBar(false);
}

void HoldemCanvas::CoverBigCards() {
  for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
    if (hud) hud->CoverBigCards();
  }
}

void HoldemCanvas::HideWaitGame() { GameUtil::SafeActive(WaitGameUI, false); }

void HoldemCanvas::ResetHUDs() {
  const INFO* info = CurrentInGameHandler ? &CurrentInGameHandler->info() : nullptr;
  for (int i = 0; i < std::ssize(PlayerHUDs); ++i) {
    const Ref<TableGameHUD>& hud = PlayerHUDs[i];
    if (!hud) continue;
    hud->InitData();
    hud->ChangeHUDAndBigCard(true);
    hud->SetShowdownView(true);
    hud->ResetRanking();
    if (!info || i >= std::ssize(info->userList) || !info->userList[i]) continue;
    hud->SetState(info->userList[i]->IsEmpty ? HUD_STATE::EMPTY : HUD_STATE::HIDE);
  }
}

void HoldemCanvas::ResetHUDsState() {
  for (const Ref<TableGameHUD>& hud : PlayerHUDs) {
    if (!hud || hud->state() != HUD_STATE::BET) continue;
    hud->SetSlideState(PlayerHUD::HUD_SLIDE_STATE::INFO);
    hud->SetState(HUD_STATE::HIDE);
  }
}

void HoldemCanvas::ActiveTurnHUD(int index, bool isShow) {
  const Ref<HoldemMultiHandler> table = CurrentInGameHandler;
  if (!table) return;
  for (int i = 0; i < std::ssize(PlayerHUDs); ++i) {
    if (!PlayerHUDs[i] || !table->GetUser(i) || std::ranges::find(table->newUserLsit, i) != table->newUserLsit.end())
      continue;
    PlayerHUDs[i]->ShowTopViewTurnHUD(isShow && i == index);
  }
}

}  // namespace quellin
