#include <cstdlib>
#include <string_view>

#include "core/config.h"
#include "core/deployment.h"
#include "engine/application/application.h"
#include "engine/base/errors.h"
#include "engine/base/format.h"
#include "platform/browser.h"
#include "platform/secret_store.h"

namespace quellin {
namespace {

int Play(const Deployment& deployment) {
  Culture::SetCurrent(Culture::Device());
  return Application::Run(Config::PRODUCT_NAME, [&] {
    Config::Current() = deployment;
    SecretStore::Install(SecretStore::OfDesktop());
    Browser::Install(Browser::OfDesktop());
  });
}

}  // namespace
}  // namespace quellin

int main(int argc, char** argv) {
  if (argc < 3 || std::string_view(argv[1]) != "--deployment") {
    fmt::print(stderr, "usage: quellin --deployment FILE\n");
    return EXIT_FAILURE;
  }
  try {
    return quellin::Play(quellin::Deployment::Load(argv[2]));
  } catch (const quellin::DataError& error) {
    fmt::print(stderr, "Quellin cannot start. {}\n", error.what());
    return EXIT_FAILURE;
  }
}
