/*
 * Loads an action asset from JSON and checks how its actions are found and how device events reach
 * them through their bindings. The fixture subscribes to Fire and Aim and writes each callback
 * down as name, phase and value; tests post mouse or finger changes, call Step to have them
 * processed, and compare the notes. The rest covers text that cannot be bound, and binding masks
 * and device lists, which narrow the bindings that count. As Notes empties the record, each
 * comparison sees only what came after the one before.
 */
#include "engine/input/input_map.h"

#include "engine/base/errors.h"
#include "engine/base/strings.h"
#include "tests/support/engine_test.h"

namespace quellin {
namespace {

using testing::ElementsAre;

// The tests rely on details here: both maps have a "Fire", the mouse bindings stand before the
// touch ones, only b1 is in a group, and no binding is in "Pad".
constexpr std::string_view kAsset = R"({
  "name": "Steering",
  "controlSchemes": [
    {"name": "Pad", "bindingGroup": "Pad", "devices": [{"path": "<Gamepad>", "optional": true}]},
    {"name": "Desk", "bindingGroup": "Desk", "devices": [{"path": "<Keyboard>"}, {"path": "<Mouse>"}]}
  ],
  "maps": [{
    "name": "Ship", "id": "map-1",
    "actions": [{"name": "Fire", "type": "Button", "id": "fire-1"}, {"name": "Aim", "type": "Value"}],
    "bindings": [
      {"id": "b1", "path": "<Mouse>/leftButton", "action": "Fire", "groups": "Desk"},
      {"id": "b2", "path": "<Touchscreen>/Press", "action": "Fire"},
      {"id": "b3", "path": "<Mouse>/position", "action": "Aim"},
      {"id": "b4", "path": "<Touchscreen>/position", "action": "Aim"}
    ]
  }, {"name": "Menu", "actions": [{"name": "Fire", "type": "Button"}]}]
})";

class InputMapTest : public EngineTest {
 protected:
  InputMapTest() {
    Subscribe(*m_fire, this, {this, [this](const InputContext& context) { Note("fire", context); }});
    Subscribe(*m_aim, this, {this, [this](const InputContext& context) { Note("aim", context); }});
    m_asset->Enable();
    // Whatever enabling and the first step report is dropped, so each test starts with empty
    // notes.
    Step();
    Notes();
  }

  void Note(std::string_view what, const InputContext& context) {
    m_notes.push_back(fmt::format("{} {} {},{}", what, EnumName(context.phase), context.value.x, context.value.y));
  }
  std::string Notes() { return Join(std::exchange(m_notes, {}), "; "); }

  void Mouse(Vec2 at, bool down) { Input::Post(Device::PointerChange{at, down}); }
  // The last argument is the finger's id; Mouse leaves it at its default, and this tells the two
  // devices apart.
  void Finger(Vec2 at, bool down) { Input::Post(Device::PointerChange{at, down, PointerButton::Left, 0}); }

  // Declared before the two actions, whose initialisers look themselves up in it.
  std::unique_ptr<InputActionAsset> m_asset = InputActionAsset::FromJson(kAsset);
  InputAction *m_fire = m_asset->FindAction("Ship/Fire"), *m_aim = m_asset->FindAction("Aim");
  std::vector<std::string> m_notes;
};

TEST_F(InputMapTest, FindsItsMapsActionsBindingsAndSchemesByNameOrId) {
  const InputActionMap* ship = m_asset->FindActionMap("map-1");
  ASSERT_TRUE(ship);
  EXPECT_EQ(ship->Name(), "Ship");
  EXPECT_EQ(ship->FindAction("fire-1"), m_fire);
  EXPECT_EQ(m_asset->FindAction("fire"), m_fire) << "the first map's, in any case";
  EXPECT_NE(m_asset->FindAction("Menu/Fire"), m_fire);
  EXPECT_EQ(m_asset->Actions().size(), 3u);
  EXPECT_TRUE(m_asset->Contains(*m_aim));
  EXPECT_FALSE(m_asset->Contains(InputAction(InputSource::Press)));
  EXPECT_EQ(m_asset->FindAction("Ship/Reload"), nullptr);
  EXPECT_THROW(m_asset->FindAction("Reload", true), DataError);
  EXPECT_THROW(m_asset->FindActionMap("Cockpit", true), DataError);

  InputAction* action = nullptr;
  // The index counts the map's bindings, where b4 is the fourth. Among Aim's own two it would be
  // 1.
  EXPECT_EQ(m_asset->FindBinding({.path = "<touchscreen>/position"}, action), 3);
  EXPECT_EQ(action, m_aim);
  EXPECT_EQ(m_asset->FindBinding({.groups = "Desk"}, action), 0);
  // Both parts of the mask must fit the same binding. A failed search also clears the action that
  // the search before had set.
  EXPECT_EQ(m_asset->FindBinding({.groups = "Pad", .path = "<Mouse>/leftButton"}, action), -1);
  EXPECT_EQ(action, nullptr);

  EXPECT_EQ(m_asset->FindControlSchemeIndex("Desk"), 1);
  EXPECT_EQ(m_asset->FindControlSchemeIndex("Wheel"), -1);
  const InputControlScheme& pad = m_asset->ControlSchemes()[0];
  EXPECT_EQ(pad.bindingGroup, "Pad");
  EXPECT_TRUE(pad.devices.at(0).optional);
  EXPECT_FALSE(m_asset->ControlSchemes()[1].devices.at(1).optional);
}

