#include "platform/secret_store.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/base/files.h"
#include "platform/secret_question.h"

namespace quellin {
namespace {

// With no bus to reach, the desktop's store is unavailable, as on a machine without a secret service; its helper
// says so, and the service's library never comes into this process.
TEST(SecretStore, TheDesktopServiceIsAskedFromAProcessOfItsOwn) {
  const char* const bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string before = bus ? bus : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
  const auto store = SecretStore::OfDesktop();
  EXPECT_EQ(store->Load("Quellin test key"), std::nullopt);
  EXPECT_FALSE(store->Store("Quellin test key", "0123abcd"));
  bus ? setenv("DBUS_SESSION_BUS_ADDRESS", before.c_str(), 1) : unsetenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(ReadFile("/proc/self/maps").find("libsecret"), std::string::npos);
}

TEST(SecretStore, AQuestionToStoreKeepsItsNameAndSecretApart) {
  const std::string asked = AskToStore("settings key", "s3cr=t\n");
  const auto question = ReadSecretQuestion(asked);
  ASSERT_TRUE(question);
  EXPECT_EQ(question->kind, kStoreSecret);
  EXPECT_EQ(question->name, "settings key");
  EXPECT_EQ(question->secret, "s3cr=t\n");
  EXPECT_EQ(ReadSecretQuestion(AskToLoad("settings key"))->name, "settings key");
  for (const std::string_view garbage : {std::string_view(""), std::string_view("Sno end"), std::string_view("X")}) {
    EXPECT_FALSE(ReadSecretQuestion(garbage)) << garbage;
  }
}

}  // namespace
}  // namespace quellin
