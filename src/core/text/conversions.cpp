/*
 * Converts between text and other values (Base64, integer lists, enum names, vectors) and copies
 * same-named fields between records of different types. The integer list functions share one
 * template that drops what it cannot parse, whereas the vector parser throws on a bad number. No
 * function depends on an earlier call to another.
 */
#include "core/text/conversions.h"

#include <stdexcept>

#include "core/debug.h"
#include "engine/base/fields.h"
#include "engine/base/format.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"
#include "platform/device_id.h"

namespace quellin {
namespace {

// The result can be shorter than the input, so positions need not match: "1", "x", "3" gives {1,
// 3}.
template <class Integer>
std::vector<Integer> Integers(std::span<const std::string> strings) {
  std::vector<Integer> integers;
  for (const std::string& entry : strings) {
    if (const auto integer = TryParse<Integer>(entry)) integers.push_back(*integer);
  }
  return integers;
}

}  // namespace

std::string Extension::ToBase64(std::string_view str) { return EncodeBase64(str); }

std::string Extension::FromBase64(std::string_view str) { return ToValidUtf8(DecodeBase64(str)); }

std::vector<int> Extension::ToIntList(std::span<const std::string> strings) { return Integers<int>(strings); }

std::vector<int64_t> Extension::ToLongList(std::span<const std::string> strings) { return Integers<int64_t>(strings); }

std::vector<int> Extension::SplitToIntList(std::string_view str, char separator) {
  return ToIntList(Split(str, separator));
}

// The separator is passed as a one-character view of the parameter itself, so the view is good
// only during this call.
std::string Extension::Join(std::span<const int> str, char separator) { return quellin::Join(str, {&separator, 1}); }

std::string GameUtil::ConvertString(const EnumNames& names, int value) {
  const std::string_view name = names.NameOf(value);
  if (name.empty()) Debug::LogError("Cannot Convert Enum To String");
  return std::string(name);
}

// Walks the target's fields again for each source field, so the cost is the product of the two
// counts. A source field without a namesake is skipped. A mismatch throws midway and leaves the
// fields before it already copied.
void GameUtil::CopyFields(FunctionRef<void(Fields&)> source, FunctionRef<void(Fields&)> target) {
  const auto copyField = [&](const Field& from) {
    const auto assignNamesake = [&](const Field& to) {
      if (to.name != from.name) return;
      // The assignment gets bare addresses, so kind and type must be found equal first.
      if (to.type->kind != from.type->kind || *to.type->info != *from.type->info || !to.type->assign) {
        throw std::logic_error(fmt::format("the field {} cannot be assigned", to.name));
      }
      to.type->assign(to.address, from.address);
    };
    FieldVisitor targetFields(assignNamesake);
    target(targetFields);
  };
  FieldVisitor sourceFields(copyField);
  source(sourceFields);
}

Vec3 GameUtil::CommaStringToVector3(std::string_view commaString) {
  Vec3 vector(0);
  if (commaString.empty()) return vector;
  const std::vector<std::string> parts = Split(commaString, ',');
  for (int axis = 0; axis < 3 && axis < std::ssize(parts); ++axis) {
    vector[axis] = static_cast<float>(Parse<double>(parts[axis], Culture::Invariant()));
  }
  return vector;
}

std::string GameUtil::Vector3ToCommaString(Vec3 vec) {
  // A culture with a decimal comma would write 1.5 as "1,5", which CommaStringToVector3 would read
  // as two axes.
  return FormatTextWith("{0},{1},{2}", std::array<FormatArg, 3>{vec.x, vec.y, vec.z}, Culture::Invariant());
}

std::string GameUtil::GetUniqueDeviceID() { return DeviceId(); }

}  // namespace quellin
