/*
 * Tests the two halves of an update: reading the version file into the configuration, and
 * downloading a package and handing it to the platform's installer. Practice servers give the
 * answers, each set just before the call that is to meet it. The configuration is global, so the
 * checks on the version file build on one another and their order matters.
 */
#include "app/update_manager.h"
#include "app/version_file.h"
#include "core/config.h"
#include "platform/package_update.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

using UpdateTest = PracticeTest;

// Judges a package by its whole content, so the served text alone decides whether it passes. The
// count goes up before it is returned, so starting an installation always reports success.
struct Installer final : PackageInstaller {
  std::optional<std::string> FindFault(const std::filesystem::path& package) override {
    return ReadFile(package) == "genuine" ? std::nullopt : std::optional<std::string>("it is forged");
  }
  bool StartInstallation(const std::filesystem::path&) override { return ++installations; }

  int installations = 0;
};

TEST_F(UpdateTest, TheVersionFileSetsThePathAndTheServers) {
  // Only the second entry carries the running version, so its path and test flag are taken and not
  // those of the first.
  Servers().faults.Answer(
      "version/*",
      fmt::format(R"({{"ver":[{{"path":"A","apk_version":"0.1"}},{{"path":"B","apk_version":"{}","is_test":true}}]}})",
                  Config::BUNDLE_VERSION));
  ASSERT_TRUE(Await(VersionFile::CheckVersion()));
  EXPECT_EQ(Config::PATCH_PATH(), "B");
  EXPECT_TRUE(Config::IS_TEST());
  EXPECT_TRUE(VersionFile::RequiresNewerVersion());

  ExpectError("version file error");
  // An empty list and a body that is not JSON both fail, and the path set earlier stays in force.
  for (const char* unusable : {R"({"ver":[]})", "<html>"}) {
    Servers().faults.Answer("version/*", unusable);
    EXPECT_FALSE(Await(VersionFile::CheckVersion()));
    EXPECT_EQ(Config::PATCH_PATH(), "B");
  }

  Servers().faults.Answer("version/*", R"({"ver":[{"path":"C","apk_version":"0.0.99","is_test":true}]})");
  ASSERT_TRUE(Await(VersionFile::CheckVersion()));
  EXPECT_EQ(Config::PATCH_PATH(), "C");
  // The entry asks for test servers, but its version is not the running one, so the flag is not
  // taken over while the path is.
  EXPECT_FALSE(Config::IS_TEST());
  EXPECT_FALSE(VersionFile::RequiresNewerVersion());
}

TEST_F(UpdateTest, InstallsOnlyAGenuinePackage) {
  const auto installer = std::make_shared<Installer>();
  PackageInstaller::Install(installer);
  const Ref<UpdateManager> updates = UpdateManager::Instance();
  updates->filePath = Servers().UrlOf(practice::Port::Web) + "apk/Quellin.apk";

  ExpectError("Error downloading APK: ");
  Servers().faults.Refuse("apk/*");
  Await(updates->Download());
  Servers().faults.Answer("apk/*", "forged");
  Await(updates->Download());
  EXPECT_TRUE(WasLogged("it is forged"));
  // A package found at fault must not stay on the disk, nor reach the installer.
  EXPECT_FALSE(exists(UpdateManager::apkFilePath()));
  EXPECT_EQ(installer->installations, 0);

  // The same manager downloads again after two failures, so neither may leave it stuck.
  Servers().faults.Answer("apk/*", "genuine");
  Await(updates->Download());
  EXPECT_EQ(installer->installations, 1);
}

}  // namespace
}  // namespace quellin
