#include "world/character_ground_hud.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "core/text/string_utility.h"
#include "data/assets/resource_table.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/scene/rect_transform.h"
#include "net/http/routes/player.h"
#include "net/http/routes/shop.h"
#include "net/http/web_executer.h"
#include "net/models/room_info.h"
#include "net/models/user.h"
#include "net/socket/packets/client.h"
#include "ui/stack/world_canvas_manager.h"
#include "world/character_ground.h"
#include "world/character_hud.h"
#include "world/character_nav.h"
#include "world/indoor_table_game_room.h"
#include "world/kx_table_hud.h"
#include "world/meta_executer.h"
#include "world/room_character_handler.h"

namespace quellin {
namespace {

std::vector<std::string> KeysOf(const std::map<std::string, Ref<CharacterHUD_Base>, std::less<>>& plates) {
  std::vector<std::string> keys;
  for (const auto& [key, plate] : plates) keys.push_back(key);
  return keys;
}

bool IsZero(Vec3 vector) { return glm::dot(vector, vector) < 1e-10f; }

// A plate never climbs more than this many of its own heights, so that a crowd far behind stays by its heads.
constexpr float kMostLift = 3;
// A plate may lean this share of its width to either side of its head, and keeps to its last side unless the other
// would climb this many of its heights less.
constexpr float kMostLean = 0.5f, kLeanLead = 0.25f;
// A leant plate keeps its side while a nearer plate stands within this many of its heights of its place straight up:
// a neighbour's plate moves that far in a frame as heads bob and towers step, and the plate would swing with it.
constexpr float kLeanHold = 1;
// Between two stacked plates, in plate heights.
constexpr float kStackGap = 0.08f;
// A faded plate comes back only with this much room to spare, so that one at the edge does not flicker as heads bob.
constexpr float kReturnRoom = 0.5f;
// Round a sign's title, so that its letters stay clear while the view moves on before the plates are placed again.
constexpr float kTitleRoom = 0.25f;

constexpr size_t kControlChecksPerFrame = 4;

// Whether a control on one of the screen's canvases lies over the plate, the box grown by `grow` plate heights. Only
// those canvases are asked: the world's, with every plate on it, would cost far more.
bool IsUnderControls(std::span<const Canvas* const> screens, const RectTransform& plate, float grow) {
  if (screens.empty()) return false;
  const Rect box = Pointer::ScreenRect(plate);
  if (box.size.y <= 0) return false;
  const Vec2 low = box.min - Vec2(box.size.y * grow), high = box.Max() + Vec2(box.size.y * grow);
  return Canvas::IsAnyOver(screens, Rect{low, high - low});
}

// A plate, a table's board or a lit sign's title on the view, with x in the units of y so that widths and heights
// compare. A table's board stays where it is, and as it is drawn over every plate, the plates that it would cover rise
// above it as above a nearer plate. So does a lit sign's title, which is what a player walking up to a table reads
// there: the plates of that table's players, and of anyone farther than the sign, make way for it; as they would have
// to climb over its glow, they fade out.
struct Shown {
  Ref<CharacterHUD_2D> plate;  // none for a board or a title
  float depth = 0, perMetre = 0;
  Vec2 low{0}, high{0};
  bool covered = false;
  Ref<IndoorTableGameRoom> table;  // a title's, or a seated player's
  bool isTitle = false;
  // The plate's place in the manager's lists, which keeps from frame to frame as depths do not.
  size_t turn = 0;
  // Where it leant to in the last frame, before it was set back on its head: that side keeps a lead.
  float leant = 0;
  // How far it was lifted in the last frame, in metres.
  float lifted = 0;
};

using Plates = std::map<std::string, Ref<CharacterHUD_Base>, std::less<>>;

// What the camera shows of the plates in `lists`, in their order, each set back on its head first, then of the
// floor's tables' boards and titles.
std::vector<Shown> MeasureShown(const Ref<Camera>& camera, std::initializer_list<const Plates*> lists) {
  std::vector<Shown> shown;
  const float aspect = camera->Aspect();
  // The box round the corners on the view, of something `metres` high whose middle is at `middle`.
  const auto measure = [&](Ref<CharacterHUD_2D> plate, std::span<const Vec3> corners, float metres, Vec3 middle) {
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    for (const Vec3& corner : corners) {
      const Vec3 point = camera->WorldToViewport(corner);
      if (point.z <= 0) return false;
      low = glm::min(low, Vec2(point.x * aspect, point.y));
      high = glm::max(high, Vec2(point.x * aspect, point.y));
    }
    if (metres <= 0 || high.y <= low.y) return false;
    const float depth = camera->WorldToViewport(middle).z;
    shown.push_back({plate, depth, (high.y - low.y) / metres, low, high});
    return true;
  };
  // The rectangle as drawn, moved by `shift`.
  const auto measureRect = [&](Ref<CharacterHUD_2D> plate, const RectTransform& rect, Vec3 shift) {
    std::array<Vec3, 4> corners = rect.WorldCorners();
    for (Vec3& corner : corners) corner += shift;
    return measure(plate, corners, rect.Size().y * rect.Object()->WorldScale().y, rect.Object()->Position() + shift);
  };
  size_t platesShown = 0;
  for (const Plates* plates : lists) {
    for (const auto& [key, each] : *plates) {
      const Ref<CharacterHUD_2D> plate = each.As<CharacterHUD_2D>();
      if (!plate) continue;
      const float leant = plate->Aside(), lifted = plate->Lift();
      plate->SetLift(0, 0);
      const auto rect = plate->Object()->Rectangle();
      if (!rect || !plate->IsBodyShown()) continue;
      if (!measureRect(plate, *rect, plate->Anchor() - plate->Object()->Position())) continue;
      shown.back().turn = platesShown++;
      shown.back().leant = leant;
      shown.back().lifted = lifted;
      if (plate->IsSeated() && plate->TargetTrans())
        shown.back().table = plate->TargetTrans()->GetComponentInParent<IndoorTableGameRoom>();
    }
  }
  if (const auto master = GameMaster::InstanceUnlessQuitting(); master && master->roomCharacterHandler) {
    for (const Ref<IndoorTableGameRoom> table : master->roomCharacterHandler->Tables()) {
      const Ref<KX_TableHUD> board = table->TableHUD();
      const auto rect = board ? board->Object()->Rectangle() : nullptr;
      if (rect && board->Object()->IsActiveInHierarchy()) measureRect(nullptr, *rect, Vec3(0));
      if (const auto title = table->SignTitleCorners(*camera)) {
        if (!measure(nullptr, *title, glm::distance((*title)[0], (*title)[1]), table->sign->Position())) continue;
        shown.back().table = table;
        shown.back().isTitle = true;
      }
    }
  }
  return shown;
}

// Siblings are drawn in order: the farthest first, so that a nearer plate shows over one fading behind it.
void DrawFarthestFirst(std::span<const Shown> shown) {
  int nearerIndex = std::numeric_limits<int>::max();
  bool inOrder = true;
  for (const Shown& each : shown) {
    if (!each.plate) continue;
    const int index = each.plate->Object()->SiblingIndex();
    inOrder = inOrder && index < nearerIndex;
    nearerIndex = index;
  }
  if (inOrder) return;
  for (auto each = shown.rbegin(); each != shown.rend(); ++each)
    if (each->plate) each->plate->Object()->SetAsLastSibling();
}

}  // namespace

REGISTER_COMPONENT(CharacterGroundHUD);

void CharacterGroundHUD::OnDestroy() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (m_isListening && master && master->webExecuter)
    master->webExecuter->RemoveNetworkResponse<SymbolEquipResponse>({this, &CharacterGroundHUD::Receive_ChangeSymbol});
}

