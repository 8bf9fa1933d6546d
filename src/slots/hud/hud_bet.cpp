/*
 * Runs the bet panel of a slot machine's HUD: the button row, and the scrolling list where the
 * player picks a bet level or a ticket. One signed number holds the choice: 0 and up is a bet
 * level, below 0 is the ticket at position -Index - 1. Clicking a row sets that number in the
 * list, which calls back into the panel; the panel then refreshes its texts and reports level and
 * bet to its owner. The ticket list and the ticket in use live in the machine's data row, where
 * both sides react to changes. SetBet has to run before the panel can show a bet.
 */
#include "slots/hud/hud_bet.h"

#include <algorithm>

#include "core/debug.h"
#include "core/player_prefs.h"
#include "core/scene/game_util.h"
#include "core/views/animation_ctrl.h"
#include "data/csv/script_data_loader.h"
#include "data/csv/slot_scripts.h"
#include "data/json/slot_data_table.h"
#include "data/lang.h"
#include "engine/animation/clip_player.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "scenes/resource_manager.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/flow/server/virtual_server.h"
#include "slots/rules/slot_utils.h"
#include "ui/animation_text.h"

namespace quellin {
namespace {

// What the machine's catalogue row holds of the player's tickets; none without a row.
SlotData_Property* RowOf(const Ref<SlotMain>& slotMain) { return slotMain ? slotMain->slotDataProperty() : nullptr; }

// The data row may be missing, but slotMain may not: the fallback label comes from its slot index.
// Index 12 without a row and the suffix "_BET_FAST" give "APS12_BET_FAST".
std::string KeyOf(const Ref<SlotMain>& slotMain, std::string_view suffix) {
  const SlotData_Property* row = RowOf(slotMain);
  const std::string label = row ? row->label : fmt::format("Aps{}", slotMain->SlotIndex());
  return ToUpper(label) + std::string(suffix);
}

Decimal BetOf(const Ref<SlotMain>& slotMain, int level) { return slotMain->virtualServer()->GetUserBetMoney(level); }

// A ticket plays at its own bet level; one outside the machine's bets plays at the nearest of them, as the servers
// play it.
int LevelOf(const Ref<SlotMain>& slotMain, const SlotEventListItem& ticket) {
  // The floor of 0 keeps the clamp's range valid when the bet list is empty. With 10 bets, a
  // ticket at level 14 plays at 9 and one at -1 plays at 0.
  const int top = std::max(static_cast<int>(slotMain->virtualServer()->GetBetList().size()) - 1, 0);
  return std::clamp(ticket.betLevel, 0, top);
}

// Null without a list or for a position outside it, so callers can pass a position worked out from
// any Index. The result points into the given list and is valid no longer than that list.
const SlotEventListItem* TicketAt(const std::optional<SlotEventListData>& list, int position) {
  if (!list || position < 0 || position >= std::ssize(list->items)) return nullptr;
  return &list->items[position];
}

// A free-spin ticket and a bonus ticket, which goes straight to the machine's feature, read alike by their bet and
// count; their look tells them apart. A ticket's place in the machine's list is its kind less one.
bool IsBonusTicketAt(int position) { return IsBonusTicket(static_cast<eFreeEvent>(position + 1)); }

void ShowTicketKind(const Ref<Image>& image, int position) {
  if (image) image->SetSprite(Sprite::Emoji(IsBonusTicketAt(position) ? "🎁" : "🎟️"));
}

// Loads the sprite of that name from the atlas of the common slot row.
Task<std::shared_ptr<Sprite>> CommonSprite(std::string name) {
  // Each early return hands back null, on which the bet row keeps the background it has.
  if (!SlotData_Table::IsLoaded()) co_return nullptr;
  const SlotData_Property* common = SlotData_Table::Instance()->CommonProperty();
  if (!common || common->atlasPath.empty()) co_return nullptr;
  const AssetRef<SpriteAtlas> atlas = co_await ResourceManager::Instance()->LoadResourceAtlasAsync(common->atlasPath);
  co_return atlas ? atlas->Find(name) : nullptr;
}

}  // namespace

// The index kept here is what the row is compared with when the mark moves and what it hands to
// onSelect. The third argument is for derived rows and is ignored here.
void HudBaseSelectItem::SetData(Ref<SlotMain> slotMain, int index, int, Callback<void(int)> onSelect) {
  // A row is made inside the closed list, where it is not yet created; it binds now to take its data.
  if (!IsBind()) Init();
  _slotMain = slotMain;
  m_index = index;
  _onSelect = std::move(onSelect);
}

void HudSelectBetItem::Init() {
  Bind<SceneObject, Objects>();
  Bind<Text, Objects>();
  Bind<Button, Objects>();
  Bind<Image, Objects>();
}

// The base call comes first because it binds the row's objects, which GetText and GetButton need.
void HudSelectBetItem::SetData(Ref<SlotMain> slotMain, int index, int etcIndex, Callback<void(int)> onSelect) {
  HudBaseSelectItem::SetData(slotMain, index, etcIndex, std::move(onSelect));
  if (const Ref<Text> text = GetText(Objects::TextBet)) text->SetText(Format("N0", BetOf(slotMain, index)));
  if (const Ref<Button> button = GetButton(Objects::ButtonBet)) {
    // Dropping this row's earlier handler first means that a second SetData does not make one
    // click report twice.
    button->Clicked.RemoveAll(this);
    button->Clicked.Add(this, [this] { _onSelect(m_index); });
  }
  // The section arrives as -1 when no title row could be made; it then takes the first background.
  // Sections past the last key share the last one.
  const int section = std::clamp(etcIndex, 0, static_cast<int>(std::size(BackgroundKey)) - 1);
  // The lambda captures nothing and takes the row and the key as parameters: those live in the
  // coroutine's frame, while a capture would be gone with the temporary lambda after the first
  // wait. The row can be destroyed while the atlas loads, hence the check of self afterwards.
  Start([](Ref<HudSelectBetItem> self, std::string key) -> Task<> {
    const std::shared_ptr<Sprite> sprite = co_await CommonSprite(std::move(key));
    if (!self || !sprite) co_return;
    if (const Ref<Image> image = self->GetImage(Objects::ImageBackground)) {
      image->SetSprite(sprite);
      image->SetColor(kWhite);
    }
  }(this, std::string(BackgroundKey[section])));
}

// The result tells UpdateSelectItem which row carries the mark, so that it can scroll there.
bool HudSelectBetItem::UpdateData(int index) {
  const bool selected = index == m_index;
  GameUtil::SafeActive(GetObject(Objects::ImageSelect), selected);
  return selected;
}

void HudSelectTicketItem::Init() {
  Bind<SceneObject, Objects>();
  Bind<Text, Objects>();
  Bind<Button, Objects>();
}

void HudSelectTicketItem::SetData(Ref<SlotMain> slotMain, int position, int etcIndex, Callback<void(int)> onSelect) {
  // Position 0 becomes index -1 and position 6 becomes -7. The shift by one keeps the first ticket
  // apart from bet level 0.
  HudBaseSelectItem::SetData(slotMain, -(position + 1), etcIndex, std::move(onSelect));
  // Set before the subscription below, because SetText looks its ticket up by this position.
  m_position = position;
  if (SlotData_Property* row = RowOf(slotMain)) row->ticket.AddReact({this, &HudSelectTicketItem::SetText});
  if (const Ref<Button> button = GetButton(Objects::ButtonTicket)) {
    button->Clicked.RemoveAll(this);
    button->Clicked.Add(this, &HudSelectTicketItem::OnClick);
  }
}

void HudSelectTicketItem::OnDestroy() {
  // Ticket rows are destroyed and made anew on each refresh, while the data row lives on; without
  // this the old rows' reactions would pile up there.
  if (SlotData_Property* row = RowOf(_slotMain)) row->ticket.RemoveReact({this, &HudSelectTicketItem::SetText});
}

// Keeps the list for OnClick, which checks the count in it. If the position has dropped out of the
// list, the old text stays but clicks do nothing. A ticket with a bet of 500 and a count of 5
// reads "500(x5)".
void HudSelectTicketItem::SetText(const std::optional<SlotEventListData>& data) {
  _data = data;
  const SlotEventListItem* item = TicketAt(data, m_position);
  if (!item) return;
  if (const Ref<Text> text = GetText(Objects::TextTicket)) {
    text->SetText(fmt::format("{}(x{})", Format("N0", BetOf(_slotMain, LevelOf(_slotMain, *item))), item->count));
  }
  if (const Ref<SceneObject> look = GetObject(Objects::ImageTicket))
    ShowTicketKind(look->GetComponent<Image>(), m_position);
}

void HudSelectTicketItem::OnClick() {
  // A ticket that is used up takes no more clicks.
  if (const SlotEventListItem* item = TicketAt(_data, m_position); item && item->count > 0) _onSelect(m_index);
}

bool HudSelectTicketItem::UpdateData(int index) {
  const bool selected = index == m_index;
  GameUtil::SafeActive(GetObject(Objects::ImageSelect), selected);
  return selected;
}

void HudSelectBetTitle::Init() { Bind<Text, Objects>(); }

void HudSelectBetTitle::SetData(int index) {
  if (!IsBind()) Init();
  const int last = static_cast<int>(std::size(TitleKey)) - 1;
  // An index below 0 or past the end takes the last key, which is the title above the tickets; the
  // refresh passes -1 for it. With six keys, 0 to 4 pick the bet sections and -1 picks key 5.
  const int key = index < 0 || index > last ? last : index;
  if (const Ref<Text> text = GetText(Objects::TextTitle)) text->SetText(Lang::GET_UI(TitleKey[key]));
}

// Scroll view, content and layout are looked up one through the other, and any of them may stay
// null. The code that uses them later checks for that and leaves out the scrolling, spacing or
// sizing.
void HudBaseSelect::Init() {
  Bind<SceneObject, Objects>();
  if (const Ref<SceneObject> view = GetObject(Objects::ScrollView)) {
    _scrollRect = view->GetComponent<ScrollView>();
    if (_scrollRect) _rtContent = _scrollRect->Content();
    if (_rtContent) _group = _rtContent->Object()->GetComponent<ColumnLayout>();
  }
  Bind<AnimationCtrl>();
  const std::vector<Ref<AnimationCtrl>> clips = GetAll<AnimationCtrl>();
  if (!clips.empty()) {
    m_clip = clips.front()->GetComponent<ClipPlayer>();
    clips.front()->ResetAnimationAll();
  }
  IsShow = false;
}

// The machine and the callback are stored before SetList starts, since it reads the one and the
// rows it makes lead to the other.
void HudBaseSelect::SetUI(Ref<SlotMain> slotMain, Callback<void(bool)> action) {
  _slotMain = slotMain;
  _action = std::move(action);
  Start(SetList());
}

bool HudBaseSelect::IsPlayingSelectBet() const {
  const std::vector<Ref<AnimationCtrl>> clips = GetAll<AnimationCtrl>();
  return !clips.empty() && clips.front()->IsPlaying();
}

// Every row is visited, not just the matching one, because the others have to drop their mark.
// Scrolling is done after the loop and only on request.
void HudBaseSelect::UpdateSelectItem(bool isSort) {
  Ref<SceneObject> marked;
  for (const Ref<HudBaseSelectItem>& row : _cacheObject) {
    if (row && row->UpdateData(Index)) marked = row->Object();
  }
  if (isSort && marked) CenterOnChild(marked);
}

void HudBaseSelect::CenterOnChild(Ref<SceneObject> target) {
  if (!_scrollRect || !_rtContent || !target->Rectangle()) return;
  // The positions read below are valid only once the layout has placed the rows, so it is forced
  // to run now.
  Layout::RebuildNow(_rtContent->Object());
  const Ref<RectTransform> viewport = _scrollRect->Viewport();
  if (!viewport) return;
  // The distance the content can scroll. When it all fits in the view there is nothing to centre,
  // and the division by room further down would fail on 0.
  const float room = _rtContent->Size().y - viewport->Size().y;
  if (room <= 0) return;
  // From the content's top edge to the row's centre, less half the view, is how far the view has to be from the top.
  float top = -1e9f, rowCenter = 0;
  for (const Vec3& corner : _rtContent->WorldCorners()) top = std::max(top, corner.y);
  for (const Vec3& corner : target->Rectangle()->WorldCorners()) rowCenter += corner.y / 4;
  // The corners are in world units and the sizes in the content's own, so the distance is divided
  // by the world scale. The lower bound avoids a division by zero while the content is scaled to
  // nothing.
  const float fromTop = (top - rowCenter) / std::max(_rtContent->Object()->WorldScale().y, 1e-4f);
  const float offset = std::clamp(fromTop - viewport->Size().y / 2, 0.f, room);
  // Ends any scrolling still under way, which would carry the view off the position set next.
  _scrollRect->StopMovement();
  // The position runs from 1 at the top to 0 at the bottom. With content 1000 high and a view of
  // 400, room is 600: a row centred 500 from the top gives offset 300 and position 0.5, and one
  // centred at 100 is clamped to offset 0 and position 1.
  _scrollRect->SetVerticalPosition(1 - offset / room);
}

// Bets, key and Index are ready before the base call, because that starts SetList, which lays out
// and marks rows from them. The callback runs last, through the member that the base has just
// stored, and makes the panel show the restored choice.
void HudSelectBet::SetUI(Ref<SlotMain> slotMain, Callback<void(bool)> action) {
  _betList = slotMain->virtualServer()->GetBetList();
  Bet_Index_Key = KeyOf(slotMain, "_BET_INDEX");
  // The stored number may be negative, as SaveBet also stores a chosen ticket. UpdateTicketIndex
  // checks it against today's tickets and bets.
  Index = _prevBetLevel = PlayerPrefs::GetInt(Bet_Index_Key, 0, false);
  UpdateTicketIndex(slotMain);
  HudBaseSelect::SetUI(slotMain, action);
  _action(false);
}

// Settles which choice the panel opens with. The machine is passed in because _slotMain is set
// only later, by the base SetUI.
void HudSelectBet::UpdateTicketIndex(Ref<SlotMain> slotMain) {
  SlotData_Property* row = RowOf(slotMain);
  const std::optional<SlotEventListData> list = row ? row->ticket.Value() : std::nullopt;
  if (list) {
    // The first ticket with a count left from position 6 on wins over the stored choice: position
    // 6 makes Index -7.
    for (int p = 6; p < std::ssize(list->items); ++p) {
      if (list->items[p].count > 0) {
        Index = -(p + 1);
        break;
      }
    }
    // Turns Index back into a position: -7 gives 6, and a bet level such as 3 gives -1, meaning no
    // ticket in use.
    row->ticketIndex.SetValue(Index >= 0 ? -1 : -Index - 1);
  } else if (row) {
    row->ticketIndex.SetValue(-1);
  }
  if (Index < 0) {
    if (!list) {
      // The data row can't be null in this branch, since the list was read from it.
      Index = 0;
    } else if (const SlotEventListItem* held = TicketAt(list, row->ticketIndex.Value()); held && held->count > 0) {
      // The ticket in use still has spins.
    } else {
      for (int p = 0; p < std::ssize(list->items); ++p) {
        if (list->items[p].count > 0) {
          Index = -(p + 1);
          break;
        }
      }
    }
  }
  // A stored level that the machine no longer has, or a stored ticket that was not found again, takes the defaults.
  // So does the level that the list goes back to after a ticket, which laying the list out does at once.
  const int top = std::max(static_cast<int>(_betList.size()) - 1, 0);
  if (Index >= std::ssize(_betList)) Index = top;
  _prevBetLevel = std::min(_prevBetLevel, top);
  if (Index < 0 && !TicketAt(list, -Index - 1)) Index = 0;
}

void HudSelectBet::SaveBet() {
  // Without a key SetUI has not run yet, and Index is not the player's choice.
  if (!Bet_Index_Key.empty()) PlayerPrefs::SetInt(Bet_Index_Key, Index, false);
}

void HudSelectBet::SetMaxBet() { Index = std::max(static_cast<int>(_betList.size()) - 1, 0); }

void HudSelectBet::UpdateBetLevel() { Index = std::max(_prevBetLevel, 0); }

void HudSelectBet::UpdateBetLevel(int index) { Index = _prevBetLevel = index; }

// Sets the two apart, unlike the overload with one index: first is the level to go back to, second
// the current choice.
void HudSelectBet::UpdateBetLevel(std::pair<int, int> levels) {
  _prevBetLevel = levels.first;
  Index = levels.second;
}

// Null when the template did not load or the list has no content object; callers then leave the
// row out and don't count its height. The row is activated so that it shows even if its template
// is inactive.
Ref<SceneObject> HudSelectBet::MakeRow(const Ref<SceneObject>& original) {
  if (!original || !_rtContent) return nullptr;
  const Ref<SceneObject> row = Instantiate(original, _rtContent->Object());
  row->SetActive(true);
  return row;
}

// Builds the titles and bet rows once, from the highest level down, and adds up their height for
// UpdateTicketListUI. A machine without a bet case gets no rows.
Task<> HudSelectBet::SetList() {
  const auto* lists = GetScript<SlotListScript>();
  const int betCase = lists ? lists->GetBetCase(_slotMain->SlotIndex()) : -1;
  if (betCase == -1) co_return;
  const auto* rules = GetScript<SlotBetRuleScript>();
  const std::vector<int> sections = rules ? rules->GetBetLevelPlayer(betCase) : std::vector<int>();
  _betListTotalSize = _group ? _group->Padding().w : 0;
  m_titleTemplate = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::SelectBetTitle);
  m_betTemplate = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::SelectBetItem);
  m_ticketTemplate = co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::SelectTicketItem);
  // The list may have been destroyed during the loads above; from here on its members are used.
  if (!IsAlive()) co_return;
  const float spacing = _group ? _group->Spacing() : 0;
  int section = -1;
  int title = -1;
  for (int level = static_cast<int>(_betList.size()) - 1; level >= 0; --level) {
    // Levels beyond the section table keep the section of the row before. The loop starts at the
    // top, so these come first and share the opening title. With sections {1, 1, 2, 2} and four
    // bets, level 3 gets title 0, level 2 none and level 1 title 1.
    const int of = level < std::ssize(sections) ? sections[level] : section;
    // The title keys cover five sections: further ones join the last.
    if ((of != section && title < std::ssize(HudSelectBetTitle::TitleKey) - 2) || title == -1) {
      section = of;
      if (const Ref<SceneObject> made = MakeRow(m_titleTemplate)) {
        // The title number rises only when a row was made. If the first title fails, title stays
        // -1 and the next level tries again.
        made->GetComponent<HudSelectBetTitle>()->SetData(++title);
        _betListTotalSize += made->Rectangle()->Size().y + spacing;
      }
    }
    if (const Ref<SceneObject> made = MakeRow(m_betTemplate)) {
      const Ref<HudSelectBetItem> item = made->GetComponent<HudSelectBetItem>();
      item->SetData(_slotMain, level, title, {this, &HudSelectBet::OnSelectBet});
      _cacheObject.push_back(item);
      _betListTotalSize += made->Rectangle()->Size().y + spacing;
    }
  }
  UpdateSelectItem(false);
  if (SlotData_Property* row = RowOf(_slotMain)) {
    row->ticketRefresh.AddReact({this, &HudSelectBet::UpdateTicketListUI});
    // Tells OnDestroy that the reaction was added; the list can be destroyed while its templates
    // are still loading, before this point.
    m_listening = true;
  } else {
    UpdateTicketListUI(false);
  }
}

