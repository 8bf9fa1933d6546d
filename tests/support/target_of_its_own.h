#pragma once

#include "engine/render/bitmap.h"

namespace quellin {

// A target of the screen's size that keeps no depth, standing in for a window whose kind of depth no picture here
// holds, as a software driver's may keep: a still view draws into it as into such a window.
class TargetOfItsOwn {
 public:
  TargetOfItsOwn();
  ~TargetOfItsOwn();
  TargetOfItsOwn(const TargetOfItsOwn&) = delete;
  TargetOfItsOwn& operator=(const TargetOfItsOwn&) = delete;

  // Sends drawing to the whole of it, until another target is bound.
  void Bind() const;
  // A frame drawn into it, read back.
  Bitmap Drawn();

 private:
  Vec2i m_size;
  unsigned m_frame = 0, m_colour = 0;
};

}  // namespace quellin
