#pragma once

#include <string>
#include <vector>

#include "auth/register/register_item.h"
#include "engine/animation/tween.h"

namespace quellin {

class Text;

// One line of a checklist.
class RegisterCheckRuleItem final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Shows the rule as not yet judged, and sizes the line to it.
  void UpdateRule(std::string_view desc);
  void UpdateCheck(bool isMatch);
  void DisableRule();

 private:
  void Show(Color color, bool ticked);

  Ref<Text> _ruleText;
  Ref<SceneObject> _ruleComplete;
};

// The rules of a kind of entry, or its warnings, under an input. It has as many lines as the language has texts.
class RegisterCheckRules final : public Component {
 public:
  void Describe(Fields& fields) override;

  // Builds the lines, closed.
  void Init(InputType targetType);
  void UpdateRuleItem(InputType targetType);
  // The parts of a date share its rules.
  static InputType SetRegisterType(InputType targetType);

  // Results for lines that do not exist are ignored, and a warning list ignores all.
  void UpdateRules(const RuleResults& isMatchs);
  void UpdateRuleByIndex(int index, bool isMatch);
  int RuleCount() const { return static_cast<int>(_ruleList.size()); }

  // Gives the height that it grows to; 0 when it was open already.
  float OpenRules();
  void CloseRules();
  bool isOpen() const { return m_isOpen; }
  // Until it has stopped growing.
  Wait FinishCoRules() const;

 private:
  std::string AddFormatParams(const std::string& text, InputType targetType) const;

  Ref<RegisterCheckRuleItem> _ruleItem;
  bool m_isWarning = false;

  std::vector<Ref<RegisterCheckRuleItem>> _ruleList;
  std::vector<std::string> _ruleKeyList;  // the distinct texts
  float m_openHeight = 0;
  bool m_isOpen = false;
  Tween m_coRules;
};

}  // namespace quellin