void HudSelectBet::OnDestroy() {
  if (SlotData_Property* row = m_listening ? RowOf(_slotMain) : nullptr) {
    row->ticketRefresh.RemoveReact({this, &HudSelectBet::UpdateTicketListUI});
  }
}

// The choice is complete before the callback runs, because the panel reads Index in it. The panel
// then closes the list.
void HudSelectBet::OnSelectBet(int level) {
  if (SlotData_Property* row = RowOf(_slotMain)) row->ticketIndex.SetValue(-1);
  _prevBetLevel = Index = level;
  _action(true);
}

void HudSelectBet::OnSelectTicket(int index) {
  if (SlotData_Property* row = RowOf(_slotMain)) row->ticketIndex.SetValue(-index - 1);
  // The level to go back to becomes negative as well; the places that fall back to it turn that
  // into level 0.
  _prevBetLevel = Index = index;
  _action(true);
  // The list stays open on a chosen ticket: the mark moves to its row, off the bet chosen before.
  UpdateSelectItem(false);
}

// A refresh replaces all ticket rows and works out Index again; otherwise only the content height
// is set, from the bet part alone. Bet rows are never rebuilt here.
void HudSelectBet::UpdateTicketListUI(bool isRefresh) {
  float tickets = 0;
  const float spacing = _group ? _group->Spacing() : 0;
  if (isRefresh) {
    // Runs backwards so that erasing an entry does not shift those still to be visited. A negative
    // index marks a ticket row.
    for (int i = static_cast<int>(_cacheObject.size()) - 1; i >= 0; --i) {
      if (_cacheObject[i] && _cacheObject[i]->Index() < 0) {
        _cacheObject[i]->Object()->Destroy();
        _cacheObject.erase(_cacheObject.begin() + i);
      }
    }
    if (_ticketTitleObject) _ticketTitleObject->Object()->Destroy();
    _ticketTitleObject = nullptr;
    SlotData_Property* row = RowOf(_slotMain);
    const std::optional<SlotEventListData> list = row ? row->ticket.Value() : std::nullopt;
    // Without a single ticket that has a count left, the ticket title is not made either.
    const bool any =
        list && std::ranges::any_of(list->items, [](const SlotEventListItem& item) { return item.count > 0; });
    if (any) {
      if (const Ref<SceneObject> made = MakeRow(m_titleTemplate)) {
        _ticketTitleObject = made->GetComponent<HudSelectBetTitle>();
        _ticketTitleObject->SetData(-1);
        tickets += made->Rectangle()->Size().y + spacing;
      }
      for (int p = static_cast<int>(list->items.size()) - 1; p >= 0; --p) {
        if (list->items[p].count <= 0) continue;
        if (const Ref<SceneObject> made = MakeRow(m_ticketTemplate)) {
          const Ref<HudSelectTicketItem> item = made->GetComponent<HudSelectTicketItem>();
          item->SetData(_slotMain, p, -1, {this, &HudSelectBet::OnSelectTicket});
          _cacheObject.push_back(item);
          tickets += made->Rectangle()->Size().y + spacing;
        }
      }
    }
    const int ticketIndex = row ? row->ticketIndex.Value() : -1;
    // The ticket in use decides: position 2 gives Index -3, and -1 gives the remembered bet level,
    // or 0 if that is negative.
    Index = ticketIndex == -1 ? std::max(_prevBetLevel, 0) : -(ticketIndex + 1);
  }
  // The layout lays the rows out only when they change, so it stays on.
  if (_rtContent) {
    // The bet part's height stays as SetList summed it; only the ticket part is measured anew, so
    // repeated refreshes don't add up.
    _rtContent->SetHeight(_betListTotalSize + tickets);
    Layout::RebuildNow(_rtContent->Object());
  }
}

