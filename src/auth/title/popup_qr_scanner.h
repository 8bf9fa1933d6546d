#pragma once

#include <string>

#include "app/qr_code_manager.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class TextureView;

// Reads a code with the camera. Its opener adds the test and the listeners at once; closing it stops the camera and
// drops them.
class PopupQRScanner final : public PopupBase {
 public:
  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;
  void ActionClose() override;

  Event<const std::string&> OnSuccessQRCodeScan;
  Event<> OnFailedQRCodeScan;
  // None accepts every text.
  Callback<bool(const std::string&)> IsValidQRCode;

 private:
  Task<> Scan();
  void ShowFrame();

  Ref<TextureView> cameraTexture;
  Ref<RectTransform> qrMask;
  QRCodeManager::CameraFeed webCamTexture;
};

}  // namespace quellin
