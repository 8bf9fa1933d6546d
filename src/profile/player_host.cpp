/*
 * Holds the current player host in one shared slot, which SetCurrent replaces; the helper
 * functions read it afresh on each call, so a new host counts from the next call on.
 */
#include "profile/player_host.h"

#include "engine/scene/engine.h"
#include "net/http/web_executer.h"

namespace quellin {
namespace {

struct CurrentHost {
  Ref<IPlayerHost> host;
};

}  // namespace

Ref<IPlayerHost> IPlayerHost::Current() { return Service<CurrentHost>().host; }
void IPlayerHost::SetCurrent(Ref<IPlayerHost> host) { Service<CurrentHost>().host = host; }

IPlayerHost::Whereabouts PlayerWhereabouts() {
  const Ref<IPlayerHost> host = IPlayerHost::Current();
  return host ? host->GetWhereabouts() : IPlayerHost::Whereabouts();
}

Ref<WebExecuter> PlayerWeb() { return IPlayerHost::Current()->GetWebExecuter(); }

}  // namespace quellin
