/*
 * Checks that records survive the trip to JSON text and back, and pins the exact output, the
 * variations a reader accepts and the wording of its errors. Seat, Table and Lamp each describe
 * their fields once, and that description serves reading and writing alike, so kTable can be both
 * input and expected output. FromJson throws DataError where TryFromJson gives nothing for the
 * same text. The last tests work below the text, on a parsed Value, and add strict reading and the
 * linking of references.
 */
#include "engine/base/json.h"

#include <gmock/gmock.h>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "engine/base/ordered_map.h"
#include "tests/support/thrown.h"

namespace quellin {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;
using testing::ThrowsMessage;

// The values are single bits, so "Call, Raise" reads as 2 | 4 = 6. No one name covers 6 or 7, and
// such values are written as numbers.
NAMED_ENUM(Move, Fold, Call = 2, Raise = 4);

struct Seat {
  // An absent key leaves these defaults, while a null turns the name into "" and leaves the
  // position at -1.
  std::string name = "empty";
  int position = -1;
  Decimal coin;
  Move move = Move::Fold;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(name, position, coin);
    // Described by name, the move is written as "Call"; Table::last goes through the plain list
    // and is written as 4.
    DescribeByName(fields, "move", move);
  }
};

struct Table {
  uint8_t level = 0;
  bool open = false;
  float wait = 0;
  Move last = Move::Fold;
  DateTime since;
  std::optional<std::string> title;
  std::optional<int> limit;
  std::shared_ptr<Seat> dealer;
  std::vector<Seat> seats;
  OrderedMap<int, Decimal> prizes;
  std::vector<uint8_t> cards;
  int64_t ticket = 0;

  void Describe(Fields& fields) {
    OPTIONAL_FIELDS(level, open, wait, last, since, title, limit, dealer, seats, prizes, cards);
    fields.Property("ticket", ticket);
  }
};

// The values sit where precision or order is easily lost: 9007199254740993 is 2^53 + 1, which a
// double cannot hold, the coin ends in a zero that must stay, and prize 9 comes before prize 1.
constexpr const char* kTable =
    R"({"level":255,"open":true,"wait":0.1,"last":4,"since":"2026-03-01T09:30:00.5Z","title":null,"limit":null,)"
    R"("dealer":null,"seats":[{"name":"가\"\n\u0001","position":3,"coin":12345678901234567890.123456780,"move":"Call"}],)"
    R"("prizes":{"9":10.0,"1":100000000000000000000},"cards":"AQID","ticket":9007199254740993})";

TEST(Json, TheFullModeRoundTripsToTheLastDigit) {
  const auto table = FromJson<Table>(kTable);
  // Equality ignores the coin's trailing zero; the text comparison below is what proves that the
  // zero was kept.
  EXPECT_EQ(table.seats.at(0).coin, 12345678901234567890.12345678_dec);
  EXPECT_EQ(table.seats.at(0).move, Move::Call);
  EXPECT_THAT(table.cards, ElementsAre(1, 2, 3));
  EXPECT_EQ(ToJson(table), kTable);
}

TEST(Json, TheFieldModeWritesOnlyPlainFields) {
  // This mode leaves out the date, the decimals, the unset limit, the map and the ticket. It
  // writes the unset title as "" and the missing dealer as {}, and gives the move as a number
  // although it is described by name.
  EXPECT_EQ(ToJson(FromJson<Table>(kTable), JsonMode::Fields),
            R"({"level":255,"open":true,"wait":0.1,"last":4,"title":"","dealer":{},)"
            R"("seats":[{"name":"가\"\n\u0001","position":3,"move":2}],"cards":[1,2,3]})");
}

