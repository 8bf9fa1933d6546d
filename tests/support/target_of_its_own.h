#pragma once

#include "engine/render/bitmap.h"

namespace quellin {

// A target of the screen's size that keeps no depth, standing in for a window whose kind of depth no picture here
// holds, as a software driver's may keep: a still view draws into it as into such a window.
class TargetOfItsOwn {
 public:
  // `upsideDown` draws into it with its rows from the top, as a window's on a software driver are kept; `depth` gives
  // it a depth of 24 bits, which a picture can hold.
  explicit TargetOfItsOwn(bool upsideDown = false, bool depth = false);
  ~TargetOfItsOwn();
  TargetOfItsOwn(const TargetOfItsOwn&) = delete;
  TargetOfItsOwn& operator=(const TargetOfItsOwn&) = delete;

  // Sends drawing to the whole of it, until `Unbind`.
  void Bind() const;
  void Unbind() const;
  // A frame drawn into it, read back.
  Bitmap Drawn();

 private:
  Vec2i m_size;
  bool m_upsideDown;
  unsigned m_frame = 0, m_colour = 0, m_depth = 0;
};

}  // namespace quellin
