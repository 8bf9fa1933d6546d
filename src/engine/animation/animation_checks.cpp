/*
 * Adds content checks for the three animation players, registered at start-up. Each check reports
 * tracks that `FindLooseTracks` finds fault with in the player's object, and the clip player and
 * skeletal view must also name a starting clip that exists. Problems go to `ContentCheck` as
 * failures, so one check can report several.
 */
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/pose_mixer.h"
#include "engine/animation/skeletal_view.h"
#include "engine/assets/content_check.h"

namespace quellin {
namespace {

// Only of clips written in the template: one that is shared may name parts that some of its users lack.
void CheckTracks(const AnimationPlayer& player, const Asset* source, ContentCheck& check) {
  // An address marks a shared asset. The source is tested first, then each clip, since a source
  // written in the template may still refer to shared clips.
  if (!source || !source->address.empty()) return;
  for (const auto& clip : player.Clips()) {
    if (!clip->address.empty()) continue;
    for (const std::string& problem : PoseMixer::FindLooseTracks(*clip, *player.Object())) check.Fail(problem);
  }
}

void CheckAnimator(Animator& animator, ContentCheck& check) {
  const auto& controller = animator.Controller();
  // Override controllers are left out of the track check.
  if (controller && !controller->IsOverride()) CheckTracks(animator, controller.get(), check);
}

template <class Player>
void CheckStart(const Player& player, ContentCheck& check) {
  const std::string& start = player.StartingClip();
  // An empty name means that no clip is set to start, which is allowed.
  if (!start.empty() && !player.HasClip(start)) check.Fail("there is no clip " + start, "start");
}

void CheckClipPlayer(ClipPlayer& player, ContentCheck& check) {
  CheckTracks(player, player.GetClipSet().get(), check);
  CheckStart(player, check);
}

void CheckSkeletalView(SkeletalView& view, ContentCheck& check) {
  CheckTracks(view, view.Skeleton().get(), check);
  CheckStart(view, check);
  if (!view.HasSkin(view.Skin())) check.Fail("there is no skin " + view.Skin(), "skin");
}

}  // namespace

AT_START_UP(ContentCheck::AddFor<Animator>(CheckAnimator));
AT_START_UP(ContentCheck::AddFor<ClipPlayer>(CheckClipPlayer));
AT_START_UP(ContentCheck::AddFor<SkeletalView>(CheckSkeletalView));

}  // namespace quellin
