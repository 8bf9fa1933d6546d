/*
 * Keeps one cover with a blinking line of text, and shows, fades and times it. CreateInstance
 * loads it once and stores it in a service, where the static calls find it. Show and Close share
 * one routine slot, m_showing, so that a blink gives way to a fade and the reverse. In a table
 * scene OnPause and OnResume drive the same two methods, and isWithOutPause picks the text and
 * makes a resume leave the cover up.
 */
#include "tables/common/popups/popup_cleaning_room.h"

#include "app/game_master.h"
#include "core/debug.h"
#include "data/assets/resource_table.h"
#include "data/lang.h"
#include "engine/animation/fade.h"
#include "engine/render/canvas.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/text/text.h"
#include "fx/sound_manager.h"

namespace quellin {
namespace {

// Each way of the line's blink, out and back in.
constexpr Seconds kBlinkTime = 0.5s;
constexpr float kFadeSpeed = 4;

struct CleaningRoomHolder {
  Ref<PopupCleaningRoom> instance;
};

Ref<PopupCleaningRoom>& Held() { return Service<CleaningRoomHolder>().instance; }

}  // namespace

REGISTER_COMPONENT(PopupCleaningRoom);

Ref<PopupCleaningRoom> PopupCleaningRoom::Instance() {
  if (!Held()) Debug::LogError("null:CreateInstance 으로 초기화해야함");
  return Held();
}

bool PopupCleaningRoom::IsInstance() { return static_cast<bool>(Held()); }

Ref<PopupCleaningRoom> PopupCleaningRoom::CreateInstance() {
  if (Held()) return Held();
  const Ref<SceneObject> made =
      ResourceData_ScriptableTable::Instance()->LoadResourceObjectAsync(ResourceType::PopupCleaningRoom);
  // A failed load stores nothing, so the next call tries again.
  if (!made) return nullptr;
  Scenes::KeepAcrossLoads(made);
  made->SetAsLastSibling();
  return Held() = made->GetComponent<PopupCleaningRoom>();
}

void PopupCleaningRoom::ShowAtOnce() {
  if (const Ref<PopupCleaningRoom> popup = CreateInstance()) popup->Show();
}

void PopupCleaningRoom::CloseIfShown() {
  if (IsInstance()) Held()->Close();
}

void PopupCleaningRoom::Describe(Fields& fields) {
  PopupBase::Describe(fields);
  REQUIRED_FIELDS(cleanupText);
  OPTIONAL_FIELDS(background);
}

void PopupCleaningRoom::OnCreate() {
  if (!background) {
    if (const Ref<SceneObject> found = Object()->Find("CleaningRoom/Background"))
      background = found->GetComponent<CanvasGroup>();
  }
}

void PopupCleaningRoom::Show() {
  background->Object()->SetActive(true);
  // Stops a fade in progress, which would otherwise hide the background when it ended.
  m_showing.Stop();
  cleanupText->SetText(
      Lang::GET_UI(isWithOutPause ? "TABLE_GAME_NETWORK_RECONNET_DESC" : "TABLE_GAME_CLEAN_UP_TABLE_DESC"));
  m_showing = Start(Blink());
}

void PopupCleaningRoom::ShowWithOutPause() {
  isWithOutPause = true;
  if (SoundManager::IsCreateInstance()) SoundManager::Instance()->StopAllFx();
  Show();
}

Routine PopupCleaningRoom::Blink() {
  // A finished fade leaves the background at alpha 0, so each showing has to start by restoring
  // it.
  background->SetAlpha(1);
  cleanupText->SetAlpha(1);
  for (;;) {
    co_await SteppedAhead(kBlinkTime, [this](float done) { cleanupText->SetAlpha(1 - done); });
    co_await SteppedAhead(kBlinkTime, [this](float done) { cleanupText->SetAlpha(done); });
  }
}

void PopupCleaningRoom::Close() {
  isWithOutPause = false;
  // Read before Stop, which ends the routine that it asks about. Without a running routine in an
  // active object there is no fade, and the background is hidden at once.
  const bool wasShowing = m_showing.IsRunning();
  m_showing.Stop();
  if (wasShowing && IsActiveInHierarchy()) {
    m_showing = Start(FadeAway());
  } else {
    background->Object()->SetActive(false);
  }
}

Routine PopupCleaningRoom::FadeAway() {
  // 1 / 4 makes the fade last 0.25 seconds. The background stays active until it ends, so IsClose
  // is false meanwhile.
  co_await FadeAlphaAhead(background, 1, 0, 1 / kFadeSpeed);
  background->Object()->SetActive(false);
}

bool PopupCleaningRoom::IsClose() const { return !background->Object()->IsActive(); }
std::string PopupCleaningRoom::Message() const { return cleanupText->GetText(); }

void PopupCleaningRoom::OnPause() {
  if (!GameMaster::isTableGameScene()) return;
  Show();
  pauseStartTime = Time::RealNow();
}

void PopupCleaningRoom::OnResume() {
  if (!GameMaster::isTableGameScene()) return;
  m_pauseClose.Stop();
  if (isWithOutPause) return;
  // An absence of 2 seconds closes the cover at once and one of 10 keeps it for 5 seconds more;
  // exactly 3 counts as short.
  if (Time::RealNow() - pauseStartTime > kLongPause) {
    m_pauseClose = Start(CloseLater());
  } else {
    Close();
  }
}

Routine PopupCleaningRoom::CloseLater() {
  co_await RealDelay(kCloseAfterLongPause);
  Close();
}

}  // namespace quellin