void CharacterGroundHUD::OnEnable() { Engine::On(Phase::Layout).Add(this, &CharacterGroundHUD::StackPlates); }

void CharacterGroundHUD::OnDisable() { Engine::On(Phase::Layout).Remove(this, &CharacterGroundHUD::StackPlates); }

void CharacterGroundHUD::StackPlates() {
  const Ref<Camera> camera = Camera::Main();
  if (!camera) return;
  std::vector<Shown> shown = MeasureShown(camera, {&_characterHUDs, &_playGameCharacterHUDs});
  const auto platesShown = static_cast<size_t>(
      std::ranges::count_if(shown, [](const Shown& each) { return static_cast<bool>(each.plate); }));
  // The nearest keeps its place; each farther plate rises until nothing nearer covers it, or fades out where it would
  // have to climb too far or where the screen's own buttons and panels lie over it. A faded plate covers nothing.
  std::ranges::sort(shown, {}, [](const Shown& each) { return std::pair(static_cast<bool>(each.plate), each.depth); });
  const std::vector<const Canvas*> screens = Canvas::OnScreen();
  // Asking those canvases is dear: a few plates a frame, in turns, and the others keep their last answer. The turns
  // go by the plates' places in the lists, not by depth: a plate that passes one nearer plate a frame would else keep
  // missing its turn, and show over a panel for as long as it walks.
  const size_t controlsPeriod =
      std::max<size_t>(1, (platesShown + kControlChecksPerFrame - 1) / kControlChecksPerFrame);
  ++m_controlsTurn;
  // Side by side, plates keep the gap that stacked ones keep. A title keeps room round it on every side, and more
  // for a plate faded under it, as one faded under the screen's controls comes back only with room to spare. `room`
  // asks for that much more on every side.
  const auto firstCover = [&](size_t at, float aside, float lift, float room = 0) -> const Shown* {
    const Shown& plate = shown[at];
    const float height = plate.high.y - plate.low.y, gap = kStackGap * height;
    for (size_t j = 0; j < at; ++j) {
      const Shown& nearer = shown[j];
      if (nearer.covered) continue;
      if (nearer.isTitle && nearer.table != plate.table && nearer.depth >= plate.depth) continue;
      const float spare = nearer.isTitle ? (plate.plate->IsCovered() ? kReturnRoom : kTitleRoom) * height : gap;
      const float across = room + spare, over = room + (nearer.isTitle ? spare : 0);
      if (plate.low.x + aside < nearer.high.x + across && nearer.low.x < plate.high.x + aside + across &&
          plate.low.y + lift < nearer.high.y + over && nearer.low.y < plate.high.y + lift + over)
        return &nearer;
    }
    return nullptr;
  };
  // How far the plate rises, moved `aside`, to clear the nearer ones; more than `most` where it cannot, and without
  // end under a title.
  const auto climb = [&](size_t at, float aside, float most) {
    const Shown& plate = shown[at];
    const float height = plate.high.y - plate.low.y;
    float lift = 0;
    for (const Shown* cover = firstCover(at, aside, lift); cover && lift <= most; cover = firstCover(at, aside, lift)) {
      if (cover->isTitle) return std::numeric_limits<float>::infinity();
      lift = cover->high.y - plate.low.y + kStackGap * height;
    }
    return lift;
  };
  for (size_t i = 0; i < shown.size(); ++i) {
    Shown& plate = shown[i];
    if (!plate.plate) continue;
    const float height = plate.high.y - plate.low.y, width = plate.high.x - plate.low.x;
    const float most = kMostLift * height;
    // Straight up, or leaning half its width to one side, whichever climbs least: around a full table the plates of
    // neighbours then stand side by side instead of in a tower. The side that it leant to last keeps a small lead, so
    // that bobbing heads do not swing it from side to side; once nothing nearer stands within `kLeanHold` of it
    // straight up, it goes back over its head.
    const bool keepsLean = plate.leant != 0 && firstCover(i, 0, 0, kLeanHold * height);
    const float lastLean = !keepsLean ? 0 : plate.leant < 0 ? -kMostLean : kMostLean;
    const auto score = [&](float lean, float lift) { return lift - (lean == lastLean ? kLeanLead * height : 0); };
    float lift = climb(i, 0, most), aside = 0, best = score(0, lift);
    for (const float lean : {-kMostLean, kMostLean}) {
      const float leant = climb(i, lean * width, most);
      if (leant > most || score(lean, leant) >= best) continue;
      std::tie(lift, aside, best) = std::tuple(leant, lean * width, score(lean, leant));
    }
    const bool wasCovered = plate.plate->IsCovered();
    if (plate.plate->IsFresh() || (plate.turn + m_controlsTurn) % controlsPeriod == 0)
      plate.plate->SetUnderControls(
          IsUnderControls(screens, *plate.plate->Object()->Rectangle(), wasCovered ? kReturnRoom : 0));
    const bool cannotClimbClear = lift > (wasCovered ? most - kReturnRoom * height : most);
    plate.covered = cannotClimbClear || plate.plate->IsUnderControls();
    plate.plate->SetCovered(plate.covered);
    // A plate that cannot climb clear fades where it stood, behind the nearer plates that now cover it: sent to the top
    // of its climb, it would leap up into the open as it went. One under the screen's controls, which goes out at once,
    // is set where it would show, as that is where they are asked about; one under a title fades over its head, and so
    // does one that would fade on a title.
    if (cannotClimbClear && !std::isinf(lift) && !plate.plate->IsUnderControls()) {
      std::tie(lift, aside) = std::pair(plate.lifted * plate.perMetre, plate.leant * plate.perMetre);
    } else if (plate.covered) {
      aside = 0;
      lift = std::isinf(lift) ? 0 : std::min(lift, most);
    }
    if (const Shown* there = plate.covered && lift > 0 ? firstCover(i, aside, lift) : nullptr; there && there->isTitle)
      lift = aside = 0;
    plate.low += Vec2(aside, lift);
    plate.high += Vec2(aside, lift);
    plate.plate->SetLift(lift / plate.perMetre, aside / plate.perMetre);
  }
  DrawFarthestFirst(shown);
}

