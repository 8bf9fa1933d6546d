/*
 * Checks how addresses and tokens are derived from a loaded deployment, and how mistakes in its
 * text are reported. The fixture loads a practice deployment and then rewrites its host entries,
 * so an expected address shows which entry it was built from. Build, platform and the test flag
 * are state shared through Config, so the order of assignments within a test matters. The
 * deployment cases work on the text alone and need no engine fixture.
 */
#include "core/config.h"

#include "core/deployment.h"
#include "engine/base/strings.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using Config::Build;
using Config::Platform;
using testing::HasSubstr;
using testing::ThrowsMessage;

class ConfigTest : public EngineTest {
 protected:
  // Each host is called after its entry: "GAME_HOST" is "game".
  ConfigTest() {
    Config::Load("deploy/practice.yaml", "127.1.2.3");
    for (auto& [name, text] : Config::Current().entries) {
      if (name.ends_with("_HOST")) text = ToLower(ReplaceAll(name, "_HOST", ""));
    }
  }
};

TEST_F(ConfigTest, EndpointsFollowTheBuildUnlessTheVersionFileSaysTest) {
  const struct {
    std::string (*address)();
    std::string_view debug, test, release;
  } cases[] = {
      {Config::BACCARA_SERVER_URL, "ws://development:4040", "ws://test:7040", "wss://sundrel_game/baccarat-gold-1/"},
      {Config::HOLDEM_ROOM_SERVER_URL, "ws://development:4446", "ws://test:7446", "wss://game/holdem-room-1/"},
      {Config::RELAY_SERVER_URL, "ws://development:4041", "ws://test:4041", "wss://auxiliary/spectate/"},
      {Config::WEB_SERVER_URL, "http://development:5000/", "http://test:5000/", "https://api/"},
      {Config::SLOT_WEB_SERVER_SILVER_URL, "http://development:7001/", "http://test:7001/", "https://game/slot/"},
      {Config::NET_SERVER_URL_PUB, ">tcp://development:5001", ">tcp://test:5001", ">tcp://bus:5001"},
      {Config::NATS_SERVER_URL, "nats://development:4222", "nats://test:4222", "nats://bus:4222"},
      {Config::BC_WEB_URL, "http://test_blockchain:5173/", "http://test_blockchain:5173/",
       "http://live_blockchain:5173/"},
  };
  for (const auto& each : cases) {
    // The previous case leaves the flag on, and with it on the build would no longer choose the
    // address.
    Config::SetIsTest(false);
    for (const auto& [build, expected] :
         {std::pair(Build::DEBUG, each.debug), {Build::RELEASE_TEST, each.test}, {Build::RELEASE, each.release}}) {
      Config::Current().BUILD = build;
      EXPECT_EQ(each.address(), expected);
    }
    // BUILD is still RELEASE from the last pass of the inner loop, so this shows the flag
    // overriding a release build.
    Config::SetIsTest(true);
    EXPECT_EQ(each.address(), each.test);
  }
  // Both paths are read in the state the loop leaves, with a RELEASE build and the test flag on,
  // and still lead to release.
  EXPECT_EQ(Config::PATCH_DEFAULT_PATH(), "https://cdn/release");
  EXPECT_EQ(Config::VERSION_FILE_PATH(), "http://127.1.2.3:5000/version/release/version_WindowsPlayer.json");
}

TEST_F(ConfigTest, ThePlatformChoosesStoreAndTokenAndANewEngineForgetsIt) {
  EXPECT_EQ(Config::STORE_URL(), Config::URL_SOCIAL_TOLVARY());
  EXPECT_EQ(Config::ATTRIBUTION_APP_TOKEN(), "");
  Config::Current().PLATFORM = Platform::IOS;
  EXPECT_EQ(Config::ATTRIBUTION_APP_TOKEN(), "k7wtmfagexnr");
  // Build and test flag are as loaded here, and the path goes through inner; only the file name
  // comes from the platform set above.
  EXPECT_THAT(Config::VERSION_FILE_PATH(), HasSubstr("/inner/version_IPhonePlayer.json"));

  // Nothing is loaded again after the restart, so the lines below read the values Config has
  // without a deployment.
  RestartEngine();
  EXPECT_EQ(Config::PLATFORM(), Platform::ANDROID);
  EXPECT_EQ(Config::BUILD(), Build::RELEASE);
  EXPECT_EQ(Config::IV(), "");
}

TEST(Deployment, AMistakeIsNamed) {
  const std::string good = ReadFile("deploy/practice.yaml");
  // Each row makes one edit to the good text. A leading line break ties the match to the start of
  // a line, so "\nHOST:" leaves API_HOST alone, and "\n#" turns the entry into a comment, which
  // makes it missing.
  const struct {
    std::string_view from, to, message;
  } cases[] = {
      {"\nMD5_SALT:", "\n#", "MD5_SALT is missing"},
      {"\nHOST:", "\n#", "HOST is missing"},
      {"\nIV: '", "\nIV: 'x", "IV must have 16 characters"},
      {"BUILD: DEBUG", "BUILD: debug", "BUILD must be one of DEBUG, RELEASE_TEST, RELEASE"},
      {"DOZODUR_BUILD: true", "DOZODUR_BUILD: 1", "DOZODUR_BUILD must be true or false"},
      {"DOZODUR_BUILD", "DOZODUR", "DOZODUR is not an entry"},
      {"API_HOST: ", "API_HOST: https://", "API_HOST must be a host"},
      {"CDN_HOST: $HOST", "CDN_HOST: [a]", "CDN_HOST must be a text"},
      {"URL_SOCIAL_X: http", "URL_SOCIAL_X: file", "URL_SOCIAL_X must be an http(s) address"},
      {"BUILD: DEBUG", "BUILD: a: b", "line 3"},
  };
  // ReplaceAll returns a new text, so the edits do not add up. The row with "a: b" is broken YAML
  // rather than a bad entry, which is why its message names a line and not a key.
  for (const auto& each : cases) {
    EXPECT_THAT([&] { Deployment::Parse(ReplaceAll(good, each.from, each.to)); },
                ThrowsMessage<DataError>(HasSubstr(each.message)));
  }
  EXPECT_THAT([] { Deployment::Load("deploy/absent.yaml"); },
              ThrowsMessage<DataError>(HasSubstr("deploy/absent.yaml")));
}

}  // namespace
}  // namespace quellin
