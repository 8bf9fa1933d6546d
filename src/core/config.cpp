/*
 * Turns a loaded deployment and a test switch into what the client asks about itself: its platform
 * and build, its server addresses and its plain texts. One State, reached through Service, holds
 * all of it, and nothing derived is cached, so a Load, a SetIsTest or an edit through Current
 * shows in the next call. Server addresses pass through ServerSet, which picks the live hosts, the
 * test machine or the development machine; Socket, Web and Bus then shape them. Patch and version
 * paths go by BUILD directly and so ignore the test switch.
 */
#include "core/config.h"

#include <stdexcept>

#include "core/deployment.h"
#include "engine/scene/engine.h"

namespace quellin::Config {
namespace {

struct State {
  Deployment deployment;
  // Empty until SetPatchPath runs; PATCH_PATH does not fall back to PATCH_DEFAULT_PATH.
  std::string patchPath;
  bool isTest = false;
};

// The test switch is looked at first, so it moves even a DEBUG or a RELEASE client to the test
// machine, and a BUILD outside the enumeration throws only while the switch is off.
Build ServerSet() {
  if (IS_TEST()) return Build::RELEASE_TEST;
  if (!IsDefined(BUILD())) throw std::out_of_range("no such kind of build");
  return BUILD();
}

bool IsLive() { return ServerSet() == Build::RELEASE; }

// The development or the test machine, each of which runs every server on a port of its own.
std::string OnMachine(std::string_view scheme, int developmentPort, int testPort) {
  // Callers have dealt with the live case by now, so what falls through to the test machine is
  // RELEASE_TEST. BACCARA_SERVER_URL, for one, gets port 4040 here and 7040 below.
  if (ServerSet() == Build::DEBUG) return fmt::format("{}://{}:{}", scheme, Entry("DEVELOPMENT_HOST"), developmentPort);
  return fmt::format("{}://{}:{}", scheme, Entry("TEST_HOST"), testPort);
}

// The live form drops the ports, so wss falls on its standard 443, and the path picks the server.
// On the two machines the path is dropped and the port picks it.
std::string Socket(int developmentPort, int testPort, std::string_view liveHost, std::string_view livePath) {
  return IsLive() ? fmt::format("wss://{}{}", Entry(liveHost), livePath) : OnMachine("ws", developmentPort, testPort);
}

// The slash added to a machine's address matches the one that ends each live path passed in below,
// so the result ends in a slash either way.
std::string Web(int port, std::string_view liveHost, std::string_view livePath) {
  return IsLive() ? fmt::format("https://{}{}", Entry(liveHost), livePath) : OnMachine("http", port, port) + "/";
}

// Unlike Socket and Web, the live form keeps both the port and the scheme as given.
std::string Bus(std::string_view scheme, int port) {
  return IsLive() ? fmt::format("{}://{}:{}", scheme, Entry("BUS_HOST"), port) : OnMachine(scheme, port, port);
}

// Goes by BUILD and not by ServerSet, so a RELEASE client under the test switch still gets
// `release`.
std::string_view BuildFolder() {
  switch (BUILD()) {
    case Build::DEBUG:
      return "inner";
    case Build::RELEASE_TEST:
      return "test";
    case Build::RELEASE:
      return "release";
  }
  throw std::out_of_range("no such kind of build");
}

// The arguments are built before the choice, so a caller's entries for both phones are looked up
// on every platform. Desktops and ETC share `other`.
std::string ByPlatform(std::string android, std::string ios, std::string other) {
  if (PLATFORM() == Platform::ANDROID) return android;
  return PLATFORM() == Platform::IOS ? ios : other;
}

}  // namespace

// The file is read before the assignment, so a load that throws leaves the earlier deployment in
// place. One that succeeds replaces it whole, edits made through Current included, but keeps the
// patch path and the test switch.
void Load(const std::filesystem::path& file, std::string_view host) { Current() = Deployment::Load(file, host); }
Deployment& Current() { return Service<State>().deployment; }
const std::string& Entry(std::string_view name) { return Current().Entry(name); }

Platform PLATFORM() { return Current().PLATFORM; }
bool IsPhone() { return PLATFORM() == Platform::ANDROID || PLATFORM() == Platform::IOS; }
// ETC is neither a phone nor a desktop, so this is not the opposite of IsPhone.
bool IsDesktop() { return PLATFORM() == Platform::STANDALONE_WIN || PLATFORM() == Platform::STANDALONE_OSX; }
Build BUILD() { return Current().BUILD; }
bool DOZODUR_BUILD() { return Current().DOZODUR_BUILD; }
bool BRINDLE_BUILD() { return Current().BRINDLE_BUILD; }
bool CONTAIN_CLUB() { return Current().CONTAIN_CLUB; }
bool APPLE_PLATFORM_KX() { return Current().APPLE_PLATFORM_KX; }

bool IS_TEST() { return Service<State>().isTest; }
void SetIsTest(bool isTest) { Service<State>().isTest = isTest; }
const std::string& PATCH_PATH() { return Service<State>().patchPath; }
void SetPatchPath(std::string path) { Service<State>().patchPath = std::move(path); }

// Off the live servers, this address and the next three come out the same, as their ports match;
// only the live host and path part them.
std::string BACCARA_SERVER_URL() { return Socket(4040, 7040, "SUNDREL_GAME_HOST", "/baccarat-gold-1/"); }
std::string BLACKJACK_SERVER_URL() { return Socket(4040, 7040, "SUNDREL_GAME_HOST", "/blackjack-gold-1/"); }
std::string HOLDEM_SERVER_URL() { return Socket(4040, 7040, "GAME_HOST", "/holdem-gold-1/"); }
std::string TOURNAMENT_SERVER_URL() { return Socket(4040, 7040, "GAME_HOST", "/tournament-gold-1/"); }
std::string RELAY_SERVER_URL() { return Socket(4041, 4041, "AUXILIARY_HOST", "/spectate/"); }
std::string BACCARA_ROOM_SERVER_URL() { return Socket(4446, 7446, "SUNDREL_GAME_HOST", "/baccarat-room-1/"); }
std::string BLACKJACK_ROOM_SERVER_URL() { return Socket(4446, 7446, "SUNDREL_GAME_HOST", "/blackjack-room-1/"); }
std::string HOLDEM_ROOM_SERVER_URL() { return Socket(4446, 7446, "GAME_HOST", "/holdem-room-1/"); }
std::string TOURNAMENT_ROOM_SERVER_URL() { return Socket(4446, 7446, "GAME_HOST", "/tournament-room-1/"); }
std::string RELAY_ROOM_SERVER_URL() { return Socket(4447, 4447, "AUXILIARY_HOST", "/spectate-room/"); }
std::string WEB_SERVER_URL() { return Web(5000, "API_HOST", "/"); }
std::string SLOT_WEB_SERVER_GOLD_URL() { return Web(7000, "GAME_HOST", "/slot/"); }
std::string SLOT_WEB_SERVER_SILVER_URL() { return Web(7001, "GAME_HOST", "/slot/"); }
std::string NET_SERVER_URL_PUB() { return Bus(">tcp", 5001); }
std::string NET_SERVER_URL_SUB() { return Bus("tcp", 5100); }
std::string NATS_SERVER_URL() { return Bus("nats", 4222); }
std::string NATS_SERVER_WEBGL_URL() { return Socket(8282, 8282, "AUXILIARY_HOST", "/chat/"); }
std::string META_SERVER_URL() { return Socket(6000, 6000, "AUXILIARY_HOST", "/meta-1/"); }

// DEBUG has no host of its own here and shares the test one.
std::string BC_WEB_URL() {
  return fmt::format("http://{}:5173/", Entry(IsLive() ? "LIVE_BLOCKCHAIN_HOST" : "TEST_BLOCKCHAIN_HOST"));
}

std::string PATCH_DEFAULT_PATH() { return fmt::format("https://{}/{}", Entry("CDN_HOST"), BuildFolder()); }

std::string VERSION_FILE_PATH() {
  // Gives an empty text where BuildFolder would throw, as it does for PATCH_DEFAULT_PATH.
  if (!IsDefined(BUILD())) return {};
  std::string_view bucket = Entry("VERSION_BUCKET_URL");
  // Keeps the format below from doubling the slash. A DEBUG build on Android then ends in
  // `/inner/version_Android.json`, while macOS and ETC get the Windows name.
  if (bucket.ends_with('/')) bucket.remove_suffix(1);
  return fmt::format("{}/{}/{}", bucket, BuildFolder(),
                     ByPlatform("version_Android.json", "version_IPhonePlayer.json", "version_WindowsPlayer.json"));
}

std::string STORE_URL() { return ByPlatform(Entry("STORE_URL_ANDROID"), Entry("STORE_URL_IOS"), URL_SOCIAL_TOLVARY()); }
std::string ATTRIBUTION_APP_TOKEN() {
  return ByPlatform(Entry("ATTRIBUTION_APP_TOKEN_ANDROID"), Entry("ATTRIBUTION_APP_TOKEN_IOS"), "");
}

const std::string& COMPANY_NAME() { return Entry("COMPANY_NAME"); }
const std::string& PACKAGE_NAME() { return Entry("PACKAGE_NAME"); }
const std::string& SUPPORT_EMAIL() { return Entry("SUPPORT_EMAIL"); }
const std::string& URL_SOCIAL_TOLVARY() { return Entry("URL_SOCIAL_TOLVARY"); }
const std::string& URL_SOCIAL_FACEBOOK() { return Entry("URL_SOCIAL_FACEBOOK"); }
const std::string& URL_SOCIAL_YOUTUBE() { return Entry("URL_SOCIAL_YOUTUBE"); }
const std::string& URL_SOCIAL_X() { return Entry("URL_SOCIAL_X"); }
const std::string& URL_SOCIAL_DISCORD() { return Entry("URL_SOCIAL_DISCORD"); }
const std::string& URL_SOCIAL_TELEGRAM() { return Entry("URL_SOCIAL_TELEGRAM"); }
const std::string& URL_SOCIAL_INSTAGRAM() { return Entry("URL_SOCIAL_INSTAGRAM"); }
const std::string& URL_SOCIAL_LINKTREE() { return Entry("URL_SOCIAL_LINKTREE"); }
const std::string& URL_TERMS_PRIVACY() { return Entry("URL_TERMS_PRIVACY"); }
const std::string& URL_TERMS_SERVICE() { return Entry("URL_TERMS_SERVICE"); }
const std::string& URL_TERMS_POLICY_OVERVIEW() { return Entry("URL_TERMS_POLICY_OVERVIEW"); }
const std::string& URL_TERMS_PRIVACY_KOR() { return Entry("URL_TERMS_PRIVACY_KOR"); }
const std::string& URL_TERMS_SERVICE_KOR() { return Entry("URL_TERMS_SERVICE_KOR"); }
// The three page names are aliases, so a changed terms entry changes its page too.
const std::string& URL_PAGE_TERMS_PRIVACY() { return URL_TERMS_PRIVACY(); }
const std::string& URL_PAGE_TERMS_SERVICE() { return URL_TERMS_SERVICE(); }
const std::string& URL_PAGE_RESPONSIBLE() { return URL_TERMS_POLICY_OVERVIEW(); }
const std::string& MD5_SALT() { return Entry("MD5_SALT"); }
const std::string& IV() { return Entry("IV"); }
const std::string& LOG_PASSWORD() { return Entry("LOG_PASSWORD"); }
const std::string& TOKEN_RELEASE() { return Entry("TOKEN_RELEASE"); }
const std::string& TOKEN_DEBUG_RELEASETEST() { return Entry("TOKEN_DEBUG_RELEASETEST"); }
const std::string& SERVER_COMMAND_AES_KEY() { return Entry("SERVER_COMMAND_AES_KEY"); }
const std::string& SERVER_COMMAND_AES__IV() { return Entry("SERVER_COMMAND_AES__IV"); }

}  // namespace quellin::Config
