/*
 * Encrypts and decrypts whole messages in memory with AES and triple DES through OpenSSL's EVP
 * interface. Each public function lets the key's length pick the cipher from a family and hands it
 * to Run, which does the work for both directions. No state passes from one call to the next,
 * since Run makes its own context and frees it even when it throws.
 */
#include "engine/crypto/cipher.h"

#include <initializer_list>

#include <openssl/evp.h>

#include "engine/crypto/openssl_support.h"

namespace quellin {
namespace {

// The values are those that EVP_CipherInit_ex takes for its direction, so they cannot be
// renumbered.
enum class Direction { Decrypt = 0, Encrypt = 1 };

// Takes the first cipher whose key length fits: among the AES ones, 24 bytes skip the 128-bit
// cipher and choose the 192-bit one.
const EVP_CIPHER* ForKey(std::string_view key, std::initializer_list<const EVP_CIPHER*> family) {
  for (const EVP_CIPHER* cipher : family) {
    if (EVP_CIPHER_get_key_length(cipher) == Length(key)) return cipher;
  }
  throw DataError("the key has a length that the cipher does not accept");
}

const EVP_CIPHER* AesCbc(std::string_view key) {
  return ForKey(key, {EVP_aes_128_cbc(), EVP_aes_192_cbc(), EVP_aes_256_cbc()});
}

const EVP_CIPHER* AesEcb(std::string_view key) {
  return ForKey(key, {EVP_aes_128_ecb(), EVP_aes_192_ecb(), EVP_aes_256_ecb()});
}

const EVP_CIPHER* TripleDesEcb(std::string_view key) { return ForKey(key, {EVP_des_ede_ecb(), EVP_des_ede3_ecb()}); }

std::string Run(const EVP_CIPHER* cipher, Direction direction, std::string_view input, std::string_view key,
                std::string_view iv = {}) {
  // OpenSSL gets a bare pointer and reads as many bytes as the cipher wants, so the length is
  // checked first. ECB wants none, which the empty default meets.
  Require(EVP_CIPHER_get_iv_length(cipher) == Length(iv), "the initialisation vector has the wrong length");
  const Handle<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free> context(EVP_CIPHER_CTX_new());
  // Padding adds up to one block: 16 bytes of plain text become 32 under AES, 16 from the update
  // and 16 from the final call.
  std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int body = 0;
  int tail = 0;
  Require(EVP_CipherInit_ex(context.get(), cipher, nullptr, Raw(key), Raw(iv), static_cast<int>(direction)) &&
              EVP_CipherUpdate(context.get(), Raw(output), &body, Raw(input), Length(input)) &&
              EVP_CipherFinal_ex(context.get(), Raw(output) + body, &tail),
          "the message does not decipher with this key");
  // Only the final call knows how much padding goes. One AES block that holds 5 bytes deciphers
  // with a body of 0 and a tail of 5.
  output.resize(body + tail);
  return output;
}

}  // namespace

std::string EncryptAesCbc(std::string_view plain, std::string_view key, std::string_view iv) {
  return Run(AesCbc(key), Direction::Encrypt, plain, key, iv);
}

std::string DecryptAesCbc(std::string_view secret, std::string_view key, std::string_view iv) {
  return Run(AesCbc(key), Direction::Decrypt, secret, key, iv);
}

std::string EncryptAesEcb(std::string_view plain, std::string_view key) {
  return Run(AesEcb(key), Direction::Encrypt, plain, key);
}

std::string DecryptAesEcb(std::string_view secret, std::string_view key) {
  return Run(AesEcb(key), Direction::Decrypt, secret, key);
}

std::string EncryptTripleDesEcb(std::string_view plain, std::string_view key) {
  return Run(TripleDesEcb(key), Direction::Encrypt, plain, key);
}

std::string DecryptTripleDesEcb(std::string_view secret, std::string_view key) {
  return Run(TripleDesEcb(key), Direction::Decrypt, secret, key);
}

void ReadyCiphers() {
  // The library keeps what a fetch set up for every later use of that kind of work, on any thread.
  EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
  EVP_MD_free(EVP_MD_fetch(nullptr, "SHA256", nullptr));
  EVP_KEYMGMT_free(EVP_KEYMGMT_fetch(nullptr, "RSA", nullptr));
  // A failed fetch returns null, which the freeing calls accept, but leaves its errors queued on
  // this thread.
  ERR_clear_error();
}

}  // namespace quellin
