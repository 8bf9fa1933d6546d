/*
 * Turns an address into a loaded asset: the catalogs give its location, `LoadLocation` has the
 * loader for its type read a file or a pack, and `m_loaded` keeps the result. The catalogs open on
 * first use with the defaults, unless `Open` came before. Catalogs and JSON documents can be
 * parsed ahead on other threads, which hand them over through futures held in tables under
 * `knownMutex` and `documentsMutex`; `m_loaded` and the open catalogs have no lock. Packs are
 * fetched by key, and a newer remote catalog can take the old one's place while locations from the
 * old one are still in use.
 */
#include "engine/assets/asset_store.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <future>
#include <mutex>
#include <set>

#include "engine/assets/asset_loader.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/engine.h"
#include "engine/tasks/wait.h"
#include "engine/transport/fetch.h"

namespace quellin {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::seconds kCatalogTimeout{30};
// Below the content folder.
constexpr char kLocalCatalog[] = "local/catalog.tsv", kRemoteCatalog[] = "local/remote.tsv",
               kTestCatalog[] = "tests/catalog.tsv";

AssetStore::Options g_defaults;

struct KnownCatalog {
  fs::file_time_type written;
  std::shared_future<std::shared_ptr<const Catalog>> catalog;
};

// Only the remote catalog's hash is asked for: it names the update that replaces it.
bool IsHashed(const fs::path& file) { return file.filename() == fs::path(kRemoteCatalog).filename(); }

// A test program opens the store for every test, so what the build wrote is parsed once for as long as it stays the
// same. A catalog that is being read ahead is waited for.
std::mutex knownMutex;
std::map<fs::path, KnownCatalog> known;

// With `deferred` the parse runs in whichever thread first waits for it, with `async` at once in
// its own; an entry that is still current is returned whichever was asked for. The table's copy of
// the future also lets a caller drop its own without blocking, as the last reference to an
// unfinished `std::async` would.
std::shared_future<std::shared_ptr<const Catalog>> Reading(const fs::path& file, std::launch launch) {
  // Taken before the file is read: a write in between leaves the entry with the older time, so the
  // next call parses again. A missing file throws here, before an entry is made.
  const fs::file_time_type written = fs::last_write_time(file);
  const std::scoped_lock lock(knownMutex);
  KnownCatalog& entry = known[file];
  if (!entry.catalog.valid() || entry.written != written) {
    const auto parse = [file, hashed = IsHashed(file)] {
      return std::shared_ptr<const Catalog>(std::make_shared<Catalog>(ReadFile(file), file.string(), hashed));
    };
    entry = {written, std::async(launch, parse).share()};
  }
  return entry.catalog;
}

std::shared_ptr<const Catalog> ReadCatalog(const fs::path& file) {
  const std::shared_future<std::shared_ptr<const Catalog>> reading = Reading(file, std::launch::deferred);
  try {
    return reading.get();
  } catch (...) {
    // Not kept, so that the next reading tries again.
    const std::scoped_lock lock(knownMutex);
    known.erase(file);
    throw;
  }
}

// A document that the content catalog's thread parsed beside the window's opening, for the first load that asks.
struct DocumentAhead {
  fs::path file;
  fs::file_time_type written;
  Value document;
};

std::mutex documentsMutex;
// An entry is taken out by the first load that asks for it, because the parsed value is moved out,
// not copied.
std::map<std::string, std::shared_future<std::shared_ptr<DocumentAhead>>, std::less<>> documentsAhead;
// Noted from ReadAhead on until RememberDocuments.
std::set<std::string, std::less<>> documentsParsed;
bool isNotingDocuments = false;
// The thread that reads the content catalog and then the documents; waited for when it is replaced or at exit.
std::future<void> documentsReading;

// Runs on the reading thread, so it is given the catalog and the folder and does not go through
// the store. What it throws ends up in the document's promise.
std::shared_ptr<DocumentAhead> ParseAhead(const Catalog& catalog, const fs::path& folder, const std::string& address) {
  const AssetLocation* location = catalog.Find(address);
  if (!location || !location->pack.empty()) throw DataError(fmt::format("{} is not shipped", address));
  const fs::path file = folder / "local" / location->hash;
  const fs::file_time_type written = fs::last_write_time(file);
  return std::make_shared<DocumentAhead>(DocumentAhead{file, written, ParseJson(ReadFile(file))});
}

// One that cannot be read or parsed ahead is parsed again by the load that asks for it, which then tells why not.
void ReadAheadFrom(const fs::path& catalogFile, const fs::path& folder, const fs::path& documents) {
  // Without a list, as on a first start, there is nothing to parse ahead, but noting still begins,
  // so that `RememberDocuments` can write one.
  const std::optional<std::string> listed = ReadFileIfPresent(documents);
  const std::vector<std::string> addresses = Split(listed.value_or(""), '\n', EmptyParts::Drop);
  std::vector<std::promise<std::shared_ptr<DocumentAhead>>> parsed(addresses.size());
  {
    const std::scoped_lock lock(documentsMutex);
    isNotingDocuments = true;
    documentsParsed.clear();
    documentsAhead.clear();
    // The futures are in the table before the thread starts, so a load that comes early waits for
    // its document instead of parsing it a second time.
    for (size_t i = 0; i < addresses.size(); ++i) documentsAhead[addresses[i]] = parsed[i].get_future().share();
  }
  const std::shared_future<std::shared_ptr<const Catalog>> catalog = Reading(catalogFile, std::launch::deferred);
  documentsReading = std::async(std::launch::async, [catalog, folder, addresses, parsed = std::move(parsed)]() mutable {
    // `wait` does not throw for a catalog that failed to parse; `get` does, inside the `try`
    // below. So each promise receives a value or an error, and no load is left waiting.
    catalog.wait();
    for (size_t i = 0; i < addresses.size(); ++i) {
      try {
        parsed[i].set_value(ParseAhead(*catalog.get(), folder, addresses[i]));
      } catch (...) {
        parsed[i].set_exception(std::current_exception());
      }
    }
  });
}

// With the hash in the key, an asset whose content changed in an update gets a new entry beside
// the old one: "rock" with the hashes "a1" and "b2" gives "rocka1" and "rockb2". An unchanged
// asset keeps its entry.
std::string KeyOf(const AssetLocation& location) { return location.Address() + location.hash; }

// Tests whether the reference points into the catalog's own array, so a copy of a location is not
// found. `std::less` orders pointers into different arrays too, which the built-in `<` does not
// promise.
bool IsListedIn(const Catalog& catalog, const AssetLocation& location) {
  const std::vector<AssetLocation>& listed = catalog.Locations();
  return std::less_equal<>()(listed.data(), &location) && std::less<>()(&location, listed.data() + listed.size());
}

struct PartAddress {
  std::string_view whole, part;
};

// Cuts at the first mark of either kind: "icon:settings" gives "icon" and "settings", and "a#b:c"
// gives "a" and "b:c". Both views point into `address`, which must outlive them.
std::optional<PartAddress> SplitOffPart(std::string_view address) {
  const size_t mark = address.find_first_of("#:");
  if (mark == std::string_view::npos) return std::nullopt;
  return PartAddress{address.substr(0, mark), address.substr(mark + 1)};
}

}  // namespace

