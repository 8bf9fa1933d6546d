#include "app/qr_code_manager.h"

#include "core/debug.h"
#include "engine/base/files.h"
#include "engine/crypto/qr_code.h"
#include "engine/render/bitmap.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "platform/permissions.h"

namespace quellin {
namespace {

constexpr std::string_view kCameraPermission = "android.permission.CAMERA";
constexpr Seconds kPoll = 0.1s, kSample = 0.5s;
constexpr int kReadyWidth = 100, kReadyChecks = 50;
constexpr int kTestPixelsPerModule = 32;

std::shared_ptr<Sprite> SpriteOf(const QrPicture& picture) {
  Bitmap bitmap({picture.size, picture.size});
  for (size_t pixel = 0; pixel < bitmap.Pixels().size(); ++pixel) {
    const uint8_t* rgba = &picture.rgba[pixel * 4];
    bitmap.Pixels()[pixel] = {rgba[0], rgba[1], rgba[2], rgba[3]};
  }
  return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(bitmap)));
}

std::string Decode(std::span<const uint8_t> rgba, int width, int height) {
  const std::optional<std::string> text = ReadQrCode(rgba, width, height);
  if (!text) return {};
  Debug::Log("QR Code Data: {}", *text);
  return *text;
}

std::string DecodePicture(const std::filesystem::path& path) {
  Bitmap picture;
  try {
    picture = Bitmap::Decode(ReadFile(path));
  } catch (const std::exception&) {
    Debug::Log("Couldn't load texture from {}", path.string());
    return {};
  }
  std::vector<uint8_t> rgba;
  rgba.reserve(picture.Pixels().size() * 4);
  for (const Pixel& pixel : picture.Pixels()) rgba.insert(rgba.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
  return Decode(rgba, picture.Size().x, picture.Size().y);
}

}  // namespace

REGISTER_COMPONENT(TestCreateQR);

std::shared_ptr<Sprite> QRCodeManager::CreateQRCode(const std::string& data, int pixelsPerModule) {
  Debug::Log("QRCodeManager CreateQRCode -> data : {}", data);
  try {
    return SpriteOf(WriteQrCode(data, pixelsPerModule));
  } catch (const std::exception& error) {
    Debug::Log("QRCodeManager CreateQRCode -> {}", error.what());
    return nullptr;
  }
}

Task<bool> QRCodeManager::CheckCameraPermission() {
  Permissions* permissions = Permissions::Installed();
  if (!permissions || permissions->IsGranted(kCameraPermission)) co_return true;
  const TaskSource<bool> answered;
  permissions->Request({std::string(kCameraPermission)}, {Forever(), [answered](const std::string&, auto answer) {
                                                            answered.Complete(answer == Permissions::Answer::Granted);
                                                          }});
  co_return co_await answered.GetTask();
}

Task<QRCodeManager::CameraFeed> QRCodeManager::PlayWebCam() {
  co_await CheckCameraPermission();
  CameraDevice* camera = CameraDevice::Installed();
  if (!camera) {
    Debug::Log("There is no camera.");
    co_return nullptr;
  }
  const CameraFeed feed = camera->Start();
  for (int check = 0; check < kReadyChecks; ++check) {
    if (feed->Width() >= kReadyWidth) co_return feed;
    co_await Delay(kPoll);
  }
  Debug::Log("Camera initialization timed out.");
  feed->Stop();
  co_return nullptr;
}

Task<std::string> QRCodeManager::QRCodeScanning(CameraFeed camTexture) {
  Debug::Log("QRCodeManager QRCodeScanning");
  try {
    while (camTexture && camTexture->IsPlaying()) {
      const std::vector<uint8_t> frame = camTexture->Pixels();
      if (std::string text = Decode(frame, camTexture->Width(), camTexture->Height()); !text.empty()) {
        camTexture->Stop();
        co_return text;
      }
      co_await Delay(kSample);
    }
  } catch (const std::exception& error) {
    Debug::Log("QRCodeManager QRCodeScanning -> {}", error.what());
  }
  co_return "";
}

Task<std::string> QRCodeManager::QRCodeSelectFromGallery() {
  Debug::Log("QRCodeManager QRCodeSelectFromGallery");
  if (PhotoGallery::Installed()) co_return co_await QRCodeSelectFromGalleryMobile();
  co_return co_await QRCodeSelectFromGalleryStandalone();
}

Task<std::string> QRCodeManager::QRCodeSelectFromGalleryMobile() {
  Debug::Log("QRCodeManager QRCodeSelectFromGalleryMobile");
  PhotoGallery* gallery = PhotoGallery::Installed();
  if (!gallery) co_return "";
  const TaskSource<std::optional<std::filesystem::path>> picked;
  try {
    gallery->PickImage([picked](std::optional<std::filesystem::path> path) { picked.Complete(std::move(path)); });
  } catch (const std::exception& error) {
    Debug::Log("QRCodeManager QRCodeSelectFromGalleryMobile -> {}", error.what());
    co_return "";
  }
  const std::optional<std::filesystem::path> path = co_await picked.GetTask();
  co_return path ? DecodePicture(*path) : "";
}

Task<std::string> QRCodeManager::QRCodeSelectFromGalleryStandalone() {
  Debug::Log("QRCodeManager QRCodeSelectFromGalleryStandalone");
  FileDialog* dialog = FileDialog::Installed();
  if (!dialog) co_return "";
  try {
    const auto chosen =
        dialog->Choose("Select QRCode Image", {{"Image Files", {"png", "jpg", "jpeg"}}, {"All Files", {"*"}}});
    co_return chosen.empty() ? "" : DecodePicture(chosen.front());
  } catch (const std::exception& error) {
    Debug::Log("QRCodeManager QRCodeSelectFromGalleryStandalone -> {}", error.what());
    co_return "";
  }
}

void TestCreateQR::Describe(Fields& fields) {
  REQUIRED_FIELDS(QRImage);
  OPTIONAL_FIELDS(data);
  fields.Action("OnClickCrate", &TestCreateQR::OnClickCrate);
}

void TestCreateQR::OnClickCrate() {
  try {
    QRImage->SetSprite(SpriteOf(WriteQrCode(data, kTestPixelsPerModule)));
  } catch (const std::exception&) {
    // The picture stays as it was.
  }
}

}  // namespace quellin
