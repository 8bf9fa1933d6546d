/*
 * Checks what the program writes to disk and seals: preferences, the RSA pair, card encryption,
 * zipped logs and file copies. Much of it is compared with the command-line tools openssl, unzip
 * and stat, run in the data folder, so the formats are held to an outside reader and not just to
 * the code that wrote them. RestartEngine stands for closing and reopening the program: what is
 * read afterwards must come from storage. An expected error is announced with ExpectError before
 * the call that logs it.
 */
#include <cstdio>
#include <thread>

#include "core/config.h"
#include "core/crypto.h"
#include "core/diagnostics/debug_log_manager.h"
#include "core/file_util.h"
#include "core/player_prefs.h"
#include "engine/base/date_time.h"
#include "engine/base/settings.h"
#include "engine/base/strings.h"
#include "engine/crypto/archive.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "engine/crypto/rsa_key.h"
#include "platform/secret_store.h"
#include "tests/support/engine_test.h"
#include "tests/support/read_only_folder.h"

namespace quellin {
namespace {

using PlayerPrefs::Key;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// What a command prints, run in the data folder.
std::string Shell(const std::string& command) {
  // The pipe carries standard output alone and the exit status is dropped, so a failed command
  // shows up as empty or short text.
  FILE* pipe = popen(fmt::format("cd '{}' && {}", DataFolder().string(), command).c_str(), "r");
  std::string output;
  // The character is held in an int so that the byte 0xFF is not mistaken for EOF.
  for (int c; (c = fgetc(pipe)) != EOF;) output.push_back(static_cast<char>(c));
  pclose(pipe);
  return output;
}

std::string AllStoredBytes() {
  // Values may still be in memory only, so they are saved before the files are read.
  PlayerPrefs::Save();
  return Shell("find . -type f -exec cat {} +");
}

// A keyring whose availability a test can switch off. Refusing to store returns false and leaves
// the old secret as it was; the tests hold it by shared pointer, so the secret outlives an engine
// restart.
struct FakeKeyring final : SecretStore {
  std::optional<std::string> Load(const std::string&) override { return secret; }
  bool Store(const std::string&, const std::string& value) override {
    if (available) secret = value;
    return available;
  }