// Rewinding plays the opening clip backwards to close the list. Only opening scrolls to the chosen
// row.
void HudSelectBet::ShowSelect(bool rewind) {
  UpdateSelectItem(!rewind);
  const std::vector<Ref<AnimationCtrl>> clips = GetAll<AnimationCtrl>();
  if (!clips.empty()) clips.front()->PlayAnimation(kClip, rewind, true);
}

void HudBet::Init() {
  Bind<Button, Buttons>();
  if (const Ref<Button> button = GetButton(Buttons::ButtonBetMax)) button->Clicked.Add(this, &HudBet::OnClickBetMax);
  if (const Ref<Button> button = GetButton(Buttons::ButtonFast)) button->Clicked.Add(this, &HudBet::OnClickFast);
  if (const Ref<Button> button = GetButton(Buttons::ButtonPaytable)) {
    button->Clicked.Add(this, &HudBet::OnClickPaytable);
  }
  for (const Buttons list : {Buttons::ButtonSelectBet, Buttons::ButtonSelectTicket, Buttons::ButtonBetList}) {
    if (const Ref<Button> button = GetButton(list)) button->Clicked.Add(this, &HudBet::OnClickSelectList);
  }
  Bind<Image, Images>();
  Bind<BaseAnimationText, AnimationTexts>();
  Bind<HudSelectBet>();
  const std::vector<Ref<HudSelectBet>> lists = GetAll<HudSelectBet>();
  // The panel may have no list; the methods that use m_select check it for null.
  if (!lists.empty()) m_select = lists.front();
  Bind<Text, Texts>();
}

