#include "practice/frame/database.h"

#include <sqlite3.h>

#include "engine/base/log.h"

namespace quellin::practice {
namespace {

Row ReadRow(sqlite3_stmt* statement) {
  Row row;
  for (int column = 0; column < sqlite3_column_count(statement); ++column) {
    const int type = sqlite3_column_type(statement, column);
    if (type == SQLITE_NULL) {
      row.emplace_back();
    } else if (type == SQLITE_INTEGER) {
      row.emplace_back(sqlite3_column_int64(statement, column));
    } else {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      row.emplace_back(std::string(text, sqlite3_column_bytes(statement, column)));
    }
  }
  return row;
}

}  // namespace

int64_t Cell::Integer() const { return m_value.index() == 0 ? 0 : std::get<int64_t>(m_value); }

std::string Cell::Text() const {
  if (const auto* number = std::get_if<int64_t>(&m_value)) return std::to_string(*number);
  return m_value.index() == 0 ? "" : std::get<std::string>(m_value);
}

Decimal Cell::Amount() const { return m_value.index() == 0 ? Decimal() : Decimal::Parse(Text()); }

Database::Database(const std::filesystem::path& file) : m_handle(nullptr, sqlite3_close) {
  sqlite3* handle = nullptr;
  const int status = sqlite3_open(file.c_str(), &handle);
  m_handle.reset(handle);
  Check(status, file.c_str());
  // A crash of the program loses nothing; play money is not worth waiting for the disk on every bet.
  Run("PRAGMA journal_mode = WAL");
  Run("PRAGMA synchronous = OFF");
  Run("PRAGMA foreign_keys = ON");
}

std::vector<Row> Database::Run(Sql sql, std::initializer_list<Cell> values) {
  sqlite3_stmt* statement = nullptr;
  Check(sqlite3_prepare_v2(m_handle.get(), sql.text, -1, &statement, nullptr), sql.text);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> release(statement, sqlite3_finalize);
  if (sqlite3_bind_parameter_count(statement) != std::ssize(values)) {
    throw std::runtime_error(fmt::format("wrong count of values: {}", sql.text));
  }

  int index = 0;
  for (const Cell& cell : values) {
    ++index;
    if (const auto* number = std::get_if<int64_t>(&cell.m_value)) {
      Check(sqlite3_bind_int64(statement, index, *number), sql.text);
    } else if (const auto* text = std::get_if<std::string>(&cell.m_value)) {
      Check(sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8), sql.text);
    }
  }

  std::vector<Row> rows;
  int status = SQLITE_OK;
  while ((status = sqlite3_step(statement)) == SQLITE_ROW) rows.push_back(ReadRow(statement));
  Check(status, sql.text);
  return rows;
}

std::optional<Row> Database::First(Sql sql, std::initializer_list<Cell> values) {
  std::vector<Row> rows = Run(sql, values);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

void Database::Transaction(const std::function<void()>& work) {
  const size_t earlierActions = m_afterCommit.size();
  Run("SAVEPOINT work");
  ++m_depth;
  try {
    work();
    Run("RELEASE work");
  } catch (...) {
    --m_depth;
    m_afterCommit.resize(earlierActions);
    Run("ROLLBACK TO work");
    Run("RELEASE work");
    throw;
  }
  if (--m_depth > 0) return;
  for (const auto& action : std::exchange(m_afterCommit, {})) Guarded("after a commit", action);
}

void Database::AfterCommit(std::function<void()> action) {
  if (m_depth == 0) return action();
  m_afterCommit.push_back(std::move(action));
}

void Database::Check(int status, const char* doing) const {
  if (status == SQLITE_OK || status == SQLITE_DONE) return;
  throw std::runtime_error(fmt::format("{}: {}", doing, sqlite3_errmsg(m_handle.get())));
}

}  // namespace quellin::practice
