#pragma once

#include <functional>
#include <memory>
#include <span>

#include "engine/base/asset.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/gpu.h"

namespace quellin {

struct Sampling {
  bool repeat = false;
  bool smooth = true;
  bool mipmaps = true;
};

// A picture that can be drawn. It reaches the graphics device when it is first bound, so making one needs no context.
// Texture coordinates start at the bottom left, and alpha is multiplied in.
class Texture : public Asset {
 public:
  explicit Texture(Bitmap bitmap, Sampling sampling = {});
  // `paint` is called when the pixels are first needed, which in a headless run is usually never.
  Texture(Vec2i size, std::function<Bitmap()> paint, Sampling sampling = {});
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  ~Texture() override;

  Vec2i Size() const { return m_size; }
  // Changes with each change of its pixels, to a number that no other texture has had.
  unsigned Version() const { return m_version; }
  virtual Bitmap ReadPixels() const;
  void SetPixels(Bitmap bitmap);

  // These three need a context.
  // Paints the pixels and sends them to the device now, so that no first draw waits for a large picture.
  void SendToDevice() const { Handle(); }
  // The target being drawn into is first sent as far as it was drawn: a software driver would send that batch of its
  // own. A picture drawn into before is sent already, as the target changed.
  void Bind(int unit) const;
  // Overwrites an area on the device only; `ReadPixels` does not see it.
  void Write(const Bitmap& patch, Vec2i bottomLeft);
  // Takes a larger size on the device and keeps what it held there, at the bottom left. The rest is clear.
  void Grow(Vec2i size);
  // Overwrites an area on the device with the pixels of one of `source`'s there, each from its bottom left.
  void CopyFrom(const Texture& source, Vec2i from, Vec2i size, Vec2i to);

 protected:
  unsigned Handle() const;
  void Discard(Vec2i newSize);
  void Changed();
  virtual bool IsDrawnInto() const { return false; }
  // Called as a draw is to read the picture.
  virtual void Reading() const {}

 private:
  Vec2i m_size;
  std::function<Bitmap()> m_paint;
  Sampling m_sampling;
  mutable unsigned m_handle = 0;
  unsigned m_version = 0;
};

// What a render texture keeps of each pixel: 8 bits a channel, 4 bits a channel, 5, 6 and 5 bits without alpha, half
// floats, or three channels that share an exponent, which devices seldom draw into.
NAMED_ENUM(RenderFormat, ARGB32, ARGB4444, RGB565, ARGBHalf, RGB9E5);

// A texture that can be drawn into, with a 24-bit depth buffer of its own.
class RenderTexture final : public Texture {
 public:
  // With more than one sample a pixel, edges are smoothed.
  explicit RenderTexture(Vec2i size, int samples = 1, RenderFormat format = RenderFormat::ARGB32);
  ~RenderTexture() override;
  // One whose depth is of the kind that the target bound keeps, so that `CopyWithDepthToTarget` may copy it there:
  // a window's may hold stencil too. None where the target keeps a kind that this does not know.
  static std::unique_ptr<RenderTexture> WithDepthOfTarget(Vec2i size, RenderFormat format);
  // One of one sample a pixel that draws into a colour of its own over the depth of `other`, which it neither clears
  // nor frees: what is drawn into it tests that depth, and what writes depth writes it there. `other` outlives it.
  static std::unique_ptr<RenderTexture> OverDepthOf(RenderTexture& other);

  // Whether this device can draw into that format.
  static bool CanRender(RenderFormat format);

  // Drawn upside down, with its rows from the top (`gpu::DrawUpsideDown`), as the target bound as this is made keeps
  // them, so that its pixels are those that the target would draw: a window's on a software driver.
  void KeepRowsAsTheTarget();
  // Drawn with its rows as `other` is.
  void KeepRowsAs(const RenderTexture& other) { m_upsideDown = other.m_upsideDown; }
  bool IsUpsideDown() const { return m_upsideDown; }

  int Samples() const { return m_samples; }
  RenderFormat Format() const { return m_format; }
  // Taken anew, to a number that no other picture has had, each time the picture is made on the device, clear: what
  // was drawn into it before is gone. 0 until it is first made.
  unsigned Generation() const { return m_generation; }
  // Loses the picture, unless the size stays the same.
  void Resize(Vec2i size);
  // Clear until something has been drawn.
  Bitmap ReadPixels() const override;
  // Replaces the pixels of the current target, from its bottom left on.
  void CopyToTarget() const;
  // Makes the copy's program, so that the first frame that copies a picture compiles nothing.
  static void ReadyCopies();
  // Where pictures of many megabytes were given back since it was last called, has a software driver let go of what
  // it kept of them, which it might otherwise keep for the rest of the run (`gpu::SendEachBehindTheFirst`). Waits
  // until the driver has drawn what it was sent, and then for a batch of a millisecond or more of its own: for a change
  // of scene.
  static void LetTheDriverGoOfFreed();
  // Copies its pixels and their depth within that rectangle onto the same ones of the target bound, which has one
  // sample a pixel: a copy that the driver makes as it is, without drawing. False, with nothing copied, where the
  // target's depth is not of the kind that this one's is.
  bool CopyWithDepthToTarget(const Rect& pixels, bool depth = true) const;
  // The same within each of those rectangles, which a software driver copies on the calling thread, where it draws a
  // copy (`CopyToTarget`) on its drawing threads at many times the cost of a pixel: the target's batches before must
  // be drawn first, as the copy waits for them.
  bool CopyWithDepthToTarget(std::span<const Rect> pixels, bool depth = true) const;

  // Sends drawing to the whole of a texture for as long as it lives, then back to the target and viewport before.
  class Scope {
   public:
    explicit Scope(RenderTexture& target);
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope();

   private:
    RenderTexture& m_target;
    const RenderTexture* m_outer;
    int m_previous = 0, m_previousUpsideDown = 0;
    glm::ivec4 m_viewport{0};
  };

 private:
  bool IsDrawnInto() const override { return m_frame != 0 && s_drawnInto == this; }
  void Reading() const override { gpu::Reading(m_pending); }
  void CreateBuffers();
  void DeleteBuffers();

  int m_samples;
  RenderFormat m_format;
  unsigned m_frame = 0, m_depth = 0;
  unsigned m_depthFormat;
  RenderTexture* m_depthOf = nullptr;  // whose depth this draws over, instead of a depth of its own
  bool m_upsideDown = false;
  unsigned m_generation = 0;
  mutable gpu::Pending m_pending;
  // Drawn into instead of the texture when there are several samples.
  unsigned m_sampledFrame = 0, m_sampledColor = 0;
  // The target of the innermost scope. What it draws is sent as each scope is entered and left, so no other is
  // drawn into in the batch that the driver holds.
  static inline const RenderTexture* s_drawnInto = nullptr;
};

}  // namespace quellin
