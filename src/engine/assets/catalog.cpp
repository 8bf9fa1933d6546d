/*
 * Turns the tab-separated text of a catalog into packs, assets and an index from address to asset,
 * and forms the file names that packs are stored under. The constructor does all the parsing, line
 * by line through ReadLine, and nothing is added afterwards, so what Find and FindPack point to
 * stays put until the catalog is replaced or destroyed. A line that breaks a rule throws
 * DataError, and no catalog is made.
 */
#include "engine/assets/catalog.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/base/errors.h"
#include "engine/base/strings.h"
#include "engine/crypto/digest.h"
#include "engine/crypto/encoding.h"

namespace quellin {
namespace {

constexpr size_t kHashDigits = 64;
constexpr size_t kHashDigitsInFileName = 16;
// Bounds offsets as well as sizes, so that adding the two in ReadLine stays far below the limit of
// int64_t.
constexpr int64_t kLargestFile = int64_t{1} << 32;

int64_t ReadSize(std::string_view text) {
  const std::optional<int64_t> size = ParseNumber<int64_t>(text);
  if (!size || *size < 0 || *size > kLargestFile) throw DataError(fmt::format("'{}' is not a size", text));
  return *size;
}

// Hashes and pack names become file names, so they are held to characters that mean nothing in a path.
std::string ReadHash(std::string text) {
  // Upper-case digits are refused too, because hashes are compared as text with what ContentHash
  // gives.
  if (text.size() != kHashDigits || text.find_first_not_of("0123456789abcdef") != std::string::npos) {
    throw DataError(fmt::format("'{}' is not a hash", text));
  }
  return text;
}

std::string ReadPackName(std::string text) {
  const auto isPlain = [](char c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
  };
  if (text.empty() || !std::ranges::all_of(text, isPlain))
    throw DataError(fmt::format("'{}' is not a pack name", text));
  return text;
}

// An empty cell gives an empty list, and "a||b" gives a and b.
std::vector<std::string> ReadList(std::string_view text) { return Split(text, '|', EmptyParts::Drop); }

}  // namespace

std::string ContentHash(std::string_view bytes) { return EncodeHex(Sha256(bytes)); }

std::string ContentPack::FileName() const {
  return fmt::format("{}-{}.pack", name, hash.substr(0, kHashDigitsInFileName));
}

Catalog::Catalog(std::string_view text, std::string_view origin, bool hashed) {
  if (hashed) m_hash = ContentHash(text);
  int number = 0;
  // After the last newline find gives npos, which min turns into the end of the text; begin then
  // lands one past the size and the loop stops. Empty lines are skipped but still counted, so that
  // the number in an error is that of the line in the text.
  for (size_t begin = 0; begin <= text.size();) {
    const size_t end = std::min(text.find('\n', begin), text.size());
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    ++number;
    try {
      if (!line.empty()) ReadLine(line);
    } catch (const DataError& error) {
      throw DataError(fmt::format("{}:{}: {}", origin, number, error.what()));
    }
  }
}

const std::string& Catalog::Hash() const {
  if (!m_hash) throw std::logic_error("the catalog was read without its hash");
  return *m_hash;
}

void Catalog::ReadLine(std::string_view line) {
  std::vector<std::string> cells = Split(line, '\t');
  if (cells[0] == "pack" && cells.size() == 4) {
    m_packs[cells[1]] = {.name = ReadPackName(cells[1]), .hash = ReadHash(cells[2]), .size = ReadSize(cells[3])};
    return;
  }
  if (cells[0] != "asset" || cells.size() != 11) throw DataError("neither a pack nor an asset");

  AssetLocation location{.type = std::move(cells[1]),
                         .name = std::move(cells[2]),
                         .hash = ReadHash(std::move(cells[3])),
                         .size = ReadSize(cells[4]),
                         .pack = std::move(cells[5]),
                         .offset = ReadSize(cells[6]),
                         .addresses = ReadList(cells[7]),
                         .labels = ReadList(cells[8]),
                         .packsNeeded = ReadList(cells[9]),
                         .source = std::move(cells[10])};
  if (location.addresses.empty()) throw DataError("an asset without an address");
  // The pack's line must come before those of its assets, or FindPack gives null here. A pack of
  // 100 bytes takes an asset of 40 at offset 60, but not one of 41.
  if (!location.pack.empty()) {
    const ContentPack* pack = FindPack(location.pack);
    if (!pack || location.offset + location.size > pack->size) throw DataError("an asset outside its pack");
  }
  // The index is the one that push_back is about to fill, so this has to come first. An index
  // survives the growth of the vector, where a pointer would not. As emplace leaves an existing
  // entry alone, the first asset with an address keeps it.
  for (const std::string& address : location.addresses) m_byAddress.emplace(address, m_locations.size());
  m_locations.push_back(std::move(location));
}

const AssetLocation* Catalog::Find(std::string_view address) const {
  const auto found = m_byAddress.find(std::string(address));
  return found == m_byAddress.end() ? nullptr : &m_locations[found->second];
}

const ContentPack* Catalog::FindPack(std::string_view name) const {
  const auto found = m_packs.find(name);
  return found == m_packs.end() ? nullptr : &found->second;
}

}  // namespace quellin
