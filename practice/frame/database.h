#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"

struct sqlite3;

namespace quellin::practice {

// One value on its way into or out of the database. Keep a Decimal in a TEXT column, where it stays exact, and a
// DateTime (UTC) in an INTEGER one. Null reads as zero or the empty text.
class Cell {
 public:
  Cell() = default;
  Cell(std::integral auto number) : m_value(static_cast<int64_t>(number)) {}
  Cell(std::string text) : m_value(std::move(text)) {}
  Cell(std::string_view text) : m_value(std::string(text)) {}
  Cell(const char* text) : m_value(std::string(text)) {}
  Cell(Decimal amount) : m_value(amount.ToString()) {}
  Cell(DateTime time) : m_value(time.Ticks()) {}

  int64_t Integer() const;
  int Int() const { return static_cast<int>(Integer()); }
  std::string Text() const;
  Decimal Amount() const;
  DateTime Time() const { return DateTime::FromTicks(Integer(), TimeKind::Utc); }

 private:
  friend class Database;

  std::variant<std::monostate, int64_t, std::string> m_value;
};

using Row = std::vector<Cell>;

// The servers' SQLite file. Statements are literals, and values reach them only through "?". Failures throw
// std::runtime_error.
class Database {
 public:
  // Only a literal converts to this.
  struct Sql {
    consteval Sql(const char* text) : text(text) {}
    const char* text;
  };

  explicit Database(const std::filesystem::path& file);

  // One statement, and the rows that it gives.
  std::vector<Row> Run(Sql sql, std::initializer_list<Cell> values = {});
  std::optional<Row> First(Sql sql, std::initializer_list<Cell> values = {});

  // Keeps all of `work`'s changes or, when it throws, none. May be nested.
  void Transaction(const std::function<void()>& work);

  // Runs `action` once the changes so far are kept for good: at once outside a transaction, never after a rollback.
  void AfterCommit(std::function<void()> action);

 private:
  void Check(int status, const char* doing) const;

  std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
  int m_depth = 0;
  std::vector<std::function<void()>> m_afterCommit;
};

}  // namespace quellin::practice
