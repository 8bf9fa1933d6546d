#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "platform/media.h"

namespace quellin {

class Image;
class Sprite;

// Writes a text as a QR code, and reads codes from the camera, from a gallery picture or from an image file. What
// finds nothing answers the empty text; failures are logged, never thrown.
namespace QRCodeManager {

using CameraFeed = std::shared_ptr<CameraDevice::Feed>;

// Each module `pixelsPerModule` pixels square, black on white; null on failure.
std::shared_ptr<Sprite> CreateQRCode(const std::string& data, int pixelsPerModule);
Task<bool> CheckCameraPermission();
// Null when the camera does not give a picture within 5 s, or there is none.
Task<CameraFeed> PlayWebCam();
// Samples the camera every 0.5 s until it reads a code, and then stops it; empty once the camera has been stopped.
Task<std::string> QRCodeScanning(CameraFeed camTexture);
// From the gallery where there is one, otherwise from a file of the desktop.
Task<std::string> QRCodeSelectFromGallery();
Task<std::string> QRCodeSelectFromGalleryMobile();
Task<std::string> QRCodeSelectFromGalleryStandalone();

}  // namespace QRCodeManager

// Shows the code of its `data`, for trying the codes out.
class TestCreateQR final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnClickCrate();

 private:
  Ref<Image> QRImage;
  std::string data;
};

}  // namespace quellin
