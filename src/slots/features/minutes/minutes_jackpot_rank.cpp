/*
 * Draws the jackpot's ranking around the player and its detail panel with payouts and top places.
 * Both take a SlotMinutesJackpotData, fill their bound rows in order and mark the player's own by
 * nickname, so that a later symbol change repaints only those. The ranking slides its rows around
 * _meIndex, the player's row: OnClickShow starts the opening or closing, and CheckMe moves the
 * pivot along the way. The machine's ticket index decides whether the ranking can be opened at
 * all, and may arrive before Init has bound the buttons.
 */
#include "slots/features/minutes/minutes_jackpot_rank.h"

#include "app/game_master.h"
#include "core/scene/game_util.h"
#include "core/views/animation_ctrl.h"
#include "data/csv/emotion_scripts.h"
#include "data/csv/script.h"
#include "data/json/slot_data_table.h"
#include "data/lang.h"
#include "engine/base/format.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "net/models/user.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"

namespace quellin {

REGISTER_COMPONENT(MinutesJackpotRankItem);
REGISTER_COMPONENT(MinutesJackpotRank);
REGISTER_COMPONENT(MinutesJackpotDetailPayout);
REGISTER_COMPONENT(MinutesJackpotDetailRank);
REGISTER_COMPONENT(MinutesJackpotDetail);

// Players are told apart by nickname alone. Without a GameMaster, as when quitting, nobody counts
// as the player.
bool IsMinutesJackpotMe(std::string_view nickname) {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master && master->GetPlayerName() == nickname;
}

// An id of 0 is drawn as symbol 1. If the table has no icon for the id, the image keeps the sprite
// it had.
void SetMinutesJackpotSymbol(const Ref<Image>& image, int id) {
  const SymbolScript* symbols = GetScript<SymbolScript>();
  if (!image || !symbols) return;
  if (const AssetRef<Sprite> symbol = symbols->GET_SYMBOL_ICON(id == 0 ? 1 : id)) {
    image->SetSprite(symbol);
  }
}

namespace {

int OwnSymbol() {
  const Ref<GameMaster> master = GameMaster::InstanceUnlessQuitting();
  return master ? master->GetMyUserInfo().symbol : 1;
}

}  // namespace

void MinutesJackpotRankItem::Init() {
  Bind<Text, Texts>();
  Bind<Image, Images>();
}

// Fills or hides one row and returns whether it is the player's. Called with false and null it
// also clears IsMe, so a hidden row isn't repainted by UpdateSymbolMe.
bool MinutesJackpotRankItem::Active(bool isActive, const MinutesArroundMe* info) {
  if (!IsBind()) return false;
  GameUtil::SafeActive(GetImage(Images::Background), isActive);
  IsMe = info && IsMinutesJackpotMe(info->nickname);
  if (isActive && info) {
    if (const Ref<Text> rank = GetText(Texts::RankText)) rank->SetText(fmt::format("#{}", info->rank));
    if (const Ref<Text> score = GetText(Texts::ScoreText)) score->SetText(Format("N0", info->score));
    SetUserSymbol(info->symbol);
    GameUtil::SafeActive(GetImage(Images::BackgroundMe), IsMe);
  }
  Object()->SetActive(isActive);
  return IsMe;
}

// Stands in for the player's row while a round is in play and the server has sent no rows: own
// symbol, a dash for the rank and a text instead of a score.
void MinutesJackpotRankItem::ReadyAroundMe() {
  IsMe = true;
  Object()->SetActive(true);
  GameUtil::SafeActive(GetImage(Images::Background), true);
  GameUtil::SafeActive(GetImage(Images::BackgroundMe), false);
  SetUserSymbol(OwnSymbol());
  GameUtil::SafeText(GetText(Texts::RankText), "-");
  if (const Ref<Text> score = GetText(Texts::ScoreText)) score->SetText(Lang::GET_UI("SLOT_MINUTES_JACKPOT_SPIN"));
}

void MinutesJackpotRankItem::SetUserSymbol(int id) { SetMinutesJackpotSymbol(GetImage(Images::ProfileImage), id); }

// Anchor and pivot get the same value, so y is measured between matching edges: 1 lines up the
// row's top with the parent's top, 0 bottom with bottom, 0.5 centre with centre.
void MinutesJackpotRankItem::SetAnchor(float value, float y) {
  if (!rectTransform) return;
  rectTransform->SetAnchors({0.5f, value}, {0.5f, value});
  rectTransform->SetPivot({0.5f, value});
  rectTransform->SetAnchoredPosition({0, y});
}

// m_rows must be filled before ClearRankItems and before the ticket is applied, as closing the
// list moves these rows.
void MinutesJackpotRank::Init() {
  Bind<SceneObject, Objects>();
  Bind<MinutesJackpotRankItem>();
  Bind<AnimationCtrl>();
  m_rows = GetAll<MinutesJackpotRankItem>();
  for (const Ref<AnimationCtrl>& clips : GetAll<AnimationCtrl>()) {
    clips->ResetAnimationAll();
    clips->ResetAnimation(ANIMATION_NAME);
  }
  ClearRankItems();
  // The bar may have learnt its machine's ticket while the list was still hidden.
  m_isBound = true;
  // Applies the index remembered by UpdateFreeEvent, which does no more than store it until
  // m_isBound is set.
  UpdateFreeEvent(m_ticketIndex);
}

void MinutesJackpotRank::SetData(Ref<SlotMain> slotMain) {
  if (_slotMain == slotMain) return;
  _slotMain = slotMain;
  // The list follows the machine's ticket; it starts at once with the current one.
  if (SlotData_Property* row = _slotMain ? _slotMain->slotDataProperty() : nullptr) {
    row->ticketIndex.AddReact({this, &MinutesJackpotRank::UpdateFreeEvent});
  } else {
    // Without a slot data row there is no ticket to follow, so the list is treated as having none
    // and its buttons are wired.
    UpdateFreeEvent(-1);
  }
}

// The ticket index belongs to the machine's data, so the reaction is taken off here; otherwise a
// later change would call into a destroyed list.
void MinutesJackpotRank::OnDestroy() {
  if (SlotData_Property* row = _slotMain ? _slotMain->slotDataProperty() : nullptr) {
    row->ticketIndex.RemoveReact({this, &MinutesJackpotRank::UpdateFreeEvent});
  }
}

void MinutesJackpotRank::ClearRankItems() {
  for (const Ref<MinutesJackpotRankItem>& row : m_rows) row->Active(false, nullptr);
}

void MinutesJackpotRank::UpdateMinutesJackpot(const SlotMinutesJackpotData& res) {
  if (!IsBind()) return;
  // Rows left over from a longer list would otherwise stay visible: with five rows before and
  // three entries now, the last two have to be hidden.
  ClearRankItems();
  if (!res.aroundMe.empty()) {
    // Entries beyond the rows are not shown.
    for (size_t i = 0; i < m_rows.size() && i < res.aroundMe.size(); ++i) {
      // _meIndex changes only when one of the shown entries is the player's; if none is, it keeps
      // its last value.
      if (m_rows[i]->Active(true, &res.aroundMe[i])) _meIndex = static_cast<int>(i);
    }
  } else if (res.status == MinutesJackpotState::PLAY && !m_rows.empty()) {
    _meIndex = static_cast<int>(m_rows.size()) - 1;
    m_rows.back()->ReadyAroundMe();
  }
  // An open list keeps its present pivot, so that a poll doesn't make the rows jump.
  if (!IsActive) SetPivot(ePivot::Center);
}

// Top counts the offsets from the first row, the other two from the player's. With _meIndex 2,
// Center puts rows 0 to 4 at 2, 1, 0, -1 and -2 row heights, which leaves the player's row in the
// middle; Top puts them at 0, -1, -2, -3 and -4.
void MinutesJackpotRank::SetPivot(ePivot type) {
  const float anchor = type == ePivot::Top ? 1.f : type == ePivot::Bottom ? 0.f : 0.5f;
  const int from = type == ePivot::Top ? 0 : _meIndex;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    m_rows[i]->SetAnchor(anchor, static_cast<float>(from - static_cast<int>(i)) * kRowHeight);
  }
}