struct AssetStore::Catalogs {
  explicit Catalogs(const Options& options)
      : folder(options.contentFolder),
        packs(options.cacheFolder, InstalledFolders(options)),
        local(ReadCatalog(folder / kLocalCatalog)),
        remote(ReadCatalog(folder / kRemoteCatalog)),
        tests(options.withTestContent ? ReadCatalog(folder / kTestCatalog) : std::make_shared<Catalog>()),
        // Named after the catalog that it replaces, so that a newer client does not go back to it.
        updateFile(options.cacheFolder / fmt::format("catalog-{:.16}.tsv", remote->Hash())) {
    // The shipped remote catalog is read already and stays in use if the downloaded one is
    // refused, since `ReplaceRemote` swaps only after its checks.
    try {
      if (const auto update = ReadFileIfPresent(updateFile)) ReplaceRemote(*update);
    } catch (const std::runtime_error& error) {
      Log::Warning("Ignoring the downloaded catalog: {}", error.what());
    }
  }

  static std::vector<fs::path> CatalogFiles(const Options& options) {
    std::vector<fs::path> files{options.contentFolder / kLocalCatalog, options.contentFolder / kRemoteCatalog};
    if (options.withTestContent) files.push_back(options.contentFolder / kTestCatalog);
    return files;
  }

