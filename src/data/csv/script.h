#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/rows.h"
#include "engine/base/errors.h"
#include "engine/base/fields.h"

// Tables that are read from comma-separated files. A row's fields, in the order of its description, take the cells of
// one line. No line is skipped: where a file has a header, that is row 0, with key 0.
namespace quellin {

class IScriptLoader {
 public:
  virtual ~IScriptLoader() = default;

  // Throws DataError, naming the line, for too few cells or a repeated key. A cell that does not convert is logged,
  // and its field keeps the default.
  void LoadScript(std::string_view bytes, std::string_view fileName);

 protected:
  // Adds the row that `read` fills.
  using RowReader = FunctionRef<void(void* row, const FieldType& type)>;
  virtual void AddRow(RowReader read) = 0;
};

namespace detail {

const IScriptLoader* FindScript(const std::type_info& table);
void LogMissingKey(const void* key, const FieldType& type, size_t count);

}  // namespace detail

// The loaded table of that class; null when there is none.
template <class Table>
const Table* GetScript() {
  return static_cast<const Table*>(detail::FindScript(typeid(Table)));
}

template <class DATA>
class Script_ListData : public IScriptLoader {
 public:
  // In file order.
  const std::vector<DATA>& GetList() const { return m_datalist; }

 protected:
  void AddRow(RowReader read) override { read(&m_datalist.emplace_back(), FieldTypeOf<DATA>()); }

  const DATA* First(FunctionRef<bool(const DATA&)> test) const { return FirstRow(m_datalist, test); }
  std::vector<const DATA*> Where(FunctionRef<bool(const DATA&)> test) const { return RowsWhere(m_datalist, test); }

 private:
  std::vector<DATA> m_datalist;
};

// For rows with `GetKey()`.
template <class KEY, class DATA>
class Script_MapData : public Script_ListData<DATA> {
 public:
  // Null, and logged, for an unknown key.
  const DATA* GET(const KEY& key) const {
    const DATA* row = Find(key);
    if (!row) detail::LogMissingKey(&key, FieldTypeOf<KEY>(), m_dataMap.size());
    return row;
  }

  // The same without the log: for a key that comes from outside.
  const DATA* Find(const KEY& key) const {
    const auto found = m_dataMap.find(key);
    return found == m_dataMap.end() ? nullptr : &this->GetList()[found->second];
  }

 protected:
  void AddRow(IScriptLoader::RowReader read) override {
    Script_ListData<DATA>::AddRow(read);
    const bool isNew = m_dataMap.emplace(this->GetList().back().GetKey(), this->GetList().size() - 1).second;
    if (!isNew) throw DataError("an earlier row has this key");
  }

 private:
  std::map<KEY, size_t> m_dataMap;
};

}  // namespace quellin