void MinutesJackpotRank::OnClickShow() {
  SlotResources::PlayClick(_slotMain);
  // IsActive still holds the old state here, so false goes with opening and true with closing.
  // Flipping it earlier would swap the two.
  for (const Ref<AnimationCtrl>& clips : GetAll<AnimationCtrl>()) clips->PlayAnimation(ANIMATION_NAME, IsActive);
  // CheckMe counts its calls from each toggle, so the count has to start afresh.
  _count = 0;
  IsActive = !IsActive;
  SetPivot(IsActive ? ePivot::Bottom : ePivot::Top);
}

// Counts steps since the last toggle and changes the pivot when the player's row is reached. With
// five rows and _meIndex 2, opening switches to Top on the third call (before is 2), and closing
// switches to Bottom on the third as well (5 - 3 is 2).
void MinutesJackpotRank::CheckMe() {
  const int before = _count++;
  if (IsActive && before == _meIndex) SetPivot(ePivot::Top);
  if (!IsActive && std::ssize(m_rows) - _count == _meIndex) SetPivot(ePivot::Bottom);
}

// Turns the arrow by rot degrees around its x axis on top of its present rotation, so two calls
// with 180 make a full turn.
void MinutesJackpotRank::SetArrow(int rot) {
  if (const Ref<SceneObject> arrow = GetObject(Objects::ArrowImage)) {
    arrow->SetLocalRotation(arrow->LocalRotation() * Quat(Vec3(glm::radians(static_cast<float>(rot)), 0, 0)));
  }
}

