/*
 * Turns the YAML text of a deployment into a checked Deployment, or throws a DataError that says
 * what is wrong. Load reads the file and hands its text to Parse, which settles the host first,
 * passes each pair to ReadEntry and then looks for gaps in the result. ReadEntry fills the typed
 * fields by name and checks the other texts against the kEntries table before it stores them. That
 * table decides which texts must be present and in which form.
 */
#include "core/deployment.h"

#include <algorithm>
#include <stdexcept>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/base/yaml.h"

namespace quellin {
namespace {

// The demand CheckForm makes on a text. Bytes16 and Bytes32 count the characters as written and
// decode nothing first, so 32 hex digits satisfy Bytes32, not Bytes16.
enum class Form { Text, Host, Link, Bytes16, Bytes32 };

struct EntryRule {
  std::string_view name;
  Form form;
};

// Every deployment supplies all of these.
constexpr EntryRule kEntries[] = {
    {"DEVELOPMENT_HOST", Form::Host},
    {"TEST_HOST", Form::Host},
    {"GAME_HOST", Form::Host},
    {"SUNDREL_GAME_HOST", Form::Host},
    {"AUXILIARY_HOST", Form::Host},
    {"API_HOST", Form::Host},
    {"BUS_HOST", Form::Host},
    {"CDN_HOST", Form::Host},
    {"TEST_BLOCKCHAIN_HOST", Form::Host},
    {"LIVE_BLOCKCHAIN_HOST", Form::Host},
    {"VERSION_BUCKET_URL", Form::Link},
    {"CONTENT_URL", Form::Link},

    {"COMPANY_NAME", Form::Text},
    {"PACKAGE_NAME", Form::Text},
    {"SUPPORT_EMAIL", Form::Text},
    {"STORE_URL_ANDROID", Form::Link},
    {"STORE_URL_IOS", Form::Link},
    {"URL_SOCIAL_TOLVARY", Form::Link},
    {"URL_SOCIAL_FACEBOOK", Form::Link},
    {"URL_SOCIAL_YOUTUBE", Form::Link},
    {"URL_SOCIAL_X", Form::Link},
    {"URL_SOCIAL_DISCORD", Form::Link},
    {"URL_SOCIAL_TELEGRAM", Form::Link},
    {"URL_SOCIAL_INSTAGRAM", Form::Link},
    {"URL_SOCIAL_LINKTREE", Form::Link},
    {"URL_TERMS_PRIVACY", Form::Link},
    {"URL_TERMS_SERVICE", Form::Link},
    {"URL_TERMS_POLICY_OVERVIEW", Form::Link},
    {"URL_TERMS_PRIVACY_KOR", Form::Link},
    {"URL_TERMS_SERVICE_KOR", Form::Link},

    {"COUNTRY_LOOKUP_URL", Form::Link},
    {"AGENT_PAGE_URL", Form::Link},
    {"IDENTITY_CHECK_URL", Form::Link},
    {"LOOPBACK_RETURN_URL", Form::Link},
    {"GOOGLE_AUTHORIZATION_URL", Form::Link},
    {"GOOGLE_TOKEN_URL", Form::Link},
    {"GOOGLE_CLIENT_ID", Form::Text},
    {"GOOGLE_CLIENT_SECRET", Form::Text},
    {"AUTH_AES_KEY", Form::Bytes32},
    {"AUTH_AES_IV", Form::Bytes16},
    {"DEBUG_ROLE", Form::Text},

    {"MD5_SALT", Form::Bytes16},
    {"IV", Form::Bytes16},
    {"LOG_PASSWORD", Form::Text},
    {"ATTRIBUTION_APP_TOKEN_ANDROID", Form::Text},
    {"ATTRIBUTION_APP_TOKEN_IOS", Form::Text},
    {"ATTRIBUTION_S2S_URL", Form::Link},
    {"ATTRIBUTION_S2S_APP_TOKEN", Form::Text},
    {"ATTRIBUTION_S2S_BEARER", Form::Text},
    {"BROWSER_API_URL", Form::Link},
    {"BROWSER_API_SECRET", Form::Text},
    {"TOKEN_RELEASE", Form::Text},
    {"TOKEN_DEBUG_RELEASETEST", Form::Text},
    {"SERVER_COMMAND_AES_KEY", Form::Bytes32},
    {"SERVER_COMMAND_AES__IV", Form::Bytes16},
};

// The result points into the constant table and so stays valid for the whole run; null means that
// the name has no rule.
const EntryRule* RuleFor(std::string_view name) {
  const auto found = std::ranges::find(kEntries, name, &EntryRule::name);
  return found == std::end(kEntries) ? nullptr : found;
}

// The message never repeats the value, which may be a key.
[[noreturn]] void Reject(std::string_view name, std::string_view problem) {
  throw DataError(fmt::format("{} {}", name, problem));
}

bool IsHost(std::string_view text) {
  // An IPv6 address must stand in brackets, as in "[::1]". A bare one fails the test below, where
  // a colon counts as the start of a port, as in "localhost:8080".
  if (text.starts_with('[') && text.ends_with(']'))
    return text.find_first_not_of("[]:.0123456789abcdefABCDEF") == text.npos;
  // The dollar sign is refused so that a placeholder left unreplaced, say "$Host", cannot pass as
  // a host. An empty text does pass, so callers deal with that case themselves.
  return text.find_first_of(" /:@?#\\$") == text.npos;
}

// Expects the text after "$HOST" was replaced, so that the rule judges the final value. The empty
// check comes first and covers every form, since Form::Text has no other test and IsHost accepts
// an empty text.
void CheckForm(const EntryRule& rule, std::string_view text) {
  if (text.empty()) Reject(rule.name, "must be a text that is not empty");
  switch (rule.form) {
    case Form::Text:
      break;
    case Form::Host:
      if (!IsHost(text)) Reject(rule.name, "must be a host name or address, without scheme, port or path");
      break;
    case Form::Link:
      if (!text.starts_with("http://") && !text.starts_with("https://"))
        Reject(rule.name, "must be an http(s) address");
      break;
    case Form::Bytes16:
      if (text.size() != 16) Reject(rule.name, "must have 16 characters");
      break;
    case Form::Bytes32:
      if (text.size() != 32) Reject(rule.name, "must have 32 characters");
      break;
  }
}

template <Enum E>
E ReadChoice(std::string_view name, const Value& value) {
  if (const std::optional<E> choice = ParseEnum<E>(value.Text())) return *choice;
  // The failure lists every name the enum has, and like the other errors leaves out the value that
  // was given.
  std::vector<std::string_view> choices;
  for (const EnumNames::Member& member : NamesOf<E>().Members()) choices.push_back(member.name);
  Reject(name, "must be one of " + Join(choices, ", "));
}

bool ReadFlag(std::string_view name, const Value& value) {
  if (!value.IsBool()) Reject(name, "must be true or false");
  return value.AsBool();
}

// A name that matches no branch is an error, so a misspelt optional name such as "BIULD" cannot
// silently leave the default in place.
void ReadEntry(Deployment& deployment, const std::string& name, const Value& value, std::string_view host) {
  if (name == "PLATFORM") {
    deployment.PLATFORM = ReadChoice<Config::Platform>(name, value);
  } else if (name == "BUILD") {
    deployment.BUILD = ReadChoice<Config::Build>(name, value);
  } else if (name == "DOZODUR_BUILD") {
    deployment.DOZODUR_BUILD = ReadFlag(name, value);
  } else if (name == "BRINDLE_BUILD") {
    deployment.BRINDLE_BUILD = ReadFlag(name, value);
  } else if (name == "CONTAIN_CLUB") {
    deployment.CONTAIN_CLUB = ReadFlag(name, value);
  } else if (name == "APPLE_PLATFORM_KX") {
    deployment.APPLE_PLATFORM_KX = ReadFlag(name, value);
  } else if (name == "practice") {
    deployment.practice = value;
  } else if (const EntryRule* rule = RuleFor(name)) {
    // HOST may be absent as long as no text uses it. The error names HOST instead of this entry,
    // because that is the line to add.
    if (host.empty() && Contains(value.Text(), "$HOST")) Reject("HOST", "is missing");
    std::string text = ReplaceAll(value.Text(), "$HOST", host);
    CheckForm(*rule, text);
    deployment.entries[name] = std::move(text);
  } else if (name != "HOST") {
    // Parse has already read HOST, so meeting it here is no error and stores nothing.
    Reject(name, "is not an entry of a deployment");
  }
}

}  // namespace

// Both kinds of failure leave as DataError with the path in front, so callers have one type to
// catch and the message tells which file is meant.
Deployment Deployment::Load(const std::filesystem::path& file, std::string_view host) {
  try {
    return Parse(ReadFile(file), host);
  } catch (const std::filesystem::filesystem_error& error) {
    throw DataError(fmt::format("deployment {}: {}", file.string(), error.code().message()));
  } catch (const DataError& error) {
    throw DataError(fmt::format("deployment {}: {}", file.string(), error.what()));
  }
}

Deployment Deployment::Parse(std::string_view yaml, std::string_view host) {
  const Value document = ParseYaml(yaml);
  if (!document.IsMap()) throw DataError("expected lines of the form NAME: value");
  // The argument wins over the file. The host is settled before the loop because texts that use
  // "$HOST" may stand above the HOST line.
  if (host.empty()) host = document["HOST"].Text();
  // CheckForm is called only for its error here. An empty host gets past this line and is refused
  // in ReadEntry once a text needs it.
  if (!IsHost(host)) CheckForm({"HOST", Form::Host}, host);

  Deployment deployment;
  for (size_t i = 0; i < document.Size(); ++i) ReadEntry(deployment, document.Keys()[i], document.Items()[i], host);
  // The loop above sees only names that are there, so absent ones need this second pass. PLATFORM,
  // BUILD, the flags and practice are not in the table and keep their defaults when left out.
  for (const EntryRule& rule : kEntries) {
    if (!deployment.entries.contains(rule.name)) Reject(rule.name, "is missing");
  }
  return deployment;
}

const std::string& Deployment::Entry(std::string_view name) const {
  if (const auto found = entries.find(name); found != entries.end()) return found->second;
  if (!RuleFor(name)) throw std::logic_error(fmt::format("{} is not an entry of a deployment", name));
  // Static, because the returned reference must outlive the call.
  static const std::string unset;
  return unset;
}

}  // namespace quellin
