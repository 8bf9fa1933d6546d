#include "core/sealing.h"

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/scene/engine.h"
#include "platform/secret_store.h"

namespace quellin {
namespace {

// A sealed text is this prefix and the Base64 of: signature, vector, AES-256-CBC cipher text.
constexpr std::string_view kPrefix = "sealed:";
constexpr size_t kSignatureSize = 32;
constexpr size_t kVectorSize = 16;
constexpr size_t kKeySize = 32;

bool IsKey(const std::optional<std::string>& hex) { return hex && hex->size() == 2 * kKeySize; }

// The file comes first: once it exists, what is stored was sealed with it, whether or not a store has appeared since.
std::string LoadOrMakeKey() {
  const std::filesystem::path file = DataFolder() / "sealing.key";
  if (const auto key = ReadFileIfPresent(file); IsKey(key)) return *key;

  const std::string fresh = EncodeHex(SecureRandomBytes(kKeySize));
  if (SecretStore* store = SecretStore::Installed()) {
    const std::string name = "Quellin settings key";
    if (const auto key = store->Load(name); IsKey(key)) return *key;
    if (store->Store(name, fresh)) return fresh;
  }
  try {
    WriteFileAtomically(file, fresh);
  } catch (const std::filesystem::filesystem_error& error) {
    // Nothing sealed now outlasts the run then, since the settings cannot be saved either.
    Log::Error("The settings key cannot be kept, so secrets last for this run only: {}", error.what());
  }
  return fresh;
}

struct SealingKeys {
  std::string master = LoadOrMakeKey();
  std::string cipher = HmacSha256(master, "cipher");
  std::string signature = HmacSha256(master, "signature");
};

}  // namespace

std::string Seal(std::string_view secret) {
  const SealingKeys& keys = Service<SealingKeys>();
  const std::string vector = SecureRandomBytes(kVectorSize);
  const std::string body = vector + EncryptAesCbc(secret, keys.cipher, vector);
  return std::string(kPrefix) + EncodeBase64(HmacSha256(keys.signature, body) + body);
}

bool IsSealed(std::string_view text) { return text.starts_with(kPrefix); }

std::optional<std::string> Unseal(std::string_view sealed) {
  if (!IsSealed(sealed)) return std::nullopt;
  const SealingKeys& keys = Service<SealingKeys>();
  try {
    const std::string bytes = DecodeBase64(sealed.substr(kPrefix.size()));
    if (bytes.size() < kSignatureSize + kVectorSize) return std::nullopt;
    const std::string_view body = std::string_view(bytes).substr(kSignatureSize);
    if (!SecretsEqual(bytes.substr(0, kSignatureSize), HmacSha256(keys.signature, body))) return std::nullopt;
    return DecryptAesCbc(body.substr(kVectorSize), keys.cipher, body.substr(0, kVectorSize));
  } catch (const DataError&) {
    return std::nullopt;
  }
}

}  // namespace quellin
