#pragma once

#include <optional>

#include "engine/widgets/dropdown.h"

namespace quellin {

// The engine's drop-down already opens with the chosen option in view.
using CustomDropDown = Dropdown;

struct ExpandDropdownItemData {
  int id = 0;
  std::string text;
  AssetRef<Sprite> sprite;
};

class ExpandDropdownItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetItem(const ExpandDropdownItemData& item);
  // Shows or hides the highlight.
  void OnValueChanged(bool isOn);
  bool IsEmpty() const { return !m_data; }
  const ExpandDropdownItemData& data() const { return m_data.value(); }

 private:
  Ref<Text> m_text;
  Ref<Image> m_image;
  Ref<SceneObject> m_selectBackground, m_selectIcon;
  std::optional<ExpandDropdownItemData> m_data;
};

// A drop-down of pictured items, whose frame grows to show them. An item's button chooses it.
class ExpandDropdown final : public Component {
 public:
  void Describe(Fields& fields) override;

  // The chosen id, or 0.
  int Value() const { return m_selectItem->IsEmpty() ? 0 : m_selectItem->data().id; }
  void AddItems(const std::vector<ExpandDropdownItemData>& items);
  // Chooses the first item, unless there is a choice.
  void InitSetItem();
  void OnSelectItem(Ref<ExpandDropdownItem> item);

  Event<int> onValueChanged;

 private:
  void OnCreate() override;
  void OnValueChanged(bool isOn);

  Ref<ExpandDropdownItem> m_selectItem, m_dropdownListItem;
  Ref<ScrollView> m_dropdownList;
  Ref<SceneObject> m_dropdownIcon;
  Ref<RectTransform> m_expandDropdown;
  Ref<Toggle> m_expandToggle;
  std::vector<Ref<ExpandDropdownItem>> m_dropdownItemList;
};

// What a `VirtualListDropdown` needs of its list.
class IVirtualListDropdown {
 public:
  virtual ~IVirtualListDropdown() = default;

  virtual void OnClickItem(Callback<> onClickItem) = 0;
  virtual int SelectIndex() const = 0;
  virtual float Height() const = 0;
  virtual std::string SelectTitle() const = 0;
};

template <class Item>
class IVirtualListDropdownOf : public IVirtualListDropdown {
 public:
  virtual void UpdateData(std::vector<Item> items) = 0;
};

// Unfolds a long list, which it finds below it.
class VirtualListDropdown final : public Component {
 public:
  void Describe(Fields& fields) override;

  void Init();
  void OpenDropdown();
  void CloseDropdown();
  int GetIndex() const { return m_virtualListView->SelectIndex(); }

  // `callBack` follows each choice.
  template <class Item>
  void UpdateScrollView(std::vector<Item> items, Callback<> callBack) {
    CloseOnChoice(std::move(callBack));
    m_virtualListView.As<IVirtualListDropdownOf<Item>>()->UpdateData(std::move(items));
  }

 private:
  void CloseOnChoice(Callback<> callBack);
  void ResizeTo(float height);

  Ref<IVirtualListDropdown> m_virtualListView;
  Ref<Text> m_selectItem;
};

// A question whose answer folds open.
class FAQDropdownItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  void SetText(std::string_view title, std::string_view desc);
  void OnClick();
  void OnOff(bool open);

 private:
  void OnCreate() override { originalRotation = arrow->LocalEuler(); }
  void OnDisable() override { Show(false); }
  void Show(bool open);

  Ref<SceneObject> arrow, descObject;
  Ref<Text> titleText, descText;
  bool isOpen = false;
  Vec3 originalRotation;
};

}  // namespace quellin
