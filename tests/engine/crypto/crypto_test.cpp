/*
 * Compares digests, ciphers and RSA with what the openssl program gives for the same bytes, and
 * checks encodings, password hashes, archives and QR codes by round trips and fixed examples. The
 * fixture owns a temporary folder; OpenSsl writes its input there, runs the program in it and
 * returns what it prints, so tests can pass it further files by plain name. Damaged input, wrong
 * keys and exceeded limits are expected to end in DataError. The tests need openssl on the path
 * and a POSIX shell.
 */
#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>

#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/crypto/archive.h"
#include "engine/crypto/cipher.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/qr_code.h"
#include "engine/crypto/rsa_key.h"

namespace quellin {
namespace {

// Checks against the `openssl` program, which shares none of our code for keys, padding or text forms.
class CryptoTest : public testing::Test {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the bytes are on file before
  // a program reads them.
  void Write(const std::string& name, std::string_view bytes) { std::ofstream(m_folder / name) << bytes; }

  std::string OpenSsl(const std::string& arguments, std::string_view input = {}) {
    Write("input", input);
    // A pipe from popen goes one way only, so the input comes from a file and the pipe carries the
    // output.
    FILE* pipe = popen(fmt::format("cd '{}' && openssl {} <input", m_folder.string(), arguments).c_str(), "r");
    std::string output;
    // An int keeps the byte 0xFF apart from EOF, which matters for binary digests and ciphertext.
    for (int c = 0; (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    EXPECT_EQ(pclose(pipe), 0) << arguments;
    return output;
  }

  // Declared before m_folder, which is initialised from it.
  const TemporaryFolder m_temporary;
  const std::filesystem::path m_folder = m_temporary.Path();
  // The length is given because the text would otherwise end at its zero byte. As 35 is no
  // multiple of 8 or 16, the block ciphers have to pad it.
  const std::string m_message{"thirty-five bytes, a \0 among them \xff", 35};
};

TEST_F(CryptoTest, DigestsAgreeWithOpenSsl) {
  EXPECT_EQ(Md5(m_message), OpenSsl("md5 -binary", m_message));
  EXPECT_EQ(Sha1(m_message), OpenSsl("sha1 -binary", m_message));
  EXPECT_EQ(Sha256(m_message), OpenSsl("sha256 -binary", m_message));
  EXPECT_EQ(Sha512(m_message), OpenSsl("sha512 -binary", m_message));
  EXPECT_EQ(HmacSha256("key", m_message), OpenSsl("sha256 -binary -hmac key", m_message));
}

TEST_F(CryptoTest, BlockCiphersAgreeWithOpenSsl) {
  // The first 16, 24 or 32 of these characters are the key for AES-128, AES-192 or AES-256.
  const std::string keys = "0123456789abcdefFEDCBA9876543210";
  const std::string iv = "a sixteen vector";
  for (const size_t size : {16, 24, 32}) {
    const std::string key = keys.substr(0, size);
    const auto cbc =
        OpenSsl(fmt::format("enc -aes-{}-cbc -K {} -iv {}", size * 8, EncodeHex(key), EncodeHex(iv)), m_message);
    EXPECT_EQ(EncryptAesCbc(m_message, key, iv), cbc);
    EXPECT_EQ(DecryptAesCbc(cbc, key, iv), m_message);
    const auto ecb = OpenSsl(fmt::format("enc -aes-{}-ecb -K {}", size * 8, EncodeHex(key)), m_message);
    EXPECT_EQ(EncryptAesEcb(m_message, key), ecb);
    EXPECT_EQ(DecryptAesEcb(ecb, key), m_message);
  }
  const std::string key = keys.substr(0, 16);
  // This form takes two 8-byte keys, 16 bytes in all, and uses the first again for the third pass.
  const auto des = OpenSsl("enc -des-ede -K " + EncodeHex(key), m_message);
  EXPECT_EQ(EncryptTripleDesEcb(m_message, key), des);
  EXPECT_EQ(DecryptTripleDesEcb(des, key), m_message);

  EXPECT_EQ(DecryptAesCbc(EncryptAesCbc("", key, iv), key, iv), "");
  EXPECT_THROW(EncryptAesCbc("x", "ten bytes.", iv), DataError);
  EXPECT_THROW(EncryptAesCbc("x", key, "short"), DataError);
  // The text was encrypted under the 16-byte key and is read with all 32 bytes, which leaves wrong
  // padding. Both keys are fixed, so the outcome is the same in every run.
  EXPECT_THROW(DecryptAesEcb(EncryptAesEcb("x", key), keys), DataError);
}

TEST_F(CryptoTest, RsaAgreesWithOpenSsl) {
  const RsaKey key = RsaKey::Generate(512);
  EXPECT_EQ(key.Modulus().size(), 64u);
  EXPECT_EQ(key.PublicXml(), "<RSAKeyValue><Modulus>" + EncodeBase64(key.Modulus()) +
                                 "</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>");

  // The private XML form, number by number, as the key file that the program reads.
  const std::string xml = key.PrivateXml();
  // A recipe from which asn1parse builds the binary key. The order of the lines is what counts:
  // the version, then the numbers in the order that an RSA private key stores them.
  std::string layout = "asn1=SEQUENCE:key\n[key]\nversion=INTEGER:0\n";
  for (const std::string name : {"Modulus", "Exponent", "D", "P", "Q", "DP", "DQ", "InverseQ"}) {
    // The closing bracket is part of the search, so that "D" does not find "DP". The 2 steps over
    // both brackets: for "DP" the value starts 4 characters after the tag does.
    const size_t start = xml.find("<" + name + ">") + name.size() + 2;
    layout += name + "=INTEGER:0x" + EncodeHex(DecodeBase64(xml.substr(start, xml.find('<', start) - start))) + "\n";
  }
  Write("layout", layout);
  OpenSsl("asn1parse -genconf layout -out key -noout");
  // The check recomputes how the numbers depend on each other, so a swapped or damaged one would
  // show.
  EXPECT_EQ(OpenSsl("rsa -in key -check -noout"), "RSA key ok\n");

  const RsaKey publicHalf = RsaKey::FromXml(key.PublicXml());
  EXPECT_EQ(OpenSsl("pkeyutl -decrypt -inkey key", publicHalf.Encrypt(m_message)), m_message);
  EXPECT_EQ(RsaKey::FromXml(xml).Decrypt(OpenSsl("pkeyutl -encrypt -inkey key", m_message)), m_message);
  EXPECT_EQ(key.Decrypt(RsaKey::FromPublic(key.Modulus(), key.Exponent()).Encrypt("x")), "x");

  EXPECT_THROW(publicHalf.Decrypt(key.Encrypt("x")), DataError);
  // A 64-byte modulus leaves 64 - 11 = 53 bytes for the message under this padding, so 54 are one
  // too many.
  EXPECT_THROW(key.Encrypt(std::string(54, 'x')), DataError);
  EXPECT_THROW(RsaKey::FromXml("<RSAKeyValue/>"), DataError);
}

TEST_F(CryptoTest, TextFormsAreStrict) {
  for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\xfb\xff\xfe", "+//+"}}) {
    EXPECT_EQ(EncodeBase64(bytes), text);
    EXPECT_EQ(DecodeBase64(text), bytes);
    EXPECT_EQ(DecodeBase64Url(EncodeBase64Url(bytes)), bytes);
  }
  EXPECT_EQ(EncodeBase64Url("\xfb\xff"), "-_8");
  EXPECT_EQ(DecodeBase64("Zm9v\r\nZg=="), "foof");
  // These lack padding, have too much of it or have it in the middle, or use characters outside
  // the standard alphabet, the last one those of the URL form.
  for (const char* text : {"Zg", "Z===", "Zg=a", "Zg==Zg==", "Zm9*", "Zm9v----"}) {
    EXPECT_THROW(DecodeBase64(text), DataError) << text;
  }
  EXPECT_EQ(EncodeHex(DecodeHex("0aFF"), HexCase::Upper), "0AFF");
  for (const char* text : {"0aF", "0g", "-1", " 1"}) EXPECT_THROW(DecodeHex(text), DataError) << text;
}

TEST_F(CryptoTest, PasswordsAreSalted) {
  const std::string hash = HashPassword("secret", 4);
  // Equal passwords give different hashes, so a match cannot be found by hashing again and
  // comparing; PasswordMatches needs the stored hash.
  EXPECT_NE(hash, HashPassword("secret", 4));
  EXPECT_TRUE(PasswordMatches("secret", hash));
  EXPECT_FALSE(PasswordMatches("Secret", hash));
  // An empty hash matches nothing, not even an empty password.
  EXPECT_FALSE(PasswordMatches("", ""));
}

TEST_F(CryptoTest, GunzipRefusesDamageAndBombs) {
  EXPECT_EQ(Gunzip(DecodeBase64("H4sIAAAAAAAAA8tIzcnJBwCGphA2BQAAAA==")), "hello");
  const std::string large(100'000, 'x');
  const std::string packed = Gzip(large);
  EXPECT_EQ(Gunzip(packed, large.size()), large);
  // The limit is inclusive: 100,000 bytes pass with a limit of 100,000 and fail with 99,999. It
  // bounds what a small packed input can grow to.
  EXPECT_THROW(Gunzip(packed, large.size() - 1), DataError);
  // The missing byte belongs to the trailer, so the data alone is complete and the end must still
  // be checked.
  EXPECT_THROW(Gunzip(packed.substr(0, packed.size() - 1)), DataError);
  EXPECT_THROW(Gunzip(""), DataError);
}

TEST_F(CryptoTest, ZipNeedsItsPassword) {
  const std::vector<ZipEntry> entries{{"log.txt", m_message}, {"empty", ""}};
  Write("log.zip", "an older file");
  WriteZip(m_folder / "log.zip", entries, {.password = "open", .level = 3});
  EXPECT_EQ(ReadZip(m_folder / "log.zip", "open"), entries);
  EXPECT_THROW(ReadZip(m_folder / "log.zip", "shut"), DataError);
  EXPECT_THROW(ReadZip(m_folder / "log.zip"), DataError);
  // The limit of 10 bytes is below the 35 of the first entry.
  EXPECT_THROW(ReadZip(m_folder / "log.zip", "open", 10), DataError);
  EXPECT_THROW(ReadZip(m_folder / "absent.zip"), DataError);
}

TEST_F(CryptoTest, QrCodesReadBack) {
  for (const std::string text : {"https://example.test/?agent=7", "행운"}) {
    const QrPicture picture = WriteQrCode(text, 3);
    EXPECT_EQ(ReadQrCode(picture.rgba, picture.size, picture.size), text);
  }
  // At level Q the smallest code holds 11 bytes.
  EXPECT_EQ(WriteQrCode("eleven byte", 2).size, (21 + 8) * 2);
  // A twelfth byte takes the next size, 25 modules instead of 21. With a margin of 4 on each side
  // and 2 pixels a module, that is 66 pixels.
  EXPECT_EQ(WriteQrCode("twelve bytes", 2).size, (25 + 8) * 2);
  // A blank white picture is an ordinary "nothing found", not an error.
  EXPECT_EQ(ReadQrCode(std::vector<uint8_t>(64 * 64 * 4, 255), 64, 64), std::nullopt);
  EXPECT_THROW(WriteQrCode("", 3), DataError);
}

}  // namespace
}  // namespace quellin
