/*
 * Packs and unpacks byte strings, as gzip streams in memory through zlib and as zip files on disk
 * through libzip. The gzip pair drives a z_stream, while the zip pair opens an archive, goes
 * through its entries and reaches libzip's functions by way of ZipLibrary. Handles end the streams
 * and discard or close what is open when an error throws. Both unpacking functions count the
 * output as it arrives and stop once it passes the caller's limit.
 */
#include "engine/crypto/archive.h"

#include <array>

#define ZLIB_CONST
#include <fmt/format.h>
#include <zip.h>
#include <zlib.h>

#include "engine/base/shared_library.h"
#include "engine/crypto/openssl_support.h"

namespace quellin {
namespace {

// The 16 added to the window bits, 15 + 16 = 31, makes zlib write and expect a gzip header and
// trailer instead of its own.
constexpr int kGzipWindow = MAX_WBITS + 16;
constexpr size_t kChunkSize = 16 << 10;

// The archive library's functions without their prefix. It is opened at the first call: only saved and downloaded
// files use it, and it brings a compressor of its own, which the start of the program does without.
QUELLIN_LIBRARY_FUNCTIONS(ZipFunctions, "libzip.so.4", zip_, open, close, discard, strerror, error_init_with_code,
                          error_strerror, error_fini, source_buffer, source_free, file_add, set_file_compression,
                          file_set_encryption, set_default_password, get_num_entries, get_name, fopen_index, fread,
                          fclose, file_strerror);

// The first caller builds the static while other threads wait for it. If opening throws, the next
// call tries again.
const ZipFunctions& ZipLibrary() {
  static const ZipFunctions functions;
  return functions;
}

// A Handle takes its freeing function as a template argument, fixed at compile time, while
// libzip's functions are found at run time, so these wrappers stand between the two.
void Discard(zip_t* zip) { ZipLibrary().discard(zip); }
void Finish(zip_error_t* error) { ZipLibrary().error_fini(error); }
int Close(zip_file_t* file) { return ZipLibrary().fclose(file); }

using Zip = Handle<zip_t, Discard>;

// The message copies the reason, which may lie in an archive or error that the unwinding then
// frees.
[[noreturn]] void Fail(const std::filesystem::path& file, std::string_view reason) {
  throw DataError(fmt::format("{}: {}", file.string(), reason));
}

Zip Open(const std::filesystem::path& file, int flags) {
  int code = 0;
  Zip zip(ZipLibrary().open(file.c_str(), flags, &code));
  if (zip) return zip;
  zip_error_t error;
  ZipLibrary().error_init_with_code(&error, code);
  const Handle<zip_error_t, Finish> release(&error);
  Fail(file, ZipLibrary().error_strerror(&error));
}

bool Add(zip_t* zip, const ZipEntry& entry, const ZipOptions& options) {
  // The final 0 leaves the bytes with the caller: libzip points at them and reads them as the
  // archive closes, so the entries must stay unchanged until then.
  zip_source_t* source = ZipLibrary().source_buffer(zip, entry.bytes.data(), entry.bytes.size(), 0);
  const zip_int64_t index = ZipLibrary().file_add(zip, entry.name.c_str(), source, ZIP_FL_ENC_GUESS);
  if (index < 0) {
    // file_add takes over the source only when it succeeds. After a failure, such as a name that
    // the archive already has, it is still ours to free.
    ZipLibrary().source_free(source);
    return false;
  }
  if (ZipLibrary().set_file_compression(zip, index, ZIP_CM_DEFLATE, options.level) != 0) return false;
  return options.password.empty() ||
         ZipLibrary().file_set_encryption(zip, index, ZIP_EM_TRAD_PKWARE, options.password.c_str()) == 0;
}

}  // namespace

std::string Gzip(std::string_view bytes) {
  z_stream stream{.next_in = Raw(bytes), .avail_in = static_cast<uInt>(Length(bytes))};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::bad_alloc();
  }
  const Handle<z_stream, deflateEnd> release(&stream);
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_out = Raw(packed);
  stream.avail_out = packed.size();
  // deflateBound allowed for the worst case, so a single call with Z_FINISH has room to reach the
  // stream's end.
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw DataError("gzip failed");
  packed.resize(stream.total_out);
  return packed;
}

std::string Gunzip(std::string_view packed, size_t sizeLimit) {
  z_stream stream{.next_in = Raw(packed), .avail_in = static_cast<uInt>(Length(packed))};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) throw std::bad_alloc();
  const Handle<z_stream, inflateEnd> release(&stream);
  std::string bytes;
  for (int status = Z_OK; status != Z_STREAM_END;) {
    bytes.resize(stream.total_out + kChunkSize);
    // Growing the string may move it, so the output pointer is set anew each round; after one full
    // chunk the second starts at byte 16384.
    stream.next_out = Raw(bytes) + stream.total_out;
    stream.avail_out = kChunkSize;
    status = inflate(&stream, Z_NO_FLUSH);
    // Input that ends early gives Z_BUF_ERROR, which is neither accepted status, so a cut stream
    // throws here instead of looping.
    if (status != Z_OK && status != Z_STREAM_END) throw DataError("not a whole gzip stream");
    if (stream.total_out > sizeLimit) throw DataError("the gzip stream unpacks to too much");
  }
  bytes.resize(stream.total_out);
  return bytes;
}

void WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries, const ZipOptions& options) {
  Zip zip = Open(file, ZIP_CREATE | ZIP_TRUNCATE);
  for (const ZipEntry& entry : entries) {
    if (!Add(zip.get(), entry, options)) Fail(file, ZipLibrary().strerror(zip.get()));
  }
  // The compressing and writing happen here. A failed close leaves the archive open, so its Handle
  // still has to discard it.
  if (ZipLibrary().close(zip.get()) != 0) Fail(file, ZipLibrary().strerror(zip.get()));
  (void)zip.release();  // closing has freed it
}

std::vector<ZipEntry> ReadZip(const std::filesystem::path& file, const std::string& password, size_t sizeLimit) {
  const Zip zip = Open(file, ZIP_RDONLY);
  if (!password.empty()) ZipLibrary().set_default_password(zip.get(), password.c_str());
  std::vector<ZipEntry> entries;
  size_t total = 0;
  for (zip_int64_t index = 0; index < ZipLibrary().get_num_entries(zip.get(), 0); ++index) {
    const char* name = ZipLibrary().get_name(zip.get(), index, 0);
    if (name && std::string_view(name).ends_with('/')) continue;
    const Handle<zip_file_t, Close> source(ZipLibrary().fopen_index(zip.get(), index, 0));
    if (!name || !source) Fail(file, ZipLibrary().strerror(zip.get()));

    std::string& bytes = entries.emplace_back(name).bytes;
    std::array<char, kChunkSize> chunk;
    while (const zip_int64_t count = ZipLibrary().fread(source.get(), chunk.data(), chunk.size())) {
      if (count < 0) Fail(file, ZipLibrary().file_strerror(source.get()));
      // The sum runs over all entries and is checked before the bytes are kept: under a limit of
      // 64 MiB, the second of two 40 MiB files fails once it passes 24.
      total += count;
      if (total > sizeLimit) Fail(file, "the archive unpacks to too much");
      bytes.append(chunk.data(), count);
    }
  }
  return entries;
}

}  // namespace quellin
