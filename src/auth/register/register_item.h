#pragma once

#include <string>
#include <vector>

#include "auth/register/field_rules.h"
#include "ui/view_base.h"

namespace quellin {

// One entry for each line of a checklist: whether its rule is met.
using RuleResults = std::vector<bool>;

// The Return key as a form's own: not while a popup is up, nor in the frame in which one went, as that Return was the
// popup's. Asked once a frame, so that it sees each popup come and go.
class FormReturnKey {
 public:
  bool WentDown();

 private:
  bool m_popupWasOpen = false;
};

// A control of the account forms, which checks its entry as it is made.
class IRegisterItem {
 public:
  virtual InputType RegisterType() const = 0;
  // What a step moves and measures.
  virtual Ref<RectTransform> MyRT() const = 0;
  virtual bool IsValid() const = 0;

  virtual void OnEndEditSubscribe(Callback<> action) = 0;
  virtual void OnFocusEditSubscribe(Callback<void(bool)> action) = 0;
  virtual void OnCheckRuleSubscribe(Callback<void(const RuleResults&)> action) = 0;
  virtual void ClearSubscribe() = 0;

 protected:
  ~IRegisterItem() = default;
};

class RegisterSelectableBase : public ViewBase, public IRegisterItem {
 public:
  using RuleExtension = Callback<bool(RuleResults)>;
  using Condition = Callback<bool(const std::string&)>;

  Ref<RectTransform> MyRT() const override { return Rectangle(); }
  virtual std::string GetText() const { return m_text; }
  virtual void SetText(std::string_view text) { m_text = text; }
  virtual void Init() {}

  void OnEndEditSubscribe(Callback<> action) override { OnFocusOut.Add(action); }
  void OnFocusEditSubscribe(Callback<void(bool)> action) override { UpdateFocus.Add(action); }
  void OnCheckRuleSubscribe(Callback<void(const RuleResults&)> action) override { UpdateCheckRule.Add(action); }
  // All extensions are asked, and the last one decides.
  void OnCheckRuleAdd(RuleExtension function) { UpdateCheckRuleAdd.push_back(std::move(function)); }
  // What the owner asks of the text besides; of several, the last decides. Without one it is not met.
  void OnAddCondition(Condition function) { AddCondition = std::move(function); }
  // An e-mail item and its code item are each other's partners.
  void AddReferenceSelectable(Ref<RegisterSelectableBase> item) { _referenceSelectable = item; }
  // Replaces the one before.
  virtual void OnValueChanged(Callback<void(bool)> action) { OnValueChange = std::move(action); }

  // The condition and the partner stay.
  void ClearSubscribe() override {
    UpdateCheckRule.Clear();
    UpdateCheckRuleAdd.clear();
    OnFocusOut.Clear();
    UpdateFocus.Clear();
    OnValueChange = nullptr;
  }

 protected:
  Event<const RuleResults&> UpdateCheckRule;
  std::vector<RuleExtension> UpdateCheckRuleAdd;
  Event<> OnFocusOut;
  Event<bool> UpdateFocus;
  Callback<void(bool)> OnValueChange;
  Condition AddCondition;
  Ref<RegisterSelectableBase> _referenceSelectable;

 private:
  std::string m_text;
};

}  // namespace quellin
