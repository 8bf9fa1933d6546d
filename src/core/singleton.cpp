/*
 * Keeps one component per class by searching the scenes first and creating one when the search is
 * empty. A created one is registered under a shared persistent object, and a clear destroys it; a
 * found one is not registered here. A retired object lives until the frame ends, so it goes on a
 * list that the searches filter out.
 */
#include "core/singleton.h"

#include "core/debug.h"
#include "engine/base/type_name.h"
#include "engine/scene/scene.h"

namespace quellin {
namespace {

constexpr std::string_view kDuplicateMessage =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might "
    "fix it.";

struct Registry {
  Ref<SceneObject> root;
  std::vector<Ref<Component>> singletons;
  // Objects whose destruction is due at the end of this frame, and that no search may find.
  std::vector<Ref<SceneObject>> retired;
};

Ref<SceneObject> SingletonObject() {
  Ref<SceneObject>& root = Service<Registry>().root;
  if (!root) root = Scenes::Persistent()->CreateRoot("Singletons");
  return root;
}

std::vector<Ref<Component>> FindActive(detail::SingletonSlot::Test test) {
  std::vector<Ref<SceneObject>>& retired = Service<Registry>().retired;
  // Entries read as null once their objects are destroyed; dropping them keeps the list short.
  std::erase(retired, nullptr);
  std::vector<Ref<Component>> found = Scenes::FindComponents<Component>();
  std::erase_if(found,
                [&](Ref<Component> each) { return !test(*each) || std::ranges::count(retired, each->Object()) > 0; });
  return found;
}

}  // namespace

void SingletonMonoObject::AddSingleton(Ref<Component> singleton) {
  Service<Registry>().singletons.push_back(singleton);
  singleton->Object()->SetParent(SingletonObject());
}

void SingletonMonoObject::ClearAllSingleton() {
  // The list is emptied first, so a singleton made during a destruction is registered in the new
  // one. Entries destroyed earlier are null and skipped.
  for (const Ref<Component> singleton : std::exchange(Service<Registry>().singletons, {})) {
    if (singleton) singleton->Object()->DestroyNow();
  }
}

namespace detail {

void SingletonSlot::FindOrCreate(const std::type_info& type, Test test, ComponentCreator create) {
  const std::string name = TypeName(type);
  if (IsQuitting()) {
    return Debug::LogWarning(
        "[Singleton] Instance '{}' already destroyed on application quit. Won't create again - returning null.", name);
  }
  // Set after the quitting test, so a class first asked for during the quit is still found or
  // made.
  m_used = true;

  if (const std::vector<Ref<Component>> found = FindActive(test); !found.empty()) {
    instance = found.front();
    if (found.size() == 1)
      return Debug::Log("[Singleton] Using instance already created: {}", instance->Object()->Name());
    Debug::LogError(kDuplicateMessage);
    // Of several, the first found is kept across loads; the others stay where they are.
    return Scenes::KeepAcrossLoads(instance->Object());
  }

  // Inactive at first, so that the component's own creation hooks already find it as the instance.
  const Ref<SceneObject> object = SceneObject::Create("(singleton)" + name, SingletonObject());
  object->SetActive(false);
  instance = object->AddComponent(create);
  SingletonMonoObject::AddSingleton(instance);
  Debug::Log("[Singleton] An instance of {} is needed in the scene, so '{}' was created as a persistent object.", name,
             object->Name());
  object->SetActive(true);
}

void SingletonSlot::Find(Test test) {
  const std::vector<Ref<Component>> found = FindActive(test);
  if (!found.empty()) instance = found.front();
  if (found.size() > 1) Debug::LogError("{}{}", kDuplicateMessage, instance->Object()->Name());
}

bool SingletonSlot::IsQuitting() const { return m_used && Engine::Get().IsQuitting(); }

void RetireSingleton(SingletonSlot& slot, Ref<SceneObject> object) {
  Debug::Log("destroy:{}", object->Name());
  // `Destroy` takes effect at the end of the frame. Without this entry, a search in the same frame
  // would find the object again and put it back in the slot.
  Service<Registry>().retired.push_back(object);
  object->Destroy();
  slot.instance = nullptr;
}

}  // namespace detail
}  // namespace quellin
