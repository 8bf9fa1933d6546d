/*
 * Checks that any JSON the parser accepts is written and parsed back to an equal document, and
 * that a typed record read from the same text can be written and read again.
 */
#include "engine/base/json.h"

#include <cstdlib>
#include <map>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"

namespace quellin {
namespace {

NAMED_ENUM(Flag, A = 1, B = 2);

// A field of each kind, under names short enough for the fuzzer to hit.
struct Record {
  bool b = false;
  uint8_t i = 0;
  float f = 0;
  Decimal d;
  DateTime t;
  TimeSpan s;
  Flag e = Flag::A;
  Vec2i v{0};
  Quat q = kNoRotation;
  Color c;
  std::optional<std::string> o;
  std::vector<uint8_t> y;
  std::array<int, 2> a{};
  std::map<int, std::vector<Decimal>> m;

  RECORD_FIELDS(b, i, f, d, t, s, e, v, q, c, o, y, a, m)
};

void Check(std::string_view text) {
  const auto document = TryFromJson<Value>(text);
  if (!document) return;
  if (ParseJson(WriteJson(*document)) != *document) std::abort();
  // The record is not compared, only read again; an exception here is not caught and so ends the
  // run.
  if (const auto record = TryFromJson<Record>(text)) FromJson<Record>(ToJson(*record));
}

}  // namespace
}  // namespace quellin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quellin::Check({reinterpret_cast<const char*>(data), size});
  return 0;
}
