/*
 * Draws frames into a framebuffer of its own and reads them back as opaque bitmaps with the top
 * row first, whichever way up they were drawn.
 */
#include "tests/support/target_of_its_own.h"

#include <GLES3/gl3.h>

#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"

namespace quellin {

// The size is read once, so a later change of the screen's size does not reach this target.
TargetOfItsOwn::TargetOfItsOwn(bool upsideDown, bool depth) : m_size(Screen::Size()), m_upsideDown(upsideDown) {
  glGenFramebuffers(1, &m_frame);
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  glGenRenderbuffers(1, &m_colour);
  glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_size.x, m_size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
  if (depth) {
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_size.x, m_size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TargetOfItsOwn::~TargetOfItsOwn() {
  // Ends upside-down drawing if it is still on, as after a `Bind` without `Unbind`.
  if (m_upsideDown && gpu::UpsideDownHeight() > 0) gpu::DrawUpsideDown(0);
  glDeleteFramebuffers(1, &m_frame);
  glDeleteRenderbuffers(1, &m_colour);
  // Without a depth buffer this name is 0, which GL ignores.
  glDeleteRenderbuffers(1, &m_depth);
}

void TargetOfItsOwn::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  gpu::DrawUpsideDown(m_upsideDown ? m_size.y : 0);
  gpu::SetViewport({.size = m_size});
}

void TargetOfItsOwn::Unbind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  gpu::DrawUpsideDown(0);
}

Bitmap TargetOfItsOwn::Drawn() {
  Bind();
  DrawFrame();
  Bitmap picture(m_size);
  // Must come before `Unbind`, as it reads the bound framebuffer. GL returns the bottom row first,
  // so the rows are flipped, unless upside-down drawing has already put the top row there.
  glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
  Unbind();
  if (!m_upsideDown) picture.FlipRows();
  for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
  return picture;
}

}  // namespace quellin
