#include "engine/assets/asset_store.h"

#include <chrono>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/assets/text_asset.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/base/value.h"
#include "engine/transport/http_server.h"
#include "engine/transport/network.h"
#include "tests/support/engine_test.h"
#include "tests/support/served_packs.h"

namespace quellin {
namespace {

using AssetStoreTest = EngineTest;

TEST_F(AssetStoreTest, AssetStaysLoadedWhileItIsHeld) {
  auto note = Await(Assets().LoadAsync<TextAsset>("tests/assets/note.txt"));
  EXPECT_EQ(note->name, "note");
  Assets().UnloadUnused();
  EXPECT_EQ(Assets().Load("tests/assets/note.txt"), note);

  const std::weak_ptr<TextAsset> released = std::exchange(note, nullptr);
  EXPECT_FALSE(released.expired());
  Assets().UnloadUnused();
  EXPECT_TRUE(released.expired());
}

TEST_F(AssetStoreTest, FindsByLabelAndInTheBuiltInFolder) {
  EXPECT_EQ(Await(Assets().LoadAllAsync("TestFar")).size(), 2u);
  EXPECT_EQ(Assets().LoadBuiltIn<TextAsset>("Notes/first")->Text(), "built in");
  EXPECT_FALSE(Assets().Contains("Notes/first"));
  EXPECT_FALSE(Assets().TryLoad<TextAsset>("tests/assets/far/stall"));
  EXPECT_THROW(Assets().Load("tests/assets/note.txt#part"), DataError);
}

// A client that was shipped knowing one pack, Maps, with one text in it, and a server that has it.
class AssetDownloadTest : public ServedPacksTest {
 protected:
  std::string LoadMap() { return Await(Assets().LoadAsync<TextAsset>("map"))->Text(); }

  static std::vector<std::filesystem::path> DownloadedPacks() {
    std::vector<std::filesystem::path> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(DataFolder())) {
      if (file.is_regular_file() && file.path().extension() != ".tsv") files.push_back(file.path());
    }
    return files;
  }
};

// The program reads the catalogs beside the opening of its window. The store opens with what was read, unless the file
// has changed since, and a damaged one is told of when the store opens, as one read then would be.
TEST_F(AssetDownloadTest, CatalogsReadAheadAreOpenedUnlessChanged) {
  AssetStore::SetDefaults({.contentFolder = m_shipped.Path()});
  const auto rewrite = [&](const char* name, const std::string& text) {
    const std::filesystem::path file = m_shipped.Path() / "local" / name;
    const auto before = std::filesystem::last_write_time(file);
    WriteFileAtomically(file, text);
    // A file written in the same tick of the clock would keep its time.
    std::filesystem::last_write_time(file, before + 1s);
  };
  rewrite("catalog.tsv", "asset\tbroken\n");
  AssetStore::ReadAhead();
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THAT([&] { Assets().Open({.contentFolder = m_shipped.Path()}); },
                testing::ThrowsMessage<DataError>(testing::HasSubstr("catalog.tsv:1")));
  }

  rewrite("catalog.tsv", "");
  AssetStore::ReadAhead();
  rewrite("remote.tsv", "");
  Assets().Open({.contentFolder = m_shipped.Path()});
  EXPECT_FALSE(Assets().Contains("map"));
}

