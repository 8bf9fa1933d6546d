/*
 * Keeps the other players' avatars of a street scene in one map from key to CharacterNav, and
 * answers for the scene's spawn and gate points. Both ways of adding a player go through Admit,
 * which places the new avatar, sets its mount, lists it and plays the appearance effect. Whatever
 * is listed is destroyed by RemovePlayer, or by RemoveAllPlayers when the component goes. The
 * distance methods then switch listed avatars and the scene's figures on or off around one centre,
 * with a wider limit for those already showing.
 */
#include "world/character_ground.h"

#include "app/game_master.h"
#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "data/assets/resource_table.h"
#include "engine/base/random.h"
#include "engine/crypto/encoding.h"
#include "engine/navigation/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/render/3d/flats.h"
#include "net/models/user.h"
#include "world/character_nav.h"
#include "world/input/player_raycast.h"

namespace quellin {
namespace {

// The signed size lets a negative index fail the first test instead of turning into a huge
// unsigned one. With three points, -1 and 3 both give the default point.
PositionInfo PointOf(const std::vector<PositionInfo>& points, int index) {
  return index >= 0 && index < std::ssize(points) ? points[index] : CharacterGround::kDefaultPoint;
}

PositionInfo AnyOf(const std::vector<PositionInfo>& points) {
  return points.empty() ? CharacterGround::kDefaultPoint : Random::Shared().Pick(points);
}

bool IsStreet() {
  const Ref<GameMaster> master = GameMaster::Instance();
  return master && master->isWorldScene();
}

// Where the player is, or was before a room was opened on top of the world.
Vec3 CullingCentre() {
  // A saved position of exactly zero counts as none saved, and the avatar's own position is taken
  // instead. Without a game master, or in a table game, the centre is the origin.
  const auto master = GameMaster::Instance();
  if (!master || GameMaster::isTableGameScene()) return Vec3(0);
  const bool isHere = master->playerParts && master->lastPlayerPosition == Vec3(0);
  return isHere ? master->playerParts->Object()->Position() : master->lastPlayerPosition;
}

// The pointer's rays look for other players on a layer of their own, and meet this body as it walks. Neither a trigger
// nor a body: the world's zones report only the player's own avatar. Its parts go on that layer too, which the minimap
// leaves out, for it shows other players by their markers: all but those on a layer of their own, such as the marker
// itself and the hair. What it puts on later takes the avatar's layer.
void MakeClickable(SceneObject& avatar) {
  PutOnOtherPlayersLayer(avatar);
  const Ref<CapsuleCollider> body = avatar.GetOrAddComponent<CapsuleCollider>();
  body->radius = 0.3f;
  body->height = 1.7f;
  // Half the height of 1.7, so that the capsule stands on the avatar's origin instead of being
  // centred on it.
  body->center = {0, 0.85f, 0};
  avatar.GetOrAddComponent<PlayerRaycastObject>();
}

// The reference points into `player`, so it is good only as long as that is.
const UserInfo& ProfileOf(const MetaUser& player) {
  if (!player.userInfo) throw DataError("a player of the world has no profile");
  return *player.userInfo;
}

}  // namespace

void PutOnOtherPlayersLayer(SceneObject& avatar) {
  const int layer = Layers::Named("OtherPlayer");
  // The old layer is captured before the walk, since the root itself changes first. An object on
  // another layer is left alone, but its children are still visited.
  const auto onLayer = [was = avatar.Layer(), layer](const auto& self, SceneObject& object) -> void {
    if (object.Layer() == was) object.SetLayer(layer);
    for (const auto& child : object.OwnedChildren()) self(self, *child);
  };
  onLayer(onLayer, avatar);
}

REGISTER_COMPONENT(CharacterGround);

void CharacterGround::Describe(Fields& fields) {
  OPTIONAL_FIELDS(CharacterInDistance, CharacterOutDistance, movableNpcTransform, immovableNpcTransform,
                  movableCharacterTransform, playerPos, gatePos, NotCullingTransform);
}

void CharacterGround::InitImmovableNpc() {
  if (!immovableNpcTransform) return;
  // Agents that start with equal priorities end up with different ones: three at 50 become 50, 51
  // and 52.
  int rank = 0;
  for (const auto agent : immovableNpcTransform->GetComponentsInChildren<NavAgent>())
    agent->avoidancePriority += rank++;

  const auto resources = PersistentObjectManager::Instance();
  const ResourceData* shadow = resources ? resources->GetResourceData(ResourceType::Shadow_Material) : nullptr;
  if (!shadow) return;
  for (const auto sprite : immovableNpcTransform->GetComponentsInChildren<SpriteRenderer>())
    sprite->SetMaterial(shadow->GetData<Material>());
}

void CharacterGround::AddPlayer(const MetaUser& player) {
  if (!IsStreet()) return;
  const UserInfo& user = ProfileOf(player);
  const auto outfit = CharacterAssembler::ConvertPlayerPartsInfo(user);
  if (const auto present = GetPlayerNav(player.n64)) {
    // Only the kinds in the new outfit are set, and the avatar stays where it stands: the position
    // in `player` is not used here.
    for (const auto& [kind, part] : outfit) present->MyCharacterParts()->TrySetParts(kind, part.id, false);
    return present->SetMount(player.isMount, player.mountId);
  }
  const auto parts = CharacterAssembler::Instance()->RefineCreatePlayer(
      false, player.n64, false, movableCharacterTransform, user.nickname, Gender{user.gender}, outfit);
  // Admit comes first: if it throws, the avatar is already destroyed and must not be touched
  // again.
  Admit(parts, player);
  MakeClickable(*parts->Object());
}

void CharacterGround::AddPlayerAsync(const MetaUser& player) {
  if (!IsStreet() || GetPlayerNav(player.n64)) return;
  const UserInfo& user = ProfileOf(player);
  Admit(CharacterAssembler::Instance()->RefineCreatePlayerAsync(false, player.n64, false, movableCharacterTransform,
                                                                user.nickname, Gender{user.gender},
                                                                CharacterAssembler::ConvertPlayerPartsInfo(user)),
        player);
}

void CharacterGround::Admit(Ref<CharacterParts> parts, const MetaUser& player) {
  // Fields that the message does not set, such as the camera's rotation, keep the default point's
  // values.
  PositionInfo point = kDefaultPoint;
  point.position = {player.x, player.y, player.z};
  point.rotation = static_cast<float>(player.r);
  // The avatar already exists but is not listed yet, so RemovePlayer could not find it. A failure
  // here has to destroy it before the error goes on to the caller.
  try {
    parts->SetAction(false, true, point);
    parts->InitVeltrane(false, "", false);
    parts->SetCharacterMount(player.isMount, player.mountId, false);
  } catch (...) {
    parts->Object()->Destroy();
    throw;
  }
  _players[player.n64] = parts->action;
  AddCharacterApperenceEffect(parts);
}

void CharacterGround::RemovePlayer(std::string_view key) {
  const auto found = _players.find(key);
  if (found == _players.end()) return;
  // The avatar may be gone already; its entry is still erased.
  if (const auto nav = found->second) {
    Debug::Log("destroy:{}", nav->Object()->Name());
    nav->Object()->Destroy();
  }
  // Erased last and by iterator, because `key` may be a view of this very entry's key, as it is
  // when RemoveAllPlayers calls.
  _players.erase(found);
}

void CharacterGround::RemoveAllPlayers() {
  while (!_players.empty()) RemovePlayer(_players.begin()->first);
}

// Null for an unknown key and also for a listed avatar that no longer exists; AddPlayer then makes
// a new one, and Admit overwrites the entry.
Ref<CharacterNav> CharacterGround::GetPlayerNav(std::string_view key) const {
  const auto found = _players.find(key);
  return found == _players.end() ? nullptr : found->second;
}

// Takes the plain nickname, not the key: "abc" is looked up as "YWJj". An entry whose avatar is
// gone still counts.
bool CharacterGround::IsGroundExistPlayer(std::string_view nickname) const {
  return _players.contains(EncodeBase64(nickname));
}

PositionInfo CharacterGround::GetPlayerPos(int index) const { return PointOf(playerPos, index); }
PositionInfo CharacterGround::GetPlayerPosRandom() const { return AnyOf(playerPos); }
// A negative index picks at random here, while GetPlayerPos answers it with the default point.
// Past the end, both give the default.
PositionInfo CharacterGround::GetGatePos(int index) const {
  return index < 0 ? AnyOf(gatePos) : PointOf(gatePos, index);
}

void CharacterGround::AddCharacterApperenceEffect(Ref<CharacterParts> characterParts) {
  AddCharacterApperenceEffect(characterParts->Object()->Position());
}

void CharacterGround::AddCharacterApperenceEffect(Vec3 position, float scale) {
  constexpr ResourceType kEffect = ResourceType::FX_Character_Apperence;
  const auto holder = SceneObject::Create(std::string(EnumName(kEffect)));
  holder->SetPosition(position);
  const auto effect = ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync(kEffect, holder);
  Debug::Log("ApperenceEffect Object is null : {}", effect ? "False" : "True");
  if (effect) {
    effect->SetLocalPosition(Vec3(0));
    effect->SetLocalScale(scale);
  }
  Debug::Log("destroy:{}", holder->Name());
  // Runs whether or not the effect loaded, so that an empty holder does not stay in the scene. The
  // two seconds are the time the effect has to play.
  holder->Destroy(2s);
}

void CharacterGround::CalculateCharactersDistance() {
  for (const auto& [key, nav] : _players) CalculateCharactersDistance(nav, key);
  TryNPCCulling(movableNpcTransform);
  TryNPCCulling(immovableNpcTransform);
}

// The distance is measured from `characterNav`, but the avatar listed under `key` is the one
// switched; a key that is not listed changes nothing.
void CharacterGround::CalculateCharactersDistance(Ref<CharacterNav> characterNav, std::string_view key) {
  const auto listed = GetPlayerNav(key);
  if (listed && characterNav && characterNav->MyCharacterParts())
    listed->SetActive(CalculateCharactersDistance(*characterNav->Object()));
}

bool CharacterGround::CalculateCharactersDistance(const SceneObject& object) const {
  // With the limits at 30 and 35, an object 32 away stays shown if it is active and stays hidden
  // if it is not, so one walking along the edge does not flicker.
  const float reach = object.IsActive() ? CharacterOutDistance : CharacterInDistance;
  return glm::distance(CullingCentre(), object.Position()) <= reach;
}

void CharacterGround::TryNPCCulling(Ref<SceneObject> parent) const {
  if (!parent) return;
  // Only direct children are switched, each by its own position. Those in NotCullingTransform are
  // skipped, not forced on, so they keep whatever state they have.
  for (const auto npc : parent->Children()) {
    if (std::ranges::count(NotCullingTransform, npc) == 0) npc->SetActive(CalculateCharactersDistance(*npc));
  }
}

}  // namespace quellin
