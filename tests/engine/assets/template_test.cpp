/*
 * Loads templates and scenes from the test assets and checks the objects that come out, the
 * problems reported for broken files, and what stays in memory afterwards. The components declared
 * first are registered at start-up, so that those files can name them, and their Describe methods
 * tie the names in a file to C++ members. The tests then compare a loaded template, which is
 * inert, with its copy made by Instantiate or with an activated scene, where references are
 * resolved and OnCreate has run.
 */
#include "engine/assets/template.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/content_check.h"
#include "engine/assets/scene_loader.h"
#include "engine/assets/text_asset.h"
#include "engine/base/decimal.h"
#include "engine/base/errors.h"
#include "engine/scene/action.h"
#include "engine/scene/layers.h"
#include "engine/scene/rect_transform.h"
#include "tests/support/engine_test.h"
#include "tests/support/thrown.h"

namespace quellin {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

struct TestLamp final : Component {
  void Describe(Fields& fields) override { OPTIONAL_FIELDS(other, caption); }
  void OnCreate() override { created = true; }

  Ref<SceneObject> other;
  std::string caption;
  // Set by OnCreate alone, so it tells a live component from one that sits in a template or in a
  // scene not yet activated.
  bool created = false;
};

struct TestBell final : Component {
  // Binds the event's own action list, so what a file gives under onClick is run when the event is
  // called.
  void Describe(Fields& fields) override { fields.Optional("onClick", clicked.actions); }

  ActionEvent<> clicked;
};

struct TestBoard : Component {
  // A plain record rather than a component: it has no node of its own, and its marker is resolved
  // as part of the board that lists it.
  struct Corner {
    RECORD_FIELDS(caption, marker);

    std::string caption;
    Ref<RectTransform> marker;
  };

  void Describe(Fields& fields) override {
    REQUIRED_FIELDS(title, lamp);
    OPTIONAL_FIELDS(seats, row, note, price, corners);
    // Makes the method known by name, with its int parameter, so that a template can name it as an
    // action and have its argument checked.
    fields.Action("Ring", &TestBoard::Ring);
  }
  void Ring(int times) { rings += times; }

