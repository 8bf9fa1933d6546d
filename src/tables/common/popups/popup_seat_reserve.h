#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/asset.h"
#include "engine/render/sprite.h"
#include "net/models/user.h"
#include "ui/popups/popup_base.h"

namespace quellin {

class Animator;
class Button;
class Image;
class Text;

// Lets a seated player of a five-seat table reserve another seat: it draws the seats, marks those taken or reserved,
// and gives the chosen free seat to its OK callback.
class PopupSeatReserve final : public PopupBase {
 public:
  static constexpr float DISTANCE = 65;  // of the marker above a seat
  NAMED_ENUM(SeatLook, Taken, Selected, Free);

  void Describe(Fields& fields) override;
  void Init(const UIPopupData& property) override;

  // By seat; an empty entry is a free seat.
  void UpdateUserList(std::vector<std::optional<BaseUser>> users);
  void SetEmptySeat();
  // The player at `startIndex` has reserved the seat that `user` names.
  void UpdateUser(int startIndex, const BaseUser& user);
  // The player at `startIndex` has moved to `endIndex`.
  void UpdateUser(int startIndex, int endIndex);
  void OnClickSeat(int index);
  void ActionOK() override;
  void OnClose();

  int posIndex = -1;
  int SelectedIndex() const { return m_selectIndex; }
  SeatLook LookOf(int seat) const;
  bool IsYesEnabled() const;
  std::string Message() const;

 private:
  bool IsValid(int seat) const { return seat >= 0 && seat < std::ssize(m_seats); }
  bool IsTakenOrReserved(int seat) const;
  void Look(int seat, SeatLook look);
  void EnableYes(bool isEnabled);
  void PlaceMarker(int seat, bool animate);
  Routine Close();

  std::vector<Ref<Image>> m_seats;
  std::vector<Ref<Text>> m_seatNumbers;
  std::vector<AssetRef<Sprite>> m_selectImgs;  // taken or reserved, selected, free
  Ref<RectTransform> m_selected;
  std::vector<AssetRef<Sprite>> m_yesButtonImgs;  // disabled, enabled
  Ref<Animator> m_animator;
  Ref<Button> m_yesButton;
  Ref<Text> m_yesText, m_cancelText, m_msgText, m_titleText;
  Color m_yesActiveColor = kWhite, m_yesDeactiveColor{0.6f, 0.6f, 0.6f, 1};
  std::vector<std::optional<BaseUser>> m_userList;
  int m_selectIndex = -1;
  std::map<int, int> m_reserveSeat;
  std::vector<SeatLook> m_looks;
};

}  // namespace quellin