  static std::vector<fs::path> InstalledFolders(const Options& options) {
    if (!options.packsInstalled) return {};
    return {options.contentFolder / "remote", options.contentFolder / "tests"};
  }

  // A location without a pack would be sought by `FileOf` among the files shipped with the client,
  // so one such entry refuses the whole catalog. The old catalog moves to `replaced`, which keeps
  // pointers to its locations and packs valid.
  void ReplaceRemote(std::string_view text) {
    auto newer = std::make_shared<Catalog>(text, "the remote catalog");
    for (const AssetLocation& location : newer->Locations()) {
      if (location.pack.empty())
        throw DataError(fmt::format("the remote catalog has no pack for {}", location.Address()));
    }
    replaced.push_back(std::exchange(remote, std::move(newer)));
  }

  // An earlier one hides a later one.
  std::array<const Catalog*, 3> All() const { return {tests.get(), local.get(), remote.get()}; }

  const AssetLocation* Find(std::string_view address) const {
    for (const Catalog* catalog : All()) {
      if (const AssetLocation* location = catalog->Find(address)) return location;
    }
    return nullptr;
  }

  const ContentPack& Pack(std::string_view name) const {
    for (const Catalog* catalog : All()) {
      if (const ContentPack* pack = catalog->FindPack(name)) return *pack;
    }
    throw DataError(fmt::format("the catalog has no pack {}", name));
  }

  // The pack as the catalog that lists the location gives it. A location handed out before an update names the pack
  // that the update replaced, whose bytes are not the newer pack's of the same name.
  const ContentPack& PackOf(const AssetLocation& location) const {
    for (const Catalog* catalog : All()) {
      if (IsListedIn(*catalog, location)) return *catalog->FindPack(location.pack);
    }
    for (const std::shared_ptr<const Catalog>& catalog : replaced) {
      if (IsListedIn(*catalog, location)) return *catalog->FindPack(location.pack);
    }
    // Reached by a location that lies in none of the catalogs' arrays, such as a copy; the name
    // alone then decides, in the order of `All`.
    return Pack(location.pack);
  }

  std::string Read(const AssetLocation& location) const {
    if (!location.pack.empty()) return packs.Read(PackOf(location), location);
    return ReadFile(FileOf(location));
  }

  // The file of an asset shipped with the client, which holds its bytes alone; empty for one in a pack.
  fs::path FileOf(const AssetLocation& location) const {
    if (!location.pack.empty()) return {};
    // Compares pointers, not only addresses: when the test catalog and the local one list the same
    // address, the local catalog's location must still lead to the "local" folder.
    const bool isForTests = tests->Find(location.Address()) == &location;
    return folder / (isForTests ? "tests" : "local") / location.hash;
  }

  // Members are initialised in the order declared here: the catalogs are read from `folder`, and
  // `updateFile` takes its name from `remote` as shipped, before an update can replace it.
  fs::path folder;
  PackCache packs;
  std::shared_ptr<const Catalog> local, remote, tests;
  // Kept because their locations have been handed out.
  std::vector<std::shared_ptr<const Catalog>> replaced;
  fs::path updateFile;
};

// Defined here, where `Catalogs` is a complete type, as the `unique_ptr` to it needs for deletion.
AssetStore::AssetStore() = default;
AssetStore::~AssetStore() = default;

AssetStore& Assets() { return Service<AssetStore>(); }

// Two levels up from the program: /opt/game/bin/client gives /opt/game/content.
fs::path DefaultContentFolder() {
  if (const char* folder = std::getenv("QUELLIN_CONTENT")) return folder;
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
}

// Pointers to locations must not be kept across this call, as the earlier catalogs may go with it.
// If a catalog cannot be read, the earlier ones stay open, but `m_loaded` is already empty.
void AssetStore::Open(Options options) {
  if (options.contentFolder.empty()) options.contentFolder = DefaultContentFolder();
  if (options.cacheFolder.empty()) options.cacheFolder = DataFolder() / "content";
  m_loaded.clear();
  m_catalogs = std::make_unique<Catalogs>(options);
}