TEST(Json, ReadingForgivesWhatServersVary) {
  // In the last case the later of two equal keys wins, "b" over "a", but "Name" does not displace
  // a value that came under the exact key.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"extra":[{}]})", R"({"name":"empty","position":-1,"coin":0,"move":"Fold"})"},
      {R"({"name":null,"position":null,"coin":null,"move":7})", R"({"name":"","position":-1,"coin":0,"move":7})"},
      {R"({"name":12,"position":" 5 ","coin":"1.50","move":"2"})",
       R"({"name":"12","position":5,"coin":1.50,"move":"Call"})"},
      {R"({"NAME":"a","Position":2.0,"coin":1E-8,"move":"raise"})",
       R"({"name":"a","position":2,"coin":0.00000001,"move":"Raise"})"},
      {"\xEF\xBB\xBF{\"name\":\"a\",/* b */\"name\":\"b\",\"Name\":\"c\",\"move\":\"Call, Raise\"}",
       R"({"name":"b","position":-1,"coin":0,"move":6})"},
  };
  for (const auto& [text, read] : cases) EXPECT_EQ(ToJson(FromJson<Seat>(text)), read);
}

TEST(Json, AKeyNeverFillsAFieldThatDiffersFromItsOwnOnlyInCase) {
  struct Twins {
    // With case ignored, "Symbol" would match the first field too, so an exact match has to win
    // over a loose one.
    int symbol = 0, Symbol = 0;
    RECORD_FIELDS(symbol, Symbol)
  };
  EXPECT_EQ(ToJson(FromJson<Twins>(R"({"Symbol":5})")), R"({"symbol":0,"Symbol":5})");
}

