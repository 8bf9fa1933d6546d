/*
 * Plays animations of a skeletal view, passes their named events to handlers and hides the view at
 * the end if asked. AnimationOneExecuter hides the view when built, Play shows it again, and the
 * view reports back through OnEvent and OnComplete. TimechipAnimation owns such an executer and
 * runs it beside an animated text.
 */
#include "ui/effects/animation_one_executer.h"

#include "core/debug.h"
#include "engine/animation/animator.h"
#include "engine/text/text.h"

namespace quellin {
namespace {

void Complain(std::string_view text) { Debug::Log("<color=red>[AnimationOneExecuter]</color> {}", text); }

}  // namespace

REGISTER_COMPONENT(TimechipAnimation);

AnimationOneExecuter::AnimationOneExecuter(Ref<SkeletalView> view) : skeletalView(view) { view->SetActive(false); }

void AnimationOneExecuter::Play(std::string_view animName, bool hideOnComplete) {
  disableOnComplete = hideOnComplete;
  skeletalView->SetActive(true);
  skeletalView->Play(animName, false,
                     {{this, &AnimationOneExecuter::OnEvent}, {this, &AnimationOneExecuter::OnComplete}});
}

void AnimationOneExecuter::AddEventHandler(const std::string& eventName, Handler handler) {
  if (!skeletalView->HasEvent(eventName)) {
    Complain("[AnimationOneExecuter]Invalid Event Name!!! eventName : " + eventName);
  } else if (!eventHandlerDict.emplace(eventName, std::move(handler)).second) {
    Complain("[AnimationOneExecuter]Already subscribing to the event!!! eventName : " + eventName);
  }
}

void AnimationOneExecuter::RemoveEventhandler(const std::string& eventName) {
  if (eventHandlerDict.erase(eventName) == 0) Complain("Invalid Event Key!!");
}

void AnimationOneExecuter::Dispose() {
  eventHandlerDict.clear();
  // A clip that is still running then ends without hiding the view.
  disableOnComplete = false;
}

void AnimationOneExecuter::OnEvent(const ClipEvent& event) {
  if (const auto found = eventHandlerDict.find(event.name); found != eventHandlerDict.end()) found->second(event);
}

void AnimationOneExecuter::OnComplete() {
  if (disableOnComplete) skeletalView->SetActive(false);
}

void TimechipAnimation::Init() {
  // PlayAnimation calls this each time; a second emplace would replace the executer and lose its
  // handlers.
  if (isBindingInit) return;
  Bind<Text, Texts>();
  // Inactive objects are searched too, since the view may be hidden at this point.
  skeletonAnimator.emplace(GetComponentInChildren<SkeletalView>(Inactive::Include));
  textAnimator = Get<Text>(Texts::TimeValue)->GetComponent<Animator>();
  isBindingInit = true;
}

void TimechipAnimation::PlayAnimation(std::string_view text) {
  Init();
  skeletonAnimator->Play("animation", true);
  textAnimator->Rebind();
  textAnimator->Play("TimechipText_Start");
  Get<Text>(Texts::TimeValue)->SetText(text);
}

}  // namespace quellin