// Works from the defaults without opening the store, so `SetDefaults` has to come first; catalogs
// read for another folder are not the ones that `Open` looks up.
void AssetStore::ReadAhead(const fs::path& documents) {
  Options options = g_defaults;
  if (options.contentFolder.empty()) options.contentFolder = DefaultContentFolder();
  for (const fs::path& file : Catalogs::CatalogFiles(options)) {
    // One that cannot be read is read again when it is needed, which then tells why it cannot.
    std::error_code missing;
    try {
      if (!fs::exists(file, missing)) continue;
      if (!documents.empty() && file == options.contentFolder / kLocalCatalog) {
        ReadAheadFrom(file, options.contentFolder, documents);
      } else {
        (void)Reading(file, std::launch::async);
      }
    } catch (const fs::filesystem_error&) {
      // Gone since.
    }
  }
}

// Ends the noting that `ReadAhead` began, and does nothing if none is under way. Documents parsed
// ahead but not asked for by now are dropped, and a later load parses them itself.
void AssetStore::RememberDocuments(const fs::path& documents) {
  std::set<std::string, std::less<>> parsed;
  {
    const std::scoped_lock lock(documentsMutex);
    if (!isNotingDocuments) return;
    isNotingDocuments = false;
    parsed = std::exchange(documentsParsed, {});
    documentsAhead.clear();
  }
  std::string text;
  // The set is sorted, so the same documents loaded in another order give the same text, and the
  // file is not written again.
  for (const std::string& address : parsed) text += address + '\n';
  try {
    // A lost or cut file costs the next start only the documents parsed ahead, so the disk is not waited for.
    if (ReadFileIfPresent(documents) != text) WriteCacheFile(documents, text);
  } catch (const fs::filesystem_error& error) {
    Log::Warning("The documents of the start are not remembered: {}", error.what());
  }
}

Value AssetStore::Document(std::string_view address, FunctionRef<std::string()> read) {
  std::shared_future<std::shared_ptr<DocumentAhead>> ahead;
  {
    const std::scoped_lock lock(documentsMutex);
    // Noted even when it was parsed ahead; otherwise it would be missing from the list for the
    // next start.
    if (isNotingDocuments) documentsParsed.emplace(address);
    if (const auto found = documentsAhead.find(address); found != documentsAhead.end()) {
      ahead = std::move(found->second);
      documentsAhead.erase(found);
    }
  }
  const AssetLocation* location = Opened().Find(address);
  if (ahead.valid() && location) {
    try {
      // Outside the lock, since `get` may wait for the parse to finish.
      DocumentAhead& parsed = *ahead.get();
      std::error_code gone;
      // Another path means that the address now leads to other content, and another time that the
      // file was rewritten. If the time cannot be read, the call gives a value that does not
      // match, and the document is parsed below.
      if (parsed.file == Opened().FileOf(*location) && fs::last_write_time(parsed.file, gone) == parsed.written) {
        return std::move(parsed.document);
      }
    } catch (const std::exception&) {
      // Parsed below, which tells why it cannot be.
    }
  }
  return ParseJson(read());
}

// Has no effect on a store that is already open.
void AssetStore::SetDefaults(Options options) { g_defaults = std::move(options); }

// `FetchFromServer` puts its own slash before the file name.
void AssetStore::SetServerUrl(std::string url) {
  if (url.ends_with('/')) url.pop_back();
  m_serverUrl = std::move(url);
}

AssetStore::Catalogs& AssetStore::Opened() {
  if (!m_catalogs) Open(g_defaults);
  return *m_catalogs;
}

// For the address of a part this gives the location of the whole asset, without checking that it
// has such a part.
const AssetLocation* AssetStore::Find(std::string_view address) {
  if (const AssetLocation* location = Opened().Find(address)) return location;
  const auto split = SplitOffPart(address);
  return split ? Opened().Find(split->whole) : nullptr;
}

