/*
 * Checks both directions of an HTTP route: a request's name, authorization mark, JSON body and
 * hash, and the reading of a reply into its typed response. Route structs of different types
 * convert to one RequestHeader, through which the request checks are made. The last case covers
 * the masking of secret members in text that may be broken or not JSON at all.
 */
#include "net/http/route.h"

#include "engine/base/finally.h"
#include "engine/base/format.h"
#include "net/http/routes/account.h"
#include "net/http/web_events.h"
#include "net/secrets.h"

namespace quellin {
namespace {

// The flags are a template parameter, so the same two fields can be written under different rules.
template <int kFlags>
struct Stake : Route<"Test/Stake", ResponseHeader, kFlags> {
  int coin = 2;
  Decimal value = 1234.5_dec;
  RECORD_FIELDS(coin, value)
};

TEST(RouteTest, WritesAndSignsTheBody) {
  const RequestHeader login = AccountLoginAuth{.id = "ann", .pw = "p\"w"};
  EXPECT_STREQ(login.GetRoute(), "Account/LoginAuth");
  EXPECT_FALSE(login.IsAuthorized());
  EXPECT_EQ(login.RequestData(), R"({"id":"ann","pw":"p\"w"})");

  const RequestHeader empty = AccountContain{};
  EXPECT_TRUE(empty.IsAuthorized());
  EXPECT_EQ(empty.RequestData(), "{}");
  EXPECT_EQ(empty.ComputeHD5Hash("0123456789abcdef"), "945a9ab7393016e6f40c362ab453d62d");  // from md5sum

  // Without kFullJson the Decimal member is left out of the body; with it, 1234.5 is written as a
  // bare number.
  EXPECT_EQ(RequestHeader(Stake<0>{}).RequestData(), R"({"coin":2})");
  EXPECT_EQ(RequestHeader(Stake<kFullJson>{}).RequestData(), R"({"coin":2,"value":1234.5})");
  EXPECT_EQ(RouteErrorKey("VirtualCurrency/Info", 2), "ERROR_VIRTUALCURRENCY_INFO_2");
}

// A Finnish player's culture writes hours with points; the routes' times keep their own form both ways.
TEST(RouteTest, TimesKeepTheRoutesFormWhateverTheCulture) {
  Culture::SetCurrent(Culture::Named("fi-FI"));
  // The culture is shared state, so it is put back even when the ASSERT below leaves the test
  // early.
  const Finally restore([] { Culture::SetCurrent(Culture::Invariant()); });
  const DateTime time(2026, 3, 2, 12, 0, 16);
  // Proves that the culture is in force; otherwise the checks below would show nothing about it.
  ASSERT_EQ(Format("HH:mm:ss", time), "12.00.16");
  EXPECT_EQ(RouteTime(time), "2026-03-02 12:00:16");
  for (const char* reply : {"2026-03-02 12:00:16", "2026/03/02 12:00:16", "2026-03-02T12:00:16Z"}) {
    EXPECT_EQ(TryParse<DateTime>(reply), time) << reply;
  }
}

TEST(RouteTest, ReadsAResponse) {
  const auto refused = ReadBody<AccountLoginAuthResponse>(R"({"error":2,"invalidCount":3,"unknown":[]})");
  EXPECT_EQ(refused.error, AccountLoginAuthResponse::ERROR_PASSWORD);
  EXPECT_EQ(refused.invalidCount, 3);
  // A reply without an error member counts as done.
  EXPECT_TRUE(ReadBody<AccountContainResponse>(R"({"exist":true})").IsDone());

  const auto state = ReadBody<ServerStateResponse>(R"({"error":100000,"endDate":"2026-03-02T14:00:00Z","hin":"x"})");
  EXPECT_EQ(std::tie(state.error, state.endDate, state.hin), std::tuple(100000, DateTime(2026, 3, 2, 14), "x"));

  // Valid JSON that is not an object, a body cut short and a member of the wrong type all throw,
  // instead of yielding a default response.
  for (const char* body : {"null", "[]", "7", "{\"error\":", R"({"error":"many"})"}) {
    EXPECT_THROW(ReadBody<ResponseHeader>(body), DataError) << body;
  }
}

TEST(SecretsTest, MasksSecretsWhateverTheShapeOfTheText) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"error":0,"token":"a.b.c","n":1})", R"({"error":0,"token":"***","n":1})"},
      {R"({"a":[{"refreshToken" : "x\",y"},{"Key":7}]})", R"({"a":[{"refreshToken" :"***"},{"Key":"***"}]})"},
      {R"({"list":[[1],2],"secretKey":{"a":"}"}})", R"({"list":"***","secretKey":"***"})"},
      {R"({"idToken":"cut sho)", R"({"idToken":"***")"},
      {R"({"name":"token","transactionKey":"\"pin\":1"})", R"({"name":"token","transactionKey":"\"pin\":1"})"},
      {R"(<html>"\)", R"(<html>"\)"},
  };
  // The extra name masks list for this call. A masked value may be a number, an array or an
  // object, and neither an escaped quote nor a brace inside a string ends it early. A string cut
  // short is masked to its end. The word token as a value stays, as does text that is not JSON.
  for (const auto& [text, masked] : cases) EXPECT_EQ(MaskSecrets(text, {"list"}), masked);
  // About a million opening brackets must neither exhaust the stack nor come back at full length.
  EXPECT_LT(MaskSecrets(std::string(1 << 20, '[')).size(), 20'000u);
}

}  // namespace
}  // namespace quellin
