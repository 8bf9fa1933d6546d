// Asks the desktop's secret service for `SecretStore::OfDesktop` in a process of its own, so that the service's
// libraries, its bus connection and the thread that serves it stay out of the client's memory. The client asks at
// its start, for the settings key, and seldom again.

#include <memory>
#include <string>

#include <libsecret/secret.h>

#include "engine/base/helper_program.h"
#include "platform/secret_question.h"

namespace quellin {
namespace {

// Secrets are found by their name alone: a locked keyring shows no item's schema, so a search for the schema too
// would miss them there.
const SecretSchema* Schema() {
  static const SecretSchema* const schema = secret_schema_new("quellin.Secret", SECRET_SCHEMA_DONT_MATCH_NAME, "name",
                                                              SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return schema;
}

std::string Unavailable(GError* error) {
  const std::unique_ptr<GError, decltype(&g_error_free)> release(error, g_error_free);
  return std::string(1, kSecretServiceUnavailable).append(error->message);
}

// The secret kept under `name`. A secret in a locked keyring is unlocked where `unlock` says, as the desktop then asks
// its user to, rather than missed: the client would then replace it with a new one, and lose all that was sealed with
// the old.
std::string Load(const std::string& name, bool unlock) {
  GError* error = nullptr;
  const auto flags = SecretSearchFlags(SECRET_SEARCH_LOAD_SECRETS | (unlock ? SECRET_SEARCH_UNLOCK : 0));
  const std::unique_ptr<GList, void (*)(GList*)> found(
      secret_password_search_sync(Schema(), flags, nullptr, &error, "name", name.c_str(), nullptr),
      [](GList* items) { g_list_free_full(items, g_object_unref); });
  if (error) return Unavailable(error);
  if (!found) return std::string(1, kNoSecret);
  const std::unique_ptr<SecretValue, decltype(&secret_value_unref)> value(
      secret_retrievable_retrieve_secret_sync(SECRET_RETRIEVABLE(found->data), nullptr, &error), secret_value_unref);
  if (error) return Unavailable(error);
  const gchar* text = value ? secret_value_get_text(value.get()) : nullptr;
  return text ? std::string(1, kSecretFound).append(text) : std::string(1, kNoSecret);
}

std::string Answer(std::string_view asked) {
  const auto question = ReadSecretQuestion(asked);
  if (!question) return std::string(1, kSecretServiceUnavailable).append("the question was not understood");
  const std::string name(question->name);
  if (question->kind == kLoadSecret) return Load(name, true);
  const std::string secret(question->secret);
  GError* error = nullptr;
  if (!secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, name.c_str(), secret.c_str(), nullptr, &error,
                                  "name", name.c_str(), nullptr)) {
    return error ? Unavailable(error) : std::string(1, kNoSecret);
  }
  // A store into a locked keyring whose prompt the user dismissed says that it took the secret, though nothing was
  // kept; the client would seal with a key that the next start cannot find. So the store is looked up, without asking
  // the user again.
  const bool kept = Load(name, false) == std::string(1, kSecretFound).append(secret);
  return std::string(1, kept ? kSecretFound : kNoSecret);
}

}  // namespace
}  // namespace quellin

int main() { quellin::HelperProgram::Serve(quellin::Answer, quellin::HelperProgram::kIdle); }