std::vector<const AssetLocation*> AssetStore::Locations(std::string_view key) {
  if (const AssetLocation* location = Find(key)) return {location};
  std::vector<const AssetLocation*> found;
  for (const Catalog* catalog : Opened().All()) {
    for (const AssetLocation& location : catalog->Locations()) {
      const bool hasLabel = std::ranges::find(location.labels, key) != location.labels.end();
      // The second test leaves out a location hidden by an earlier catalog: if the local and
      // remote catalogs both list "rock" under the label, only the local one is returned.
      if (hasLabel && Find(location.Address()) == &location) found.push_back(&location);
    }
  }
  return found;
}

std::vector<const AssetLocation*> AssetStore::AllLocations() {
  std::vector<const AssetLocation*> found;
  for (const Catalog* catalog : Opened().All()) {
    for (const AssetLocation& location : catalog->Locations()) {
      if (Find(location.Address()) == &location) found.push_back(&location);
    }
  }
  return found;
}

std::shared_ptr<Asset> AssetStore::LoadAny(std::string_view address) {
  std::shared_ptr<Asset> asset = TryLoadAny(address);
  if (!asset) throw DataError(fmt::format("there is no asset {}", address));
  return asset;
}

// Tries a listed address first, then a scheme, then a part of a listed asset. Null means that the
// address is unknown; an asset that is listed but fails to load throws. Once a scheme matches,
// parts are not tried.
std::shared_ptr<Asset> AssetStore::TryLoadAny(std::string_view address) {
  if (const AssetLocation* location = Opened().Find(address)) return LoadLocation(*location).asset;

  const auto split = SplitOffPart(address);
  if (!split) return nullptr;
  if (const auto* make = AssetScheme::Find(split->whole)) {
    if (const auto found = m_loaded.find(std::string(address)); found != m_loaded.end()) return found->second.asset;
    std::shared_ptr<Asset> asset = (*make)(split->part);
    if (!asset) return nullptr;
    asset->address = address;
    // Stored under the plain address, as there is no hash, so that the next load of
    // "icon:settings" returns the same object.
    return m_loaded[asset->address].asset = asset;
  }
  const AssetLocation* whole = Opened().Find(split->whole);
  if (!whole) return nullptr;
  const auto& parts = LoadLocation(*whole).parts;
  const auto part = parts.find(split->part);
  return part == parts.end() ? nullptr : part->second;
}

// The entry is made before the loader runs and marks the load as under way. A nested load that
// comes back to it finds no asset and reports the cycle, unless the loader has called `Publish`.
// `loaded` is held while nested loads add entries, so the map must not move its elements.
LoadedAsset& AssetStore::LoadLocation(const AssetLocation& location) {
  const auto [entry, isNew] = m_loaded.try_emplace(KeyOf(location));
  LoadedAsset& loaded = entry->second;
  if (!isNew) {
    if (!loaded.asset) throw DataError(fmt::format("{} needs itself", location.Address()));
    return loaded;
  }
  try {
    const auto* load = AssetLoader::Find(location.type);
    if (!load) throw DataError(fmt::format("nothing loads assets of the type {}", location.type));
    const auto read = [&] { return Opened().Read(location); };
    AssetSource source(location, Opened().FileOf(location), read, loaded);
    loaded.asset = (*load)(source);
    if (!loaded.asset) throw DataError("its loader gave nothing");
    loaded.asset->address = location.Address();
    loaded.asset->name = location.name;
    for (const auto& [name, part] : loaded.parts) {
      part->address = location.Address() + "#" + name;
      part->name = name;
    }
    return loaded;
  } catch (const PlacedError&) {
    // The failure of a nested asset arrives here with its own source in front, so the assets that
    // needed it add nothing. The entry is removed so that a later load tries again instead of
    // reporting that the asset needs itself.
    m_loaded.erase(entry);
    throw;
  } catch (const std::exception& error) {
    m_loaded.erase(entry);
    throw PlacedError(fmt::format("{}: {}", location.source, error.what()));
  }
}

std::string AssetStore::ReadBytes(const AssetLocation& location) { return Opened().Read(location); }

void AssetStore::ThrowWrongType(std::string_view address) {
  throw DataError(fmt::format("{} is not the type of asset that is wanted here", address));
}

