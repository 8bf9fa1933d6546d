#pragma once

#include <optional>
#include <string>

#include "core/scene/tweening.h"
#include "engine/tasks/task.h"
#include "lobby/side/side_panel_object.h"

namespace quellin {

class CanvasGroup;
class ChannelButton;
class Graphic;
class Image;
class RightIconElementController;
class Text;
class Toggle;

// The controls round the edges of every place: four groups of buttons, and a container on each side for the panel that
// a button opens. Each of the six rests at x = 0 and slides off the screen.
class SidePanel : public CacheObjectTweener {
 public:
  using PANEL_TYPE = SidePanelType;
  using TYPE = UISideButtonStateTableScriptData::TYPE;
  using STATE = UISideButtonStateTableScriptData::STATE;
  using SidePanelButton = quellin::SidePanelButton;
  using ISideButtonInitialization = quellin::ISideButtonInitialization;
  enum class PanelKind { LeftPanel, RightPanel };

  // The lobby menu's; empty while there is none, and while the client quits.
  static Ref<SidePanel> Instance();

  void Describe(Fields& fields) override;

  // Layout: side_panel.cpp

  // Places the buttons for a kind of scene, and switches the side-button toggle on.
  virtual void InitSideMenu(TYPE type);
  TYPE GetNowType() const { return m_type; }
  void WaitingTournament(bool isActive);
  // Null when there is no button of that type.
  virtual const SidePanelButton* GetButton(PANEL_TYPE) const { return nullptr; }

  void ShowRightPanel();
  void HideRightPanel();
  void ShowLeftPanel();
  void HideLeftPanel();
  void ShowRightIcon();
  void HideRightIcon();
  // Only while the toggle is on.
  void ShowLeftIcon();
  void HideLeftIcon();
  // Whether the left icon strip was last brought in rather than put away.
  bool IsLeftIconShown() const { return m_isLeftIconShown; }
  void ShowHomeLeftIcon();
  // Only while the toggle is on, and nothing blocks the panel.
  void ShowRightTop();
  void HideRightTop();
  // Only while no panel is open, and nothing blocks the panel.
  void ShowRightBottom();
  void HideRightBottom();
  // True brings that side's icons in and puts its container away; false does the opposite.
  void ShowRightPanel(bool isShow);
  void ShowLeftPanel(bool isShow);
  void ShowAllIcons_Slot(bool isShow);
  void ShowRectFunc(Ref<RectTransform> rect, float x);

  void OnChangeSideButtonToggle(bool isActive);
  void ReturnSideButtonToggle();
  Ref<Toggle> GetSideButtonToggle() const { return m_sideButtonToggle; }

  // Dims a slot machine behind the side controls.
  void FadeBackPanel(bool isShow);
  // The area that holds that container.
  Ref<SceneObject> GetPanel(PanelKind kind) const;
  Ref<RectTransform> GetRightTop() const { return m_rightTopRect; }
  void AddRightIconArea(Ref<RectTransform> target);
  void SetSqueezeCameraUI(Ref<SceneObject> target);
  // Flies `rt` to the purchase button's place, and hides it there.
  Routine CoStartSideLeftIconAnim(PANEL_TYPE type, Ref<RectTransform> rt);
  Ref<SceneObject> ReserveExitObj() const { return m_reserveExitObj; }
  bool isReserveExitState() const { return m_reserveExitObj->IsActive(); }

  // For the edition.
  virtual void UpdateQuickEmotion() {}
  virtual void ActiveReceiveBuyIn(bool) {}
  virtual void ActiveContinueGame(bool) {}
  virtual void InitWebGl() {}

  // Opening and closing: side_panel_dispatch.cpp

  // Does what that button does, unless another was taken in the last quarter of a second. Gives the panel that it
  // opened; for a button that opens something else, the panel that was open.
  Ref<SidePanelObject> OnClickSideMenu(const SidePanelButton& button);
  // The same for the edition's button of that type; nothing without one.
  Ref<SidePanelObject> OnClickSideMenu(PANEL_TYPE type);
  void AddPanelButton(const SidePanelButton& panelButton);
  // The help overlay, or away with it.
  void OnClickGuide();

