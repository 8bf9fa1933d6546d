#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/json/lobby_tables.h"
#include "engine/base/event.h"
#include "scenes/downloads.h"
#include "scenes/prepare_scene_load.h"

namespace quellin {

class WebExecuter;

// What scene changes and downloads need of the features, which connect themselves at start-up.
struct SceneEvents {
  static SceneEvents& Get() { return Service<SceneEvents>(); }

  // A change of scene behind the loading screen has begun: the scene in play goes for certain, a few frames or a
  // download later, whatever becomes of the load. What it must not leave half done is settled here.
  Event<> Leaving;
  // The old scene is gone and the caches are about to be emptied: let go of what was held for it.
  Event<> EmptySceneLoaded;
  // The home or a world scene has loaded, so the player is no longer at a table or watching one.
  Event<> ReturnedToLobby;
  // A scene could not be loaded, and the player has dismissed the error. Load a scene that needs no download.
  // Unconnected, the previous scene comes back.
  Callback<void(SceneType)> LoadAbandoned;
  // Asked once for each scene that has a preparation.
  Callback<std::unique_ptr<InGamePrepareSceneLoad>(PrepareKind)> MakePreparation;

  // The player wants to go to the content that has just been downloaded.
  Callback<void(CONTENTS_TYPE, const std::string&)> DownloadCompleteMove;
  // The pack panel has opened over the side panel's top right group.
  Event<> HideRightTop;

  // For the start-up check. The `apk_version`s of the version file; the first is the required one.
  Callback<std::vector<std::string>()> RequiredVersions;
  Callback<bool()> IsStoreInstall;
  // Records the download state of every slot package.
  Callback<Task<DownloadList>(CancelToken)> CheckAddressable_Slot;
  // Fetches and installs a new application package, reporting fractions.
  Callback<void(Callback<void(float)>)> DownloadUpdate;
  // For the card game's ranking.
  Callback<Ref<WebExecuter>()> Executer;
};

}  // namespace quellin
