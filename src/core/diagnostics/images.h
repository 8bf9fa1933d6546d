/*
 * Groups the sprites and the skin of a log viewer into one record of asset references.
 */
#pragma once

#include "engine/base/asset.h"
#include "engine/base/fields.h"
#include "engine/render/sprite.h"

namespace quellin {

// The pictures of an in-game log viewer.
struct Images {
  AssetRef<Sprite> clearImage, collapseImage, clearOnNewSceneImage, showTimeImage, showSceneImage, userImage,
      showMemoryImage, softwareImage, dateImage, showFpsImage, infoImage, saveLogsImage, searchImage, copyImage,
      closeImage, buildFromImage, systemInfoImage, graphicsInfoImage, backImage, logImage, warningImage, errorImage,
      barImage, button_activeImage, even_logImage, odd_logImage, selectedImage;
  // Held as a plain Asset, unlike the pictures, which are all sprites.
  AssetRef<Asset> logViewerSkin;

  // Repeats the members above in the same order. The macro knows only the names it is given, so a
  // new member has to be added here as well.
  RECORD_FIELDS(clearImage, collapseImage, clearOnNewSceneImage, showTimeImage, showSceneImage, userImage,
                showMemoryImage, softwareImage, dateImage, showFpsImage, infoImage, saveLogsImage, searchImage,
                copyImage, closeImage, buildFromImage, systemInfoImage, graphicsInfoImage, backImage, logImage,
                warningImage, errorImage, barImage, button_activeImage, even_logImage, odd_logImage, selectedImage,
                logViewerSkin)
};

}  // namespace quellin
