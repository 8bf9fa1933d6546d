#include <cstdlib>
#include <string_view>

#include "app/client.h"
#include "core/config.h"
#include "core/deployment.h"
#include "engine/application/application.h"
#include "engine/base/format.h"
#include "platform/browser.h"
#include "platform/secret_store.h"

namespace quellin {
namespace {

int Play(const char* deploymentFile, const Launch& launch) {
  Culture::SetCurrent(Culture::Device());
  Deployment deployment;
  return Application::Run(
      Config::PRODUCT_NAME,
      [&] {
        Config::Current() = std::move(deployment);
        SecretStore::Install(SecretStore::OfDesktop());
        Browser::Install(Browser::OfDesktop());
        StartClient(launch);
      },
      // Read while the window opens.
      [&] { deployment = Deployment::Load(deploymentFile); });
}

}  // namespace
}  // namespace quellin

int main(int argc, char** argv) {
  if (argc < 3 || std::string_view(argv[1]) != "--deployment") {
    fmt::print(stderr, "usage: quellin --deployment FILE [quellin://LINK]\n");
    return EXIT_FAILURE;
  }
  // A desktop hands over the link that opened the program as its last argument.
  const quellin::Launch launch{.arguments = {argv + 3, argv + argc}, .address = argc > 3 ? argv[argc - 1] : ""};
  // A broken deployment is told as any other failure to start.
  return quellin::Play(argv[2], launch);
}
