#include "practice/frame/faults.h"

namespace quellin::practice {

void Faults::Delay(std::string name, Seconds delay, int times) {
  m_orders.push_back({std::move(name), {Fault::Kind::Delay, delay}, times});
}

void Faults::Drop(std::string name, int times) { m_orders.push_back({std::move(name), {Fault::Kind::Drop}, times}); }

void Faults::Refuse(std::string name, int times) {
  m_orders.push_back({std::move(name), {Fault::Kind::Refuse}, times});
}

void Faults::LoseReply(std::string name, int times) {
  m_orders.push_back({std::move(name), {Fault::Kind::LoseReply}, times});
}

void Faults::Answer(std::string name, std::string text, int times) {
  m_orders.push_back({std::move(name), {.kind = Fault::Kind::Answer, .text = std::move(text)}, times});
}

void Faults::Fail(std::string name, int error, int times) {
  Answer(std::move(name), WriteBody(ResponseHeader{error}), times);
}

std::optional<Fault> Faults::Take(std::string_view name) {
  for (Order& order : m_orders) {
    const std::string_view pattern = order.name;
    const bool fits =
        pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
    if (fits && order.times > 0) {
      --order.times;
      return order.fault;
    }
  }
  return std::nullopt;
}

}  // namespace quellin::practice