void CharacterGroundHUD::InitMetaChannel() {
  // Adding again only moves the listener.
  GameMaster::InstanceUnlessQuitting()->webExecuter->AddNetworkResponse<SymbolEquipResponse>(
      {this, &CharacterGroundHUD::Receive_ChangeSymbol});
  m_isListening = true;
}

void CharacterGroundHUD::Receive_ChangeSymbol(const SymbolEquipResponse& response) {
  // A refused change is nothing to tell the others.
  if (!response.IsDone()) return;
  GameMaster::InstanceUnlessQuitting()->metaExecuter->Send_ChangeSymbol(
      META_SYMBOLCHANGECMD{.id = response.id, .frame = response.frameId, .updatedAt = response.updatedAt});
}

Ref<CharacterHUD_Base> CharacterGroundHUD::EnableHUD() {
  if (!m_characterHUDPool.empty()) {
    const Ref<CharacterHUD_Base> plate = m_characterHUDPool.front();
    m_characterHUDPool.pop_front();
    if (plate) {
      plate->SetEnabled(true);
      return plate;
    }
  }
  const Ref<WorldCanvasManager> canvas = WorldCanvasManager::GetInstance();
  const Ref<SceneObject> layer = canvas ? canvas->GetRTByType(WorldCanvasManager::RenderType::HUD)->Object() : nullptr;
  const Ref<SceneObject> object =
      ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(ResourceType::CharacterHUD, layer);
  const Ref<CharacterHUD_Base> plate = object->GetComponent<CharacterHUD_Base>();
  plate->SetEnabled(true);
  if (canvas) canvas->AddObject(object);
  return plate;
}

