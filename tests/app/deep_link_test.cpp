/*
 * Checks how a deep link's token is read and how its parts are forgotten. Tokens are built with
 * chosen claims in the middle one of three dot-separated segments, and the outcome is read from
 * the manager's public fields.
 */
#include "app/deep_link_manager.h"
#include "engine/crypto/encoding.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

// Nothing here signs the token; the outer segments are fixed and only the claims vary.
std::string TokenWith(std::string_view claims) { return "e30." + EncodeBase64Url(claims) + ".c2ln"; }

using DeepLinkTest = EngineTest;

TEST_F(DeepLinkTest, AcceptsAnyTokenWithClaimsAndRefusesTheRest) {
  ExpectError("DeepLinkManager InitializeToken");
  struct Case {
    std::string token;
    bool refused;
    int agentId;
  };
  const Case cases[] = {
      {TokenWith(R"({"agentId":42,"exp":1})"), false, 42},  // an expired one is the web executer's business
      {TokenWith(R"({"nameid":"7"})"), false, 0},
      {"no-segments", true, 0},
      {"e30.%%%.c2ln", true, 0},
      {TokenWith("not json"), true, 0},
      {"", true, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.token);
    DeepLinkManager link;
    link.InitializeToken(test.token);
    // Even a refused token marks the start as a deep link; TokenError and IsDeepLinkLogin tell the
    // two apart.
    EXPECT_TRUE(link.IsDeepLink);
    EXPECT_EQ(link.TokenError, test.refused);
    EXPECT_EQ(link.IsDeepLinkLogin(), !test.refused);
    EXPECT_EQ(link.agentId, test.agentId);
  }
  // Each well-formed token ends in this segment, so finding it in the log would mean that a token
  // was written there.
  EXPECT_FALSE(WasLogged("c2ln")) << "a token reached the log";
}

TEST_F(DeepLinkTest, ForgetsTheTokenButNotTheAgentUntilReset) {
  DeepLinkManager link;
  link.InitializeAgent("Mira", true, "qr-9");
  link.InitializeToken(TokenWith(R"({"agentId":3})"));
  // Ends the login but keeps the agent's name, which goes with the reset below.
  link.ForgetToken();
  EXPECT_FALSE(link.IsDeepLinkLogin());
  EXPECT_EQ(link.agent, "Mira");
  link.ResetDeepLinkManager();
  EXPECT_EQ(link.agent, "");
  EXPECT_FALSE(link.IsDeepLink || link.TokenError);
  EXPECT_EQ(link.agentId, 0);
  link.Clear();
  EXPECT_FALSE(link.isQRCode);
}

}  // namespace
}  // namespace quellin
