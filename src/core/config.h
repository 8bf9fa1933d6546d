#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/enum.h"

// What this client is and where it connects: the running engine's deployment. See docs/core.md.
namespace quellin {

struct Deployment;

namespace Config {

NAMED_ENUM(Platform, ANDROID, IOS, STANDALONE_WIN, STANDALONE_OSX, ETC);
NAMED_ENUM(Build, DEBUG, RELEASE_TEST, RELEASE);

// Reads a deployment file; a non-empty `host` replaces its HOST. Throws DataError, naming the file and the entry.
void Load(const std::filesystem::path& file, std::string_view host = {});
// Writable, so that a test can be any edition: `Config::Current().BRINDLE_BUILD = true` (core/deployment.h).
Deployment& Current();
// One of the texts that deployment.cpp lists; empty while no file is loaded.
const std::string& Entry(std::string_view name);

inline constexpr bool ENABLE_NICE = false;
inline constexpr bool IS_EDITOR = false;
inline constexpr std::string_view PRODUCT_NAME = "Quellin";
inline constexpr std::string_view FILENAME = "Quellin";
inline constexpr std::string_view BUNDLE_VERSION = "0.0.107";
inline constexpr int BUNDLE_VERSION_CODE = 84;
inline constexpr std::string_view OVERRIDE_CATALOG_PLAYER_VERSION = "8";

Platform PLATFORM();
// Android or iOS.
bool IsPhone();
// Windows or macOS.
bool IsDesktop();
Build BUILD();
bool DOZODUR_BUILD();
bool BRINDLE_BUILD();
bool CONTAIN_CLUB();
bool APPLE_PLATFORM_KX();

// The version check sets these two. While IS_TEST holds, every server address is that of the test machine.
bool IS_TEST();
void SetIsTest(bool isTest);
const std::string& PATCH_PATH();
void SetPatchPath(std::string path);

std::string BACCARA_SERVER_URL();
std::string BLACKJACK_SERVER_URL();
std::string HOLDEM_SERVER_URL();
std::string TOURNAMENT_SERVER_URL();
std::string RELAY_SERVER_URL();
std::string BACCARA_ROOM_SERVER_URL();
std::string BLACKJACK_ROOM_SERVER_URL();
std::string HOLDEM_ROOM_SERVER_URL();
std::string TOURNAMENT_ROOM_SERVER_URL();
std::string RELAY_ROOM_SERVER_URL();
std::string WEB_SERVER_URL();
std::string SLOT_WEB_SERVER_GOLD_URL();
std::string SLOT_WEB_SERVER_SILVER_URL();
std::string NET_SERVER_URL_PUB();
std::string NET_SERVER_URL_SUB();
std::string NATS_SERVER_URL();
std::string NATS_SERVER_WEBGL_URL();
std::string META_SERVER_URL();
std::string BC_WEB_URL();

// These two follow BUILD alone.
std::string PATCH_DEFAULT_PATH();
std::string VERSION_FILE_PATH();

// These two follow PLATFORM.
std::string STORE_URL();
std::string ATTRIBUTION_APP_TOKEN();

const std::string& COMPANY_NAME();
const std::string& PACKAGE_NAME();
const std::string& SUPPORT_EMAIL();
const std::string& URL_SOCIAL_TOLVARY();
const std::string& URL_SOCIAL_FACEBOOK();
const std::string& URL_SOCIAL_YOUTUBE();
const std::string& URL_SOCIAL_X();
const std::string& URL_SOCIAL_DISCORD();
const std::string& URL_SOCIAL_TELEGRAM();
const std::string& URL_SOCIAL_INSTAGRAM();
const std::string& URL_SOCIAL_LINKTREE();
const std::string& URL_TERMS_PRIVACY();
const std::string& URL_TERMS_SERVICE();
const std::string& URL_TERMS_POLICY_OVERVIEW();
const std::string& URL_TERMS_PRIVACY_KOR();
const std::string& URL_TERMS_SERVICE_KOR();
const std::string& URL_PAGE_TERMS_PRIVACY();
const std::string& URL_PAGE_TERMS_SERVICE();
const std::string& URL_PAGE_RESPONSIBLE();

// Appended to a request's body for its X-Content-MD5 header.
const std::string& MD5_SALT();
// Of identity verification.
const std::string& IV();
const std::string& LOG_PASSWORD();
// Of the message bus.
const std::string& TOKEN_RELEASE();
const std::string& TOKEN_DEBUG_RELEASETEST();
const std::string& SERVER_COMMAND_AES_KEY();
const std::string& SERVER_COMMAND_AES__IV();

}  // namespace Config
}  // namespace quellin
