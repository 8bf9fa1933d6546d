#include "tests/support/target_of_its_own.h"

#include <GLES3/gl3.h>

#include "engine/render/frame.h"
#include "engine/render/screen.h"

namespace quellin {

TargetOfItsOwn::TargetOfItsOwn() : m_size(Screen::Size()) {
  glGenFramebuffers(1, &m_frame);
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  glGenRenderbuffers(1, &m_colour);
  glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_size.x, m_size.y);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

TargetOfItsOwn::~TargetOfItsOwn() {
  glDeleteFramebuffers(1, &m_frame);
  glDeleteRenderbuffers(1, &m_colour);
}

void TargetOfItsOwn::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, m_frame);
  glViewport(0, 0, m_size.x, m_size.y);
}

Bitmap TargetOfItsOwn::Drawn() {
  Bind();
  DrawFrame();
  Bitmap picture(m_size);
  glReadPixels(0, 0, m_size.x, m_size.y, GL_RGBA, GL_UNSIGNED_BYTE, picture.Pixels().data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  picture.FlipRows();
  for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
  return picture;
}

}  // namespace quellin