void HudBet::SetBet(Ref<SlotMain> slotMain, BetUpdate onUpdate, Callback<> onPaytable) {
  _slotMain = slotMain;
  Bet_Fast_Key = KeyOf(slotMain, "_BET_FAST");
  if (SlotData_Property* row = RowOf(slotMain)) row->ticket.AddReact({this, &HudBet::UpdateFreeEvent});
  const int fast = PlayerPrefs::GetInt(Bet_Fast_Key, 0, false);
  // A stored number outside 0 to 2 falls back to Normal rather than being cast to an unknown
  // setting.
  slotMain->IsFast = fast >= 0 && fast <= 2 ? static_cast<eSlotFast>(fast) : eSlotFast::Normal;
  OnOffFastButton();
  _onUpdateBet = std::move(onUpdate);
  _paytableAction = std::move(onPaytable);
  // Comes last: SetUI calls UpdateSelectBet before it returns, and that reports through
  // _onUpdateBet, which has to be set by then.
  if (m_select) m_select->SetUI(slotMain, {this, &HudBet::UpdateSelectBet});
}

void HudBet::OnDestroy() {
  if (SlotData_Property* row = RowOf(_slotMain)) row->ticket.RemoveReact({this, &HudBet::UpdateFreeEvent});
}

void HudBet::OnOffFastButton() {
  const bool on = _slotMain && _slotMain->IsFast != eSlotFast::Normal;
  const Ref<Image> look = GetImage(on ? Images::ImgFastOn : Images::ImgFastOff);
  const Ref<Image> other = GetImage(on ? Images::ImgFastOff : Images::ImgFastOn);
  GameUtil::SafeActive(look, true);
  GameUtil::SafeActive(other, false);
}