// The documents that one start parsed are parsed beside the next one's window and handed to the first load that asks,
// unless the file has changed since; the others parse what they read.
TEST_F(AssetDownloadTest, DocumentsParsedAtTheLastStartAreParsedAhead) {
  std::string catalog;
  for (const char* name : {"rows", "more"}) {
    const std::string shipped = R"({"rows": 1})";
    WriteFileAtomically(m_shipped.Path() / "local" / ContentHash(shipped), shipped);
    catalog += fmt::format("asset\ttext\t{0}\t{1}\t{2}\t\t0\t{0}\t\t\t{0}.json:1\n", name, ContentHash(shipped),
                           shipped.size());
  }
  WriteFileAtomically(m_shipped.Path() / "local/catalog.tsv", catalog);
  const std::filesystem::path file = m_shipped.Path() / "local" / ContentHash(R"({"rows": 1})");
  AssetStore::SetDefaults({.contentFolder = m_shipped.Path()});
  const std::filesystem::path documents = DataFolder() / "documents.tsv";
  const auto read = [] { return std::string(R"({"rows": 2})"); };
  const auto start = [&] {
    AssetStore::ReadAhead(documents);
    Assets().Open({.contentFolder = m_shipped.Path()});
    const int64_t first = Assets().Document("rows", read)["rows"].AsInteger();
    const int64_t again = Assets().Document("rows", read)["rows"].AsInteger();
    AssetStore::RememberDocuments(documents);
    return std::pair(first, again);
  };

  EXPECT_EQ(start(), (std::pair<int64_t, int64_t>(2, 2)));  // nothing was remembered yet
  EXPECT_EQ(ReadFile(documents), "rows\n");
  EXPECT_EQ(start(), (std::pair<int64_t, int64_t>(1, 2)));

  // The one parsed after it is waited for, so the first has been parsed when its file changes.
  WriteFileAtomically(documents, "rows\nmore\n");
  AssetStore::ReadAhead(documents);
  Assets().Open({.contentFolder = m_shipped.Path()});
  EXPECT_EQ(Assets().Document("more", read)["rows"].AsInteger(), 1);
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 1s);
  EXPECT_EQ(Assets().Document("rows", read)["rows"].AsInteger(), 2);
  AssetStore::RememberDocuments(documents);
}

TEST_F(AssetDownloadTest, PackIsDownloadedOnceAndKept) {
  EXPECT_EQ(Assets().DownloadSize("world"), 9);
  EXPECT_THROW(Assets().Load("map"), DataError);

  const Download download = Assets().StartDownload("world");
  EXPECT_EQ(download.Progress(), 0);
  EXPECT_EQ(LoadMap(), "first map");
  EXPECT_TRUE(download.Succeeded());
  EXPECT_EQ(download.BytesDone(), 9);
  EXPECT_EQ(m_requests, 1);

  Open();
  EXPECT_EQ(Assets().DownloadSize("world"), 0);
  Assets().RemoveDownloads("world");
  EXPECT_EQ(Assets().DownloadSize("map"), 9);
}

TEST_F(AssetDownloadTest, BadDownloadKeepsNothingAndTheNextTrySucceeds) {
  for (const char* answer : {"first", "first mop", "first map and more", static_cast<const char*>(nullptr)}) {
    if (answer) {
      m_served[m_packPath] = answer;
    } else {
      m_served.erase(m_packPath);
    }
    const Download download = Assets().StartDownload("world");
    ASSERT_TRUE(RunUntil([&] { return download.IsDone(); }));
    EXPECT_THAT(download.Error(), testing::HasSubstr("Maps"));
    EXPECT_THAT(DownloadedPacks(), testing::IsEmpty());
  }
  Offer("first map");
  EXPECT_EQ(LoadMap(), "first map");
}

// A client stopped between a pack's arrival and its rename leaves the draft beside the pack, as it may the downloaded
// catalog's. The next start removes them, and keeps a draft that another client may still be writing.
TEST_F(AssetDownloadTest, DraftsLeftByAStoppedClientAreRemovedAtTheNextStart) {
  LoadMap();
  const std::filesystem::path pack = DownloadedPacks().at(0);
  const std::filesystem::path packDraft = pack.string() + ".k3Xq9Z",
                              catalogDraft = pack.parent_path() / "catalog-0123456789abcdef.tsv.a1B2c3";
  const std::filesystem::path writing = pack.string() + ".Rt7m2P", kept = pack.parent_path() / "notes.txt";
  for (const auto& file : {packDraft, catalogDraft, writing, kept}) WriteCacheFile(file, "first m");
  for (const auto& file : {packDraft, catalogDraft, kept})
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));

  // Old files that only look like drafts: another kind of file's, a link to a pack's copy, a folder.
  const std::filesystem::path backup = pack.parent_path() / "notes.txt.backup", link = pack.string() + ".L1nk00",
                              folder = pack.string() + ".F0lder", copy = pack.parent_path().parent_path() / "copy";
  std::filesystem::copy_file(pack, copy);
  WriteCacheFile(backup, "mine");
  std::filesystem::create_symlink(copy, link);
  std::filesystem::create_directory(folder);
  for (const auto& file : {backup, copy, folder})
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));

  // An old draft whose writer, another client on this folder, still holds its lock: a write slower than a minute.
  const std::filesystem::path slow = pack.string() + ".Sl0wly";
  WriteCacheFile(slow, "first m");
  std::filesystem::last_write_time(slow, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
  const int writer = open(slow.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(writer, LOCK_EX | LOCK_NB), 0);

  Open();
  EXPECT_FALSE(std::filesystem::exists(packDraft));
  EXPECT_FALSE(std::filesystem::exists(catalogDraft));
  for (const auto& file : {writing, kept, backup, link, folder, copy, slow})
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  EXPECT_EQ(Assets().DownloadSize("world"), 0);
  EXPECT_EQ(LoadMap(), "first map");
  EXPECT_EQ(m_requests, 1);

  close(writer);  // that client stopped before its rename
  Open();
  EXPECT_FALSE(std::filesystem::exists(slow));
}