TEST(Json, ErrorsNameThePlace) {
  // In the second case the literal breaks off after "tru", at column 14 of the second line. 1e999
  // is too large for a double and fails in parsing, while 1e39 parses and fails only at the float
  // field, so its message names the field.
  const std::pair<std::string, const char*> cases[] = {
      {"", "bad JSON at line 1, column 1"},
      {"{\n  \"open\": tru }", "bad JSON at line 2, column 14"},
      {"{} x", "bad JSON at line 1, column 4"},
      {R"({"wait":1e999})", "bad JSON at line 1"},
      {std::string(100'000, '['), "JSON nested over"},
      {"[]", "expected a map, found a list"},
      {R"({"level":256})", "level: expected a whole number that fits, found '256'"},
      {R"({"wait":1e39})", "wait: expected a number"},
      {R"({"wait":"nan"})", "wait: expected a number"},
      {R"({"title":{}})", "title: expected a text, found a map"},
      {R"({"since":"soon"})", "since: expected a date"},
      {R"({"seats":[{},{"position":1.5}]})", "seats[1].position: expected a whole number"},
      {R"({"dealer":{"move":"Bluff"}})", "dealer.move: expected a member of the enumeration, found 'Bluff'"},
      {R"({"prizes":{"first":1}})", "prizes.first: expected a whole number"},
      {R"({"open":"maybe"})", "open: expected true or false, found 'maybe'"},
      {R"({"seats":[{"coin":"lots"}]})", "seats[0].coin: expected a decimal number, found 'lots'"},
      {R"({"last":1e12})", "last: expected a smaller number"},
      {R"({"last":["Call","Bluff"]})", "last: expected a member of the enumeration, found 'Bluff'"},
  };
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { FromJson<Table>(text); }, ThrowsMessage<DataError>(StartsWith(message)));
    EXPECT_FALSE(TryFromJson<Table>(text));
  }
  EXPECT_THAT([] { ParseJson("{\"token\":\"s3cret\n"); }, ThrowsMessage<DataError>(Not(HasSubstr("s3cret"))));
}

TEST(Json, WhatIsWrittenCanAlwaysBeRead) {
  EXPECT_EQ(ToJson(std::string("a\xFF")), "\"a\uFFFD\"");
  // NaN has no spelling in JSON, so writing it fails at once instead of giving text that cannot be
  // read back.
  EXPECT_THROW(ToJson(std::nanf("")), DataError);
  EXPECT_EQ(FromJson<uint64_t>(ToJson(UINT64_MAX)), UINT64_MAX);
  EXPECT_EQ(WriteJson(ParseJson(R"({"a":[1,{}],"b":[]})"), JsonLayout::Indented),
            "{\n  \"a\": [\n    1,\n    {}\n  ],\n  \"b\": []\n}");
}

TEST(Json, AnEmptyTextIsNothingWithoutAThrow) {
  // The count is compared because a false result alone would not reveal an exception thrown and
  // caught inside.
  const int thrown = ThrownSoFar();
  EXPECT_FALSE(TryFromJson<Table>(""));
  EXPECT_EQ(ThrownSoFar(), thrown);
}

// A value that may not fit, tried into each kind of plain field: it ends as reading it would, and nothing is thrown.
TEST(Serialize, TryingAPlainValueEndsAsReadingItWithoutAThrow) {
  const char* const values[] = {R"("level")",
                                "256",
                                "-1",
                                "1.5",
                                "1e39",
                                R"("Call")",
                                R"("Call, Raise")",
                                R"(["Call","Bluff"])",
                                "true",
                                R"("")",
                                R"("2026-03-01")",
                                R"("00:01:30")",
                                "{}"};
  for (const char* text : values) {
    const Value value = ParseJson(text);
    const auto agree = [&]<class T>(T start) {
      // Both start from the same value, so the last check also compares what a failed read leaves
      // behind in the field.
      T read = start, tried = start;
      bool fits = true;
      try {
        ReadInto(value, read);
      } catch (const DataError&) {
        fits = false;
      }
      const int thrown = ThrownSoFar();
      EXPECT_EQ(TryReadValue(value, &tried, FieldTypeOf<T>()), fits) << text;
      EXPECT_EQ(ThrownSoFar(), thrown) << text;
      EXPECT_TRUE(tried == read) << text;
    };
    agree(true);
    agree(uint8_t{7});
    agree(uint64_t{7});
    agree(0.5f);
    agree(0.5);
    agree(Decimal(7));
    agree(std::string("seat"));
    agree(Move::Raise);
    agree(DateTime::FromTicks(1));
    agree(TimeSpan::FromSeconds(1));
  }
}

struct Lamp : Tracked {
  Vec3 position{0, 0, 7};
  Vec2 size{0};
  Quat turn = kNoRotation;
  Color tint;
  std::array<int, 2> steps{};
  std::vector<Ref<Lamp>> neighbours;

  void Describe(Fields& fields) {
    REQUIRED_FIELDS(size);
    OPTIONAL_FIELDS(position, turn, tint, steps, neighbours);
  }
};

TEST(Serialize, ContentUsesShortFormsAndLinksItsReferences) {
  Lamp lamp, other;
  const auto link = [&](const Value& value, void* field, const FieldType&) {
    // The null in the list ends as nullptr and does not pass through here, where a text other than
    // "other" is refused.
    if (value.Text() != "other") throw DataError("no such lamp");
    *static_cast<AnyRef*>(field) = &other;
  };
  // The calls share one lamp, so a missing size is an error even when an earlier read has set it.
  const auto read = [&](const char* text) { ReadInto(ParseJson(text), lamp, {.strict = true, .link = link}); };

  // One number fills both sides of the size, and a position of two numbers leaves z at 7. Turning
  // 90 degrees about y takes forward to +x, and the tint's digits run red first, alpha last.
  read(R"({"size":4,"position":[1,2],"turn":[0,90,0],"tint":"#FF000000","neighbours":[null,"other"]})");
  EXPECT_EQ(lamp.size, Vec2(4, 4));
  EXPECT_EQ(lamp.position, Vec3(1, 2, 7));
  EXPECT_NEAR((lamp.turn * kForward).x, 1, 1e-5);
  EXPECT_EQ(lamp.tint, (Color{1, 0, 0, 0}));
  EXPECT_EQ(lamp.neighbours, (std::vector<Ref<Lamp>>{nullptr, &other}));
  EXPECT_EQ(FromValue<Lamp>(ToValue(lamp)).turn, lamp.turn);

  const std::pair<const char*, const char*> mistakes[] = {
      {R"({"Size":1})", "unknown field 'Size'"},
      {R"({})", "the required field 'size' is not set"},
      {R"({"size":[1,2,3]})", "size: expected 2 numbers, found a list"},
      {R"({"size":1,"steps":[1,2,3]})", "steps: expected 2 elements, found 3"},
      {R"({"size":1,"neighbours":["third"]})", "neighbours[0]: no such lamp"},
  };
  for (const auto& [text, message] : mistakes) EXPECT_THAT([&] { read(text); }, ThrowsMessage<DataError>(message));
}

}  // namespace
}  // namespace quellin