void HudBet::UpdateSelectBet(bool isUpdate) {
  if (!m_select) return;
  const bool ticket = m_select->Index < 0;
  GameUtil::SafeActive(GetButton(Buttons::ButtonSelectTicket), ticket);
  if (ticket) {
    UpdateTicket();
  } else {
    // The 0 is not used: with false as second argument the level comes from the list.
    UpdateBet(0, false);
  }
  // A row was clicked, so the open list is toggled shut. With a ticket chosen, OnClickSelectList
  // returns at once and the list stays open.
  if (isUpdate) OnClickSelectList();
}

void HudBet::UpdateBet(int betLevel, bool isBetLevel) {
  const auto [level, bet] = UpdateBetText(betLevel, isBetLevel);
  _onUpdateBet(true, level, bet);
}

// The given level counts only when isBetLevel is true or there is no list. The text rolls to bet
// times LineBet, while the returned bet is the plain one: a bet of 100 with a LineBet of 20 shows
// 2000 and returns 100.
std::pair<int, Decimal> HudBet::UpdateBetText(int betLevel, bool isBetLevel) {
  const int level = isBetLevel || !m_select ? betLevel : m_select->Index;
  const Decimal bet = BetOf(_slotMain, level);
  if (const Ref<BaseAnimationText> text = Get<BaseAnimationText>(ToInt(AnimationTexts::TextBetCoin))) {
    text->OnUpdate(bet * _slotMain->LineBet, {.duration = Decimal(1) / 2, .format = "N0"});
  }
  return {level, bet};
}

