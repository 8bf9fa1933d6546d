/*
 * Plays a skeleton's clips one at a time, with a queue behind the current one. `Advance` spends
 * the elapsed time through `MoveWithinLoop`, one loop or clip end at a time, and `ShowPose` then
 * writes the pose. Two mixers work on the same objects: the skin's lays down the set-up pose and
 * the clip's goes on top, so the clip's is restored before the skin changes. `Begin` swaps the
 * current entry and resets the playhead, loop count and completion flag with it.
 */
#include "engine/animation/skeletal_view.h"

#include "engine/animation/pose_mixer.h"
#include "engine/base/log.h"
#include "engine/render/graphic.h"
#include "engine/scene/rect_transform.h"

namespace quellin {

REGISTER_COMPONENT(SkeletalView);

SkeletalView::SkeletalView() : m_skinMixer(std::make_unique<PoseMixer>()) {}
SkeletalView::~SkeletalView() = default;

void SkeletalView::Describe(Fields& fields) {
  fields.Optional("skeleton", m_skeleton);
  fields.Optional("start", m_start);
  fields.Optional("loop", m_startLoops);
  fields.Optional("skin", m_skin);
  fields.Optional("speed", m_speed);
}

void SkeletalView::OnCreate() {
  SetSkin(m_skin);
  // A clip that was started before creation is kept.
  if (!m_current) Play(m_start, m_startLoops);
}

void SkeletalView::SetSkeleton(AssetRef<ClipSet> skeleton) {
  Clear();
  m_skeleton.asset = std::move(skeleton);
  // The chosen skin carries over if the new skeleton has it. The default is accepted even without
  // a skeleton, so the old skin's pose is undone in any case.
  if (!SetSkin(m_skin)) SetSkin(kDefaultSkin);
  Play(m_start, m_startLoops);
}

std::vector<AssetRef<AnimationClip>> SkeletalView::Clips() const {
  return Skeleton() ? Skeleton()->Clips() : std::vector<AssetRef<AnimationClip>>();
}

float SkeletalView::Length(std::string_view clip) const { return HasClip(clip) ? Find(clip)->Length() : 0; }

bool SkeletalView::Play(std::string_view clip, bool loop, Handlers handlers) {
  if (!HasClip(clip)) return false;
  m_queue.clear();
  Begin(std::make_shared<Entry>(std::string(clip), Find(clip), loop, std::move(handlers)));
  BeginTiming();
  ShowPose();
  return true;
}

bool SkeletalView::Queue(std::string_view clip, bool loop, Handlers handlers) {
  // While completion handlers run, a clip that does not loop no longer counts as playing though
  // others may wait. Testing the queue too keeps a clip queued from a handler behind those.
  if (!HasClip(clip) || (!IsPlaying() && m_queue.empty())) return Play(clip, loop, std::move(handlers));
  m_queue.push_back(std::make_shared<Entry>(std::string(clip), Find(clip), loop, std::move(handlers)));
  return true;
}

void SkeletalView::Clear() {
  m_queue.clear();
  Begin(nullptr);
  Mixer().Restore();
}

float SkeletalView::ClipTime() const {
  return m_current ? static_cast<float>((m_loopsDone + m_playhead.Position()) * m_current->clip->Length()) : 0;
}

void SkeletalView::Seek(float seconds) {
  if (!m_current) return;
  // Counted in loops. With a span of 2 seconds, seeking to 5 gives 2.5: a looping clip has 2 loops
  // done and the playhead at 0.5, while one that does not loop stops at 1.
  const double position = std::max(seconds / m_current->clip->Span(), 0.0);
  m_loopsDone = m_current->loops ? static_cast<int64_t>(position) : 0;
  m_playhead.Seek(std::min(position - m_loopsDone, 1.0));
  // This can only clear the flag. Moving back before the end lets the clip play on, but moving to
  // the end leaves completion to `Advance`, which runs the handlers.
  m_isComplete &= position >= 1;
  ShowPose();
}

std::optional<Rect> SkeletalView::Bounds() const {
  std::optional<Rect> bounds;
  for (const Ref<Graphic>& picture : GetComponentsInChildren<Graphic>()) {
    const Ref<RectTransform> rect = picture->Object()->Rectangle();
    if (picture->Object() == Object() || !rect) continue;
    for (const Vec3& corner : rect->WorldCorners()) {
      const Vec2 at(Object()->ToLocal(corner));
      // The first corner starts the rectangle, since growing it from zero would always take in the
      // origin.
      if (!bounds) {
        bounds = Rect{at, Vec2(0)};
        continue;
      }
      const Vec2 low = glm::min(bounds->min, at), high = glm::max(bounds->Max(), at);
      bounds = Rect{low, high - low};
    }
  }
  return bounds;
}

void SkeletalView::MatchRectToBounds() {
  const Ref<RectTransform> own = Object()->Rectangle();
  const std::optional<Rect> bounds = Bounds();
  // An empty side would make the pivot a division by zero. With a minimum of (-20, -10) and a size
  // of (80, 100), the pivot becomes (0.25, 0.1).
  if (!own || !bounds || bounds->size.x <= 0 || bounds->size.y <= 0) return;
  struct Held {
    Ref<RectTransform> rect;
    Vec3 position;
    Vec2 size;
  };
  // Taken before the own rectangle changes, because children anchored to it may change along with
  // it.
  std::vector<Held> held;
  for (const Ref<SceneObject>& child : Object()->Children()) {
    const Ref<RectTransform> rect = child->Rectangle();
    if (rect) held.push_back({rect, child->LocalPosition(), rect->Size()});
  }
  // The origin stays where it is, and the rectangle moves about it.
  own->SetPivot(-bounds->min / bounds->size);
  own->SetSize(bounds->size);
  for (const Held& each : held) {
    each.rect->SetAnchors(Vec2(0.5f), Vec2(0.5f));
    each.rect->SetSize(each.size);
    // Written last, so that it overrides any shift from the new anchors and size.
    each.rect->Object()->SetLocalPosition(each.position);
  }
}

bool SkeletalView::HasSkin(std::string_view skin) const {
  return skin == kDefaultSkin || (Skeleton() && Skeleton()->FindSkin(skin));
}

bool SkeletalView::SetSkin(std::string_view skin) {
  if (!HasSkin(skin)) return false;
  const AssetRef<AnimationClip> pose = Skeleton() ? Skeleton()->FindSkin(skin) : nullptr;
  m_skin = std::string(skin);
  // The skin is part of the set-up pose, so the clip must let go of what it has set.
  Mixer().Restore();
  // The default skin may have no pose. `Apply` with nothing added then still takes back what the
  // previous skin set.
  if (pose) m_skinMixer->Add(pose, 0);
  m_skinMixer->Apply(*Object(), PoseMixer::Leftovers::Restore);
  ShowPose();
  return true;
}

void SkeletalView::Advance(double delta) {
  // A negative speed holds the clip still; it does not play it backward.
  double left = std::max(delta * m_speed, 0.0);
  // Runs once even with no time left, so that a clip put at its end by `Seek` completes. A looping
  // clip with a span of 1 second that gets 2.5 takes three passes: 1, 1 and 0.5.
  do {
    if (!IsPlaying()) break;
    left = MoveWithinLoop(left);
  } while (left > 0 && IsActiveAndEnabled());
  if (IsActiveAndEnabled()) ShowPose();
}

double SkeletalView::MoveWithinLoop(double seconds) {
  // Handlers may start another clip and so replace `m_current`; this copy keeps the entry, its
  // clip and its handlers alive until the end of the call.
  const std::shared_ptr<const Entry> entry = m_current;
  const AnimationClip& clip = *entry->clip;
  const double distance = std::min(seconds / clip.Span(), 1 - m_playhead.Position());
  const bool isUndisturbed = m_playhead.Move(distance, clip, false, false, [&](const ClipEvent& event) {
    Guarded("A clip's event", [&] { entry->handlers.onEvent(event); });
    Fire(event);
  });
  if (!isUndisturbed || m_playhead.Position() < 1) return 0;

  // A looping clip of zero length completes like one that does not loop.
  if (entry->loops && clip.Length() > 0) {
    ++m_loopsDone;
    m_playhead.Seek(0);
  } else {
    // Set before the handlers run, so that they find the clip completed and its last pose shown.
    m_isComplete = true;
    ShowPose();
  }
  Guarded("A clip's completion", entry->handlers.onComplete);
  Guarded("A clip's completion", [&] { Completed(entry->name); });
  // A handler has replaced or cleared the clip, even if by playing the same one again, which makes
  // a new entry. The time left is dropped, so a new clip starts from its beginning.
  if (m_current != entry) return 0;
  // This is also reached after each loop, so a queued clip follows a looping one at the end of its
  // current loop.
  if (!m_queue.empty()) {
    Begin(m_queue.front());
    m_queue.erase(m_queue.begin());
  }
  // With a span of 1 second and the playhead at 0.8, a step of 0.5 uses 0.2 and leaves 0.3 for the
  // next loop or clip.
  return seconds - distance * clip.Span();
}

AssetRef<AnimationClip> SkeletalView::Find(std::string_view clip) const {
  return Skeleton() ? Skeleton()->FindClip(clip) : nullptr;
}

void SkeletalView::Begin(std::shared_ptr<const Entry> entry) {
  m_current = std::move(entry);
  m_playhead.Seek(0);
  m_loopsDone = 0;
  m_isComplete = false;
}

void SkeletalView::ShowPose() {
  if (!m_current || !Object()) return;
  Mixer().Add(m_current->clip, m_playhead.Fraction(false) * m_current->clip->Length());
  Mixer().Apply(*Object(), PoseMixer::Leftovers::Restore);
}

}  // namespace quellin
