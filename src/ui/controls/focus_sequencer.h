#pragma once

#include "engine/scene/component.h"

namespace quellin {

class InputField;
class Selectable;

// A stop of the Tab key. A component may implement it; the class must also be a `Tracked`.
class IFocusElement {
 public:
  virtual ~IFocusElement() = default;

  virtual std::string Name() const = 0;
  virtual bool CanSelect() const = 0;
  virtual void Select() = 0;
  // `select` is to be called with `Index` when the element is clicked.
  virtual void Subscribe(Callback<void(int)> select) = 0;
  virtual void Close() = 0;

  int Index = 0;
};

class FocusElement : public Tracked, public IFocusElement {
 public:
  explicit FocusElement(Ref<Selectable> widget) : selectable(widget) {}

  std::string Name() const override;
  bool CanSelect() const override;
  void Select() override;
  void Subscribe(Callback<void(int)> select) override;
  void Close() override;

 private:
  Ref<Selectable> selectable;
};

// A field that moves the focus on once it is complete.
class AutoSelectFocusElement final : public FocusElement {
 public:
  explicit AutoSelectFocusElement(Ref<InputField> field);
  void SetCondition(std::function<bool(const std::string&)> condition, Callback<void(int)> onSelect);

 private:
  Ref<InputField> inputField;
};

// All that a screen may do with its form's Tab order.
class ISelectOnlyFocusSequencer {
 public:
  // An index outside the list is ignored.
  virtual void Select(int tabIndex) = 0;

 protected:
  ~ISelectOnlyFocusSequencer() = default;
};

// The order in which Tab visits a form.
class FocusSequencer final : public Tracked, public ISelectOnlyFocusSequencer {
 public:
  void Init();
  void Close();

  void AddElement(Ref<IFocusElement> element);
  void AddElement(std::unique_ptr<FocusElement> element);
  void Select(int tabIndex) override;

 private:
  void OnInput();

  int curIndex = -1;
  // The index of the next element added.
  int topPointer = 0;
  std::vector<Ref<IFocusElement>> elements;
  std::vector<std::unique_ptr<FocusElement>> m_ownElements;
};

// Gives its objects a Tab order while it is enabled. Fields named "mm", "dd" and "yyyy" move on by themselves.
class FocusSequencerComponent final : public Component {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(elementObjects); }
  ISelectOnlyFocusSequencer& Sequencer() { return focusSequencer; }

 private:
  void OnEnable() override;
  void OnDisable() override { focusSequencer.Close(); }
  void Add(Ref<SceneObject> object);

  std::vector<Ref<SceneObject>> elementObjects;
  FocusSequencer focusSequencer;
};

}  // namespace quellin
