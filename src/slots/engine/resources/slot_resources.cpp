/*
 * Loads a machine's pack into a map from name to template root, and makes objects, sounds and
 * managers from it for the rest of the slot. The map holds the roots while `m_loaded` holds the
 * assets they came from, so the two are emptied together. `LoadAddressable` and `PreloadPopups`
 * have to finish before `Init`, which looks templates up in the map and hands the machine to the
 * managers that those two made. Sounds are silent until `Init` has run.
 */
#include "slots/engine/resources/slot_resources.h"

#include "core/debug.h"
#include "core/scene/game_util.h"
#include "data/json/slot_data_table.h"
#include "engine/animation/animation_player.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "engine/render/frame.h"
#include "engine/scene/engine.h"
#include "slots/engine/effects/machine_fx_manager.h"
#include "slots/engine/effects/story_manager.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/root/slot_scene_utils.h"
#include "slots/engine/symbols/slot_audio.h"
#include "slots/engine/symbols/slot_memory_pool.h"
#include "slots/features/minigames/minigame_manager.h"
#include "slots/features/popups/ui_popup_manager.h"
#include "slots/hud/hud_manager.h"
#include "slots/popups/win_popup_manager.h"

namespace quellin {

std::string SlotResourceData_Table::AddressOf(eSlotResourceType type) { return "slots/shared/" + EnumName(type); }

namespace {

// The shared templates, held for as long as the engine runs: a caller keeps what it was given, and a second load of
// a kind gets the template that the first one made.
using SharedTemplates = std::map<eSlotResourceType, std::shared_ptr<Template>>;

}  // namespace

Task<Ref<SceneObject>> SlotResourceData_Table::LoadOriginalResources(eSlotResourceType type) {
  // A reference into a map stays valid when other kinds are added. If the load throws, the entry
  // stays empty and the next request tries again.
  std::shared_ptr<Template>& held = Service<SharedTemplates>()[type];
  if (!held) held = Assets().Load<Template>(AddressOf(type));
  co_return held->Root();
}

Task<> SlotResources::LoadAddressable(std::string label, Ref<SceneObject> root) {
  m_loaded = co_await Assets().LoadAllAsync(label + "-res");
  for (const std::shared_ptr<Asset>& asset : m_loaded) {
    // Assets of other types stay in `m_loaded` but get no name in the map. Where two templates
    // share a trimmed name, the later one replaces the earlier.
    if (const auto original = std::dynamic_pointer_cast<Template>(asset)) {
      _dicCache.insert_or_assign(std::string(Trim(asset->name)), original->Root());
    }
  }
  if (!m_miniGameManager) {
    const Ref<SceneObject> original =
        co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::MiniGameManager);
    // This component may have been destroyed during the wait, and the lines below use its object.
    if (!IsAlive()) co_return;
    const Ref<SceneObject> manager = quellin::Instantiate(original, root ? root : Object());
    manager->SetActive(false);
    m_miniGameManager = manager->GetComponent<MinigameManager>();
  }
}

// With `eventIndex` 100, "StoryEvent_100" to "StoryEvent_198" count and "StoryEvent_199" does not.
// The number must be the second field between underscores; what follows it is ignored, so
// "StoryEvent_100_b" counts too.
int SlotResources::GetStoryEventTemplateCount(int eventIndex) const {
  int count = 0;
  for (const auto& [name, original] : _dicCache) {
    if (!Contains(name, "StoryEvent")) continue;
    const std::vector<std::string> fields = Split(name, '_');
    if (fields.size() < 2) continue;
    // Only a whole number counts: "StoryEvent_3a" is no story template.
    const std::optional<int> number = ParseNumber<int>(fields[1]);
    if (number && *number >= eventIndex && *number < eventIndex + 99) ++count;
  }
  return count;
}

Ref<SceneObject> SlotResources::FindTemplateObject(std::string_view name) const {
  // The map's `std::less<>` lets a string view be looked up without making a string of it.
  const auto found = _dicCache.find(name);
  return found == _dicCache.end() ? nullptr : found->second;
}

void SlotResources::ReadyToDrawEffects() const {
  for (const auto& [name, original] : _dicCache) {
    // "prefab_H_01_win" and "prefab_H_01_landing" qualify, while plain "prefab_H_01" does not.
    const bool effect = name.starts_with("ufx_") ||
                        (name.starts_with("prefab_") && (name.ends_with("_win") || name.ends_with("_landing")));
    if (!effect || !original) continue;
    ReadyToDrawCopiesOf(original);
    // A winning symbol's picture lifts out of its plate, larger than it rests.
    ReadyToDrawAsTheyScale(*original);
  }
}