  Ref<SceneObject> title;
  Ref<TestLamp> lamp, row;
  std::vector<Ref<SceneObject>> seats;
  AssetRef<TextAsset> note;
  Decimal price;
  std::vector<Corner> corners;
  // Sums the arguments instead of counting calls: one call with 7 gives 7, a second would give 14.
  int rings = 0;
};

REGISTER_COMPONENT(TestLamp);
REGISTER_COMPONENT(TestBell);
REGISTER_COMPONENT(TestBoard);
// Run by ContentCheck::Run over the content's lamps; it is what reports the caption
// TEST_LAMP_MISSING below.
AT_START_UP(ContentCheck::AddFor<TestLamp>([](TestLamp& lamp, ContentCheck& check) {
  check.RequireText(lamp.caption, "caption");
}));

using TemplateTest = EngineTest;

TEST_F(TemplateTest, CopyHasItsPlacementReferencesAndActions) {
  const Ref<SceneObject> original = LoadTemplate("tests/assets/board");
  EXPECT_FALSE(original->GetComponentInChildren<TestLamp>()->created);
  EXPECT_FALSE(Scenes::Find("board"));

  const Ref<SceneObject> copy = Instantiate(original);
  const Ref<TestBoard> board = copy->GetComponent<TestBoard>();
  EXPECT_EQ(board->title, copy->Find("Header/Frame/Title")) << "its own title, although those of the seats are nearer";
  EXPECT_EQ(board->title->Tag(), "Heading");
  EXPECT_EQ(board->title->Layer(), Layers::kUi);
  EXPECT_FALSE(board->title->IsActive());
  EXPECT_FALSE(board->title->GetComponent<TestLamp>()->IsEnabled());
  EXPECT_EQ(board->title->Rectangle()->Size(), Vec2(380, 40));
  EXPECT_EQ(board->lamp->Object(), copy->Find("Seat2/SeatLabel"));
  EXPECT_THAT(board->seats, ElementsAre(copy->Child(0), copy->Child(1), copy->Child(2)));
  EXPECT_EQ(board->note->Text(), "a note");
  EXPECT_EQ(board->price.ToString(), "0.10");
  ASSERT_EQ(board->corners.size(), 1u);
  EXPECT_EQ(board->corners[0].caption, "100");
  EXPECT_EQ(board->corners[0].marker, copy->Find("Seat1/Title")->Rectangle());
  // A reference to another template gives that template itself, not a copy, so it equals what
  // LoadTemplate returns.
  EXPECT_EQ(board->row->Object(), LoadTemplate("tests/assets/row"));
  // Instantiate redirects references within the copied tree only: the row still points at the
  // original board, not at this copy.
  EXPECT_EQ(board->row->other, original) << "templates may refer to each other";

  const Ref<TestBell> bell = board->seats[1]->GetComponentInChildren<TestBell>();
  // Clear leaves the actions that came from the template in place, so the call after it still
  // rings 7.
  bell->clicked.Clear();
  bell->clicked();
  EXPECT_EQ(board->rings, 7);
}

// A seat's switch passes 7 to TestBoard.Ring: reading the template tries the argument on the method without calling it.
TEST_F(TemplateTest, AnActionsArgumentIsTriedWithoutACallOrAThrow) {
  // Counts exceptions even if they are caught, so a trial that failed inside and was swallowed
  // would show as a difference.
  const int thrown = ThrownSoFar();
  const Ref<SceneObject> board = LoadTemplate("tests/assets/board");
  EXPECT_EQ(ThrownSoFar(), thrown);
  EXPECT_EQ(board->GetComponent<TestBoard>()->rings, 0);
}

TEST_F(TemplateTest, EveryMistakeIsNamedWithItsLine) {
  // Problems are matched by their beginnings and in any order; an expected text that ends after
  // the field's name fixes only the place, not the wording.
  const std::vector<std::string> problems = ContentCheck::Run();
  for (const std::string expected : {
           "mistakes.yaml:2: Lantern: no such component",
           "mistakes.yaml:3: TestLamp.colour: no such field; there are: other, caption",
           "mistakes.yaml:4: TestLamp.other: there is no node or template 'Nowhere'",
           "mistakes.yaml:5: TestLamp.other: 'Twin' could be",
           "mistakes.yaml:6: TestBoard.lamp: TestBoard has no TestLamp",
           "mistakes.yaml:6: TestBoard.note: there is no asset tests/assets/broken/gone.txt",
           "mistakes.yaml:7: TestBoard.title: required",
           "mistakes.yaml:7: TestBoard.price: ",
           "mistakes.yaml:7: TestBoard.note: tests/assets/row is not a TextAsset",
           "mistakes.yaml:8: click: TestLamp describes no action Ring",
           "mistakes.yaml:9: click: ",
           "mistakes.yaml:10: click: this node has no button",
           "wordless.yaml:2: there is no text TEST_LAMP_MISSING",
           "Ruin.scene.yaml:1: Lantern",
       }) {
    EXPECT_THAT(problems, Contains(StartsWith("tests/content/assets/broken/" + expected)));
  }
  EXPECT_THAT(problems, Contains(testing::AllOf(StartsWith("tests/content/assets/broken/unbuilt.mesh.yaml"),
                                                HasSubstr("the skeleton has no bone 'Knee'"))));
  // Contains lets extra problems pass, so a false report on this line has to be ruled out
  // separately.
  EXPECT_THAT(problems, Not(Contains(HasSubstr("wordless.yaml:3"))));
}

TEST_F(TemplateTest, BrokenTemplateOrSceneLeavesNothingBehind) {
  const Ref<Scene> running = LoadSceneNow("tests/assets/Hall.scene");
  // Fails both loads and counts the live objects after a step. The first run sets the baseline,
  // including anything that a first load keeps for good; the second must add nothing to it.
  const auto objectsAfterFailing = [&] {
    EXPECT_THROW(LoadTemplate("tests/assets/broken/mistakes"), DataError);
    EXPECT_THROW(Await(SceneLoad("tests/assets/broken/Ruin.scene").Finished()), DataError);
    Step();
    return Tracked::LiveCount();
  };
  const size_t objects = objectsAfterFailing();
  EXPECT_EQ(objectsAfterFailing(), objects);
  EXPECT_EQ(Scenes::Active(), running);
}

TEST_F(TemplateTest, ScenesLoadAloneOrBesideEachOtherAndMayWaitToBeActivated) {
  const Ref<Scene> hall = Await(SceneLoad("Assets/A-Orl-Client/Scenes/Hall.scene").Finished());
  EXPECT_EQ(hall->Name(), "Hall");
  EXPECT_EQ(Scenes::Find("Door")->Position(), Vec3(1, 2, 3));
  EXPECT_EQ(Scenes::FindComponent<TestLamp>()->other, Scenes::Find("Window"));

  // Deferred activation splits the load in two: Finished gives the scene with its objects and
  // references in place and progress at 1, while OnCreate waits for Activate.
  const SceneLoad load("tests/assets/far/Market.scene", LoadMode::Additive, Activation::Deferred);
  EXPECT_FALSE(load.IsDone());
  const Ref<Scene> market = Await(load.Finished());
  const Ref<TestLamp> gate = market->Roots()[0]->GetComponent<TestLamp>();
  EXPECT_EQ(load.Progress(), 1);
  EXPECT_FALSE(gate->created);
  Await(load.Activate());
  EXPECT_TRUE(gate->created);
  EXPECT_THAT(Scenes::All(), ElementsAre(hall, market));

  // This reference does not keep the template alive. The first UnloadUnused spares it because the
  // scene is still loaded; the second, after Unload, drops it and the reference turns false.
  const Ref<SceneObject> stall = gate->other;
  Assets().UnloadUnused();
  EXPECT_TRUE(stall) << "the scene holds the templates it refers to";
  Await(load.Unload());
  Assets().UnloadUnused();
  EXPECT_FALSE(stall);

  // A load that is not additive replaces the running scene, so the reference to the earlier Hall
  // turns false.
  LoadSceneNow("tests/assets/Hall.scene");
  EXPECT_FALSE(hall);
  EXPECT_TRUE(IsBuiltInScene("Hall"));
  EXPECT_FALSE(IsBuiltInScene("Market"));
}

}  // namespace
}  // namespace quellin