// Does nothing while a bet level is chosen, so UpdateFreeEvent can call it without checking. If
// the ticket is not in the list, the texts stay and nothing is reported.
void HudBet::UpdateTicket() {
  SlotData_Property* row = RowOf(_slotMain);
  if (!m_select || m_select->Index >= 0 || !row) return;
  const SlotEventListItem* item = TicketAt(row->ticket.Value(), -m_select->Index - 1);
  if (!item) return;
  const int level = LevelOf(_slotMain, *item);
  const Decimal bet = BetOf(_slotMain, level);
  if (const Ref<Text> text = GetText(Texts::TextTicket)) {
    text->SetText(fmt::format("{}(x{})", SlotUtils::ConvertToStringKMB(bet), item->count));
  }
  const int position = -m_select->Index - 1;
  ShowTicketKind(GetImage(Images::ImageTicket), position);
  if (const Ref<Button> plate = GetButton(Buttons::ButtonSelectTicket)) {
    if (const Ref<SceneObject> caption = plate->Object()->Find("Words/Caption")) {
      caption->GetComponent<Text>()->SetText(
          Lang::GET_UI(IsBonusTicketAt(position) ? "SLOT_HUD_BONUS_TICKET" : "SLOT_HUD_TICKET"));
    }
  }
  // False tells the owner that a ticket sets this bet; UpdateBet passes true.
  _onUpdateBet(false, level, bet);
}