void MinutesJackpotRank::UpdateSymbolMe(int symbol) {
  for (const Ref<MinutesJackpotRankItem>& row : m_rows) {
    if (row->IsMe) row->SetUserSymbol(symbol);
  }
}

// The handler is removed before it is added, so wiring twice can't make one click toggle the list
// twice. The ticket panel is shown exactly while the buttons are unwired.
void MinutesJackpotRank::WireButtons(bool wire) {
  for (const Objects part : {Objects::Rank_Root, Objects::Arrow}) {
    const Ref<SceneObject> object = GetObject(part);
    const Ref<Button> button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) continue;
    button->Clicked.Remove(this, &MinutesJackpotRank::OnClickShow);
    if (wire) button->Clicked.Add(this, &MinutesJackpotRank::OnClickShow);
  }
  _isSetButton = wire;
  GameUtil::SafeActive(GetObject(Objects::TicketPanel), !wire);
}

void MinutesJackpotRank::UpdateFreeEvent(int index) {
  m_ticketIndex = index;
  if (!m_isBound) return;
  if (index == -1) {
    // The index can be reported as -1 repeatedly; buttons already wired are left alone.
    if (!_isSetButton) WireButtons(true);
    return;
  }
  // A ticket's spins count for nothing here: the list closes and stays closed.
  if (IsActive) OnClickShow();
  WireButtons(false);
}

void MinutesJackpotDetailPayout::Init() { Bind<Text, Texts>(); }

void MinutesJackpotDetailPayout::UpdateData(Decimal payout) {
  if (const Ref<Text> text = GetText(Texts::PayoutText)) text->SetText(Format("N0", payout));
}

void MinutesJackpotDetailRank::Init() {
  Bind<Text, Texts>();
  Bind<Image, Images>();
}

