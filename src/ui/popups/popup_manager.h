#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "ui/popups/popup_msg.h"
#include "ui/singleton_manager_object.h"

namespace quellin {

class ResolutionController;
class Sprite;

// Shows popups, each a new copy of the template that its row in the table "popups" names. Every operation finishes
// inside the call, and gives an empty result when nothing is shown. A kind that no row describes shows the
// "coming soon" note instead, as an unbuilt screen does.
//
//   PopupManager::Instance()->ShowPopup(POPUP_TYPE::GameEnd, {this, &Lobby::Quit});
class PopupManager final : public SingletonManagerObject<PopupManager> {
 public:
  static constexpr ResourceType LoadResourceType = ResourceType::PopupManager;
  using ERROR_ORDER = quellin::ERROR_ORDER;
  using Delegate = PopupButtonDelegate;

  void Describe(Fields& fields) override;
  // Waits for the pending start-up loads.
  Task<> InitAsync();

  // A popup that is not managed is unknown to the back key and outlives scene loads: its owner closes it.
  Ref<PopupBase> ShowPopup(POPUP_TYPE type, Delegate okfunc = {}, Delegate nofunc = {}, Delegate cancelfunc = {},
                           bool isBlocked = false, bool isManagement = true);
  // Empty also when the popup is no `T`.
  template <class T>
  Ref<T> ShowPopup(POPUP_TYPE type, Delegate okfunc = {}, Delegate nofunc = {}, Delegate cancelfunc = {},
                   bool isBlocked = false, bool isManagement = true) {
    return ShowPopup(type, okfunc, nofunc, cancelfunc, isBlocked, isManagement).As<T>();
  }
  // Closes the one of that kind that was last shown this way.
  Ref<PopupBase> ShowOnlyOnePopup(POPUP_TYPE type, Delegate okfunc = {}, Delegate nofunc = {}, Delegate cancelfunc = {},
                                  bool isBlocked = false);

  // The plain OK popup and the plain error popup, with `msg` unless that is empty.
  Ref<PopupMsg> ShowPopupMsg(std::string_view msg = {}, Delegate okfunc = {});
  Ref<PopupMsg> ShowPopupErrorMsg(Delegate okfunc = {}, Delegate nofunc = {}, Delegate cancelfunc = {});

  // Shows nothing while a more important error is open, and cancels the others. One of the same kind and order is kept,
  // and only gets the new callbacks.
  Ref<PopupBase> ShowOnlyOnePopup_Order(POPUP_TYPE type, ERROR_ORDER order, Delegate okfunc = {}, Delegate nofunc = {},
                                        Delegate cancelfunc = {});
  // The same with a message. Gives the popup only if the message was put on it.
  Ref<PopupMsgBase> ShowErrorPopupMsg(POPUP_TYPE type, ERROR_ORDER order, std::string_view msg, Delegate okfunc = {},
                                      Delegate nofunc = {}, Delegate cancelfunc = {});
  // For code 7 of "Account/Contain", the text ERROR_ACCOUNT_CONTAIN_7.
  Ref<PopupBase> ShowPopupError(std::string_view route, int error, Delegate okfunc = {});

  // Puts a popup that the caller has made on the popup layer.
  void ShowPopupByManagement(Ref<SceneObject> obj, bool isManagement);

  // Closing runs no callback. A popup that is closed or gone is ignored.
  void ClosePopup(Ref<PopupBase> popupbase);
  // Closes a popup whose question has lapsed unanswered: its time ran out, or the turn that it asked about is over.
  // A click already on its way was aimed at the popup, so for half a second it still catches the pointer, where
  // `ClosePopup` lets what it uncovers have it at once.
  void WithdrawPopup(Ref<PopupBase> popupbase);
  // For a notice that answers the player's own press and asks nothing: a press already on its way when it opened was
  // aimed at what it covers, so for a second the pointer passes through all of it but its controls to that.
  void PassPressesUnderWay(Ref<PopupBase> popupbase);
  // The back key: hands it to the topmost popup, unless that refuses it.
  void ClosePopup();
  // Destroys the managed popups without a fade. Runs at every scene load.
  void AllClearPopup();

  Ref<PopupBase> GetCurrentPopup() const;
  bool IsPopupVisible() const { return static_cast<bool>(GetCurrentPopup()); }

  // Null for `None`.
  static AssetRef<Sprite> GetPopupIcon(POPUP_ICON icon);

 private:
  void OnCreate() override;
  void Close(Ref<PopupBase> popupbase, bool withdrawn);
  void GiveBackFocus(const PopupBase& popup);

  Ref<SceneObject> m_parents;
  Ref<SceneObject> m_originParents;
  Ref<ResolutionController> m_windowController;

  // Oldest first.
  std::vector<Ref<PopupBase>> m_popupList;
  uint64_t m_shownCount = 0;
  std::map<POPUP_TYPE, Ref<PopupBase>> m_onlyOnePopupList;
};

}  // namespace quellin
