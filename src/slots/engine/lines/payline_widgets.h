#pragma once

#include <functional>
#include <vector>

#include "engine/input/pointer.h"
#include "engine/render/image.h"
#include "slots/features/ui/ui_base.h"
#include "slots/flow/states/slot_state.h"

namespace quellin {

class Text;

// The number a layout gives an item or a button in its name: the second "_" field, as in Line_9. None when there
// is no whole number there.
std::optional<int> NumberInName(std::string_view name);

// A payline number beside the reels: resting the pointer on it draws that payline.
class SlotUI_PaylineHighlightItem final : public UI_Base, public HoverHandler {
 public:
  NAMED_ENUM(Texts, TextLine);

  void Init() override;
  void Initialized(Ref<SlotMain> main);
  // Shown when `index` lines are chosen and this is one of them.
  void SetActive(int index);
  void SetAction(bool isAction);
  int Index() const { return _index; }

  void OnPointerEnter(const PointerEvent&) override { SetAction(true); }
  void OnPointerExit(const PointerEvent&) override { SetAction(false); }

 private:
  Ref<SlotMain> _main;
  int _index = 0;
};

// The count of paylines played: a button that opens a panel of counts, while the reel window is idle.
class SlotUI_PaylineSelect final : public UI_Base {
 public:
  NAMED_ENUM(Objects, SelectPanel, TextLine);

  void Init() override;
  void Initialized(int line, std::function<eState()> state, Callback<void(int)> callback);
  bool IsShow() const;
  void OnClickSelectPanel();
  // Button `index` chooses the count its name carries.
  void OnClickSelectLine(int index);
  void SetActiveSelectPanel(bool isActive);
  void SetTextLine(int line);

 private:
  Ref<Text> GetTextLine;
  std::function<eState()> _state;
  Callback<void(int)> _callback;
};

// The payline numbers and the count selector of a machine that lets the player choose how many lines to play.
class SlotUI_PaylineHighlight final : public UI_Base {
 public:
  void Init() override;
  void Initialized(Ref<SlotMain> main, int line, std::function<eState()> state, Callback<void(int)> callback);
  Ref<SlotUI_PaylineHighlightItem> GetItem(int idx) const { return Get<SlotUI_PaylineHighlightItem>(idx); }
  Ref<SlotUI_PaylineSelect> GetSelect() const { return Get<SlotUI_PaylineSelect>(0); }
  bool GetSelectState() const;
  void OnClickSelectLine(int lineIdx);
  void OnOpenSelectPanel();
  void OnCloseSelectPanel();

 private:
  void OnChosen(int count);

  Callback<void(int)> m_callback;
};

// The "lines" or "ways" caption of a reel window.
class SlotUI_PaylineText final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetText(const std::string& txt);

  // Shown only with a caption.
  Ref<SceneObject> root;
  std::vector<Ref<Text>> text;
};

// The multiplier over one reel: "-" for none, else "x" and the value.
class SlotUI_ReelMultiplier_Item final : public UI_Base {
 public:
  void Init() override;
  void SetMultiplier(int value);
  int Multiplier() const { return _multiplier; }
  void UpdateText(int value) { SetMultiplier(value); }
  // False, silently, for no multiplier; else the sound and the routine `action` makes, or a punch.
  bool ShowAnimation(std::function<Routine()> action = {});

 private:
  Ref<SlotMain> _slotMain;
  int _multiplier = 0;
};

// The multipliers over a window's reels, item i over reel i.
class SlotUI_ReelMultiplier final : public UI_Base {
 public:
  void Init() override { Bind<SlotUI_ReelMultiplier_Item>(); }
  Ref<SlotUI_ReelMultiplier_Item> GetItem(int idx) const { return Get<SlotUI_ReelMultiplier_Item>(idx); }
  Ref<SceneObject> GetTransform(int rid) const;
  bool ShowAnimation(int rid, std::function<Routine()> action = {});
  void UpdateText(int rid, int value);
  // Every reel back to "-".
  void Clear();
};

// One "x" multiplier label; x1 below 2.
class SlotUI_Multiplier final : public UI_Base {
 public:
  NAMED_ENUM(Texts, TextMultiplier);

  void Init() override;
  void UpdateMultiplier(int value);
};

// A cover that fades to one of its layout's colours.
class SlotUI_Fade final : public UI_Base {
 public:
  NAMED_ENUM(Images, BackCover);

  void Describe(Fields& fields) override;
  void Init() override { Bind<Image, Images>(); }
  void Show(int index);

 private:
  std::vector<Color> _colors;
  float _duration = 0.3f;
};

}  // namespace quellin
