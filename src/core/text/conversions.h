#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/function_ref.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace quellin {

class Fields;

namespace Extension {

std::string ToBase64(std::string_view str);
// Always gives valid UTF-8. Throws DataError when `str` is not Base64.
std::string FromBase64(std::string_view str);

// Entries that are not integers are skipped.
std::vector<int> ToIntList(std::span<const std::string> strings);
std::vector<int64_t> ToLongList(std::span<const std::string> strings);
std::vector<int> SplitToIntList(std::string_view str, char separator = ',');
inline std::vector<int> ToIntArr(std::span<const std::string> strings) { return ToIntList(strings); }
inline std::vector<int> SplitToIntArr(std::string_view str, char separator = ',') {
  return SplitToIntList(str, separator);
}
std::string Join(std::span<const int> str, char separator = ',');

// For an empty pointer or optional, and for a reference that is empty or whose target is destroyed.
template <class Handle>
bool IsEngineNull(const Handle& obj) {
  return !obj;
}

}  // namespace Extension

namespace EngineObjectUtility {

// False for a reference that never had a target.
inline bool IsDestroyed(AnyRef target) { return target.Id() != AnyRef().Id() && !target; }

}  // namespace EngineObjectUtility

namespace GameUtil {

std::string ConvertString(const EnumNames& names, int value);

// The member's name. A value that has none is logged and gives the empty text.
template <Enum T>
std::string ConvertString(T enumValue) {
  return ConvertString(NamesOf<T>(), ToInt(enumValue));
}

void CopyFields(FunctionRef<void(Fields&)> source, FunctionRef<void(Fields&)> target);

// Between records of one type this is assignment. Otherwise it copies each described field that `tar` has too, and
// throws std::logic_error when their types differ. What a pointer refers to is shared, not copied.
template <class Source, class Target>
void DeepCopy(const Source& src, Target& tar) {
  if constexpr (std::is_same_v<Source, Target>) {
    tar = src;
  } else {
    CopyFields([&](Fields& fields) { const_cast<Source&>(src).Describe(fields); },
               [&](Fields& fields) { tar.Describe(fields); });
  }
}

// "x,y,z", with a decimal point in every culture. Missing axes are 0 and further ones ignored. Throws DataError.
Vec3 CommaStringToVector3(std::string_view commaString);
std::string Vector3ToCommaString(Vec3 vec);

std::string GetUniqueDeviceID();

}  // namespace GameUtil

}  // namespace quellin