  // A move asked for at a table waits for the player to leave it: the player is told so, and the table's exit is
  // asked for, once. That exit runs `move` in place of its own.
  static Task<> ReserveMoveFromTable(Callback<> move);

  // Closes the open panel; without one, puts the right container away.
  void ResetPanel();
  void CloseCurrentPanel();
  // Closes the open panel, and leaves the right container in.
  void Close();
  void CloseMyMenu();
  // False closes the open panel.
  virtual void ActiveEmotion(bool isActive);

  // For the auto-move panel and the channel panel, if that is the open one.
  void FinishAutoMove();
  void ChangeChannel();
  // The channel button's title.
  void ChangeChannel(const std::string& ch);

  // Notices: side_panel_notices.cpp

  void UpdateReadChatCount();
  // Shows the last line of the chat for a few seconds, if it is a whisper.
  void WhisperChatBubble();
  // Switches the open chat panel to the whispers with that chat target.
  void ChatPanel(int idx);
  void ActiveNotReadPanel();

  Ref<RightIconElementController> rightIconController;
  // Raised as the right top group and the left strip slide out and in.
  Event<> HideWhitRightTop, ShowWhitRightTop, HideWithLeft, ShowWithLeft;
  bool isBlockSidePanel = false;  // keeps the right top and right bottom groups from sliding in

 protected:
  // An override calls these.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  Ref<RectTransform> m_leftIconRect, m_rightIconAreaRect, m_rightTopRect, m_rightBottomRect;

 private:
  void OnEnable() override { ShowRightPanel(true); }
  void OnLateUpdate() override;
  bool IsToggleOn() const;
  // A panel stands open in the right container, over the right icon strip.
  bool IsRightPanelOpen() const;

  // Nothing, when the button opens no panel.
  std::optional<Ref<SidePanelObject>> Act(const SidePanelButton& button);
  Ref<SidePanelObject> TogglePanel(const SidePanelButton& button);
  Ref<SidePanelObject> ToggleSideMainMenu(const SidePanelButton& button);
  Ref<SidePanelObject> LoadPanel(const SidePanelButton& button, Ref<RectTransform> container);
  void PutBackgroundBehind(Ref<RectTransform> container);
  // Moves the object to the screens' layer for its area style, filling it, and keeps it sliding with its container.
  void MoveToAreaLayer(Ref<SidePanelObject> panel, Ref<RectTransform> container);
  void CoverMovedPanel(Ref<RectTransform> container);
  // Slides the container, and the object moved out of it with it.
  void SlideArea(Ref<RectTransform> container, float x);
  void Exit();
  void OnClickClose();

  Routine FadeWhisperBubble();

  Ref<Graphic> m_sideBackGround;
  Ref<RectTransform> m_leftPanelRect, m_rightPanelRect, m_rightIconRect, m_purchaseBtnPos;
  // The open object that lives on the screens' layer, and the container it slides with.
  Ref<RectTransform> m_movedPanel, m_movedPanelContainer;
  Ref<SceneObject> m_background, m_reserveExitObj;
  Ref<Toggle> m_sideButtonToggle;
  Ref<ChannelButton> m_channel;
  Ref<CanvasGroup> m_notReadyPanel;
  Ref<SceneObject> m_chatCount;
  Ref<Text> m_chatCountText;
  Ref<CanvasGroup> m_chatBubbleCV;
  Ref<Text> m_chatBubbleText;
  Ref<Button> m_chatBubbleBtn;
  Ref<Image> m_chatSticker;
  Routine m_chatBubbleCo;

  TYPE m_type = TYPE::Home;
  std::optional<SidePanelButton> MyMeunPanelButton;  // the first to open the side main menu
  bool m_isWaitClicked = false;
  bool m_onClick = false;
  bool m_isLeftIconShown = true;
};

}  // namespace quellin