TEST_F(AssetDownloadTest, PackDamagedOnDiskIsDownloadedAgain) {
  LoadMap();
  Open();
  WriteFileAtomically(DownloadedPacks().at(0), "first mop");
  EXPECT_THROW(LoadMap(), DataError);
  EXPECT_EQ(LoadMap(), "first map");
}

TEST_F(AssetDownloadTest, NewerCatalogReplacesThePackAndSurvivesARestart) {
  LoadMap();
  EXPECT_FALSE(Await(Assets().HasNewerCatalog()));
  Offer("second map");
  EXPECT_TRUE(Await(Assets().HasNewerCatalog()));
  Await(Assets().UpdateCatalog());

  Open();
  EXPECT_FALSE(Await(Assets().HasNewerCatalog()));
  EXPECT_EQ(LoadMap(), "second map");
  EXPECT_EQ(DownloadedPacks().size(), 1u);
}

// What was handed out from a catalog that an update replaced is read from the pack that that catalog names: while the
// older pack is still here it gives the older bytes, and once the newer pack has taken its place it is missing, which
// leaves the newer pack alone rather than taking it for a damaged copy of the older.
TEST_F(AssetDownloadTest, AssetOfAReplacedCatalogIsReadFromItsOwnPack) {
  LoadMap();
  const AssetLocation* first = Assets().Find("map");
  Offer("second map");
  Await(Assets().UpdateCatalog());
  EXPECT_EQ(Assets().ReadBytes(*first), "first map");

  EXPECT_EQ(LoadMap(), "second map");
  EXPECT_THAT([&] { Assets().ReadBytes(*first); },
              testing::ThrowsMessage<DataError>(testing::HasSubstr("not downloaded")));
  EXPECT_EQ(DownloadedPacks().size(), 1u);
  const int requests = m_requests;
  Open();
  EXPECT_EQ(Assets().DownloadSize("world"), 0);
  EXPECT_EQ(LoadMap(), "second map");
  EXPECT_EQ(m_requests, requests);
}

TEST_F(AssetDownloadTest, CatalogThatIsDamagedOrReachesOutsideIsRefused) {
  const std::string good = CatalogOf("other");
  for (const std::string& catalog : {
           ReplaceAll(good, "Maps", "../Maps"),
           ReplaceAll(good, ContentHash("other"), "../../" + ContentHash("other").substr(6)),
           ReplaceAll(good, "\tMaps\t0\t", "\tMaps\t1\t"),
           ReplaceAll(good, "\tMaps\t0\t", "\t\t0\t"),
           ReplaceAll(good, "\t5", "\t-5"),
           std::string("<html>"),
       }) {
    OfferCatalog(catalog);
    EXPECT_THROW(Await(Assets().UpdateCatalog()), DataError) << catalog;
  }
  OfferCatalog(good);
  m_served["/catalog.tsv"] = good.substr(0, good.find('\n') + 1);
  EXPECT_THROW(Await(Assets().UpdateCatalog()), DataError) << "cut at the end of a line";

  Open();
  EXPECT_EQ(LoadMap(), "first map");
}

}  // namespace
}  // namespace quellin
