/*
 * Cuts a stringized member list into names and hands each field, its name filled in, to the
 * visitor.
 */
#include "engine/base/fields.h"

namespace quellin {

void Fields::VisitEach(std::string_view names, std::initializer_list<Field> fields) {
  const char* next = names.data();
  const char* const end = next + names.size();
  // By value, since the list's elements are const.
  for (Field field : fields) {
    while (next != end && (*next == ',' || *next == ' ')) ++next;
    const char* const first = next;
    while (next != end && *next != ',' && *next != ' ') ++next;
    field.name = {first, next};
    Visit(field);
  }
}

}  // namespace quellin
