#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace quellin {

class Asset;
class MinigameManager;
class ScreenFXManager;
class HudManager;
class SlotMain;
class WinPopupManager;
class SlotMemoryPool;
class StoryManager;
class UIPopupManager;
class iAudio;
struct SlotData_Property;

// The templates that every machine shares, by kind.
NAMED_ENUM(eSlotResourceType, Cell, Line, Paytable_3x3, Paytable_5x3, Paytable_5x4, Reel_Normal, Reel_Cascade,
           Reel_Cascade_Remove, Reel_OneByOne, Reel_InOut, ufx_linecoin, MinutesJackpot, SelectBetTitle, SelectBetItem,
           SelectTicketItem, MiniGameManager, UIPopupManager, AudioListener, RollingPaytableItem);

struct SlotResourceData_Table {
  // The shared template of the kind, one for all who ask and kept while the engine runs. Throws DataError when the
  // content lacks it.
  static Task<Ref<SceneObject>> LoadOriginalResources(eSlotResourceType type);
  static std::string AddressOf(eSlotResourceType type);
};

// A machine's own assets, found by name: every asset under the content label of its pack. It makes and removes
// the objects of those templates for the rest of the slot, through a pool when the caller gives one.
class SlotResources final : public Component {
 public:
  // Loads the pack of the machine's catalogue row, "<label>-res", and the minigame manager under `root` (this object
  // when none).
  Task<> LoadAddressable(std::string label, Ref<SceneObject> root = nullptr);
  // The cached template of that name; none, silently, when the pack lacks it.
  Ref<SceneObject> FindTemplateObject(std::string_view name) const;
  bool IsContain(std::string_view name) const { return static_cast<bool>(FindTemplateObject(name)); }

  // A copy of the named template: from `pool` in batches of `count`, else a plain copy under `parent`. None, and
  // logged, when the pack lacks the name.
  Ref<SceneObject> Instantiate(Ref<SlotMemoryPool> pool, std::string_view name, int count,
                               Ref<SceneObject> parent = nullptr) const;
  // Back to `pool` when it holds the object's template, else destroyed.
  static void Destroy(Ref<SceneObject> object, Ref<SlotMemoryPool> pool = nullptr);
  // Forgets the pack.
  void Clear();

  // Has the next ready step make the programs of the effects that the spins show over the windows: the templates
  // "ufx_..." and each symbol's win and landing.
  void ReadyToDrawEffects() const;

  // For a test or a scene that carries its templates itself.
  void AddTemplate(std::string name, Ref<SceneObject> original);

  // The machine's sounds: its own "prefab_iAudio" or the shared ones, made by `Init`; none before.
  Ref<iAudio> Audio() const { return m_audio; }
  // Makes the sounds and the win popups, and readies the HUD.
  void Init(Ref<SlotMain> main);
  // The machine's own popups: the messages are made here, the others by `Init`.
  Task<> PreloadPopups(Ref<SlotMain> main);
  Ref<UIPopupManager> PopupManager() const { return m_popupManager; }
  void ShowHud();

  // The HUD of the scene, and the win popups made from the catalogue row's template.
  Ref<HudManager> hudManager;
  Ref<WinPopupManager> winPopupManager;
  static constexpr std::string_view kDefaultWinPopup = "slots/popups/win_popup_manager";
  // The sounds of a machine whose pack has no "prefab_iAudio".
  static constexpr std::string_view kDefaultAudio = "slots/shared/audio";
  void PlaySound(std::string_view key) const;
  // A button's click among that machine's sounds; none without the machine or its resources.
  static void PlayClick(const Ref<SlotMain>& slotMain);
  void StopSound(std::string_view key) const;
  bool IsPlayingSound(std::string_view key) const;

  Ref<MinigameManager> minigameManager() const { return m_miniGameManager; }
  // The scene's full-screen effects and story scenes, found by `Init`; none when the scene has none.
  Ref<ScreenFXManager> screenFXManager() const { return m_screenFXManager; }
  Ref<StoryManager> storyManager() const { return m_storyManager; }
  // The story templates "StoryEvent_<n>" with `eventIndex` <= n < `eventIndex` + 99.
  int GetStoryEventTemplateCount(int eventIndex) const;

 private:
  Ref<iAudio> m_audio;
  Ref<UIPopupManager> m_popupManager;
  Ref<MinigameManager> m_miniGameManager;
  Ref<ScreenFXManager> m_screenFXManager;
  Ref<StoryManager> m_storyManager;
  std::vector<std::shared_ptr<Asset>> m_loaded;
  std::map<std::string, Ref<SceneObject>, std::less<>> _dicCache;
};

}  // namespace quellin
