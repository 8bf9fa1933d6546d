/*
 * Handles the title screen's taps and events outside the sign-in legs: terms pages, the back key,
 * the background's size, QR codes and the gender and name panels. A QR code comes from the camera
 * popup or the gallery, and both ways end in SuccessQRScan, which stores the agent in
 * DeepLinkManager before it opens the register screen. The gender and name panels share one frame,
 * regUI: ChangeActiveUI starts the fade between them, while its callers resize the frame to suit.
 */
#include "app/deep_link_manager.h"
#include "app/game_master.h"
#include "app/qr_code_manager.h"
#include "app/web_view.h"
#include "auth/notices.h"
#include "auth/register/field_rules.h"
#include "auth/title/intro_canvas.h"
#include "auth/title/intro_side_panel.h"
#include "auth/title/popup_qr_scanner.h"
#include "core/config.h"
#include "core/debug.h"
#include "core/text/string_utility.h"
#include "data/csv/text_scripts.h"
#include "engine/animation/fade.h"
#include "engine/base/strings.h"
#include "engine/render/canvas.h"
#include "engine/scene/rect_transform.h"
#include "engine/transport/url.h"
#include "engine/widgets/input_field.h"
#include "net/secrets.h"
#include "platform/browser.h"
#include "ui/controls/texts.h"
#include "ui/popups/popup_manager.h"
#include "ui/stack/game_ui_manager.h"

