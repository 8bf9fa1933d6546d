#pragma once

#include <algorithm>
#include <vector>

namespace quellin {

// The enabled components of one class, in the order that they were enabled. Each joins and leaves by itself.
template <class T>
class Roster {
 public:
  static const std::vector<T*>& Members() { return List(); }
  static void Join(T* member) { List().push_back(member); }
  static void Leave(T* member) { std::erase(List(), member); }

 private:
  static std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
  }
};

}  // namespace quellin
