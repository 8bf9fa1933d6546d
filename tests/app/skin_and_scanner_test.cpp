/*
 * Covers the branding record and the popup that reads a QR code from the camera. The skin test
 * goes from no record to a loaded one, then to a free tournament that hides a brand object. The
 * scanner tests install a fake camera whose feed they share with the popup, so they choose what it
 * sees and can tell afterwards whether it was stopped. The camera has to be installed, with its
 * picture filled in, before the popup is shown.
 */
#include "app/game_data.h"
#include "app/skin_util.h"
#include "auth/title/popup_qr_scanner.h"
#include "engine/crypto/qr_code.h"
#include "engine/render/image.h"
#include "engine/scene/rect_transform.h"
#include "platform/media.h"
#include "tests/support/ui_test.h"

namespace quellin {
namespace {

using SkinTest = EngineTest;

TEST_F(SkinTest, AnswersNothingUntilARecordIsLoadedAndHidesBrandsInAFreeTournament) {
  EXPECT_EQ(SkinUtil::GetAgentName(), "");
  EXPECT_FALSE(SkinUtil::IsSimpleRegistry());
  SkinUtil::Use(SkinUtil::SkinData{.appName = "Vance Poker", .agentName = "Vance"});
  EXPECT_EQ(SkinUtil::GetAgentName(), "Vance");
  // Still false with a record loaded, since this one sets only the two names.
  EXPECT_FALSE(SkinUtil::IsSimpleRegistry());

  TournamentData free;
  free.ticketType = 254;  // a free one
  // Set before the component is added, because the brand is checked right after that, with no
  // frame run in between.
  GameData::Instance()->tournamentData = free;
  const Ref<SceneObject> brand = SceneObject::Create("Brand");
  brand->AddComponent<RemoveBI>();
  EXPECT_FALSE(brand->IsActive());
}

// A camera whose every picture holds the same code.
struct CameraOnCode final : CameraDevice {
  // Each frame counts as a new picture, so the scanner never waits for one. Stop only clears the
  // flag, which the tests read once the popup is done.
  struct Picture final : Feed {
    bool IsPlaying() const override { return playing; }
    int Width() const override { return 1280; }
    int Height() const override { return 720; }
    bool DidUpdateThisFrame() const override { return true; }
    std::vector<uint8_t> Pixels() override { return rgba; }
    void Stop() override { playing = false; }
    bool playing = true;
    std::vector<uint8_t> rgba;
  };
  std::shared_ptr<Feed> Start() override { return feed; }
  std::shared_ptr<Picture> feed = std::make_shared<Picture>();
};

// Builds a white RGBA frame of 1280 by 720 and copies the code in 40 pixels from the top left,
// which leaves the light margin that a QR reader needs. The code's first pixel lands at byte (40 *
// 1280 + 40) * 4 = 204960. The code may be at most 680 pixels high to fit.
std::vector<uint8_t> FrameWithCode(const std::string& text) {
  const QrPicture code = WriteQrCode(text, 8);
  std::vector<uint8_t> frame(1280 * 720 * 4, 255);
  for (int y = 0; y < code.size; ++y) {
    for (int x = 0; x < code.size; ++x) {
      for (int channel = 0; channel < 4; ++channel)
        frame[((y + 40) * 1280 + x + 40) * 4 + channel] = code.rgba[(y * code.size + x) * 4 + channel];
    }
  }
  return frame;
}

using ScannerTest = UiTest;

TEST_F(ScannerTest, ReadsACodeThatItsOpenerAcceptsAndStopsTheCamera) {
  const auto camera = std::make_shared<CameraOnCode>();
  camera->feed->rgba = FrameWithCode("https://agents.example/?agent=Vance");
  CameraDevice::Install(camera);
  const auto scanner = Popups()->ShowPopup<PopupQRScanner>(POPUP_TYPE::QRSCanner);
  std::vector<std::string> read;
  scanner->IsValidQRCode = {this, [](const std::string& text) { return text.starts_with("https://agents"); }};
  scanner->OnSuccessQRCodeScan.Add(this, [&](const std::string& text) { read.push_back(text); });
  const Ref<SceneObject> picture = scanner->Object()->FindDescendant("Camera");
  ASSERT_TRUE(RunUntil([&] { return !read.empty(); }, 5s));
  EXPECT_EQ(read.front(), "https://agents.example/?agent=Vance");
  EXPECT_FALSE(camera->feed->playing);
  // The width grows by what the frame is wider than high: 1280 - 720 = 560, so 600 becomes 1160.
  EXPECT_EQ(picture->Rectangle()->Size(), Vec2(600 + 1280 - 720, 600));
}

TEST_F(ScannerTest, ClosingWhileItScansStopsTheCameraAndTellsNobody) {
  const auto camera = std::make_shared<CameraOnCode>();
  // An all-white frame holds no code, so the scan is still going on when the popup is closed.
  camera->feed->rgba = std::vector<uint8_t>(1280 * 720 * 4, 255);
  CameraDevice::Install(camera);
  const auto scanner = Popups()->ShowPopup<PopupQRScanner>(POPUP_TYPE::QRSCanner);
  bool told = false;
  scanner->OnSuccessQRCodeScan.Add(this, [&](const std::string&) { told = true; });
  scanner->OnFailedQRCodeScan.Add(this, [&] { told = true; });
  RunFor(1s);
  scanner->OnClick_Close();
  // Leaves time for a late callback, which would set told.
  RunFor(2s);
  EXPECT_FALSE(camera->feed->playing);
  EXPECT_FALSE(told);
}

}  // namespace
}  // namespace quellin