  bool available = true;
  std::optional<std::string> secret;
};

using PlayerPrefsTest = EngineTest;
using ClientCryptoTest = EngineTest;
using ClientLogTest = EngineTest;
using FileUtilTest = EngineTest;

TEST_F(PlayerPrefsTest, ValuesSurviveARestartUnderTheirStoredNames) {
  // The last argument chooses the stored name: true puts 1 under "FIRST_START1 ", trailing space
  // included, and false puts 2 under the bare name. Neither overwrites the other, and existing
  // settings depend on these exact names.
  PlayerPrefs::SetInt("FIRST_START", 1, true);
  PlayerPrefs::SetInt("FIRST_START", 2, false);
  PlayerPrefs::SetString("HOLDEM_BUYIN_VALUE_1_3", "500", true);
  PlayerPrefs::SetString("HOLDEM_BUYIN_VALUE_3_1", "700", true);
  PlayerPrefs::SetFloat(Key::ChatUITransparency, 0.25f);
  RestartEngine();

  EXPECT_EQ(Settings::Shared().GetInt("FIRST_START1 "), 1);
  EXPECT_EQ(Settings::Shared().GetInt("FIRST_START"), 2);
  EXPECT_EQ(Settings::Shared().GetString("HOLDEM_BUYIN_VALUE_1_3,1 "), "500");
  EXPECT_EQ(PlayerPrefs::GetString("HOLDEM_BUYIN_VALUE_3_1"), "700");
  EXPECT_EQ(PlayerPrefs::GetFloat(Key::ChatUITransparency), 0.25f);
  PlayerPrefs::DeleteKey(Key::FIRST_START);
  // The default comes back because nothing is left where GetInt looks; a remaining value would
  // give 1 or 2.
  EXPECT_EQ(PlayerPrefs::GetInt("FIRST_START", 9), 9);
}

TEST_F(PlayerPrefsTest, NoSecretLiesInTheClear) {
  PlayerPrefs::SetString(Key::LOGIN_TOKEN, "hush-login");
  PlayerPrefs::SetString("AuthToken", "hush-identity", true);
  PlayerPrefs::SetString(Key::AuthRefreshToken, "hush-refresh");
  Crypto::CreateRSA();
  ASSERT_FALSE(Crypto::PublicKey().empty());  // which stores the new pair
  const std::string stored = AllStoredBytes();
  // Shows that the stored bytes were really read. On empty output the checks for absence below
  // would pass without proving anything.
  EXPECT_THAT(stored, HasSubstr("LOGIN_TOKEN 11 "));
  // Each secret holds a "-", which no sealed text can: a short word alone turns up in the cipher's letters by chance.
  for (const char* secret : {"hush-login", "hush-identity", "hush-refresh"})
    EXPECT_THAT(stored, Not(HasSubstr(secret)));
  // InverseQ is an element of an RSA private key in XML, so its absence shows that the private
  // half is sealed too.
  EXPECT_THAT(stored, Not(HasSubstr("InverseQ")));
  // Mode 600 lets just the owner read or write the key that opens the sealed values.
  EXPECT_EQ(Shell("stat -c %a sealing.key"), "600\n");

  RestartEngine();
  EXPECT_EQ(PlayerPrefs::GetString("LOGIN_TOKEN"), "hush-login");
  EXPECT_EQ(PlayerPrefs::GetString(Key::AuthToken), "hush-identity");
}

TEST_F(PlayerPrefsTest, AClearTokenIsSealedWhenReadAndAnAlteredOneIsAbsent) {
  // Writes under the stored name directly, past PlayerPrefs, to leave a token in clear text.
  // Reading it through PlayerPrefs must return it and replace it with a sealed one.
  Settings::Shared().SetString("token 1", "hush-token");
  EXPECT_EQ(PlayerPrefs::GetString(Key::AuthToken), "hush-token");
  EXPECT_THAT(AllStoredBytes(), Not(HasSubstr("hush-token")));

  std::string sealed = Settings::Shared().GetString("token 1");
  sealed[52] = sealed[52] == 'A' ? 'B' : 'A';  // within the vector, where the cipher alone would not notice
  Settings::Shared().SetString("token 1", sealed);
  // A sealed value that fails its check counts as absent, so callers get their default and not
  // garbled text.
  EXPECT_FALSE(PlayerPrefs::HasKey(Key::AuthToken));
}

// Nothing can be kept, but what is sealed in this run opens in it, and the settings say why they were not saved.
TEST_F(PlayerPrefsTest, SecretsLastTheRunWhenTheDataFolderCannotBeWritten) {
  ExpectError("The settings key cannot be kept");
  ExpectError("The settings were not saved");
  {
    // The folder refuses writes until this scope ends, so the attempt to save has to be made
    // inside it.
    const ReadOnlyFolder readOnly(DataFolder());
    PlayerPrefs::SetString(Key::LOGIN_TOKEN, "hush");
    EXPECT_EQ(PlayerPrefs::GetString(Key::LOGIN_TOKEN), "hush");
    PlayerPrefs::Save();
    EXPECT_THAT(Settings::Shared().SaveError(), HasSubstr("settings.json ("));
  }
  EXPECT_FALSE(exists(DataFolder() / "sealing.key"));
}

TEST_F(PlayerPrefsTest, AKeyringKeepsTheKeyOutOfTheDataFolder) {
  const auto keyring = std::make_shared<FakeKeyring>();
  SecretStore::Install(keyring);
  PlayerPrefs::SetString(Key::LOGIN_TOKEN, "hush");
  RestartEngine();
  // The same keyring is installed again after the restart, and the key it holds opens the token
  // sealed before.
  SecretStore::Install(keyring);
  EXPECT_EQ(PlayerPrefs::GetString(Key::LOGIN_TOKEN), "hush");
  EXPECT_FALSE(exists(DataFolder() / "sealing.key"));

  RestartEngine();
  *keyring = FakeKeyring();
  // The emptied keyring has lost the old key and refuses a new one. The old token can no longer be
  // opened, so the default is returned, and the new key falls back to a file in the data folder.
  keyring->available = false;
  SecretStore::Install(keyring);
  EXPECT_EQ(PlayerPrefs::GetString(Key::LOGIN_TOKEN, "lost"), "lost");
  EXPECT_TRUE(exists(DataFolder() / "sealing.key"));
}

TEST_F(ClientCryptoTest, ThePairLivesForAnHourAfterItsLastUse) {
  Crypto::CreateRSA();
  const std::string first = Crypto::PublicKey();
  const std::string message = Crypto::EncryptRSA("card key");
  // A step of exactly one hour is still within the pair's life, so the same pair must be found
  // after the restart.
  Engine::Get().Step(1h);
  RestartEngine();
  Crypto::CreateRSA();
  EXPECT_EQ(Crypto::PublicKey(), first);
  EXPECT_EQ(Crypto::DecryptRSA(message), "card key");

  // The expiry is kept as text in UTC ticks; one tick in the past is enough to have the pair
  // replaced.
  PlayerPrefs::SetString(Key::RASExpireTime, std::to_string(DateTime::UtcNow().Ticks() - 1));
  Crypto::CreateRSA();
  const std::string second = Crypto::PublicKey();
  EXPECT_NE(second, first);

  // Half a pair is of no use: with the private key missing, a whole new pair is made and the
  // public key is replaced as well.
  PlayerPrefs::DeleteKey(Key::RASPrivateKey);
  Crypto::CreateRSA();
  EXPECT_NE(Crypto::PublicKey(), second);
  EXPECT_EQ(PlayerPrefs::GetString(Key::RASPublicKey), Crypto::PublicKey());
}

TEST_F(ClientCryptoTest, ANewPairIsStoredOnceMadeOrAtQuitThoughNothingAsksForIt) {
  Crypto::CreateRSA();
  // It is made on another thread, in real time.
  for (int frame = 0; frame < 2'000 && !PlayerPrefs::HasKey(Key::RASPrivateKey); ++frame) {
    // The stepped clock does not wait for another thread, so this sleeps in real time, about 10 s
    // at most over 2,000 turns. Step lets the engine go on between the looks.
    std::this_thread::sleep_for(5ms);
    Engine::Get().Step();
  }
  ASSERT_TRUE(PlayerPrefs::HasKey(Key::RASPrivateKey));
  const std::string stored = PlayerPrefs::GetString(Key::RASPublicKey);
  RestartEngine();
  Crypto::CreateRSA();
  EXPECT_EQ(Crypto::PublicKey(), stored) << "so the next start need not make one";

  PlayerPrefs::DeleteKey(Key::RASPrivateKey);
  Crypto::CreateRSA();
  EXPECT_FALSE(PlayerPrefs::HasKey(Key::RASPublicKey)) << "a stop now would leave half of the old pair";
  RestartEngine();  // at once
  ASSERT_TRUE(PlayerPrefs::HasKey(Key::RASPrivateKey)) << "a quit waits for the pair being made, and keeps it";
  const std::string kept = PlayerPrefs::GetString(Key::RASPublicKey);
  Crypto::CreateRSA();
  EXPECT_EQ(Crypto::PublicKey(), kept);
}

TEST_F(ClientCryptoTest, ReadsACardThatOpensslDealt) {
  Crypto::CreateRSA();
  // The public key is published as Base64 around an XML text. Its modulus of 256 bytes makes it a
  // 2048-bit key.
  const RsaKey published = RsaKey::FromXml(DecodeBase64(Crypto::PublicKey()));
  EXPECT_EQ(published.Modulus().size(), 256u);
  // Describes the key as an ASN.1 sequence of modulus and exponent, from which openssl builds a
  // key file it can encrypt with.
  FileManager::WriteToFile("key.conf", fmt::format("asn1=SEQUENCE:key\n[key]\nn=INTEGER:0x{}\ne=INTEGER:0x{}\n",
                                                   EncodeHex(published.Modulus()), EncodeHex(published.Exponent())));
  // The key travels as 32 hexadecimal digits of text, not as 16 raw bytes: printf wraps the digits
  // themselves, and SetAESKey takes them as DecryptRSA returns them.
  const std::string tableKey = "00112233445566778899AABBCCDDEEFF";
  const std::string wrapped = Shell(
      "openssl asn1parse -genconf key.conf -noout -out key.der && "
      "openssl rsa -RSAPublicKey_in -inform DER -in key.der -pubout -out key.pem 2>/dev/null && printf " +
      tableKey + " | openssl pkeyutl -encrypt -pubin -inkey key.pem | base64 -w0");
  const std::string card = EncodeHex(Shell("printf 37 | openssl enc -aes-128-ecb -K " + tableKey));

  // Without a table key a card cannot be opened, and this throws; the check must come before
  // SetAESKey.
  EXPECT_THROW(Crypto::AESDecryptCard(card), DataError);
  Crypto::SetAESKey(Crypto::DecryptRSA(wrapped));
  EXPECT_EQ(Crypto::AESDecryptCard(card), "37");
  // Digits of either case are read in pairs, and the odd one at the end is dropped: 0a, FF, and
  // the 1 is left out.
  EXPECT_EQ(Crypto::HexToByte("0aFF1"), "\x0A\xFF");
}

TEST_F(ClientCryptoTest, TextsAgreeWithOpensslAndFailuresAreEmpty) {
  const std::string key(32, 'k'), iv(16, 'v');
  const std::string secret =
      Shell(fmt::format("printf héllo | openssl enc -aes-256-cbc -a -A -K {} -iv {}", EncodeHex(key), EncodeHex(iv)));
  EXPECT_EQ(Crypto::AESEncrypt256("héllo", key, iv), Trim(secret));
  EXPECT_EQ(Crypto::AESDecrypt256(secret, key, iv), "héllo");

  ValueStore::SetSecret("pass");
  ValueStore::SetString("name", "héllo");
  RestartEngine();
  // The name is stored as its MD5 digest, made valid UTF-8 because raw digest bytes may not be.
  // The text is sealed with two-key triple DES, whose 16-byte key is the MD5 digest of the secret.
  EXPECT_EQ(PlayerPrefs::GetString(ToValidUtf8(Md5("name"))),
            Trim(Shell("printf héllo | openssl enc -des-ede -a -A -K " + EncodeHex(Md5("pass")))));
  // The secret does not survive the restart and must be set again before the value can be read.
  ValueStore::SetSecret("pass");
  EXPECT_EQ(ValueStore::GetString("name"), "héllo");
  EXPECT_EQ(ValueStore::GetString("other"), "");

  ExpectError("");
  // AES-256 needs a key of 32 bytes and this one has 10. Here a failure gives an empty string, not
  // an exception.
  EXPECT_EQ(Crypto::AESEncrypt256("text", "short key!", iv), "");
  EXPECT_EQ(Crypto::AESDecrypt256("not Base64!", key, iv), "");
}

TEST_F(ClientLogTest, UnzipFindsTheLastThreeThousandLinesAfterFiveMinutes) {
  Config::Load("deploy/practice.yaml");
  for (int i = 0; i < 3004; ++i) Debug::Log("line {}", i);
  Logger("Net").Warning("slow {}", "link");
  ExpectError("kept out");
  Debug::LogErrorFormat("kept {}", "out");
  // The log is written after 300 s: nothing is there at 299 s, and the next 2 s pass the mark.
  Engine::Get().Step(299s);
  EXPECT_FALSE(exists(DebugLogManager::LOG_FILE_PATH()));
  RunFor(2s);

  const std::vector<std::string> lines =
      Split(Shell("unzip -p -P 'qz$%^731RT)(*9' log.zip log.txt"), '\n', EmptyParts::Drop);
  ASSERT_EQ(lines.size(), 3000u);
  EXPECT_THAT(lines.front(), testing::MatchesRegex(R"(\[..:..:00\.000\]\[Log\] line 5)"));
  EXPECT_THAT(lines.back(), EndsWith("[Warning] <Color=#00FF00>[Net]</Color> slow link"));
  EXPECT_EQ(Shell("unzip -p -P wrong log.zip 2>/dev/null"), "");

  DebugLogManager::Instance()->LogLoad();
  // Loading adds the 3,000 lines of the file to the 3,000 still in memory.
  EXPECT_EQ(DebugLogManager::Instance()->Lines().size(), 6000u);
  remove(DebugLogManager::LOG_FILE_PATH());
  // After Close no further file is written, even when another five minutes have passed.
  DebugLogManager::Instance()->Close();
  Engine::Get().Step(301s);
  EXPECT_FALSE(exists(DebugLogManager::LOG_FILE_PATH()));
}

TEST_F(FileUtilTest, OneReaderThrowsWhereTheOtherLogs) {
  const std::filesystem::path file = DataFolder() / "two.zip";
  WriteZip(file, {{"a", "first"}, {"b", "second"}}, {.password = "open"});
  // Of several entries the reader returns the last. With a wrong password the plain form throws,
  // while the Async one logs the error and returns an empty text.
  EXPECT_EQ(Await(FileUtil::DecompressFromFileAsync(file, "open")), "second");
  EXPECT_THROW(FileUtil::DecompressFromFile(file, "wrong"), DataError);
  ExpectError("two.zip");
  EXPECT_EQ(Await(FileUtil::DecompressFromFileAsync(file, "wrong")), "");
}

TEST_F(FileUtilTest, OnTheRealClockAnotherThreadWrites) {
  Time::Reset(0);
  const Task<> writing = FileUtil::CompressAndWriteFileAsync(DataFolder() / "log.zip", "text", "");
  while (!writing.IsDone()) Step();
  EXPECT_EQ(ReadZip(DataFolder() / "log.zip"), (std::vector<ZipEntry>{{"log.txt", "text"}}));
}

// The writer that works at once names the entry after the whole path, and logs a failure.
TEST_F(FileUtilTest, TheWriterThatWorksAtOnceSealsTheTextUnderItsWholePath) {
  const std::filesystem::path file = DataFolder() / "zipped.zip";
  FileUtil::CompressAndWriteFile(file, "text", "open");
  std::string name = file.string();
  // Every "zip" in the path is replaced, not just the extension: zipped.zip becomes txtped.txt,
  // and folder names change too. The loop ends because "txt" cannot form a new match.
  for (size_t at; (at = name.find("zip")) != std::string::npos;) name.replace(at, 3, "txt");
  EXPECT_EQ(ReadZip(file, "open"), (std::vector<ZipEntry>{{name, "text"}}));
  EXPECT_THROW(ReadZip(file), std::runtime_error);

  // An empty password writes the archive unsealed, over the sealed one.
  FileUtil::CompressAndWriteFile(file, "plain", "");
  EXPECT_EQ(FileUtil::DecompressFromFile(file, ""), "plain");

  ExpectError("missing");
  // The writer does not create missing folders; it logs the failure and returns.
  FileUtil::CompressAndWriteFile(DataFolder() / "missing" / "log.zip", "text", "");
  EXPECT_FALSE(exists(DataFolder() / "missing"));
}

TEST_F(FileUtilTest, CopiesTreesAndFollowsByteOrderMarks) {
  // The mark FF FE announces little-endian UTF-16, read back as UTF-8. The length 6 is given
  // because the text contains zero bytes, which would end a plain literal early.
  FileManager::WriteToFile("from/inner/a.txt", std::string("\xFF\xFEh\0i\0", 6));
  FileManager::WriteToFile("to/inner/a.txt", "old");
  FileUtil::CopyFolder(DataFolder() / "from", DataFolder() / "to");
  EXPECT_EQ(FileManager::LoadFromFile("to/inner/a.txt"), "hi");

  ExpectError("Source folder does not exist");
  ExpectError("Failed to read from");
  // A missing source is logged and no target is made, so reading "copy" below logs the second
  // error and yields no value.
  FileUtil::CopyFolder(DataFolder() / "absent", DataFolder() / "copy");
  EXPECT_EQ(FileManager::LoadFromFile("copy"), std::nullopt);
}

}  // namespace
}  // namespace quellin