TEST_F(InputMapTest, RefusesTextThatItCannotBind) {
  // Each text has one mistake: an action that is not declared, an unknown control, an unknown
  // type, action names that differ only in case, two maps of one name, a map without a name, and
  // text that breaks off.
  for (
      const char* text : {
          R"({"maps": [{"name": "A", "bindings": [{"path": "<Mouse>/leftButton", "action": "Fire"}]}]})",
          R"({"maps": [{"name": "A", "actions": [{"name": "Fire", "type": "Button"}],
                         "bindings": [{"path": "<Mouse>/wiggle", "action": "Fire"}]}]})",
          R"({"maps": [{"name": "A", "actions": [{"name": "Fire", "type": "Toggle"}]}]})",
          R"({"maps": [{"name": "A", "actions": [{"name": "Fire", "type": "Button"}, {"name": "fire", "type": "Value"}]}]})",
          R"({"maps": [{"name": "A"}, {"name": "A"}]})",
          R"({"maps": [{"actions": []}]})",
          R"({"maps": [)",
      }) {
    EXPECT_THROW(InputActionAsset::FromJson(text), DataError) << text;
  }
}

TEST_F(InputMapTest, EachBindingReadsItsOwnDeviceInEveryPhase) {
  // Press and release fall into one step, and Fire still goes through all its phases. Aim is not
  // cancelled when the finger lifts, since it keeps its last position.
  Finger({30, 40}, true);
  Finger({30, 40}, false);
  Step();
  EXPECT_EQ(Notes(),
            "fire Started 1,0; fire Performed 1,0; fire Cancelled 0,0; aim Started 30,40; aim Performed 30,40");

  Mouse({5, 6}, true);
  Step();
  Mouse({5, 6}, false);
  Step();
  // Aim has been running since the finger, so the mouse only performs it and does not start it
  // anew.
  EXPECT_EQ(Notes(), "fire Started 1,0; fire Performed 1,0; aim Performed 5,6; fire Cancelled 0,0");
  EXPECT_EQ(m_aim->Value(), Vec2(5, 6)) << "the mouse comes first";
}

TEST_F(InputMapTest, AMaskOrADeviceListLeavesOutTheOtherBindings) {
  // Fire's mouse binding is in "Desk" and drops out, so only the finger fires. Aim's mouse binding
  // has no group, still counts, and wins by standing first.
  m_asset->SetBindingMask(InputBindingMask{.groups = "Pad"});
  Mouse({5, 6}, true);
  Mouse({5, 6}, false);
  Finger({7, 8}, true);
  Step();
  EXPECT_EQ(Notes(), "fire Started 1,0; fire Performed 1,0; aim Started 5,6; aim Performed 5,6")
      << "the finger's binding is in no group, so in every one";
  Finger({7, 8}, false);
  Step();
  Notes();

  m_asset->SetBindingMask(std::nullopt);
  m_asset->SetDevices(std::vector<std::string>{"<Touchscreen>"});
  // With touch alone allowed, neither this press nor its place is noted. Aim changes to 7,8, where
  // the finger was lifted.
  Mouse({9, 9}, true);
  Step();
  EXPECT_EQ(Notes(), "aim Performed 7,8") << "now the finger's place alone";
  // Released before the step that lets the mouse back in, so that Fire does not see a button held
  // down.
  Mouse({9, 9}, false);
  m_asset->SetDevices(std::nullopt);
  Step();
  EXPECT_EQ(Notes(), "aim Performed 9,9");

  m_asset->Disable();
  // Disabling cancels at once, without a Step.
  EXPECT_EQ(Notes(), "aim Cancelled 0,0");
  EXPECT_FALSE(m_asset->FindActionMap("Ship")->IsEnabled());
}

}  // namespace
}  // namespace quellin
