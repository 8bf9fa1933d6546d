#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "core/singleton.h"
#include "engine/base/enum.h"
#include "engine/tasks/cancel.h"
#include "engine/tasks/task.h"

namespace quellin {

// A happening of the slots that the parts of a machine may react to without knowing each other.
struct BaseSlotEventAction {
  virtual ~BaseSlotEventAction() = default;
};

struct SlotEventAction_Mark final : BaseSlotEventAction {
  NAMED_ENUM(eType, Maintenance, Error, CanNotPlay, WinPopup, ChoiceMinigame);
  static SlotEventAction_Mark Of(eType type) {
    SlotEventAction_Mark mark;
    mark.type = type;
    return mark;
  }
  eType type = eType::Maintenance;
};

// The stack widget plays its action, then returns to idle.
struct SlotEventAction_StackAnimation final : BaseSlotEventAction {
  static constexpr std::string_view PLAY_SKEL_KEY = "action";
  static constexpr std::string_view IDLE_SKEL_KEY = "idle";
  std::string playName{PLAY_SKEL_KEY};
  std::string idleName{IDLE_SKEL_KEY};
};

// Symbols whose landed names contain `symbolName` play their win effect while the window is idle.
struct SlotEventAction_IdleSymbol final : BaseSlotEventAction {
  std::string symbolName;
};

// A screen effect, the slot resource named by the type. No kind is named yet.
struct SlotEventAction_Window final : BaseSlotEventAction {
  enum class eType {};
  eType type{};
  // The resource's name.
  std::string name;
};

// The slots' small event bus. Handlers of an event class run together, without anyone waiting for them; each class has
// a cancellation source of its own, and one registered `isOnceCheck` drops an event while the previous still runs.
class SlotEventAction final : public Singleton<SlotEventAction> {
 public:
  template <class T>
  using Handler = Callback<Task<>(T, CancelToken)>;

  // The same handler (owner and method) again moves to the end; the class keeps the flags it was first given.
  template <class T>
  void AddEventAction(Handler<T> handler, bool isOnceCheck = false, bool isProtected = false) {
    if (!handler) return;
    auto found = _eventActionList.find(typeid(T));
    if (found == _eventActionList.end()) {
      auto item = std::make_unique<ItemOf<T>>();
      item->isOnceCheck = isOnceCheck;
      item->isProtected = isProtected;
      found = _eventActionList.emplace(typeid(T), std::move(item)).first;
    }
    auto& handlers = static_cast<ItemOf<T>&>(*found->second).action;
    std::erase(handlers, handler);
    handlers.push_back(std::move(handler));
  }

  template <class T>
  void RemoveEventAction(const Handler<T>& handler) {
    if (ItemOf<T>* item = Find<T>()) std::erase(item->action, handler);
  }

  // Whether the class has a handler.
  template <class T>
  bool TypeCheckList() {
    ItemOf<T>* item = Find<T>();
    if (!item) return false;
    std::erase_if(item->action, [](const Handler<T>& each) { return !each; });
    return !item->action.empty();
  }

  // Cancels what the class's handlers are doing; the next event gets a fresh token.
  template <class T>
  void CancelEventAction() {
    if (TypeCheckList<T>()) _eventActionList.at(typeid(T))->Cancel();
  }
  // The same for every class that is not protected.
  void CancelAllEventAction();

  // Starts the handlers and returns at once.
  template <class T>
  void ExecuteEventAction(T response) {
    if (!TypeCheckList<T>()) return;
    ItemOf<T>& item = *Find<T>();
    if (item.isOnceCheck && item.isPlay) return;
    Run<T>(std::move(response)).Forget();
  }

  // Whether the handlers of the class are running.
  template <class T>
  bool IsPlaying() {
    const ItemOf<T>* item = Find<T>();
    return item && item->isPlay;
  }

 private:
  struct SlotEventActionItem {
    virtual ~SlotEventActionItem() = default;
    CancelSource& CancellationTokenSource() {
      if (!_cancellationTokenSource) _cancellationTokenSource = std::make_unique<CancelSource>();
      return *_cancellationTokenSource;
    }
    void Cancel() { _cancellationTokenSource.reset(); }

    std::unique_ptr<CancelSource> _cancellationTokenSource;
    bool isOnceCheck = false;
    bool isPlay = false;
    bool isProtected = false;
  };
  template <class T>
  struct ItemOf final : SlotEventActionItem {
    std::vector<Handler<T>> action;
  };

  template <class T>
  ItemOf<T>* Find() {
    const auto found = _eventActionList.find(typeid(T));
    return found == _eventActionList.end() ? nullptr : static_cast<ItemOf<T>*>(found->second.get());
  }

  // Every handler starts; the run waits for the last one's task, as the handler list gives it.
  template <class T>
  Task<> Run(T response) {
    ItemOf<T>& item = *Find<T>();
    item.isPlay = true;
    const CancelToken token = item.CancellationTokenSource().Token();
    Task<> last;
    for (const Handler<T>& handler : std::vector<Handler<T>>(item.action)) last = handler(response, token);
    co_await last;
    if (ItemOf<T>* still = Find<T>()) still->isPlay = false;
  }

  std::map<std::type_index, std::unique_ptr<SlotEventActionItem>> _eventActionList;
};

}  // namespace quellin