Task<> CharacterGroundHUD::CheckPlayerHUD(MetaUser user) {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->playerParts || !user.userInfo) co_return;
  if (!master->playerHUD) {
    const Ref<WorldCanvasManager> canvas = WorldCanvasManager::GetInstance();
    const Ref<SceneObject> object = ResourceData_ScriptableTable::Instance()->LoadResourcesAsync(
        ResourceType::CharacterHUD, canvas ? canvas->Object() : nullptr);
    if (!object) co_return;
    if (canvas) canvas->AddObject(object);
    master->CreatePlayerHUD(object->GetComponent<CharacterHUD_Base>());
  }
  const Ref<CharacterHUD_Base> plate = master->playerHUD;
  const UserInfo& info = *user.userInfo;
  plate->IsOwn = true;
  plate->SetTargetTrans(master->playerParts->Object());
  plate->SetSymbol(info.symbol, info.frame, true);
  plate->SetName(info.nickname);
  plate->ShowHUD();
}

Vec3 CharacterGroundHUD::ReferencePoint() const {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master) return Vec3(0);
  if (!IsZero(master->lastPlayerPosition)) return master->lastPlayerPosition;
  return master->playerParts ? master->playerParts->Object()->Position() : Vec3(0);
}

bool CharacterGroundHUD::IsOverlapDistance(Ref<CharacterParts> characterParts) const {
  return characterParts && glm::distance(characterParts->Object()->Position(), ReferencePoint()) <= SHOW_DISTANCE;
}

