#include "engine/base/yaml.h"

#include <gtest/gtest.h>

namespace quellin {
namespace {

// An unquoted scalar is a number only as JSON spells one, and keeps its text; anything else stays a text.
TEST(Yaml, AnUnquotedScalarIsANumberOnlyAsJsonSpellsIt) {
  const struct {
    const char* scalar;
    bool number;
  } cases[] = {{"0", true},      {"-0", true},     {"12", true},    {"-12.50", true}, {"1e9", true},
               {"2.5E-3", true}, {"7e+2", true},   {"012", false},  {"-.5", false},   {".5", false},
               {"1.", false},    {"1e", false},    {"1e+", false},  {"+1", false},    {"1_000", false},
               {"0x1F", false},  {"1.5.2", false}, {"１２", false}, {"12a", false},   {"'12'", false},
               {"-e1", false},   {"00", false},    {"1 2", false},  {".inf", false},  {"-.inf", false},
               {".nan", false}};
  for (const auto& [scalar, number] : cases) {
    const Value value = ParseYaml(std::string("v: ") + scalar)["v"];
    EXPECT_EQ(value.IsNumber(), number) << scalar;
    if (number) EXPECT_EQ(value.Text(), scalar);
  }
  EXPECT_TRUE(ParseYaml("v: true")["v"].AsBool());
}

}  // namespace
}  // namespace quellin
