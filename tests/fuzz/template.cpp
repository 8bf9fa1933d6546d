/*
 * Drives the catalog parser and the template reader with the fuzzer's bytes. Fuzz gives the raw
 * bytes to the catalog, then lets Maker spend the same bytes on choices that build a template
 * document, which the reader turns into objects in the dormant scene before they are instantiated.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/assets/asset_store.h"
#include "engine/assets/catalog.h"
#include "engine/assets/template_reader.h"
#include "engine/base/errors.h"
#include "engine/base/json.h"
#include "engine/scene/action.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

struct A final : Component {
  struct Inner {
    RECORD_FIELDS(a, b);

    Ref<A> a;
    std::optional<Color> b;
  };

  void Describe(Fields& fields) override {
    // These names are also among the pieces that Maker builds words from, so generated keys can
    // hit a field, and "a" can hit the action.
    OPTIONAL_FIELDS(a, b, c, d, onClick);
    fields.Action("a", &A::Take);
  }
  void Take(int) {}

  Ref<A> a;
  std::vector<Ref<SceneObject>> b;
  std::array<Inner, 2> c;
  std::map<int, std::string> d;
  std::vector<BoundAction> onClick;
};

REGISTER_COMPONENT(A);

// Random bytes are hardly ever a template, so the input chooses the parts of one that is well formed, or nearly so.
class Maker {
 public:
  Maker(const uint8_t* bytes, size_t size) : m_input(bytes, size) {}

  Value Document() {
    Value document;
    document.Append("files", ParseJson(R"(["a", "b"])"));
    document.Append("roots", Several([&] { return Node(0); }));
    return document;
  }

 private:
  Value Word() {
    std::string word;
    // Counts down to 0 inclusive, so a word has one to five pieces: a pick of 2 makes three.
    for (int count = Pick(4); count >= 0; --count) {
      word += m_input.PickValueInArray(
          {"a", "b", "c", "d", "A", "A.a", "*", "/", ".", "..", ":", "(", ")", "1", "onClick"});
    }
    return word;
  }

  Value Anything(int depth = 0) {
    // From depth 3 on, Pick(3) leaves out cases 4 and 5, the two that nest, so the recursion ends
    // whatever the input chooses.
    switch (Pick(depth < 3 ? 5 : 3)) {
      case 0:
        return Word();
      case 1:
        return m_input.ConsumeIntegral<int8_t>();
      case 2:
        return m_input.ConsumeBool();
      case 3:
        return {};
      case 4:
        return Several([&] { return Anything(depth + 1); });
      default:
        return Members([&] { return Anything(depth + 1); });
    }
  }

  Value Placed() {
    Value entry;
    entry.Append(Pick(1));
    entry.Append(1);
    entry.Append(Anything());
    return entry;
  }

  Value Node(int depth) {
    Value node;
    node.Append("name", Word());
    node.Append("at", Placed());
    node.Append("components", Several([&] {
                  Value component;
                  component.Append("type", "A");
                  component.Append("at", Placed());
                  component.Append("fields", Members([&] { return Placed(); }));
                  return component;
                }));
    if (Pick(1)) node.Append("click", Placed());
    // The roots have depth 0 and nodes of depth 4 get no children, so a tree has at most five
    // levels.
    if (depth < 4) node.Append("children", Several([&] { return Node(depth + 1); }));
    // About one node in eight has a part replaced or added with an arbitrary value, which is how
    // malformed nodes reach the reader.
    if (Pick(7) == 7)
      node.Set(m_input.PickValueInArray({"at", "name", "rect", "scale", "layer", "components", "click"}), Anything());
    return node;
  }

  Value Several(FunctionRef<Value()> make) {
    Value list = Value::List();
    for (int count = Pick(3); count > 0; --count) list.Append(make());
    return list;
  }

  Value Members(FunctionRef<Value()> make) {
    Value map = Value::Map();
    for (int count = Pick(3); count > 0; --count) map.Append(Word().Text(), make());
    return map;
  }

  // Both bounds are included. Once the input is used up this gives 0, so the remaining lists come
  // out empty.
  int Pick(int most) { return m_input.ConsumeIntegralInRange(0, most); }

  FuzzedDataProvider m_input;
};

void Fuzz(const uint8_t* bytes, size_t size) {
  // Nothing can exist beneath /dev/null, so no run depends on files left on the disk.
  AssetStore::SetDefaults({.contentFolder = "/dev/null", .cacheFolder = "/dev/null"});
  Engine engine;
  try {
    // Has a try block of its own, as bytes that are no catalog must not keep the template half
    // from running.
    Catalog(std::string_view(reinterpret_cast<const char*>(bytes), size), "fuzz");
  } catch (const DataError&) {
  }
  try {
    const Value document = Maker(bytes, size).Document();
    TemplateReader reader(document, Scenes::Dormant()->Holder());
    reader.FillFields();
    for (const Ref<SceneObject> root : reader.Roots()) Instantiate(root);
  } catch (const DataError&) {
  }
}

}  // namespace
}  // namespace quellin

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  quellin::Fuzz(bytes, size);
  return 0;
}
