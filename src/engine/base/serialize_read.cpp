/*
 * Turns a Value into fields in memory, guided by the FieldType of each. Plain kinds go through
 * ReadPlain, which returns a misfit instead of throwing it, so TryReadValue can probe them
 * cheaply. A Reader handles the rest: it calls itself for nested records, lists and maps, throws
 * DataError at a misfit and gathers the path to it while the error unwinds. NamingThePlace wraps
 * the outermost call and puts that path into the message.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/base/format.h"
#include "engine/base/serialize.h"
#include "engine/base/strings.h"
#include "engine/crypto/encoding.h"

namespace quellin {
namespace {

using detail::As;

[[noreturn]] void Refuse(const Value& value, std::string_view expected) {
  constexpr size_t kLongestQuote = 32;  // more than a mistyped name or number, less than a token
  // Text that is empty or too long to quote is reported by the kind of the value alone.
  const bool quote = !value.Text().empty() && value.Text().size() <= kLongestQuote;
  throw DataError(fmt::format("expected {}, found {}", expected,
                              quote ? fmt::format("'{}'", value.Text()) : std::string(KindName(value.GetKind()))));
}

template <class T>
T Require(std::optional<T> read, const Value& value, std::string_view expected) {
  if (!read) Refuse(value, expected);
  return *read;
}

bool IsEmptyText(const Value& value) { return value.IsString() && value.Text().empty(); }

std::string_view TrimmedText(const Value& value) { return value.IsString() ? Trim(value.Text()) : value.Text(); }

std::optional<int64_t> TryInteger(const Value& value) {
  // The direct parse takes the common case; the decimal behind it accepts forms such as "12.0",
  // which equals its truncation and gives 12, while "12.5" is refused. The range is checked before
  // ToInt64 converts.
  if (const auto plain = ParseNumber<int64_t>(value.Text())) return plain;
  const auto number = Decimal::TryParse(TrimmedText(value));
  if (!number || *number != number->Truncate() || *number < INT64_MIN || *number > INT64_MAX) return std::nullopt;
  return number->ToInt64();
}

template <class Real>
std::optional<Real> TryReal(const Value& value) {
  std::string_view text = TrimmedText(value);
  if (text.starts_with('+')) text.remove_prefix(1);
  // Through a double, so that a number too small for a float is zero and not an error.
  const auto number = ParseNumber<double>(text);
  // Finiteness is tested after narrowing: 1e39 is a fine double but infinite as a float, so a
  // Float field refuses it and a Double field takes it.
  if (!number || !std::isfinite(static_cast<Real>(*number))) return std::nullopt;
  return static_cast<Real>(*number);
}

template <class Real>
Real ReadReal(const Value& value) {
  return Require(TryReal<Real>(value), value, "a number");
}

// A whole number is tried before the words, so 2 and "2" are both true and "0" is false.
std::optional<bool> TryBool(const Value& value) {
  if (value.IsBool()) return value.AsBool();
  if (const auto number = TryInteger(value)) return *number != 0;
  return TryParse<bool>(value.Text());
}

bool PutInteger(const Value& value, void* field, const FieldType& type) {
  if (const auto number = TryInteger(value); number && type.setInteger(field, *number)) return true;
  // Numbers above INT64_MAX fail TryInteger and can only go into a uint64_t: 18446744073709551615
  // is stored here, and is refused for every other integer type.
  const auto large = ParseNumber<uint64_t>(value.Text());
  if (!large || *type.info != typeid(uint64_t)) return false;
  As<uint64_t>(field) = *large;
  return true;
}

// Null, with `refused` set to the value or list item that is no member, where one is not.
std::optional<int64_t> TryEnum(const Value& value, const EnumNames& names, bool ignoreCase, const Value*& refused) {
  // Members are combined with a bitwise or, whether they come from a list or from a text with
  // commas: members worth 1 and 4 give 5. An empty list gives 0.
  int64_t flags = 0;
  if (value.IsList()) {
    for (const Value& item : value.Items()) {
      const auto member = TryEnum(item, names, ignoreCase, refused);
      if (!member) return std::nullopt;
      flags |= *member;
    }
    return flags;
  }
  // The whole text is tried as an exact name first, so that spelling wins over one that differs
  // only in case.
  if (const auto exact = value.IsString() ? names.ValueOf(value.Text()) : std::nullopt) return *exact;
  // A number is taken as it is, without a check that a member has that value.
  if (const auto number = TryInteger(value)) return *number;
  for (const std::string& part : Split(value.Text(), ',')) {
    const auto member = names.ValueOf(Trim(part), ignoreCase);
    if (!member) {
      refused = &value;
      return std::nullopt;
    }
    flags |= *member;
  }
  return flags;
}

// A value that does not fit, and what was expected in its place.
struct Refusal {
  const Value* value;
  std::string_view expected;
};

bool IsPlain(FieldKind kind) {
  switch (kind) {
    case FieldKind::Bool:
    case FieldKind::Integer:
    case FieldKind::Float:
    case FieldKind::Double:
    case FieldKind::Decimal:
    case FieldKind::String:
    case FieldKind::Enum:
    case FieldKind::DateTime:
    case FieldKind::TimeSpan:
      return true;
    default:
      return false;
  }
}

// Stores only a successful read, which is what keeps a field unchanged after a misfit.
template <class T>
bool Put(std::optional<T> read, void* field) {
  if (read) As<T>(field) = *std::move(read);
  return read.has_value();
}

// Reads a value other than null into a field of a plain kind without throwing: one that does not fit leaves the
// field as it was, and says why.
std::optional<Refusal> ReadPlain(const Value& value, void* field, const FieldType& type, bool ignoreCase) {
  // Takes whether the read succeeded, and gives a Refusal only when it did not.
  const auto refuse = [&](bool read, std::string_view expected) {
    return read ? std::nullopt : std::optional<Refusal>({&value, expected});
  };
  switch (type.kind) {
    case FieldKind::Bool:
      return refuse(Put(TryBool(value), field), "true or false");
    case FieldKind::Integer:
      return refuse(PutInteger(value, field, type), "a whole number that fits");
    case FieldKind::Float:
      return refuse(Put(TryReal<float>(value), field), "a number");
    case FieldKind::Double:
      return refuse(Put(TryReal<double>(value), field), "a number");
    case FieldKind::Decimal:
      return refuse(Put(Decimal::TryParse(TrimmedText(value)), field), "a decimal number");
    case FieldKind::String:
      if (value.IsList() || value.IsMap()) return Refusal{&value, "a text"};
      As<std::string>(field) = value.Text();
      return std::nullopt;
    case FieldKind::Enum: {
      // TryEnum points this at the offending item, so that the error quotes the one bad name in a
      // list and not the list.
      const Value* refused = nullptr;
      const auto flags = TryEnum(value, type.names(), ignoreCase, refused);
      if (!flags) return Refusal{refused, "a member of the enumeration"};
      return refuse(type.setInteger(field, *flags), "a smaller number");
    }
    case FieldKind::DateTime:
      // An empty text counts as read and leaves the date as it was, since Put is then not called.
      return refuse(IsEmptyText(value) || Put(TryParse<DateTime>(value.Text(), Culture::Invariant()), field), "a date");
    case FieldKind::TimeSpan:
      return refuse(Put(TimeSpan::TryParse(value.Text()), field), "a length of time");
    default:
      throw std::logic_error("not a plain kind");
  }
}

// `names` has a letter for each axis. A list may stop after `fewest`; axes not given keep their values.
void ReadAxes(const Value& value, float* axes, std::string_view names, size_t fewest) {
  // Axes are looked up by their one-letter names, and other keys are passed over even in strict
  // mode.
  if (value.IsMap()) {
    for (size_t i = 0; i < names.size(); ++i) {
      if (const Value* axis = value.Find(names.substr(i, 1))) axes[i] = ReadReal<float>(*axis);
    }
  } else if (value.Size() >= fewest && value.Size() <= names.size()) {
    std::ranges::transform(value.Items(), axes, ReadReal<float>);
  } else {
    Refuse(value, fmt::format("{} numbers", names.size()));
  }
}

template <class Vector>
Vector ReadVector(const Value& value, Vector vector) {
  // One number fills every axis, so 2 read into a Vec3 gives (2, 2, 2).
  if (value.IsNumber()) return Vector(ReadReal<float>(value));
  float axes[4] = {};
  for (int i = 0; i < Vector::length(); ++i) axes[i] = vector[i];
  // The last axis may be missing, though never below two numbers: [1, 2] read into a Vec3 of (0,
  // 0, 5) gives (1, 2, 5), while a Vec4 needs at least three.
  ReadAxes(value, axes, std::string_view("xyzw", Vector::length()), std::max(2, Vector::length() - 1));
  for (int i = 0; i < Vector::length(); ++i) vector[i] = axes[i];
  return vector;
}

Vec2i ReadWholeVector(const Value& value, Vec2i vector) {
  const Vec2 axes = ReadVector(value, Vec2(vector));
  // The axes have passed through floats, which hold every whole number only up to 2^24. So
  // 16777216 is accepted, while 16777218 and 2.5 are refused.
  if (axes != glm::trunc(axes) || std::max(std::abs(axes.x), std::abs(axes.y)) > 0x1p24f) {
    Refuse(value, "2 whole numbers");
  }
  return axes;
}

Quat ReadRotation(const Value& value) {
  if (value.IsList() && value.Size() == 3) return FromEuler(ReadVector(value, Vec3(0)));
  // Absent components come from the identity rotation and not from the field, unlike those of
  // vectors. A list must have all four, as a list of three was taken as angles above.
  float axes[] = {0, 0, 0, 1};
  ReadAxes(value, axes, "xyzw", 4);
  // The constructor takes w first, while the array has it last.
  return {axes[3], axes[0], axes[1], axes[2]};
}

Color ReadColor(const Value& value) {
  if (value.IsString()) return Require(Color::Parse(value.Text()), value, "a colour");
  // Absent channels come from opaque black and not from the field, so [1, 0, 0] is an opaque red.
  float channels[] = {0, 0, 0, 1};
  ReadAxes(value, channels, "rgba", 3);
  return {channels[0], channels[1], channels[2], channels[3]};
}

// Folds the letters A to Z only; other bytes must match exactly.
bool SameNameInAnyCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
  return std::ranges::equal(a, b, {}, lower, lower);
}

// Runs the whole description just to compare names, exactly and without touching the fields. A
// description may therefore run many times for one record, and must visit the same fields each
// time.
bool HasField(FunctionRef<void(Fields&)> describe, std::string_view name) {
  bool found = false;
  const auto compare = [&](const Field& field) { found |= field.name == name; };
  FieldVisitor visitor(compare);
  describe(visitor);
  return found;
}

// Serves one outermost read: the failed path is never cleared, and the options are held by
// reference and must outlive the reader.
class Reader {
 public:
  explicit Reader(const ReadOptions& options) : m_options(options) {}

  // Runs `read`, and puts the path to where it failed in front of its error.
  void NamingThePlace(FunctionRef<void()> read) {
    try {
      read();
    } catch (const DataError& error) {
      if (m_failedPath.empty()) throw;
      // The path gathered by Within starts with a dot when its first step is a name, and the
      // comparison drops it as 1 or 0 characters: ".seats[2].coin" becomes "seats[2].coin", while
      // "[2].coin" stays whole.
      throw DataError(fmt::format("{}: {}", m_failedPath.substr(m_failedPath[0] == '.'), error.what()));
    }
  }

  void Read(const Value& value, void* field, const FieldType& type) {
    // Null is dealt with before any kind is looked at, so the converters and the link callback
    // below never receive it at this level.
    if (value.IsNull()) return ReadNull(field, type);
    if (IsPlain(type.kind)) {
      if (const auto refusal = ReadPlain(value, field, type, !m_options.strict)) {
        Refuse(*refusal->value, refusal->expected);
      }
      return;
    }
    switch (type.kind) {
      case FieldKind::Vec2:
        As<Vec2>(field) = ReadVector(value, As<Vec2>(field));
        break;
      case FieldKind::Vec3:
        As<Vec3>(field) = ReadVector(value, As<Vec3>(field));
        break;
      case FieldKind::Vec4:
        As<Vec4>(field) = ReadVector(value, As<Vec4>(field));
        break;
      case FieldKind::Vec2i:
        As<Vec2i>(field) = ReadWholeVector(value, As<Vec2i>(field));
        break;
      case FieldKind::Quat:
        As<Quat>(field) = ReadRotation(value);
        break;
      case FieldKind::Color:
        As<Color>(field) = ReadColor(value);
        break;
      case FieldKind::Value:
        As<Value>(field) = value;
        break;
      case FieldKind::Ref:
      case FieldKind::Asset:
      case FieldKind::Action:
        if (!m_options.link) Refuse(value, "null");
        m_options.link(value, field, type);
        break;
      case FieldKind::Custom:
        type.fromValue(field, value);
        break;
      case FieldKind::Record:
        ReadRecord(value, [&](Fields& fields) { type.describe(field, fields); });
        break;
      case FieldKind::Optional:
      case FieldKind::Shared:
        ReadOptional(value, field, type);
        break;
      case FieldKind::List:
        ReadList(value, field, type);
        break;
      case FieldKind::Map:
        ReadMap(value, field, type);
        break;
      default:  // the plain kinds, read above
        break;
    }
  }

  void ReadRecord(const Value& value, FunctionRef<void(Fields&)> describe) {
    if (!value.IsMap()) Refuse(value, "a map");
    if (m_options.strict) {
      // All keys are checked before the first field is read, so an unknown key leaves this record
      // untouched. It also means that the any-case match in FindKey finds nothing in strict mode.
      for (const std::string& key : value.Keys()) {
        if (!HasField(describe, key)) throw DataError(fmt::format("unknown field '{}'", key));
      }
    }
    const auto readField = [&](const Field& field) {
      if (const Value* item = FindKey(value, field.name, describe)) {
        Within(field.name, [&] { Read(*item, field.address, *field.type); });
      } else if (m_options.strict && field.use == FieldUse::Required) {
        throw DataError(fmt::format("the required field '{}' is not set", field.name));
      }
    };
    FieldVisitor visitor(readField);
    describe(visitor);
  }

 private:
  // The path is put together only while an error unwinds.
  template <class Step, class Work>
  void Within(Step step, Work work) {
    try {
      work();
    } catch (const DataError&) {
      // Each level puts its step in front as the error passes outwards: ".coin", then "[2].coin",
      // then ".seats[2].coin".
      m_failedPath.insert(0, fmt::format(fmt::runtime(std::integral<Step> ? "[{}]" : ".{}"), step));
      throw;
    }
  }

  static const Value* FindKey(const Value& map, std::string_view name, FunctionRef<void(Fields&)> describe) {
    if (const Value* exact = map.Find(name)) return exact;
    // Searched from the back, so the last of several keys that differ only in case counts. A key
    // that is the exact name of another field is skipped, because it belongs to that field.
    for (size_t i = map.Size(); i-- > 0;) {
      const std::string& key = map.Keys()[i];
      if (SameNameInAnyCase(key, name) && !HasField(describe, key)) return &map.Items()[i];
    }
    return nullptr;
  }

  static void ReadNull(void* field, const FieldType& type) {
    if (type.clear) type.clear(field);
    if (type.kind == FieldKind::String) As<std::string>(field).clear();
    if (type.kind == FieldKind::Value) As<Value>(field) = {};
    // References and assets are emptied here without the link callback, so null is accepted for
    // them even when no callback is given.
    if (type.kind == FieldKind::Ref) As<AnyRef>(field) = nullptr;
    if (type.kind == FieldKind::Asset) type.setAsset(field, nullptr);
  }

  void ReadOptional(const Value& value, void* field, const FieldType& type) {
    // Cleared before the element is read, so a failure does not bring the earlier value back.
    type.clear(field);
    // An empty text means absent, except where the element is itself a text and "" is a proper
    // value.
    if (IsEmptyText(value) && type.element().kind != FieldKind::String) return;
    type.add(field, 0, [&](void*, void* element) { Read(value, element, type.element()); });
  }

  void ReadList(const Value& value, void* field, const FieldType& type) {
    if (value.IsString() && *type.info == typeid(std::vector<uint8_t>)) {
      const std::string bytes = DecodeBase64(value.Text());
      return As<std::vector<uint8_t>>(field).assign(bytes.begin(), bytes.end());
    }
    if (!value.IsList()) Refuse(value, "a list");
    type.clear(field);
    const FieldType& elementType = type.element();
    for (size_t i = 0; i < value.Size(); ++i) {
      const auto fill = [&](void*, void* element) { Within(i, [&] { Read(value.Items()[i], element, elementType); }); };
      // The add function returns false when the field takes no more elements, and the index is
      // then the number it took: five items for a field that holds three give "expected 3
      // elements, found 5".
      if (!type.add(field, i, fill)) throw DataError(fmt::format("expected {} elements, found {}", i, value.Size()));
    }
  }

  void ReadMap(const Value& value, void* field, const FieldType& type) {
    if (!value.IsMap()) Refuse(value, "a map");
    type.clear(field);
    for (size_t i = 0; i < value.Size(); ++i) {
      const std::string_view name = value.Keys()[i];
      type.add(field, i, [&](void* key, void* element) {
        Within(name, [&] {
          // The key text is read as a value of the key's type, so "7" can become an integer key.
          // It shares the path step with the element, and an error in either names the entry.
          Read(name, key, type.key());
          Read(value.Items()[i], element, type.element());
        });
      });
    }
  }

  const ReadOptions& m_options;
  std::string m_failedPath;
};

}  // namespace

void ReadValue(const Value& value, void* field, const FieldType& type, const ReadOptions& options) {
  Reader reader(options);
  reader.NamingThePlace([&] { reader.Read(value, field, type); });
}

bool TryReadValue(const Value& value, void* field, const FieldType& type, const ReadOptions& options) {
  // Null goes the longer way, because ReadPlain expects a value other than null.
  if (!value.IsNull() && IsPlain(type.kind)) return !ReadPlain(value, field, type, !options.strict);
  try {
    // For the kinds read here, false may leave the field partly changed: what was read before the
    // error stays.
    ReadValue(value, field, type, options);
    return true;
  } catch (const DataError&) {
    return false;
  }
}

void ReadFields(const Value& value, FunctionRef<void(Fields&)> describe, const ReadOptions& options) {
  // Null leaves every field as it was, and in strict mode the required fields are not checked
  // either.
  if (value.IsNull()) return;
  Reader reader(options);
  reader.NamingThePlace([&] { reader.ReadRecord(value, describe); });
}

}  // namespace quellin
