#pragma once

#include "engine/scene/component.h"

namespace quellin {

class Texture;

// Null, with an error in the log, when the download fails or is no picture.
Task<std::shared_ptr<Texture>> GetTextureFromHttp(std::string url, CancelToken token = {});

// Shows a picture from the web server's external data, at its own size, in the texture view on its object.
class LoadImageFromWeb final : public Component {
 public:
  // False when there is no picture to show.
  Task<bool> ActiveImage(std::string imageName);
};

}  // namespace quellin
