#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quellin {

// The device's camera. A desktop has none here.
class CameraDevice {
 public:
  class Feed {
   public:
    virtual ~Feed() = default;
    virtual bool IsPlaying() const = 0;
    // Zero until the first picture has come.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Whether a picture has come since the last `Pixels`.
    virtual bool DidUpdateThisFrame() const = 0;
    // Four bytes a pixel, top row first.
    virtual std::vector<uint8_t> Pixels() = 0;
    virtual void Stop() = 0;
  };

  static CameraDevice* Installed();
  static void Install(std::shared_ptr<CameraDevice> camera);

  virtual ~CameraDevice() = default;
  // The default camera at its default size and rate, started.
  virtual std::shared_ptr<Feed> Start() = 0;
};

// The phone's photo gallery. A desktop has none.
class PhotoGallery {
 public:
  static PhotoGallery* Installed();
  static void Install(std::shared_ptr<PhotoGallery> gallery);

  virtual ~PhotoGallery() = default;
  // One picture; `picked` gets nothing when the player cancels. Throws when the picker cannot open.
  virtual void PickImage(std::function<void(std::optional<std::filesystem::path>)> picked) = 0;
};

// The desktop's dialog for choosing a file; it holds the window until the player has chosen.
class FileDialog {
 public:
  struct Filter {
    std::string name;
    std::vector<std::string> extensions;  // "*" for any
  };

  // The desktop's own, where it has one.
  static FileDialog* Installed();
  static void Install(std::shared_ptr<FileDialog> dialog);

  virtual ~FileDialog() = default;
  // Empty when nothing was chosen.
  virtual std::vector<std::filesystem::path> Choose(const std::string& title, const std::vector<Filter>& filters) = 0;
};

}  // namespace quellin
