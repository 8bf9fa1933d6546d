/*
 * Turns stored outfits into dressed avatars, and finds the templates that their parts are copied
 * from. A record becomes a map from kind to id, with colour text parsed into a number, and `Build`
 * loads, names and voices an avatar before a callback from the creating method completes it. While
 * the outfit goes on, the avatar comes back through `Instance` to `GetPartsObject`, which looks in
 * the two libraries. The holders found there are cached by gender, so the cache has to go whenever
 * a library is replaced.
 */
#include "avatar/character_assembler.h"

#include <algorithm>
#include <charconv>

#include "avatar/character_parts.h"
#include "core/debug.h"
#include "core/text/color_util.h"
#include "data/assets/resource_table.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/render/3d/flats.h"
#include "engine/scene/engine.h"
#include "net/http/routes/player.h"
#include "net/models/item_convertible.h"
#include "net/models/player_items.h"
#include "net/models/room_info.h"
#include "world/character_animation_event.h"
#include "world/character_nav.h"

namespace quellin {
namespace {

using Kind = CharacterAssembler::Kind;
using PartMap = CharacterAssembler::PartMap;

constexpr int kKindCount = static_cast<int>(Kind::Count);
constexpr Color kOwnMarker = Color::FromRgb(0xFFEB04), kOtherMarker = Color::FromRgb(0xFF0000);

struct Current {
  Ref<CharacterAssembler> assembler;
};

// Strips leading and trailing '#' marks, then wants the whole rest to be hexadecimal and to fit in
// 32 bits. "#12G" fails because the G is left over, and a lone "#" because nothing is left.
std::optional<int> ParseHex(std::string_view text) {
  while (text.starts_with('#')) text.remove_prefix(1);
  while (text.ends_with('#')) text.remove_suffix(1);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(static_cast<int>(value))
                                                                  : std::nullopt;
}

// The records spell only the fingers and wrists differently.
template <class Record>
PartMap Convert(const Record& r, int fingerL, int fingerR, int wristL, int wristR) {
  const int hairColor = CharacterAssembler::ColorHexaCodeToDecimal(r.colorHair);
  const int eyeColor = CharacterAssembler::ColorHexaCodeToDecimal(r.colorEye);
  // The position in this array is the kind: the fourth entry, the face, becomes `Kind{3}`. The
  // order therefore has to follow the enum.
  const int ids[] = {r.body, hairColor, eyeColor,  r.face,  r.hair,  r.eyebrows, r.mustache, r.bodyUp, r.bodyDown,
                     r.feet, r.ears,    r.glasses, fingerL, fingerR, r.neck,     wristL,     wristR};
  return CharacterAssembler::ConvertPlayerPartsInfo(ids);
}

template <class Record>
PartMap Convert(const Record& record) {
  return Convert(record, record.fingerL, record.fingerR, record.wristL, record.wristR);
}

// The map runs in enum order, so the body and both colours are in place before the face and the
// hair that depend on them. A kind for which the avatar has no slot is refused by `TrySetParts`
// and passed over.
void PutOn(CharacterParts& avatar, const PartMap& parts) {
  for (const auto& [kind, part] : parts) avatar.TrySetParts(kind, part.id, false);
}

Ref<SceneObject> CopyLibrary(ResourceType type, Ref<SceneObject> parent) {
  const Ref<SceneObject> library = ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync(type, parent);
  library->SetActive(false);
  return library;
}

}  // namespace

REGISTER_COMPONENT(CharacterAssembler);

Ref<CharacterAssembler> CharacterAssembler::Instance() { return Service<Current>().assembler; }

void CharacterAssembler::Describe(Fields& fields) { OPTIONAL_FIELDS(animatorMovable, animatorTable); }

void CharacterAssembler::OnCreate() {
  Service<Current>().assembler = this;
  LoadParts();
}

// Ids are matched to kinds by position. A longer list is cut; a shorter one yields no entry for
// the kinds at the end, and dressing then leaves those slots alone.
PartMap CharacterAssembler::ConvertPlayerPartsInfo(std::span<const int> partsIDs) {
  if (partsIDs.size() > kKindCount) {
    Debug::Log("Parts KindType Overflow...! lastParts = {}", EnumName(Kind::VoicePack));
    partsIDs = partsIDs.first(kKindCount);
  }
  PartMap parts;
  for (int i = 0; i < std::ssize(partsIDs); ++i) parts[Kind{i}] = {partsIDs[i], Kind{i}};
  return parts;
}

PartMap CharacterAssembler::ConvertPlayerPartsInfo(const IItemConvertible& user) { return Convert(user); }
PartMap CharacterAssembler::ConvertPlayerPartsInfo(const RoomUserInfo& user) { return Convert(user); }
PartMap CharacterAssembler::ConvertPlayerPartsInfo(const SlotPlayer& user) { return Convert(user); }

PartMap CharacterAssembler::ConvertPlayerPartsInfo(const EquipItem& item) {
  return Convert(item, item.finger_l, item.finger_r, item.wrist_l, item.wrist_r);
}

// "#FF0000" is read as hexadecimal and "3" as palette entry 3, while "FF0000" without the mark is
// no decimal number and takes the fallback. Empty text gives 0 without a warning, unlike other
// unusable input.
int CharacterAssembler::ColorHexaCodeToDecimal(std::string_view text) {
  if (text.empty()) return 0;
  const auto& palette = ColorUtil::CHARACTER_ITEM_COLOR;
  if (Contains(text, "#")) {
    if (const std::optional<int> value = ParseHex(text)) return *value;
  } else if (const auto id = TryParse<int>(text, Culture::Invariant()); id && *id >= 0 && *id < std::ssize(palette)) {
    return *ParseHex(palette[*id].ToHex());
  }
  Debug::LogWarning(
      "!!!!! Loaded ColorID out of range CHARACTER_ITEM_COLOR.length -> Set Basic ColorID, must change ColorID in "
      "script");
  return *ParseHex(palette[0].ToHex());
}

// Six digits are the least, not the most: 255 gives "#0000FF", but "#FFA300FF", which is held as
// -6094593, comes back whole through the unsigned cast.
std::string CharacterAssembler::ColorDecimalToHexaCode(int rgbDecimal) {
  return fmt::format("#{:06X}", static_cast<uint32_t>(rgbDecimal));
}

Ref<CharacterParts> CharacterAssembler::Build(ResourceType type, Ref<SceneObject> parent, std::string nickname,
                                              Gender gender, FunctionRef<void(CharacterParts&)> finish) {
  const auto avatar = ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync<CharacterParts>(type);
  try {
    if (parent) avatar->Object()->SetParent(parent, Keep::World);
    // The gender has to be known before the next two steps: the voice is counted from the gender's
    // first type, and the part lookups go by it.
    avatar->Init(std::move(nickname), gender);
    avatar->SetVoice(0, 0);
    finish(*avatar);
  } catch (...) {
    // A half-finished avatar may already stand below its parent, so it is removed before the
    // caller sees the exception.
    if (avatar) avatar->Object()->DestroyNow();
    throw;
  }
  return avatar;
}

Ref<CharacterParts> CharacterAssembler::RefineCreatePlayer(bool player, std::string objName, bool table,
                                                           Ref<SceneObject> parent, std::string nickname, Gender gender,
                                                           const PartMap& playerPartsInfo) {
  const ResourceType type = player ? ResourceType::CharacterParts_Owner : ResourceType::CharacterParts_Normal;
  return Build(type, parent, std::move(nickname), gender, [&](CharacterParts& avatar) {
    avatar.Object()->SetName(player ? "Player" : std::move(objName));
    if (!table) {
      // A walking avatar plays the emotes that its player sends.
      avatar.Object()->AddComponent<CharacterAnimationEvent>();
      avatar.action->MyCharacterType = CharacterAction::CharacterType::World_Player;
    }
    PutOn(avatar, playerPartsInfo);
    avatar.miniMapMarker->color = player ? kOwnMarker : kOtherMarker;
    avatar.miniMapMarker->SetActive(!table);
  });
}

Ref<CharacterParts> CharacterAssembler::RefineCreatePlayerAsync(bool player, std::string objName, bool table,
                                                                Ref<SceneObject> parent, std::string nickname,
                                                                Gender gender, const PartMap& playerPartsInfo) {
  const Ref<CharacterParts> avatar =
      RefineCreatePlayer(player, std::move(objName), table, parent, std::move(nickname), gender, playerPartsInfo);
  avatar->PreLoadAsync();
  return avatar;
}

Ref<CharacterParts> CharacterAssembler::RefineCreateTablePlayerParts(bool drawHead, Ref<SceneObject> parent,
                                                                     const PositionInfo& positionInfo,
                                                                     std::string nickname, Gender gender,
                                                                     const PartMap& playerPartsInfo) {
  return Build(ResourceType::CharacterParts_Normal, parent, std::move(nickname), gender, [&](CharacterParts& avatar) {
    // Dressing comes before `SetAction`, which hides the head parts already worn and takes clips
    // from the special items already attached. A part put on later would be switched on again by
    // `SetParts`.
    PutOn(avatar, playerPartsInfo);
    avatar.SetAction(true, drawHead, positionInfo);
    avatar.Object()->SetTag("Player");
    avatar.Object()->SetName("Player");
    avatar.playerShadow->SetActive(false);
  });
}

Ref<CharacterParts> CharacterAssembler::RefineTestCreateParts(Gender gender, bool table, bool drawHead,
                                                              const PositionInfo& positionInfo) {
  EquipItem outfit;
  outfit.hair = 1;
  outfit.colorHair = outfit.colorEye = "#FFA300FF";
  return Build(ResourceType::CharacterParts_Owner, nullptr, "TestMaster", gender, [&](CharacterParts& avatar) {
    avatar.SetAction(table, drawHead, positionInfo);
    PutOn(avatar, ConvertPlayerPartsInfo(outfit));
    avatar.Object()->SetTag("Player");
    avatar.Object()->SetName("Player");
  });
}

void CharacterAssembler::LoadParts() {
  // The cached holders point into both libraries, so losing either one makes the whole cache
  // stale. A library that still exists is kept.
  if (!m_fbxParts || !m_fbxAccs) cachingTransformDict.clear();
  if (!m_fbxParts) m_fbxParts = CopyLibrary(ResourceType::CharacterParts, Object());
  if (!m_fbxAccs) m_fbxAccs = CopyLibrary(ResourceType::CharacterAccs, Object());
}

Ref<SceneObject> CharacterAssembler::LoadResourceInAddressableAsync(std::string_view resourcePath) {
  if (!Assets().TryLoad<Template>(resourcePath)) return nullptr;
  const Ref<SceneObject> object = Instantiate(LoadTemplate(resourcePath), Object());
  object->SetActive(false);
  return m_handleList.emplace_back(object);
}

void CharacterAssembler::UnloadAssetBundle() {
  // The list is emptied before the loop, so a second call finds nothing to do. Objects destroyed
  // elsewhere in the meantime are skipped.
  for (const Ref<SceneObject> object : std::exchange(m_handleList, {})) {
    if (object) object->Destroy();
  }
}

const CharacterAssembler::Holders& CharacterAssembler::HoldersOf(Gender gender) {
  // The entry is made before the search, so a gender is searched once even when a library is
  // absent. That incomplete answer stays until `LoadParts` clears the cache.
  const auto [entry, isNew] = cachingTransformDict.try_emplace(gender);
  Holders& holders = entry->second;
  if (!isNew) return holders;

  const auto enter = [&](SceneObject& object) {
    for (int i = 0; i < kKindCount; ++i) {
      const Kind kind{i};
      // Faces take each holder with exactly one dash, such as "Face-2", in the order met, which
      // later serves as the body index. Other kinds keep their first match. As a name need only
      // contain the kind, "BodyUp" also matches `Body` while that is still open.
      const bool isWanted = kind == Kind::Face ? std::ranges::count(object.Name(), '-') == 1 : !holders.contains(kind);
      if (isWanted && Contains(object.Name(), EnumName(kind))) holders[kind].emplace_back(&object);
    }
    return false;
  };
  const Ref<SceneObject> own = m_fbxParts ? m_fbxParts->Find(gender == Gender::Man ? "Man" : "Woman") : nullptr;
  for (const Ref<SceneObject> library : {own, m_fbxAccs}) {
    if (library) {
      library->Search(enter, Inactive::Skip);
    } else {
      Debug::LogError("Error! Not Found PartsPlace Parent!");
    }
  }
  return holders;
}

// A `bodyID` of -1 means the first holder, and a face for body 2 takes the third. An index beyond
// the holders gives an empty result silently; a part missing below its holder is logged.
Ref<SceneObject> CharacterAssembler::GetPartsObject(Gender gender, Kind kind, std::string path, int bodyID) {
  const Holders& holders = HoldersOf(gender);
  const auto found = holders.find(kind);
  const int index = std::max(0, bodyID);
  if (found == holders.end() || index >= std::ssize(found->second)) return nullptr;

  // The library spells these names differently, so "FingersL-3" is looked up as "FingerL-3".
  if (kind == Kind::FingersL || kind == Kind::FingersR) path = ReplaceAll(path, "Fingers", "Finger");
  const Ref<SceneObject> holder = found->second[index], part = holder->Find(path);
  if (!part) {
    Debug::Log("GetPartsObject Error! gender = {} || Path = {} || tfTarget name = {}", EnumName(gender), path,
               holder->Name());
  }
  return part;
}

AssetRef<AnimatorController> CharacterAssembler::GetRuntimeAnimatorController(Gender gender, bool table) const {
  const auto& controllers = table ? animatorTable : animatorMovable;
  const size_t index = gender == Gender::Man ? 0 : 1;
  // Each caller gets an override of its own, because `AdoptSpecialClips` swaps clips in it for one
  // avatar. A list without an entry for the gender gives an empty result.
  return index < controllers.size() ? controllers[index]->MakeOverride() : nullptr;
}

}  // namespace quellin
