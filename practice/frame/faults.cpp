#include "practice/frame/faults.h"

#include <algorithm>

#include "engine/base/log.h"

namespace quellin::practice {

void Faults::Delay(std::string name, Seconds delay, int times) {
  m_orders.push_back({std::move(name), {Fault::Kind::Delay, delay}, times});
}

void Faults::Drop(std::string name, int times) { m_orders.push_back({std::move(name), {Fault::Kind::Drop}, times}); }

void Faults::Refuse(std::string name, int times, Seconds late) {
  m_orders.push_back({std::move(name), {Fault::Kind::Refuse, late}, times});
}

void Faults::LoseReply(std::string name, int times, Seconds late) {
  m_orders.push_back({std::move(name), {Fault::Kind::LoseReply, late}, times});
}

void Faults::Answer(std::string name, std::string text, int times, Seconds late) {
  m_orders.push_back({std::move(name), {Fault::Kind::Answer, late, std::move(text)}, times});
}

void Faults::Fail(std::string name, int error, int times, Seconds late) {
  Answer(std::move(name), WriteBody(ResponseHeader{error}), times, late);
}

namespace {

bool Fits(std::string_view pattern, std::string_view name) {
  return pattern.ends_with('*') ? name.starts_with(pattern.substr(0, pattern.size() - 1)) : name == pattern;
}

}  // namespace

std::optional<Fault> Faults::Take(std::string_view name) {
  for (Order& order : m_orders) {
    if (Fits(order.name, name) && order.times > 0) {
      --order.times;
      return order.fault;
    }
  }
  if (!m_storm || Spares(name)) return std::nullopt;
  // One roll for all three, so that each chance is what it says.
  const double roll = m_stormChance.PreciseFraction();
  std::optional<Fault> fault;
  if (roll < m_storm->delay) {
    ++tally.delayed;
    fault = Fault{Fault::Kind::Delay, Seconds(m_stormChance.Range(0.1, m_storm->longestDelay.value))};
  } else if (roll < m_storm->delay + m_storm->drop) {
    ++tally.dropped;
    fault = Fault{Fault::Kind::Drop};
  } else if (roll < m_storm->delay + m_storm->drop + m_storm->cut) {
    ++tally.cut;
    fault = Fault{m_stormChance.Chance(0.5) ? Fault::Kind::Refuse : Fault::Kind::LoseReply};
  }
  if (fault) Log::Info("Practice servers: the storm brings {} to {:?}", EnumName(fault->kind), name);
  return fault;
}

bool Faults::LosesMessage(std::string_view topic) {
  if (!m_storm || Spares(topic) || !m_stormChance.Chance(m_storm->drop)) return false;
  ++tally.lostMessages;
  Log::Info("Practice servers: the storm loses a message to {:?}", topic);
  return true;
}

void Faults::Raise(Storm storm) {
  m_stormChance.Seed(storm.seed);
  m_storm = std::move(storm);
}

bool Faults::Spares(std::string_view name) const {
  return std::ranges::any_of(m_storm->spared, [&](const std::string& pattern) { return Fits(pattern, name); });
}

}  // namespace quellin::practice