Task<> CharacterGroundHUD::AddCharacterHUD(Ref<CharacterParts> characterParts, MetaUser user) {
  co_await FixedStep();
  if (!characterParts || !user.userInfo) co_return;
  Ref<CharacterHUD_Base> plate = FindCharacterHUD(user.n64);
  if (!plate) {
    plate = _characterHUDs[user.n64] = EnableHUD();
    plate->SetPosition(characterParts, true);
  }
  const UserInfo& info = *user.userInfo;
  plate->IsOwn = false;
  plate->SetTargetTrans(characterParts->Object());
  if (info.symbol > 0 || info.frame > 0) plate->SetSymbol(info.symbol, info.frame, true);
  plate->SetName(info.nickname);
  plate->SetLevel(std::to_string(info.level));
  plate->SetGoldLine(user.grade == 1);
  if (IsOverlapDistance(characterParts)) {
    plate->ShowHUD();
  } else {
    DisableCharacterHUD(user.n64);
  }
}

Task<> CharacterGroundHUD::AddCharacterHUD(Ref<CharacterParts> characterParts, RoomUserInfo user, std::string key,
                                           bool isScret) {
  if (GameMaster::KOR()) co_return;
  Ref<CharacterHUD_Base> plate = FindPlayGameCharacterHUD(key);
  if (!plate) plate = _playGameCharacterHUDs[key] = EnableHUD();
  plate->IsOwn = false;
  if (const auto flat = plate.As<CharacterHUD_2D>()) flat->SetSeated(true);
  plate->SetPosition(characterParts, false);
  if (user.symbol >= 1) plate->SetSymbol(user.symbol, user.frame, true);
  plate->SetName(GetSecretNickname(user.nickname, isScret));
  plate->SetLevel(std::to_string(user.level));
  plate->SetGoldLine(user.point + user.walletPoint >= 1000);
  plate->ShowHUD();
}

void CharacterGroundHUD::AddCharacterHUD(Ref<CharacterParts> characterParts, SlotPlayer& user, const std::string& key) {
  Ref<CharacterHUD_Base> plate = FindPlayGameCharacterHUD(key);
  if (!plate) plate = _playGameCharacterHUDs[key] = EnableHUD();
  plate->IsOwn = false;
  plate->SetPosition(characterParts, false);
  if (user.symbolIcon == 0) user.symbolIcon = 1;
  plate->SetSymbol(user.symbolIcon, user.frameIcon, true);
  plate->SetName(user.nickname);
  plate->SetLevel(std::to_string(user.level));
  plate->ShowHUD();
}

Ref<CharacterHUD_Base> CharacterGroundHUD::FindCharacterHUD(std::string_view key) const {
  const auto found = _characterHUDs.find(key);
  return found == _characterHUDs.end() ? nullptr : found->second;
}

Ref<CharacterHUD_Base> CharacterGroundHUD::FindPlayGameCharacterHUD(std::string_view key) const {
  const auto found = _playGameCharacterHUDs.find(key);
  return found == _playGameCharacterHUDs.end() ? nullptr : found->second;
}

