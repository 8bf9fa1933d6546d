/*
 * Downloads a PNG by name, decodes it and puts it in the texture view beside the component. A
 * failed download or decode ends as a null texture, but a cancelled one ends as an exception.
 */
#include "ui/effects/web_image.h"

#include "core/config.h"
#include "core/debug.h"
#include "engine/render/bitmap.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/transport/fetch.h"
#include "engine/transport/url.h"

namespace quellin {

REGISTER_COMPONENT(LoadImageFromWeb);

Task<std::shared_ptr<Texture>> GetTextureFromHttp(std::string url, CancelToken token) {
  Debug::Log("Try Load Texture from Web : {}", url);
  const Task<HttpReply> download = Fetch({.url = url});
  // Cancelling ends the wait too, so a destroyed component does not hang on a slow download.
  co_await Until([&] { return download.IsDone() || token.IsCancelled(); });
  download.Cancel();
  // Thrown outside the try block, so that the caller's coroutine stops here instead of going on
  // with a null texture.
  token.ThrowIfCancelled();
  try {
    const HttpReply reply = download.Result();
    if (!reply.Succeeded()) throw DataError(reply.error);
    co_return std::make_shared<Texture>(Bitmap::Decode(reply.body));
  } catch (const DataError& error) {
    Debug::LogError("{}: {}", url, error.what());
    co_return nullptr;
  }
}

Task<bool> LoadImageFromWeb::ActiveImage(std::string imageName) {
  const std::string url = fmt::format("{}externalData/{}.png", Config::WEB_SERVER_URL(), EscapeUrl(imageName));
  const std::shared_ptr<Texture> texture = co_await GetTextureFromHttp(url, DestroyToken());
  const Ref<TextureView> image = GetComponent<TextureView>();
  image->SetTexture(texture);
  if (texture) image->SetNativeSize();
  co_return texture != nullptr;
}

}  // namespace quellin