Ref<SceneObject> SlotResources::Instantiate(Ref<SlotMemoryPool> pool, std::string_view name, int count,
                                            Ref<SceneObject> parent) const {
  const Ref<SceneObject> original = FindTemplateObject(name);
  if (!original) {
    Debug::LogWarning("no slot asset {}", name);
    return nullptr;
  }
  // With a pool `parent` is not used; without one `count` is not used and a single copy is made.
  if (pool) return pool->Spawner(original, count);
  const Ref<SceneObject> copy = quellin::Instantiate(original, parent);
  // The copy bears the template's own name, which may differ from the key it was cached under.
  // `Destroy` asks the pool by the object's name, so renaming a copy changes which way it goes.
  copy->SetName(original->Name());
  return copy;
}

void SlotResources::Destroy(Ref<SceneObject> object, Ref<SlotMemoryPool> pool) {
  if (!object) return;
  if (pool && pool->IsContain(object->Name())) return pool->Despawner(object);
  object->Destroy();
}

// Only lookups by name are emptied: the sounds, popups and managers already made are kept in their
// own fields.
void SlotResources::Clear() {
  _dicCache.clear();
  m_loaded.clear();
}

void SlotResources::AddTemplate(std::string name, Ref<SceneObject> original) {
  _dicCache.insert_or_assign(std::move(name), original);
}

Task<> SlotResources::PreloadPopups(Ref<SlotMain> main) {
  if (m_popupManager) co_return;
  const Ref<SceneObject> original =
      co_await SlotResourceData_Table::LoadOriginalResources(eSlotResourceType::UIPopupManager);
  if (!IsAlive()) co_return;
  // Set before the wait below, so a second call in the meantime returns at once, without waiting
  // for the popups' data.
  m_popupManager = quellin::Instantiate(original, main->Object())->GetComponent<UIPopupManager>();
  co_await m_popupManager->SetPreData(main);
}

void SlotResources::Init(Ref<SlotMain> main) {
  if (m_popupManager) m_popupManager->SetData(main);
  if (m_miniGameManager) m_miniGameManager->SetData(main);
  m_screenFXManager = SlotSceneUtils::GetSceneRootObject<ScreenFXManager>(*this, false);
  m_storyManager = SlotSceneUtils::GetSceneRootObject<StoryManager>(*this, false);
  // A repeated call passes the machine on and looks up the scene's managers again, but ends here,
  // so the sounds, win popups and HUD are set up once.
  if (m_audio) return;
  // Asked first because `Instantiate` logs a warning for a missing name, and a pack without its
  // own sounds is an ordinary case.
  Ref<SceneObject> audio = IsContain("prefab_iAudio") ? Instantiate(nullptr, "prefab_iAudio", 1, Object()) : nullptr;
  if (!audio) {
    Ref<SceneObject> original = FindTemplateObject(kDefaultAudio);
    if (!original) original = LoadTemplate(kDefaultAudio);
    if (original) audio = quellin::Instantiate(original, Object());
  }
  if (audio) m_audio = audio->GetComponent<iAudio>();
  // Covers both a missing template and one whose root carries no `iAudio`, so the calls below have
  // a component to work on.
  if (!m_audio) m_audio = Object()->AddComponent<iAudio>();
  m_audio->Init();
  if (!winPopupManager) {
    const SlotData_Property* row = main->slotDataProperty();
    // A missing catalogue row and an empty path both lead to the default. The same text serves
    // first as a name in the pack and then, if the pack lacks it, as the address to load.
    const std::string address = row && !row->winpopupPath.empty() ? row->winpopupPath : std::string(kDefaultWinPopup);
    Ref<SceneObject> original = FindTemplateObject(address);
    if (!original) original = LoadTemplate(address);
    if (original) {
      const Ref<SceneObject> made = quellin::Instantiate(original, Object());
      made->SetName("WinPopupManager");
      winPopupManager = made->GetComponent<WinPopupManager>();
      // Hidden until its popups are made.
      made->SetActive(false);
    } else {
      Debug::LogWarning("no win popups at {}", address);
    }
  }
  // A HUD assigned beforehand is kept; otherwise the search includes inactive children, so a
  // hidden HUD is found too.
  if (!hudManager) hudManager = GetComponentInChildren<HudManager>(Inactive::Include);
  if (hudManager) hudManager->SetData(main, true);
  // Started without being awaited: `Init` returns while the win popups may still be in the making,
  // so a caller that needs them must wait until they are ready, as
  // `SlotMain::ReadyToDrawOnceBuilt` does.
  if (winPopupManager) Start(winPopupManager->SetData(main));
}

void SlotResources::ShowHud() { GameUtil::SafeActive(hudManager, true); }

void SlotResources::PlayClick(const Ref<SlotMain>& slotMain) {
  if (slotMain && slotMain->Resource()) slotMain->Resource()->PlaySound(iAudio::CLICK_BUTTON);
}

// Does nothing before `Init` has made the sounds, so callers need not check.
void SlotResources::PlaySound(std::string_view key) const {
  if (m_audio) m_audio->Play(key);
}

void SlotResources::StopSound(std::string_view key) const {
  if (m_audio) m_audio->Stop(key);
}

bool SlotResources::IsPlayingSound(std::string_view key) const { return m_audio && m_audio->IsActive(key); }

REGISTER_COMPONENT(SlotResources);

}  // namespace quellin
