#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/selectable.h"

namespace quellin {

class Image;
class ScrollView;
class Sprite;
class Text;
class Toggle;

struct DropdownOption {
  std::string text;
  std::shared_ptr<Sprite> sprite;
  // A text key, used in place of `text`.
  std::string key;

  void Describe(Fields& fields);
};

// Shows one of its options, and on a click a list of all, scrolled to that one.
class Dropdown : public Selectable {
 public:
  void Describe(Fields& fields) override;

  const std::vector<DropdownOption>& Options() const { return m_options; }
  // These three never notify. They keep the value if there is still such an option, and otherwise make it 0.
  void SetOptions(std::vector<DropdownOption> options);
  void SetOptions(const std::vector<std::string>& texts);
  void AddOption(DropdownOption option);

  // The index of the chosen option.
  int Value() const { return m_value; }
  // Clamps, then raises `ValueChanged` if the value differs.
  void SetValue(int index) { Set(index, true); }
  void SetValueSilently(int index) { Set(index, false); }
  Ref<Text> Caption() const { return m_caption; }

  bool IsOpen() const;
  void Open();
  void Close();
  Ref<ScrollView> List() const { return m_list; }

  ActionEvent<int> ValueChanged;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnPointerClick(const PointerEvent&) override { OnSubmit(); }
  void OnSubmit() override;
  void OnDeselect() override;
  bool OnKey(const Device::KeyChange& key) override;

 private:
  void Set(int index, bool notify);
  void ShowValue();
  void FillList();
  void PlaceList();
  void Mark(int index);
  void Choose(int index);

  std::vector<DropdownOption> m_options;
  int m_value = 0;
  Ref<Text> m_caption;
  Ref<Image> m_captionImage;
  Ref<SceneObject> m_popup;
  Ref<ScrollView> m_list;
  Ref<Toggle> m_item;
  float m_maxListHeight = 440;

  std::vector<Ref<Toggle>> m_items;
  // The option that Return would choose.
  int m_marked = 0;
};

}  // namespace quellin
