/*
 * Shows the camera's picture in a popup and waits for one code. Init starts Scan, which passes
 * through camera start, first frame and reading, then reports to the listeners or shows a message,
 * and closes the popup. ActionClose can come at any of those waits, so it empties webCamTexture,
 * and Scan checks for the closed state before it continues.
 */
#include "auth/title/popup_qr_scanner.h"

#include "core/debug.h"
#include "data/lang.h"
#include "engine/render/bitmap.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/rect_transform.h"
#include "net/secrets.h"
#include "ui/popups/popup_manager.h"

namespace quellin {

REGISTER_COMPONENT(PopupQRScanner);

void PopupQRScanner::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(cameraTexture, qrMask);
}

void PopupQRScanner::Init(const UIPopupData& property) {
  PopupBase::Init(property);
  cameraTexture->SetActive(false);
  Start(Scan());
}

Task<> PopupQRScanner::Scan() {
  co_await NextFrame();  // the opener has the popup by then, with its test and listeners
  webCamTexture = co_await QRCodeManager::PlayWebCam();
  if (!webCamTexture) {
    PopupManager::GetInstance()->ShowPopupMsg(Lang::GET_UI("FAILED_PLAYWEBCAM"));
    co_return;
  }
  // Also ends when the feed is emptied, since closing the popup before the first frame would
  // otherwise leave this waiting.
  co_await Until([this] { return !webCamTexture || webCamTexture->DidUpdateThisFrame(); });
  if (!webCamTexture) co_return;
  ShowFrame();

  const std::string text = co_await QRCodeManager::QRCodeScanning(webCamTexture);
  Debug::Log("QRCodeScanning result : {}", WithoutQuery(text));  // the query may hold a secret
  if (IsClosed()) co_return;
  if (text.empty()) {
    OnFailedQRCodeScan();
  } else if (IsValidQRCode && !IsValidQRCode(text)) {
    PopupManager::GetInstance()->ShowPopupMsg(Lang::GET_UI("INVALID_QRCODE"));
  } else {
    // Has to come before OnClick_Close, because ActionClose clears the listeners. A rejected code
    // closes the popup too, so another try means opening it again.
    OnSuccessQRCodeScan(text);
  }
  OnClick_Close();
}

// Wider than the frame by what the camera's picture is wider than high.
void PopupQRScanner::ShowFrame() {
  const int width = webCamTexture->Width(), height = webCamTexture->Height();
  Bitmap picture({width, height});
  const std::vector<uint8_t> rgba = webCamTexture->Pixels();
  // Each pixel takes four bytes, and the second condition stops at the last complete one. With 10
  // bytes, pixels 0 and 1 are copied, and pixel 2 would need byte 11.
  for (size_t pixel = 0; pixel < picture.Pixels().size() && pixel * 4 + 3 < rgba.size(); ++pixel) {
    picture.Pixels()[pixel] = {rgba[pixel * 4], rgba[pixel * 4 + 1], rgba[pixel * 4 + 2], rgba[pixel * 4 + 3]};
  }
  cameraTexture->SetActive(true);
  cameraTexture->SetTexture(std::make_shared<Texture>(std::move(picture)));
  const float mask = qrMask->Size().x;
  // A 640x480 picture in a mask 300 wide gives a size of 460x300.
  cameraTexture->Rectangle()->SetSize({mask + static_cast<float>(width - height), mask});
}

// Stops the camera before letting go of it, and leaves the base class's closing for last.
void PopupQRScanner::ActionClose() {
  if (webCamTexture && webCamTexture->IsPlaying()) webCamTexture->Stop();
  webCamTexture = nullptr;
  OnSuccessQRCodeScan.Clear();
  OnFailedQRCodeScan.Clear();
  IsValidQRCode = nullptr;
  PopupBase::ActionClose();
}

}  // namespace quellin
