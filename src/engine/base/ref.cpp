/*
 * Gives each Tracked a slot in one growing table and a generation number, by which an AnyRef tells
 * a live target from a destroyed one. Construction takes a slot and raises its generation, so
 * references to an earlier occupant no longer match; Expire empties the slot and queues it for
 * reuse.
 */
#include "engine/base/ref.h"

#include <vector>

#include "engine/base/errors.h"
#include "engine/base/type_name.h"

namespace quellin {
namespace {

// Slot 0 is that of the empty reference; this one serves until the table exists.
constinit detail::RefSlot g_emptySlot;

struct RefTable {
  std::vector<detail::RefSlot> slots{1};
  std::vector<uint32_t> unused;
};

RefTable& Table() {
  static auto& table = *new RefTable;  // never destroyed: statics may be tracked
  return table;
}

}  // namespace

constinit detail::RefSlot* detail::g_refSlots = &g_emptySlot;

void detail::ThrowEmptyRef(const std::type_info& holder) { throw EmptyRefError("used an empty " + TypeName(holder)); }

Tracked::Tracked() {
  RefTable& table = Table();
  if (table.unused.empty()) {
    m_identity.m_slot = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
    // Growth may move the slots, so the pointer that AnyRef::Target reads through is set anew.
    detail::g_refSlots = table.slots.data();
  } else {
    m_identity.m_slot = table.unused.back();
    table.unused.pop_back();
  }
  detail::RefSlot& slot = table.slots[m_identity.m_slot];
  slot.target = this;
  m_identity.m_generation = ++slot.generation;
}

Tracked::~Tracked() { Expire(); }

void Tracked::Expire() {
  // Stops the destructor from queuing a slot again after an early Expire.
  if (!IsAlive()) return;
  detail::g_refSlots[m_identity.m_slot].target = nullptr;
  Table().unused.push_back(m_identity.m_slot);
}

size_t Tracked::LiveCount() { return Table().slots.size() - 1 - Table().unused.size(); }

const Tracked* Forever() {
  static const auto& owner = *new Tracked;
  return &owner;
}

}  // namespace quellin
