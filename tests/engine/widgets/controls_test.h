/*
 * Gives widget tests a canvas, simulated input and a log of events, which Note fills from the
 * events it subscribes to and Notes reads.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/template.h"
#include "engine/base/strings.h"
#include "tests/support/canvas_test.h"
#include "tests/support/driver.h"

namespace quellin {

class ControlsTest : public CanvasTest, public Driver {
 protected:
  // A template of the kit, in an area of its own.
  template <class T>
  Ref<T> Kit(std::string name, Rect area = {{100, 400}, {400, 72}}) {
    return Instantiate(LoadTemplate("kit/" + name), AddRect(area)->Object())->GetComponent<T>();
  }

  template <class Value>
  void Note(Event<Value>& event, std::string name) {
    event.Add(this, [this, name](Value value) { m_notes.push_back(fmt::format("{} {}", name, value)); });
  }

  // Takes the log away as it reads it, so each call tells only what came since the last.
  std::string Notes() { return Join(std::exchange(m_notes, {}), ", "); }

  std::vector<std::string> m_notes;
};

}  // namespace quellin