void CharacterGroundHUD::Release(Plates& plates, std::string_view key) {
  const auto found = plates.find(key);
  if (found == plates.end()) return;
  const Ref<CharacterHUD_Base> plate = found->second;
  plates.erase(found);
  if (!plate) return;
  plate->SetEnabled(false);
  plate->IsOwn = false;
  if (const auto flat = plate.As<CharacterHUD_2D>()) {
    flat->SetCovered(false);
    flat->SetUnderControls(false);
    flat->SetSeated(false);
  }
  plate->SetSymbol(0, 0, true);
  plate->SetName("");
  plate->SetLevel("");
  plate->SetNameColor(0);
  plate->SetGoldLine(false);
  plate->HideHUD();
  m_characterHUDPool.push_back(plate);
}

void CharacterGroundHUD::RemoveCharacterHUD(std::string_view key) { Release(_characterHUDs, key); }

void CharacterGroundHUD::DisableCharacterHUD(std::string_view key) {
  const auto found = _characterHUDs.find(key);
  if (found == _characterHUDs.end()) return;
  if (!found->second) return void(_characterHUDs.erase(found));
  found->second->HideHUD();
}

void CharacterGroundHUD::DisableAllCharacterHUD() {
  for (const std::string& key : KeysOf(_characterHUDs)) DisableCharacterHUD(key);
}

void CharacterGroundHUD::RemoveAllCharacterHUD() {
  for (const std::string& key : KeysOf(_characterHUDs)) RemoveCharacterHUD(key);
}

void CharacterGroundHUD::DisablePlayGameCharacterHUD(std::string_view key) {
  if (GameMaster::KOR()) return;
  Release(_playGameCharacterHUDs, key);
}

void CharacterGroundHUD::DisableAllPlayGameCharacterHUD() {
  for (const std::string& key : KeysOf(_playGameCharacterHUDs)) DisablePlayGameCharacterHUD(key);
}

void CharacterGroundHUD::RemovePlayGameCharacterHUD(std::string_view key) {
  if (const auto found = _playGameCharacterHUDs.find(key); found != _playGameCharacterHUDs.end())
    _playGameCharacterHUDs.erase(found);
}

void CharacterGroundHUD::RemoveAllPlayGameCharacterHUD() {
  for (const std::string& key : KeysOf(_playGameCharacterHUDs)) RemovePlayGameCharacterHUD(key);
}

void CharacterGroundHUD::CalculateCharactersDistance() {
  const auto master = GameMaster::InstanceUnlessQuitting();
  if (!master || !master->characterGround) return;
  for (const auto& [key, plate] : _characterHUDs) {
    if (!plate || plate->Object()->IsActive()) continue;
    const Ref<CharacterNav> nav = master->characterGround->GetPlayerNav(key);
    if (nav && IsOverlapDistance(nav->MyCharacterParts())) plate->ShowHUD();
  }
}

void CharacterGroundHUD::CalculateCharactersDistance(Ref<CharacterNav> characterNav, std::string_view key) {
  const Ref<CharacterParts> parts = characterNav ? characterNav->GetComponent<CharacterParts>() : nullptr;
  if (!IsOverlapDistance(parts)) return DisableCharacterHUD(key);
  if (const auto plate = FindCharacterHUD(key)) plate->ShowHUD();
}

void CharacterGroundHUD::UpdateCharacterHUDSymbol(Ref<CharacterParts> characterParts, std::string_view key, int symbol,
                                                  int frame) {
  if (!characterParts) return;
  if (!IsOverlapDistance(characterParts)) return DisableCharacterHUD(key);
  if (const auto plate = FindCharacterHUD(key)) plate->SetSymbol(symbol, frame, true);
}

int CharacterGroundHUD::GetCharacterHUDSymbol(std::string_view nickname) const {
  const auto plate = FindCharacterHUD(EncodeBase64(nickname));
  return plate ? plate->GetSymbol() : -1;
}

int CharacterGroundHUD::GetCharacterHUDFrame(std::string_view nickname) const {
  const auto plate = FindCharacterHUD(EncodeBase64(nickname));
  return plate ? plate->GetFrame() : -1;
}

std::string CharacterGroundHUD::GetSecretNickname(std::string_view nickname, bool isScret) {
  return isScret ? StringUtility::MaskNickname(nickname) : std::string(nickname);
}

}  // namespace quellin
