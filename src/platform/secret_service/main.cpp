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

const SecretSchema* Schema() {
  static const SecretSchema* const schema =
      secret_schema_new("quellin.Secret", SECRET_SCHEMA_NONE, "name", SECRET_SCHEMA_ATTRIBUTE_STRING, nullptr);
  return schema;
}

std::string Unavailable(GError* error) {
  const std::unique_ptr<GError, decltype(&g_error_free)> release(error, g_error_free);
  return std::string(1, kSecretServiceUnavailable).append(error->message);
}

std::string Answer(std::string_view asked) {
  const auto question = ReadSecretQuestion(asked);
  if (!question) return std::string(1, kSecretServiceUnavailable).append("the question was not understood");
  const std::string name(question->name);
  GError* error = nullptr;
  if (question->kind == kLoadSecret) {
    const std::unique_ptr<gchar, decltype(&secret_password_free)> secret(
        secret_password_lookup_sync(Schema(), nullptr, &error, "name", name.c_str(), nullptr), secret_password_free);
    if (error) return Unavailable(error);
    return secret ? std::string(1, kSecretFound).append(secret.get()) : std::string(1, kNoSecret);
  }
  const std::string secret(question->secret);
  if (secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, name.c_str(), secret.c_str(), nullptr, &error,
                                 "name", name.c_str(), nullptr)) {
    return std::string(1, kSecretFound);
  }
  return error ? Unavailable(error) : std::string(1, kNoSecret);
}

}  // namespace
}  // namespace quellin

int main() { quellin::HelperProgram::Serve(quellin::Answer, quellin::HelperProgram::kIdle); }
