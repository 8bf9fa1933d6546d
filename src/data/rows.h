#pragma once

#include <type_traits>
#include <vector>

#include "engine/base/function_ref.h"

// Searches that every table needs. They give pointers into the table, which outlives its users.
namespace quellin {

// Null when no row passes.
template <class Row>
const Row* FirstRow(const std::vector<Row>& rows, std::type_identity_t<FunctionRef<bool(const Row&)>> test) {
  for (const Row& row : rows) {
    if (test(row)) return &row;
  }
  return nullptr;
}

// In table order.
template <class Row>
std::vector<const Row*> RowsWhere(const std::vector<Row>& rows,
                                  std::type_identity_t<FunctionRef<bool(const Row&)>> test) {
  std::vector<const Row*> found;
  for (const Row& row : rows) {
    if (test(row)) found.push_back(&row);
  }
  return found;
}

template <class Row, class Cell>
std::vector<Cell> Column(const std::vector<const Row*>& rows, Cell Row::* column) {
  std::vector<Cell> cells;
  for (const Row* row : rows) cells.push_back(row->*column);
  return cells;
}

}  // namespace quellin
