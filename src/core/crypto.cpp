#include "core/crypto.h"

#include <future>

#include "core/debug.h"
#include "core/player_prefs.h"
#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"
#include "engine/scene/engine.h"

namespace quellin {
namespace Crypto {
namespace {

using PlayerPrefs::Key;

constexpr int kKeyBits = 2048;

struct Keys : Tracked {
  std::optional<RsaKey> pair;
  // A new pair takes a good part of a second to make, so it is made beside the first frames and waited for only
  // when it is first needed.
  std::future<RsaKey> making;
  int makings = 0;
  std::string publicKey;
  std::string cardKey;
};

std::string PublicText(const RsaKey& pair) { return EncodeBase64(pair.PublicXml()); }

// The pair, once a new one is made and stored.
Keys& FinishedKeys() {
  Keys& keys = Service<Keys>();
  // The stored pair's new expiry is saved beside the start scene, and the pair is not used before it is.
  PlayerPrefs::Saved();
  if (!keys.making.valid()) return keys;
  keys.pair = keys.making.get();
  keys.publicKey = PublicText(*keys.pair);
  PlayerPrefs::SetString(Key::RASPublicKey, keys.publicKey);
  PlayerPrefs::SetString(Key::RASPrivateKey, keys.pair->PrivateXml());
  // After a crash, the table that the player rejoins still knows only this pair.
  PlayerPrefs::Save();
  return keys;
}

const RsaKey& Pair() {
  const std::optional<RsaKey>& pair = FinishedKeys().pair;
  if (!pair) throw DataError("the client has no key pair yet");
  return *pair;
}

// Nothing when it has expired, is incomplete or is damaged.
std::optional<RsaKey> StoredPair() {
  const auto expiry = TryParse<int64_t>(PlayerPrefs::GetString(Key::RASExpireTime), Culture::Invariant());
  if (!expiry || *expiry < DateTime::UtcNow().Ticks() || !PlayerPrefs::HasKey(Key::RASPrivateKey)) return std::nullopt;
  try {
    RsaKey pair = RsaKey::FromXml(PlayerPrefs::GetString(Key::RASPrivateKey));
    if (PublicText(pair) == PlayerPrefs::GetString(Key::RASPublicKey)) return pair;
  } catch (const DataError& error) {
    Debug::LogWarning("The stored key pair is damaged: {}", error.what());
  }
  return std::nullopt;
}

template <class Work>
std::string EmptyOnFailure(Work work) {
  try {
    return work();
  } catch (const DataError& error) {
    Debug::LogError(error.what());
    return {};
  }
}

}  // namespace

void CreateRSA() {
  Keys& keys = Service<Keys>();
  if (keys.making.valid()) keys.making.get();  // superseded
  keys.pair = StoredPair();
  keys.publicKey.clear();
  UpdateExpireTime();
  if (!keys.pair) {
    // Both halves go, so that the expiry just given never revives the old pair and a stop before the new one
    // is stored leaves no half of it behind.
    PlayerPrefs::DeleteKey(Key::RASPrivateKey);
    PlayerPrefs::DeleteKey(Key::RASPublicKey);
    keys.making = std::async(std::launch::async, [making = ++keys.makings] {
      RsaKey pair = RsaKey::Generate(kKeyBits);
      // Stored as soon as it is made, so that the next start need not make one.
      Engine::Post([making] {
        if (Service<Keys>().makings == making) FinishedKeys();
      });
      return pair;
    });
    // Nor is one thrown away by a quit that comes first.
    Engine::Get().Quitting.Add(&keys, [] { FinishedKeys(); });
    return;
  }
  keys.publicKey = PublicText(*keys.pair);
  PlayerPrefs::SaveBeside();
}

void UpdateExpireTime() {
  PlayerPrefs::SetString(Key::RASExpireTime, std::to_string((DateTime::UtcNow() + 1h).Ticks()));
}

const std::string& PublicKey() { return FinishedKeys().publicKey; }

std::string EncryptRSA(std::string_view text) { return EncodeBase64(Pair().Encrypt(text)); }
std::string DecryptRSA(std::string_view base64) { return Pair().Decrypt(DecodeBase64(base64)); }

std::string HexToByte(std::string_view hex) { return DecodeHex(hex.substr(0, hex.size() / 2 * 2)); }

void SetAESKey(std::string_view hexKey) {
  std::string key = HexToByte(hexKey);
  if (key.size() != 16 && key.size() != 24 && key.size() != 32) throw DataError("a card key has 16, 24 or 32 bytes");
  Service<Keys>().cardKey = std::move(key);
}

std::string AESDecryptCard(std::string_view hex) { return DecryptAesEcb(HexToByte(hex), Service<Keys>().cardKey); }

std::string AESEncrypt256(std::string_view input, std::string_view key, std::string_view iv) {
  return EmptyOnFailure([&] { return EncodeBase64(EncryptAesCbc(input, key, iv)); });
}

std::string AESDecrypt256(std::string_view input, std::string_view key, std::string_view iv) {
  return EmptyOnFailure([&] { return DecryptAesCbc(DecodeBase64(input), key, iv); });
}

std::string AESEncrypt128(std::string_view input, std::string_view key, std::string_view iv) {
  return AESEncrypt256(input, key, iv);
}

std::string AESDecrypt128(std::string_view input, std::string_view key, std::string_view iv) {
  return AESDecrypt256(input, key, iv);
}

}  // namespace Crypto

namespace ValueStore {
namespace {

struct Secret {
  std::string _secret;  // the two-key triple-DES key
};

std::string HashedName(std::string_view key) { return ToValidUtf8(Md5(key)); }

}  // namespace

void SetSecret(std::string_view secret) { Service<Secret>()._secret = Md5(secret); }

void SetString(std::string_view key, std::string_view value) {
  PlayerPrefs::SetString(HashedName(key), EncodeBase64(EncryptTripleDesEcb(value, Service<Secret>()._secret)));
}

std::string GetString(std::string_view key) {
  const std::string stored = PlayerPrefs::GetString(HashedName(key));
  return stored.empty() ? stored : DecryptTripleDesEcb(DecodeBase64(stored), Service<Secret>()._secret);
}

}  // namespace ValueStore
}  // namespace quellin
