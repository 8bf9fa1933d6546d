#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/scene/game_util.h"
#include "engine/base/decimal.h"
#include "engine/base/math.h"
#include "engine/widgets/button.h"
#include "engine/widgets/virtual_list.h"
#include "slots/features/ui/ui_base.h"

// The board of a game's past games: a row for each with its bet, reward and multiplier, green when it paid, and a
// provably-fair button that opens the game again, re-derived from its two hashes.
namespace quellin {

class Button;
class Text;

// How a past game's cell is shown: picked or not, safe or a trap.
NAMED_ENUM(eDetailCell, Normal_B, Mines_B, Normal_S, Mines_S);

// The texts of the rows and of the detail: plain decimals, and floats as their shortest exact text.
std::string PlainAmount(Decimal value);
std::string PlainFloat(float value);
// Pure green for a game that paid, white otherwise.
Color PastRowColor(bool isWin);
// Shows `text` in `color` on the text named `name` below a board's row; the text is looked up once and kept in
// `cached`. Nothing is shown where the row has no such text.
void ShowRowText(Ref<Text>& cached, const SceneObject& row, std::string_view name, const std::string& text,
                 Color color);

template <class T>
struct PastInfoContext {
  std::function<void(const T&)> onClick;
};

template <class T>
class CrashHudScrollView : public VirtualList<T, PastInfoContext<T>> {
 public:
  void UpdateContents(std::vector<T> list, std::function<void(const T&)> onClick) {
    this->GetContext().onClick = std::move(onClick);
    VirtualList<T, PastInfoContext<T>>::UpdateContents(std::move(list));
  }
};

// One row. A game's row says whether the game paid and fills the three values from its record.
class CrashHudScrollItemBase {
 protected:
  virtual ~CrashHudScrollItemBase() = default;
  virtual bool IsWin() const = 0;
  void ShowValue(Ref<Text>& cached, Component& cell, std::string_view name, const std::string& text) const;
};

template <class T>
class CrashHudScrollItem : public ListCell<T, PastInfoContext<T>>, public CrashHudScrollItemBase {
 public:
  void UpdateContent(const T& item) override { _itemData = item; }

  void SetBetMoney(Decimal value) {
    _betMoney = value;
    ShowValue(_textBetMoney, *this, "TextBetMoney", PlainAmount(value));
  }
  void SetReward(Decimal value) {
    _reward = value;
    ShowValue(_textReward, *this, "TextReward", PlainAmount(value));
  }
  void SetMultiplier(float value) {
    _multiplier = value;
    ShowValue(_textMultiplier, *this, "TextMultiplier", PlainFloat(value) + "x");
  }
  const T& ItemData() const { return _itemData; }

 protected:
  void Initialize() override {
    const Ref<SceneObject> button = this->Object()->FindDescendant("ButtonProvablyFair");
    if (const Ref<Button> fair = button ? button->template GetComponent<Button>() : nullptr) {
      fair->Clicked.Add(this, [this] {
        if (const auto& onClick = this->GetContext().onClick) onClick(_itemData);
      });
    }
  }

  Ref<Text> _textBetMoney;
  Decimal _betMoney;
  Ref<Text> _textReward;
  Decimal _reward;
  Ref<Text> _textMultiplier;
  float _multiplier = 0;
  T _itemData{};
};

// The frame of a past game's detail: its values and hashes. The game draws the board in it.
class CrashHudBoardDetailBase : public UI_Base {
 public:
  NAMED_ENUM(Children, TextBetMoney, TextReward, TextMultiplier, TextClientHash, TextServerHash, ButtonClose);

  void Init() override;
  void SetBetMoney(Decimal value);
  void SetReward(Decimal value);
  void SetMultiplier(float value);
  void SetClientHash(const std::string& hash);
  void SetServerHash(const std::string& hash);

 protected:
  void SetChildText(Children child, const std::string& text);
};

template <class T>
class CrashHudBoardDetail : public CrashHudBoardDetailBase {};

class CrashHudBoardBase : public UI_Base {
 public:
  NAMED_ENUM(Children, Root, ButtonClose);

  void Init() override;
  bool IsOpen() const;
};

template <class T>
class CrashHudBoard : public CrashHudBoardBase {
 public:
  void Init() override {
    CrashHudBoardBase::Init();
    m_scrollView = Object()->template GetComponentInChildren<CrashHudScrollView<T>>(Inactive::Include);
  }

  // Shows the board; a missing or empty list keeps the rows shown before, and with none says that there are no games
  // yet. The newest game comes first.
  void OpenPastInfo(std::vector<T> pastInfo, std::function<void(const T&)> onClickDetail) {
    GameUtil::SafeActive(GetObject(Children::Root), true);
    if (!m_scrollView) return;
    if (pastInfo.empty()) {
      if (m_scrollView->Count() == 0) m_scrollView->UpdateContents({}, std::move(onClickDetail));
      return;
    }
    std::ranges::reverse(pastInfo);
    m_scrollView->UpdateContents(std::move(pastInfo), std::move(onClickDetail));
  }

  Ref<CrashHudScrollView<T>> ScrollView() const { return m_scrollView; }

 private:
  Ref<CrashHudScrollView<T>> m_scrollView;
};

}  // namespace quellin
