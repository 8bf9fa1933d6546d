#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/rows.h"
#include "engine/base/errors.h"
#include "engine/base/fields.h"
#include "engine/scene/engine.h"
#include "engine/tasks/task.h"

// Tables that are read from JSON: an array of rows in a file named after the table's class.
namespace quellin {

class MetaTable : public Tracked {
 public:
  // Loads the rows unless there are some. A missing or malformed file is logged, and the load still counts as finished.
  Task<> LoadTable();
  bool isLoadFinished() const { return m_loadFinished; }

  // Reads the rows now from files that are built in or on the device, where LoadTable gives them a frame later. False,
  // with no rows read, where a file is missing, must first be downloaded or cannot be read.
  bool ReadFilesNow();
  // Applies a file's text. Throws DataError.
  void ReadJson(std::string_view text);
  void Clear();

 protected:
  // The address pattern of the table's files.
  virtual std::string_view CUSTOM_PATH() const;
  // The files that make up the table, by name.
  virtual std::vector<std::string> LoadTables() const { return {TableName()}; }
  // Runs after the files have been read, before the load counts as finished.
  virtual Task<> FinishLoading() { return {}; }

  bool IsTable() const { return m_hasRows; }
  void LogNoRows(const std::type_info& row) const;
  static void LogNoInstance(const std::type_info& table);
  Task<> WaitUntilLoaded();

 private:
  virtual void AppendRows(FunctionRef<void(void* rows, const FieldType& type)> read) = 0;
  virtual void DropRows() = 0;

  std::string TableName() const;
  Task<> LoadTableJsonAsync(std::string name);

  bool m_hasRows = false;
  bool m_loadFinished = false;
};

// `T1` is the table's own class, of which there is one object; `T2` is its row.
template <class T1, class T2>
class BaseDataTable : public MetaTable {
 public:
  // Empty, and logged, before the table is created. It does not wait for the rows.
  static Ref<T1> Instance() {
    if (!Slot()) LogNoInstance(typeid(T1));
    return Slot().get();
  }

  // Creates the table if need be, and waits for its rows.
  static Task<Ref<T1>> GetInstance() {
    co_await CreateInstanceAsync();
    co_await Slot()->WaitUntilLoaded();
    co_return Slot().get();
  }

  // Creates the table with its rows read in this frame where its files are on the device, and otherwise as
  // CreateInstanceAsync does. Does nothing when the table exists.
  static void CreateInstanceNow() {
    if (Slot()) return;
    NewCreate();
    (void)Slot()->ReadFilesNow();
    Slot()->LoadTable().Forget();
  }

  // Does nothing when the table exists.
  static Task<> CreateInstanceAsync() {
    if (Slot()) return {};
    NewCreate();
    return Slot()->LoadTable();
  }

  static bool IsLoaded() { return Slot() && Slot()->isLoadFinished(); }
  // Replaces the table by an empty one.
  static void NewCreate() { Slot() = std::make_unique<T1>(); }

  // In file order. Empty, and logged, when no file was read.
  const std::vector<T2>& TableList() const {
    if (!IsTable()) LogNoRows(typeid(T2));
    return m_table;
  }
  int Count() const { return static_cast<int>(TableList().size()); }
  const T2& GetPropertyByIndex(int index) const { return TableList().at(index); }

 protected:
  const T2* First(FunctionRef<bool(const T2&)> test) const { return FirstRow(TableList(), test); }
  std::vector<const T2*> Where(FunctionRef<bool(const T2&)> test) const { return RowsWhere(TableList(), test); }

  std::vector<T2> m_table;

 private:
  struct Holder {
    std::unique_ptr<T1> m_instance;
  };

  static std::unique_ptr<T1>& Slot() { return Service<Holder>().m_instance; }

  void AppendRows(FunctionRef<void(void* rows, const FieldType& type)> read) final {
    std::vector<T2> rows;
    read(&rows, FieldTypeOf<std::vector<T2>>());
    m_table.insert(m_table.end(), rows.begin(), rows.end());
  }
  void DropRows() final { m_table.clear(); }
};

namespace DataTableManager {

// Creates the tables that every scene may take for granted, and waits for them.
Task<> PreLoadMetaDataTable();

}  // namespace DataTableManager
}  // namespace quellin