namespace quellin {
namespace {

constexpr float kCrossFadePerSecond = 2.5f;

// When GameMaster::KOR() holds, ShowTerms01 and ShowTerms02 have pages of their own; otherwise
// they fall through to the page of the matching Orl_ tag. Any unlisted tag gives an empty string,
// on which ShowTermsInfo opens nothing.
std::string TermsAddress(LinkTag link) {
  switch (link) {
    case LinkTag::ShowTerms01:
      if (GameMaster::KOR()) return Config::URL_TERMS_PRIVACY_KOR();
      [[fallthrough]];
    case LinkTag::Orl_ShowTerms01:
      return Config::URL_PAGE_TERMS_PRIVACY();
    case LinkTag::ShowTerms02:
      if (GameMaster::KOR()) return Config::URL_TERMS_SERVICE_KOR();
      [[fallthrough]];
    case LinkTag::Orl_ShowTerms02:
      return Config::URL_PAGE_TERMS_SERVICE();
    case LinkTag::Orl_ShowTerms03:
      return Config::URL_PAGE_RESPONSIBLE();
    default:
      return {};
  }
}

}  // namespace

void IntroCanvas::ShowTermsInfo(LinkTag link) {
  if (const std::string address = TermsAddress(link); !address.empty()) WebView::SHOW(address);
}

void IntroCanvas::OnClickSupportButton() { WebView::OpenInBrowser(Config::URL_SOCIAL_FACEBOOK()); }

void IntroCanvas::OnClickInquiryButton() { Notices::Show(POPUP_TYPE::IntroSupport); }

void IntroCanvas::ActionAndroidBackkey() {
  // An open drawer uses up the key press; the base class gets it when there was nothing to close.
  if (!m_sidePanel->CloseDrawer()) GameUISequence::ActionAndroidBackkey();
}

void IntroCanvas::OnChangeResolution(const ResolutionInfo&) {
  if (!DeepLinkManager::Instance()->IsDeepLink && IsActiveInHierarchy()) Start(FitBackground());
}

Routine IntroCanvas::FitBackground() {
  co_await EndOfFrame();
  background->SetActive(true);
  // The larger ratio makes the picture cover the canvas without distortion. A 2400x1080 canvas
  // over a 1920x1080 picture gives 1.25 and 1, so the picture becomes 2400x1350. Running it again
  // on the same canvas gives a factor of 1 and changes nothing.
  const Vec2 ratio = Rectangle()->Size() / background->Size();
  if (const float cover = std::max(ratio.x, ratio.y); cover > 0) background->SetSize(background->Size() * cover);
}

void IntroCanvas::OnClickQRCodeScan() {
  const auto scanner = PopupManager::GetInstance()->ShowPopup<PopupQRScanner>(POPUP_TYPE::QRSCanner);
  if (!scanner) return;
  // Set once ShowPopup has returned. The scanner waits a frame before it starts the camera, so
  // both the test and the listener are in place when a code is read.
  scanner->IsValidQRCode = {this, [](const std::string& text) { return IsAgentQRCode(text); }};
  scanner->OnSuccessQRCodeScan.Add(this, &IntroCanvas::SuccessQRScan);
}

Task<> IntroCanvas::OnClickQRSelect() {
  const std::string text = co_await QRCodeManager::QRCodeSelectFromGallery();
  Debug::Log("QRCodeSelectFromGallery result : {}", WithoutQuery(text));  // any code may hold a secret
  if (IsAlive() && !text.empty()) SuccessQRScan(text);
}

bool IntroCanvas::IsAgentQRCode(std::string_view qrCodeData) {
  return Contains(qrCodeData, Config::Entry("AGENT_PAGE_URL"));
}

void IntroCanvas::SuccessQRScan(const std::string& qrCodeData) {
  if (!Url::Parse(qrCodeData)) return Debug::LogError("The QR code holds no address");
  auto query = ParseQuery(qrCodeData);
  const Ref<DeepLinkManager> link = DeepLinkManager::Instance();
  // Has to precede ShowUIRegister, whose agent argument is read back from the link. Clear is
  // handed over after that call has pushed the register screen.
  link->InitializeAgent(query["agent"], true, query["qrcodeId"]);
  ShowUIRegister(false, true, link->agent);
  GameUIManager::Instance()->PopSequenceFunc({link, &DeepLinkManager::Clear});
}

void IntroCanvas::OnClickSelectGender(Gender gen) {
  _gender = gen;
  if (gen == Gender::Commom) {
    Notices::Show(POPUP_TYPE::SelectionGenderError);
    return;
  }
  // Growth is added to the fixed original height, not to the current one, so repeated choices
  // don't add up. With a name panel 500 high and a gender panel 300 high, the frame grows by 200.
  const float growth = selectName->Rectangle()->Size().y - selectGender->Rectangle()->Size().y;
  ResizeTo(regUI, {regUI->Size().x, REG_PANEL_ORIGIN_SIZE.y + growth}, 0.5s);
  ChangeActiveUI(false);
}

void IntroCanvas::OnClickRegCancel() {
  ChangeActiveUI(true);
  ResizeTo(regUI, REG_PANEL_ORIGIN_SIZE, 0.5s);
  selectName->SetActive(false);
}

void IntroCanvas::ChangeActiveUI(bool isActiveGender) { Restart(m_coChangeActiveUI, CrossFade(isActiveGender)); }

// Puts the pair at the start of a fade, with the incoming group hidden and the outgoing one
// opaque, and returns them in that order.
std::pair<Ref<CanvasGroup>, Ref<CanvasGroup>> IntroCanvas::CheckSelectedUI(bool isActiveGender) {
  const auto incoming = isActiveGender ? m_selectGenderCanvasGroup : m_selectNameCanvasGroup;
  const auto outgoing = isActiveGender ? m_selectNameCanvasGroup : m_selectGenderCanvasGroup;
  incoming->SetAlpha(0);
  outgoing->SetAlpha(1);
  return {incoming, outgoing};
}

Routine IntroCanvas::CrossFade(bool isActiveGender) {
  const auto [incoming, outgoing] = CheckSelectedUI(isActiveGender);
  selectGender->SetActive(true);
  selectName->SetActive(true);
  // The length is 1 / 2.5 = 0.4 seconds. Both panels are active meanwhile, since each is partly
  // visible.
  co_await RealStepped(1 / kCrossFadePerSecond, [incoming, outgoing](float shown) {
    incoming->SetAlpha(shown);
    outgoing->SetAlpha(1 - shown);
  });
  // Called with the flag reversed, the same helper sets the exact end state: the group that came
  // in gets alpha 1 and the other 0. The one that faded out is then deactivated.
  CheckSelectedUI(!isActiveGender);
  selectGender->SetActive(isActiveGender);
  selectName->SetActive(!isActiveGender);
}

void IntroCanvas::OnNicknameEdited(const std::string& text) {
  if (const std::string clean = StringUtility::CheckNickName(text); clean != text)
    m_reigisterInputField->SetTextSilently(clean);
}

IntroCanvas::CheckNickNameError IntroCanvas::CheckNickname(std::string_view nickname) {
  using enum CheckNickNameError;
  // The first failing check decides the answer. Length counts UTF-16 units, so an emoji outside
  // the basic plane counts as two. A name within that limit can still be Long by its weighted
  // length.
  const size_t length = Utf16Length(nickname);
  if (length < StringUtility::NICK_NAME_MIN_LENGTH) return Short;
  if (length > StringUtility::NICK_NAME_MAX_LENGTH ||
      StringUtility::WeightedLength(nickname) > StringUtility::NicknameMaxBytes)
    return Long;
  if (GetScript<ForbiddenWordScript>()->CheckForbiddenWordInNickname(nickname)) return Forbidden;
  return FieldRules::HasSpecialCharacter(nickname) ? Special : OK;
}

}  // namespace quellin
