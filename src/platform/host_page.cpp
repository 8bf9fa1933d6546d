#include "platform/host_page.h"

#include "engine/scene/engine.h"

namespace quellin {
namespace {

struct InstalledPage {
  std::shared_ptr<HostPage> page;
};

}  // namespace

HostPage* HostPage::Installed() { return Service<InstalledPage>().page.get(); }
void HostPage::Install(std::shared_ptr<HostPage> page) { Service<InstalledPage>().page = std::move(page); }

}  // namespace quellin