// The images are switched on again because NoneData may have hidden them after an earlier reply.
void MinutesJackpotDetailRank::UpdateData(const MinutesJackpotTop& info) {
  if (const Ref<Text> score = GetText(Texts::ScoreText)) score->SetText(Format("N0", info.score));
  GameUtil::SafeActive(GetImage(Images::Profileback), true);
  GameUtil::SafeActive(GetImage(Images::ProfileImage), true);
  SetUserSymbol(info.symbol);
  IsMe = IsMinutesJackpotMe(info.nickname);
}

// IsMe is cleared as well, so that UpdateSymbolMe passes over an empty place.
void MinutesJackpotDetailRank::NoneData() {
  if (!IsBind()) return;
  IsMe = false;
  GameUtil::SafeText(GetText(Texts::ScoreText), "-");
  GameUtil::SafeActive(GetImage(Images::Profileback), false);
  GameUtil::SafeActive(GetImage(Images::ProfileImage), false);
}

void MinutesJackpotDetailRank::SetUserSymbol(int id) { SetMinutesJackpotSymbol(GetImage(Images::ProfileImage), id); }

void MinutesJackpotDetail::Init() {
  Bind<AnimationCtrl>();
  Bind<Button>();
  Bind<MinutesJackpotDetailPayout>();
  Bind<MinutesJackpotDetailRank>();
  Bind<SceneObject, Objects>();
  for (const Ref<AnimationCtrl>& clips : GetAll<AnimationCtrl>()) {
    clips->ResetAnimationAll();
    clips->ResetAnimation(_animationName);
  }
  if (const std::vector<Ref<Button>> buttons = GetAll<Button>(); !buttons.empty()) {
    buttons.front()->Clicked.Add(this, &MinutesJackpotDetail::OnClickDetail);
  }
  // Stays hidden until HudMinutesJackpot::OnReply gets a state other than NONE.
  Object()->SetActive(false);
}

// Opens or closes only while the machine is idle, and does nothing until SetStateCheck has
// supplied the callback.
void MinutesJackpotDetail::OnClickDetail() {
  if (!_state || _state() != eState::Idle) return;
  SlotResources::PlayClick(_slotMain);
  for (const Ref<AnimationCtrl>& clips : GetAll<AnimationCtrl>()) clips->PlayAnimation(_animationName, IsActive);
  IsActive = !IsActive;
}

// Closes whatever the machine's state and without the click sound; a panel already closed plays no
// clip.
void MinutesJackpotDetail::OnCloseDetail() {
  if (!IsActive) return;
  for (const Ref<AnimationCtrl>& clips : GetAll<AnimationCtrl>()) clips->PlayAnimation(_animationName, true);
  IsActive = false;
}

void MinutesJackpotDetail::UpdateData(const SlotMinutesJackpotData& res) {
  const std::vector<Ref<MinutesJackpotDetailPayout>> payouts = GetAll<MinutesJackpotDetailPayout>();
  // Every field is written on each update, so one without a payout shows 0 instead of an old
  // amount.
  for (size_t i = 0; i < payouts.size(); ++i) payouts[i]->UpdateData(i < res.payouts.size() ? res.payouts[i] : 0);
  const std::vector<Ref<MinutesJackpotDetailRank>> ranks = GetAll<MinutesJackpotDetailRank>();
  for (size_t i = 0; i < ranks.size(); ++i) {
    if (i < res.top3.size()) {
      ranks[i]->UpdateData(res.top3[i]);
    } else {
      // With two entries in top3 and three places, the third is emptied.
      ranks[i]->NoneData();
    }
  }
}

void MinutesJackpotDetail::UpdateSymbolMe(int symbol) {
  for (const Ref<MinutesJackpotDetailRank>& rank : GetAll<MinutesJackpotDetailRank>()) {
    if (!rank->IsMe) continue;
    rank->SetUserSymbol(symbol);
    return;
  }
}

}  // namespace quellin