void HudBet::UpdateFreeEvent(const std::optional<SlotEventListData>& list) {
  if (!m_select || m_select->Index == -100) return;
  // With a list, or with a bet level chosen, there is no choice to undo. Past this line a ticket
  // was chosen and the list is gone.
  if (list || m_select->Index >= 0) return UpdateTicket();
  if (_slotMain->curMachine) {
    const int previous = m_select->GetBetLevel().first;
    // Goes back to the remembered level, or to 0 if a ticket is remembered: 5 gives 5 and -3 gives
    // 0.
    m_select->UpdateBetLevel({previous, previous >= 0 ? previous : 0});
    UpdateSelectBet(false);
  }
}

void HudBet::OnClickBetMax() {
  SlotResources::PlayClick(_slotMain);
  if (!m_select) return;
  m_select->SetMaxBet();
  // A ticket chosen before is no longer in use: the next spin bets, as it would after choosing a bet row.
  if (SlotData_Property* row = RowOf(_slotMain)) row->ticketIndex.SetValue(-1);
  UpdateSelectBet(false);
}

void HudBet::OnClickFast() {
  SlotResources::PlayClick(_slotMain);
  // Any setting other than Normal switches back to Normal, not just Quick.
  _slotMain->IsFast = _slotMain->IsFast == eSlotFast::Normal ? eSlotFast::Quick : eSlotFast::Normal;
  OnOffFastButton();
}

