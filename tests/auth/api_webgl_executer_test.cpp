/*
 * Checks that a signature is the Base64 text of the SHA-256 of exactly the string passed in, and
 * that a sent request gives a value only if the answer parses as the expected record. Each canned
 * answer is set before the send that reads it.
 */
#include "auth/identity/api_webgl_executer.h"

#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"
#include "net/http/routes/player_info.h"
#include "tests/support/practice_test.h"

namespace quellin {
namespace {

struct Sample {
  std::string nickname;
  int level = 0;
  RECORD_FIELDS(nickname, level)
};

using BrowserApiTest = PracticeTest;

TEST_F(BrowserApiTest, SignsWhatItIsGivenAndReadsOnlyAnAnswerOfItsKind) {
  const std::string json = R"({"nickname":"Mira","level":3})";
  EXPECT_EQ(APIWebGlExecuter::SHA256Encrypt("key." + json), EncodeBase64(Sha256("key." + json)));
  EXPECT_NE(APIWebGlExecuter::SHA256Encrypt("key." + json), APIWebGlExecuter::SHA256Encrypt("key.{" + json));

  const auto api = Make<APIWebGlExecuter>();
  api->Set("101", "0123456789ABCDEF0123456789ABCDEF");
  const std::string route = std::string("browser-api/") + PlayerInfo::GetRoute();
  // Sample has no token member: the record is still read, and the token's text must stay out of
  // the log.
  Servers().faults.Answer(route, R"({"nickname":"Mira","level":3,"token":"sealed-login-token"})");
  EXPECT_EQ(Await(api->Send<Sample>(PlayerInfo{}, Sample{"Mira", 3}))->level, 3);
  EXPECT_FALSE(WasLogged("sealed-login-token"));
  Servers().faults.Answer(route, "");
  EXPECT_FALSE(Await(api->Send<Sample>(PlayerInfo{}, Sample{})));
  // Set ahead of the send that logs it.
  ExpectError("Player/Info ->");
  Servers().faults.Answer(route, "not json");
  EXPECT_FALSE(Await(api->Send<Sample>(PlayerInfo{}, Sample{})));
}

}  // namespace
}  // namespace quellin