// The shortcut is only for an address that is already loaded; a label finds no location and goes
// on to its packs. `key` is taken by value because the caller's string may be gone when the
// coroutine resumes.
Task<> AssetStore::Prepare(std::string key) {
  if (const AssetLocation* location = Find(key); location && m_loaded.contains(KeyOf(*location))) co_return;
  const Download download = StartDownload(key);
  co_await NextFrame();
  co_await Until([&download] { return download.IsDone(); });
  if (!download.Succeeded()) throw DataError(download.Error());
}

Task<std::vector<std::shared_ptr<Asset>>> AssetStore::LoadAllAsync(std::string key) {
  co_await Prepare(key);
  std::vector<std::shared_ptr<Asset>> assets;
  // Looked up after the wait, not before, as the catalogs may have changed in the meantime.
  for (const AssetLocation* location : Locations(key)) {
    Guarded(key, [&] { assets.push_back(LoadLocation(*location).asset); });
  }
  co_return assets;
}

void AssetStore::UnloadUnused() {
  // A count of one means that only `m_loaded` holds the asset. An entry still being loaded has no
  // asset and a count of zero, so it stays.
  const auto isUnused = [](const auto& entry) { return !entry.second.isKept && entry.second.asset.use_count() == 1; };
  // Freeing one asset may leave those it needed unused.
  while (std::erase_if(m_loaded, isUnused) > 0) {
  }
}

// Names go through a set, so a pack that several assets share is returned once, and `DownloadSize`
// counts it once.
std::vector<const ContentPack*> AssetStore::PacksNeeded(std::string_view key) {
  std::set<std::string_view> names;
  for (const AssetLocation* location : Locations(key))
    names.insert(location->packsNeeded.begin(), location->packsNeeded.end());
  std::vector<const ContentPack*> packs;
  for (std::string_view name : names) packs.push_back(&Opened().Pack(name));
  return packs;
}

int64_t AssetStore::DownloadSize(std::string_view key) {
  int64_t size = 0;
  for (const ContentPack* pack : PacksNeeded(key)) size += Opened().packs.Has(*pack) ? 0 : pack->size;
  return size;
}

Download AssetStore::StartDownload(std::string_view key) {
  std::vector<std::shared_ptr<PackTransfer>> transfers;
  for (const ContentPack* pack : PacksNeeded(key)) {
    if (!Opened().packs.Has(*pack)) transfers.push_back(Opened().packs.Fetch(*pack, m_serverUrl));
  }
  return Download(std::move(transfers));
}

// A pack shared with assets outside `key` goes for them too. Assets in `m_loaded` stay loaded.
void AssetStore::RemoveDownloads(std::string_view key) {
  for (const ContentPack* pack : PacksNeeded(key)) Opened().packs.Remove(*pack);
}

Task<std::string> AssetStore::FetchFromServer(std::string file) {
  const HttpReply reply = co_await Fetch({.url = m_serverUrl + "/" + file, .timeout = kCatalogTimeout});
  if (!reply.Succeeded()) throw DataError(fmt::format("{} could not be fetched: {}", file, reply.error));
  co_return reply.body;
}

// Any difference in hash counts as newer, as hashes have no order. Without a server there is
// nothing to ask.
Task<bool> AssetStore::HasNewerCatalog() {
  if (m_serverUrl.empty()) co_return false;
  const std::string hash = co_await FetchFromServer("catalog.hash");
  co_return Trim(hash) != Opened().remote->Hash();
}

Task<> AssetStore::UpdateCatalog() {
  const std::string hash = co_await FetchFromServer("catalog.hash");
  const std::string text = co_await FetchFromServer("catalog.tsv");
  // The two files are fetched one after the other, so the server may change between them; the
  // mismatch then throws before anything is replaced.
  if (ContentHash(text) != Trim(hash)) throw DataError("the remote catalog does not have the hash announced for it");
  // Comes before the write, so a text that does not parse or names no pack for an asset never
  // reaches the disk. If the write fails, the new catalog is still in use for this run.
  Opened().ReplaceRemote(text);
  WriteFileAtomically(Opened().updateFile, text);
}

}  // namespace quellin