void HudBet::OnClickPaytable() {
  SlotResources::PlayClick(_slotMain);
  _paytableAction();
}

void HudBet::OnClickSelectList() {
  if (!m_select || m_select->Index < 0) return;
  SlotResources::PlayClick(_slotMain);
  SetSelectListUI(!m_select->IsShow);
}

void HudBet::SetSelectListUI(bool isActive) {
  // A request is dropped while the clip plays, so IsShow can't run ahead of the animation.
  if (!m_select || m_select->IsPlayingSelectBet() || m_select->IsShow == isActive) return;
  m_select->IsShow = isActive;
  m_select->ShowSelect(!isActive);
}

void HudBet::SetButtonActive(bool isActive) {
  // OnLateUpdate calls this every frame; the looks are touched only on a change. The paytable
  // button is not in the list below and keeps its state.
  if (m_buttonsActive == isActive) return;
  m_buttonsActive = isActive;
  for (const Buttons each : {Buttons::ButtonBetList, Buttons::ButtonBetMax, Buttons::ButtonFast,
                             Buttons::ButtonSelectBet, Buttons::ButtonSelectTicket}) {
    const Ref<Button> button = GetButton(each);
    if (!button) continue;
    button->SetInteractable(isActive);
    if (const Ref<Image> image = button->GetComponent<Image>()) {
      image->SetColor(isActive ? kWhite : Color(0.5f, 0.5f, 0.5f, 1));
    }
  }
}

void HudBet::OnLateUpdate() {
  if (!_stateCheck) return;
  const int state = ToInt(_stateCheck());
  // States from 1 to 399 other than Idle lock the buttons. Others, 0 included, leave it to the
  // auto spin check below.
  if (state != ToInt(eState::Idle) && state > 0 && state <= 399) {
    SetButtonActive(false);
    // Repeated every frame, so a close that is dropped while the opening clip plays takes effect
    // once the clip ends.
    SetSelectListUI(false);
  } else if (_slotMain && _slotMain->curMachine && _slotMain->curMachine->IsAutoSpin) {
    SetButtonActive(false);
    SetSelectListUI(false);
  } else {
    SetButtonActive(true);
  }
}

void HudBet::SetUI(eHudState hudType, Callback<void(Decimal, eHudState)> onClearFeature) {
  if (hudType == eHudState::Normal) {
    _isFeature = false;
    return;
  }
  // Only the first call after Normal clears the total. Going from one feature type to another
  // keeps the sum, and a call with Normal arms the next clearing without touching the sum.
  if (!_isFeature) {
    _totalWin = 0;
    onClearFeature(_totalWin, hudType);
  }
  _isFeature = true;
}

void HudBet::UpdateFeatureTotalWin(Decimal money, float) { _totalWin += money; }

// Returns whether the win went into the feature total; in the Normal state nothing is added.
bool HudBet::UpdateWin(eHudState hudType, Decimal money, float duration) {
  if (hudType == eHudState::Normal) return false;
  UpdateFeatureTotalWin(money, duration);
  return true;
}

void HudBet::SaveBet() {
  if (m_select) m_select->SaveBet();
  if (_slotMain && !Bet_Fast_Key.empty()) PlayerPrefs::SetInt(Bet_Fast_Key, ToInt(_slotMain->IsFast), false);
}

// HudBaseSelectItem and HudBaseSelect are not registered, as they serve only as bases of the
// classes listed here.
REGISTER_COMPONENT(HudSelectBetItem);
REGISTER_COMPONENT(HudSelectTicketItem);
REGISTER_COMPONENT(HudSelectBetTitle);
REGISTER_COMPONENT(HudSelectBet);
REGISTER_COMPONENT(HudBet);

}  // namespace quellin
