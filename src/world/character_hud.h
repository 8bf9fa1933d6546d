#pragma once

#include <cstdint>
#include <string>

#include "core/cache_object.h"

namespace quellin {

class Button;
class CanvasGroup;
class DrawnSize;
class CharacterParts;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class TextMesh;

// The name plate above a character: nickname, level, symbol and frame. The plate manager fills it; callers do not
// know which kind a template carries.
class CharacterHUD_Base : public CacheObject {
 public:
  static constexpr const char* COMP_ICON = "Orl-Silver";
  static constexpr const char* CASH_ICON = "Orl-Gold";
  NAMED_ENUM(GOODS_TYPE, Comp, Cash);

  virtual void SetName(std::string name) = 0;
  virtual std::string GetName() const = 0;
  virtual void SetLevel(std::string level) = 0;
  virtual void SetNameColor(int grade) = 0;
  virtual void SetSymbol(int id, int frame, bool isPlayer) = 0;
  // Neither kind shows the outline.
  virtual void SetGoldLine(bool visible) = 0;
  virtual int GetSymbol() const = 0;
  virtual int GetFrame() const = 0;
  virtual void SetCoin(int64_t chipValue, GOODS_TYPE type) = 0;
  virtual void ShowHUD() = 0;
  virtual void HideHUD() = 0;

  static std::string GetIconName(GOODS_TYPE type) { return type == GOODS_TYPE::Cash ? CASH_ICON : COMP_ICON; }
  // Anchors the plate above the head: straight above the root in the street, beside the head elsewhere.
  void SetPosition(Ref<CharacterParts> characterParts, bool isStreet);

  bool IsOwn = false;
  Ref<SceneObject> TargetTrans() const { return m_targetTrans; }
  void SetTargetTrans(Ref<SceneObject> target) { m_targetTrans = target; }

 protected:
  // The head's offset from the root, before the plate's own lift.
  virtual void SetPosition(Vec3 pos) = 0;

  Ref<SceneObject> m_targetTrans, m_updateoffsetTrans;
};

// A plate made of canvas widgets on the world canvas. Each frame it stands above its avatar facing the camera, and it
// hides its body when the camera is far. A tap opens the player's profile.
class CharacterHUD_2D final : public CharacterHUD_Base {
 public:
  void Describe(Fields& fields) override;

  void SetName(std::string name) override;
  std::string GetName() const override;
  void SetLevel(std::string level) override;
  void SetNameColor(int grade) override;
  void SetSymbol(int id, int frame, bool isPlayer) override;
  void SetGoldLine(bool visible) override;
  int GetSymbol() const override { return m_symbolValue; }
  int GetFrame() const override { return m_frameValue; }
  void SetCoin(int64_t chipValue, GOODS_TYPE type) override;
  void ShowHUD() override;
  void HideHUD() override;

  Vec3 Offset() const { return m_offset; }
  bool IsBodyShown() const;
  // Where the plate stands before any lift, and how far above and beside that it is moved to clear the plates nearer
  // the camera. A line from the plate to the head tells whose it is where heads stand close or the plate was moved.
  Vec3 Anchor() const;
  float Lift() const { return m_lift; }
  // To the camera's right, in metres; negative to its left.
  float Aside() const { return m_aside; }
  void SetLift(float metres, float aside) { m_lift = metres, m_aside = aside; }
  // A plate that nearer ones would still cover at its highest fades out, and takes no taps, until it is clear.
  bool IsCovered() const { return m_isCovered; }
  void SetCovered(bool covered) { m_isCovered = covered; }
  // The plate manager's last answer to whether the screen's own buttons or panels lie over the plate.
  bool IsUnderControls() const { return m_isUnderControls; }
  void SetUnderControls(bool under) { m_isUnderControls = under, m_isFresh = false; }
  // Shown since the last answer: it fades in from nothing, and is to be asked before anything else, so that it never
  // shows for a moment over the screen's controls.
  bool IsFresh() const { return m_isFresh; }
  // Over a player seated at a table the plate carries the name alone, as narrow as it: around a full table there is no
  // room above the heads for a plate each with symbol and level.
  bool IsSeated() const { return m_isSeated; }
  void SetSeated(bool seated);

  // Step the plate's alpha to 1 or to 0, at 4 a second.
  Routine FadeIn();
  Routine FadeOut();

 protected:
  void SetPosition(Vec3 pos) override { m_offset = {pos.x, pos.y + 0.2f, pos.z}; }

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  // Above its avatar and turned to the camera, once the cameras have moved for the frame: placed against where the
  // camera stood before, a plate that the camera passes within a frame would show its back.
  void Follow();
  void OnClickProfile();
  Task<> ShowProfile();
  void LoadIcons(int id, int frame);
  void FitBody();

  // Keeps the line from the plate down to the head, at that point: always over a seat, where heads stand close, and
  // elsewhere while the plate is moved.
  void PlaceLeader(Vec3 head);

  Ref<SceneObject> m_worldhudObject, m_playerWallet, goldLine;
  Ref<RectTransform> m_leader;
  Ref<Image> m_symbol, m_frame, m_chipTypeImage;
  Ref<Text> m_nameText, m_levelText, m_coinValue;
  Ref<Button> profileBtn;
  Ref<CanvasGroup> hudCanvasGroup;
  Ref<DrawnSize> m_drawnSize;
  Vec3 m_offset{0};
  // The template's size and the name's left edge, kept for when the plate is no longer over a seat.
  Vec2 m_fullSize{0};
  float m_fullInfoLeft = 0;
  float m_lift = 0, m_aside = 0;
  // The lift and lean it was last placed with.
  Vec2 m_placedStack{0};
  bool m_isCovered = false, m_isUnderControls = false, m_isSeated = false, m_isFresh = false, m_wasShown = false;
  float m_checkDistance = 30;
  int m_symbolValue = 0, m_frameValue = 0;
};

// A plate made of text meshes and sprites, which stands where it is put. In the street it turns to face the player's
// camera each time that the camera has moved.
class CharacterHUD final : public CharacterHUD_Base {
 public:
  void Describe(Fields& fields) override;

  void SetName(std::string name) override;
  std::string GetName() const override;
  void SetLevel(std::string level) override;
  void SetNameColor(int grade) override;
  // Shows the badge for a player; this kind keeps no symbol and loads no icon.
  void SetSymbol(int id, int frame, bool isPlayer) override;
  void SetGoldLine(bool) override {}
  int GetSymbol() const override { return 0; }
  int GetFrame() const override { return 0; }
  // Colours the amount, which the template writes.
  void SetCoin(int64_t chipValue, GOODS_TYPE type) override;
  void ShowHUD() override { Object()->SetActive(true); }
  void HideHUD() override { Object()->SetActive(false); }
  void SetScale();
  using CharacterHUD_Base::SetPosition;

 protected:
  void SetPosition(Vec3 pos) override { Object()->SetLocalPosition({pos.x, pos.y + 0.2f, pos.z}); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnCameraMoved(Vec3 camera);

  Ref<CanvasGroup> canvasGroup;
  Ref<SpriteRenderer> _backgroundImage, _badgeSprite, _chipTypeSprite;
  Ref<SceneObject> _playerInfo, _playerWallet;
  Ref<Image> _badgeImage, _chipTypeImage;
  Ref<TextMesh> _name, _level, _coinValue;
};

}  // namespace quellin
