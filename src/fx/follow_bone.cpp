/*
 * Copies the target's position, and its rotation if asked, in the late update, after the frame's
 * ordinary updates.
 */
#include "fx/follow_bone.h"

namespace quellin {

REGISTER_COMPONENT(FollowBone);

void FollowBone::Describe(Fields& fields) { OPTIONAL_FIELDS(m_target, m_updateRotate); }

void FollowBone::OnLateUpdate() {
  if (!m_target) return;
  Object()->SetPosition(m_target->Position());
  if (m_updateRotate) Object()->SetRotation(m_target->Rotation());
}

}  // namespace quellin
