/*
 * Holds the camera, photo gallery and file dialog in use, and supplies a dialog that runs zenity
 * as a child process. The three sit in one record obtained from Service: the static getters lend
 * raw pointers out of it, and the Install functions replace its shared owners. A lent pointer is
 * good only while something still owns the object. When the record is built, it gets the zenity
 * dialog if that program is found, while the camera and gallery start out null.
 */
#include "platform/media.h"

#include <cstdio>
#include <cstdlib>

#include "engine/scene/engine.h"

namespace quellin {
namespace {

// The file chooser of the desktop session, run as a program of its own with fixed arguments.
class ZenityFileDialog final : public FileDialog {
 public:
  static bool IsThere() { return std::system("command -v zenity >/dev/null 2>&1") == 0; }

  std::vector<std::filesystem::path> Choose(const std::string& title, const std::vector<Filter>& filters) override {
    std::string command = "zenity --file-selection --title=" + Quote(title);
    for (const Filter& filter : filters) {
      std::string patterns;
      for (const std::string& extension : filter.extensions) {
        // The extension png becomes *.png and a lone * stays as it is, so Images with png and jpg
        // yields "Images | *.png *.jpg".
        patterns += " " + (extension == "*" ? std::string("*") : "*." + extension);
      }
      command += " --file-filter=" + Quote(filter.name + " |" + patterns);
    }
    command += " 2>/dev/null";
    std::string chosen;
    if (FILE* output = popen(command.c_str(), "r")) {
      char buffer[4096];
      while (fgets(buffer, sizeof buffer, output)) chosen += buffer;
      pclose(output);
    }
    while (!chosen.empty() && (chosen.back() == '\n' || chosen.back() == '\r')) chosen.pop_back();
    // No output covers a cancelled dialog as well as a command that could not be run.
    if (chosen.empty()) return {};
    return {std::filesystem::path(chosen)};
  }

 private:
  // Only our own fixed texts are quoted here; single quotes keep the shell from reading them.
  static std::string Quote(const std::string& text) {
    std::string quoted = "'";
    // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (const char character : text) quoted += character == '\'' ? std::string("'\\''") : std::string(1, character);
    return quoted + "'";
  }
};

struct InstalledMedia {
  std::shared_ptr<CameraDevice> camera;
  std::shared_ptr<PhotoGallery> gallery;
  std::shared_ptr<FileDialog> dialog = ZenityFileDialog::IsThere() ? std::make_shared<ZenityFileDialog>() : nullptr;
};

InstalledMedia& Media() { return Service<InstalledMedia>(); }

}  // namespace

CameraDevice* CameraDevice::Installed() { return Media().camera.get(); }
void CameraDevice::Install(std::shared_ptr<CameraDevice> camera) { Media().camera = std::move(camera); }
PhotoGallery* PhotoGallery::Installed() { return Media().gallery.get(); }
void PhotoGallery::Install(std::shared_ptr<PhotoGallery> gallery) { Media().gallery = std::move(gallery); }
FileDialog* FileDialog::Installed() { return Media().dialog.get(); }
void FileDialog::Install(std::shared_ptr<FileDialog> dialog) { Media().dialog = std::move(dialog); }

}  // namespace quellin
