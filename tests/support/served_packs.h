#pragma once

#include <map>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "engine/base/format.h"
#include "engine/transport/http_server.h"
#include "engine/transport/network.h"
#include "tests/support/engine_test.h"

namespace quellin {

// A content server on the loopback address with one pack, "Maps", whose one asset "map" (label "world") holds the text
// offered; the store opens with nothing of it downloaded.
class ServedPacksTest : public EngineTest {
 protected:
  ServedPacksTest() {
    Network::SetLockstep(true);
    Offer("first map");
    WriteFileAtomically(m_shipped.Path() / "local/catalog.tsv", "");
    WriteFileAtomically(m_shipped.Path() / "local/remote.tsv", m_served["/catalog.tsv"]);
    Open();
  }

  void Open() {
    Assets().Open({.contentFolder = m_shipped.Path()});
    Assets().SetServerUrl(fmt::format("http://127.0.0.1:{}/", m_server.Port()));
  }

  static std::string CatalogOf(const std::string& text) {
    return fmt::format("pack\tMaps\t{0}\t{1}\nasset\ttext\tmap\t{0}\t{1}\tMaps\t0\tmap\tworld\tMaps\tmap.txt:1\n",
                       ContentHash(text), text.size());
  }

  void OfferCatalog(const std::string& catalog) {
    m_served["/catalog.tsv"] = catalog;
    m_served["/catalog.hash"] = ContentHash(catalog);
  }

  void Offer(const std::string& text) {
    OfferCatalog(CatalogOf(text));
    m_packPath = "/" + ContentPack{.name = "Maps", .hash = ContentHash(text)}.FileName();
    m_served[m_packPath] = text;
  }

  TemporaryFolder m_shipped;
  std::map<std::string, std::string> m_served;
  std::string m_packPath;
  int m_requests = 0;
  HttpServer m_server{{}, [this](const HttpExchange& exchange) {
                        ++m_requests;
                        // Left unanswered, the connection is cut.
                        if (m_served.contains(exchange.Path())) exchange.Respond(200, m_served[exchange.Path()]);
                      }};
};

}  // namespace quellin
