/*
 * Makes, imports, exports and uses RSA keys through OpenSSL. The table kNumbers ties each XML
 * element to an OpenSSL parameter, and its order guides both WriteXml and Assemble. Import decodes
 * the numbers into byte strings and assembles a key from them, while export reads them back out of
 * the key. Encrypting and decrypting share one function that differs only in the OpenSSL calls it
 * is given.
 */
#include "engine/crypto/rsa_key.h"

#include <array>
#include <span>
#include <vector>

#include <fmt/format.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>
#include <pugixml.hpp>

#include "engine/crypto/encoding.h"
#include "engine/crypto/openssl_support.h"

namespace quellin {
namespace {

using Key = Handle<EVP_PKEY, EVP_PKEY_free>;
using Context = Handle<EVP_PKEY_CTX, EVP_PKEY_CTX_free>;
using BigNumber = Handle<BIGNUM, BN_clear_free>;

// Pairs an element's name in the XML with the parameter that holds the same number in OpenSSL.
struct KeyNumber {
  const char* element;
  const char* parameter;
};

// In the order of the XML form. The first two are the public half.
constexpr std::array<KeyNumber, 8> kNumbers{{
    {"Modulus", OSSL_PKEY_PARAM_RSA_N},
    {"Exponent", OSSL_PKEY_PARAM_RSA_E},
    {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
    {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},
    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
    {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2},
    {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1},
    {"D", OSSL_PKEY_PARAM_RSA_D},
}};
constexpr size_t kPublicCount = 2;

std::string ReadNumber(const Key& key, const char* parameter) {
  // Starting from null makes OpenSSL allocate the number, which the Handle below then owns and
  // wipes as it frees it.
  BIGNUM* read = nullptr;
  Require(EVP_PKEY_get_bn_param(key.get(), parameter, &read), "the RSA key has no private half");
  const BigNumber number(read);
  // Big-endian and without leading zeros: the exponent 65537 becomes the 3 bytes 1, 0, 1, which
  // Base64 writes as AQAB.
  std::string bytes(BN_num_bytes(read), '\0');
  BN_bn2bin(read, Raw(bytes));
  return bytes;
}

std::string WriteXml(const Key& key, size_t count) {
  std::string xml = "<RSAKeyValue>";
  for (const KeyNumber& number : std::span(kNumbers).first(count)) {
    xml += fmt::format("<{0}>{1}</{0}>", number.element, EncodeBase64(ReadNumber(key, number.parameter)));
  }
  return xml + "</RSAKeyValue>";
}

// Expects the values in the order of kNumbers, either the first two or all eight.
Key Assemble(const std::vector<std::string>& values) {
  const Handle<OSSL_PARAM_BLD, OSSL_PARAM_BLD_free> builder(OSSL_PARAM_BLD_new());
  std::vector<BigNumber> numbers;  // the builder only points at them
  for (size_t i = 0; i < values.size(); ++i) {
    // A growing vector moves only the Handles, not the numbers, so the builder's pointers stay
    // good until the parameters are made.
    const BigNumber& number = numbers.emplace_back(BN_bin2bn(Raw(values[i]), Length(values[i]), nullptr));
    // An absent XML element arrives as an empty string, which converts to zero and is caught here.
    Require(number && !BN_is_zero(number.get()) &&
                OSSL_PARAM_BLD_push_BN(builder.get(), kNumbers.at(i).parameter, number.get()),
            "the RSA key lacks a number");
  }
  const Handle<OSSL_PARAM, OSSL_PARAM_free> parameters(OSSL_PARAM_BLD_to_param(builder.get()));
  const Context context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
  // The count alone tells a public key from a full pair.
  const int selection = values.size() == kPublicCount ? EVP_PKEY_PUBLIC_KEY : EVP_PKEY_KEYPAIR;
  EVP_PKEY* key = nullptr;
  Require(EVP_PKEY_fromdata_init(context.get()) > 0 &&
              EVP_PKEY_fromdata(context.get(), &key, selection, parameters.get()) > 0,
          "not an RSA key");
  return Key(key);
}

std::string Run(const Key& key, decltype(EVP_PKEY_encrypt_init) begin, decltype(EVP_PKEY_encrypt) transform,
                std::string_view input, const char* failure) {
  const Context context(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  size_t size = EVP_PKEY_get_size(key.get());
  std::string output(size, '\0');
  // The padding can be set only after begin has chosen the operation. It takes at least 11 bytes,
  // so a key of 2048 bits, 256 bytes, encrypts at most 245.
  Require(begin(context.get()) > 0 && EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) > 0 &&
              transform(context.get(), Raw(output), &size, Raw(input), input.size()) > 0,
          failure);
  // The transform reads size as the room available and sets it to the bytes written, which are
  // fewer than the key's size after decrypting.
  output.resize(size);
  return output;
}

}  // namespace

// Owns the OpenSSL key. The methods below only read it once it is built.
struct RsaKey::State {
  Key key;
};

RsaKey RsaKey::Generate(int bits) {
  Key key(EVP_RSA_gen(bits));
  // EVP_RSA_gen returns null for a size it refuses, and Require then clears the errors it queued.
  Require(key != nullptr, "no RSA key of that size can be made");
  return RsaKey(std::make_shared<State>(std::move(key)));
}

RsaKey RsaKey::FromPublic(std::string_view modulus, std::string_view exponent) {
  return RsaKey(std::make_shared<State>(Assemble({std::string(modulus), std::string(exponent)})));
}

RsaKey RsaKey::FromXml(std::string_view xml) {
  pugi::xml_document document;
  Require(document.load_buffer(xml.data(), xml.size()), "the RSA key is not XML");
  const pugi::xml_node root = document.child("RSAKeyValue");
  std::vector<std::string> values;
  // The private exponent decides: with a D element all eight numbers are required, without one
  // only the first two are read and any others are ignored.
  for (const KeyNumber& number : std::span(kNumbers).first(root.child("D") ? kNumbers.size() : kPublicCount)) {
    values.push_back(DecodeBase64(root.child_value(number.element)));
  }
  return RsaKey(std::make_shared<State>(Assemble(values)));
}

std::string RsaKey::Modulus() const { return ReadNumber(m_state->key, OSSL_PKEY_PARAM_RSA_N); }
std::string RsaKey::Exponent() const { return ReadNumber(m_state->key, OSSL_PKEY_PARAM_RSA_E); }
std::string RsaKey::PublicXml() const { return WriteXml(m_state->key, kPublicCount); }
std::string RsaKey::PrivateXml() const { return WriteXml(m_state->key, kNumbers.size()); }

std::string RsaKey::Encrypt(std::string_view plain) const {
  return Run(m_state->key, EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, plain, "the message does not fit the RSA key");
}

std::string RsaKey::Decrypt(std::string_view secret) const {
  return Run(m_state->key, EVP_PKEY_decrypt_init, EVP_PKEY_decrypt, secret,
             "the message does not decipher with this RSA key");
}

}  // namespace quellin
