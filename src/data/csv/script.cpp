/*
 * Turns comma-separated text into table rows. LoadScript walks the lines and has the table's
 * AddRow make each row, which comes back through the callback to ReadLine; there the row's
 * description takes one cell per field. A cell that does not convert is caught and logged on the
 * spot, while a missing cell or a repeated key passes up to LoadScript, which puts file and line
 * before the message and ends the load.
 */
#include "data/csv/script.h"

#include "core/debug.h"
#include "data/assets/table_files.h"
#include "engine/base/serialize.h"
#include "engine/base/strings.h"
#include "engine/base/type_name.h"

namespace quellin {
namespace {

Value CellValue(std::string_view trimmed, const Field& field) {
  return field.type->kind == FieldKind::Bool ? Value(ToLower(trimmed)) : Value(trimmed);
}

void ReadCell(const std::string& cell, const Field& field) {
  const std::string_view trimmed = Trim(cell);
  if (field.type->kind == FieldKind::String) {
    field.As<std::string>() = ReplaceAll(cell, "\r", "");
  } else if (trimmed.empty()) {
    throw DataError("the cell is empty");
  } else {
    ReadValue(CellValue(trimmed, field), field.address, *field.type, {.strict = true});
  }
}

// A cell of a header line that names its field: read as any cell where it fits, and left quietly where it does not.
// False for any other cell.
bool ReadNamingCell(const std::string& cell, const Field& field) {
  const std::string_view trimmed = Trim(cell);
  if (field.type->kind == FieldKind::String || trimmed != field.name) return false;
  (void)TryReadValue(CellValue(trimmed, field), field.address, *field.type, {.strict = true});
  // True even where the conversion failed, since the cell is used up: a header's "id" leaves an
  // int id at its default 0 with nothing logged.
  return true;
}

void ReadLine(std::string_view line, std::string_view place, bool mayBeHeader, void* row, const FieldType& type) {
  const std::vector<std::string> cells = Split(line, ',');
  size_t column = 0;
  const auto read = [&](const Field& field) {
    // Thrown outside the try below, so a short line ends the load. Surplus cells are ignored,
    // because the fields drive the reading.
    if (column == cells.size()) throw DataError(fmt::format("there is no cell for {}", field.name));
    const std::string& cell = cells[column++];
    if (mayBeHeader && ReadNamingCell(cell, field)) return;
    try {
      ReadCell(cell, field);
    } catch (const DataError& error) {
      Debug::LogError("ex : {}: {}", place, error.what());
      Debug::LogError("i : {}, fieldType : {}, list[i] : {}", column - 1, TypeName(*field.type->info), cell);
    }
  };
  FieldVisitor visitor(read);
  type.describe(row, visitor);
}

}  // namespace

void IScriptLoader::LoadScript(std::string_view bytes, std::string_view fileName) {
  // Left in place, the mark would become part of the first cell, which would then not match its
  // field's name.
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  int lineNumber = 0;
  for (const std::string& line : Split(bytes, '\n')) {
    // Counted before blank lines are skipped, so that the number in a message matches the file.
    ++lineNumber;
    if (line.empty() || line == "\r") continue;
    const std::string place = fmt::format("{}:{}", fileName, lineNumber);
    try {
      AddRow([&](void* row, const FieldType& type) { ReadLine(line, place, lineNumber == 1, row, type); });
    } catch (const DataError& error) {
      throw DataError(fmt::format("{}: {}", place, error.what()));
    }
  }
}

void detail::LogMissingKey(const void* key, const FieldType& type, size_t count) {
  // Enum keys are logged by name; a value without a name, or a type without names, is logged as
  // its plain value.
  const std::string_view name = type.names ? type.names().NameOf(static_cast<int>(type.getInteger(key))) : "";
  Debug::LogError("not exist id : {}:{}", name.empty() ? WriteValue(key, type).Text() : std::string(name), count);
}

}  // namespace quellin
