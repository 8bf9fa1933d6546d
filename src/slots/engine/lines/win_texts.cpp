/*
 * Shows what a spin pays: a total that counts up in an animated frame, a sentence for one payline,
 * and small labels placed over the reels. SlotUI_WinText finds the total and line texts and hands
 * them out, and it creates and destroys the placed labels itself. The total runs as a routine
 * timed by its clips' lengths, and its caller gets the same duration back to wait on. The glyph
 * methods prepare characters ahead of the moment a text first appears. AutoScaleText works on its
 * own, fitting a text to its box after each frame's updates.
 */
#include "slots/engine/lines/win_texts.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/scene/game_util.h"
#include "core/views/animation_ctrl.h"
#include "data/lang.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/frame.h"
#include "engine/scene/rect_transform.h"
#include "engine/text/text.h"
#include "slots/engine/resources/slot_resources.h"
#include "slots/engine/root/slot_main.h"
#include "slots/engine/window/slot_machine.h"
#include "slots/rules/slot_utils.h"
#include "ui/animation_text.h"

namespace quellin {

void SlotUI_TotalWinText::Describe(Fields& fields) {
  OPTIONAL_FIELDS(trAniRoot, textWinBMP, textWinBMPColor, ani_clip_name, ani_clip_multipler);
}

void SlotUI_TotalWinText::OnCreate() {
  m_animation = GetComponent<AnimationCtrl>();
  if (m_animation) m_animation->ResetAnimationAll();
  GameUtil::SafeActive(trAniRoot, false);
}

// Works out how small and how large the clips make each text under trAniRoot, then asks for its
// glyphs over that range. The clips are only read here, not played.
void SlotUI_TotalWinText::ReadyToDrawItsGlyphs() const {
  if (!trAniRoot) return;
  const Ref<ClipPlayer> player = GetComponent<ClipPlayer>();
  // How far the clips scale `object` from the size that it stands at now: one to one where they leave it alone.
  const auto scalesOf = [&](const Ref<SceneObject>& object) {
    // The path is built upwards from the object and stops below the component's own object, as in
    // "Frame/Amount". It is the name under which the clips are asked for their scales.
    std::string path;
    for (Ref<SceneObject> at = object; at && at != Object(); at = at->Parent()) {
      path = path.empty() ? at->Name() : at->Name() + "/" + path;
    }
    std::optional<std::pair<float, float>> scales;
    for (const AssetRef<AnimationClip>& clip : player ? player->Clips() : std::vector<AssetRef<AnimationClip>>()) {
      const auto each = clip ? clip->ScalesOf(path) : std::nullopt;
      if (!each) continue;
      // The ranges of several clips are merged into one: 0.5 to 1 and 0.8 to 1.4 become 0.5 to
      // 1.4.
      scales = scales ? std::pair(std::min(scales->first, each->first), std::max(scales->second, each->second)) : *each;
    }
    const Vec3 resting = glm::abs(object->LocalScale());
    // Clip scales are absolute, so they are divided by the resting scale: a clip running from 0.5
    // to 1.5 on an object resting at 0.5 gives 1 to 3. A resting scale of 0 counts as 1 to avoid
    // dividing by zero.
    const float rest = std::max(resting.x, resting.y) > 0 ? std::max(resting.x, resting.y) : 1;
    return scales ? std::pair(scales->first / rest, scales->second / rest) : std::pair(1.f, 1.f);
  };
  for (const Ref<Text>& text : trAniRoot->GetComponentsInChildren<Text>(Inactive::Include)) {
    // As the clips scale the frame, and what stands on it with a clip of its own (the multiplier), together.
    float least = 1, most = 1;
    // Scales multiply from the text up to and including trAniRoot: a frame at 0.5 to 1.2 around a
    // text at 1 to 2 gives 0.5 to 2.4. The extremes need not fall at the same moment, so the range
    // may be wider than what is seen.
    for (Ref<SceneObject> at = text->Object(); at; at = at->Parent()) {
      const auto [from, to] = scalesOf(at);
      least *= from;
      most *= to;
      if (at == trAniRoot) break;
    }
    // An amount that counts has its lengths readied at these sizes too; a multiplier.
    if (const Ref<AnimationText> counter = text->GetComponent<AnimationText>()) {
      counter->ReadyAsItScales(least, most);
    } else {
      // A label that is empty now is prepared with the figures, separators and "x" it may be given
      // later.
      ReadyToDrawGlyphsOf(text, text->GetText().empty() ? "0123456789.,x" : "", least, most);
    }
  }
}

float SlotUI_TotalWinText::ClipLength(const std::string& clip) const {
  // A clip that is not there lasts 0 seconds, so the timings built on this still work without it.
  return m_animation && m_animation->IsContains(clip) ? m_animation->GetAnimationLength(clip) : 0;
}

float SlotUI_TotalWinText::ShowDisplayWinText(Decimal win, int multiplier) {
  coDisplayWinText.Stop();
  Restart(coDisplayWinText, DisplayWinText(win, multiplier));
  // This has to equal the delays in DisplayWinText. With a win clip of 2 s, a multiplier clip of 1
  // s and a multiplier of 3 it returns 3; the routine waits 1 s, then 2 + 1 - 1 = 2 s. A change to
  // one needs the same change in the other.
  return ClipLength(ani_clip_name) + (multiplier >= 2 ? ClipLength(ani_clip_multipler) : 0);
}

Routine SlotUI_TotalWinText::DisplayWinText(Decimal win, int multiplier) {
  const Ref<SlotResources> resources = _machine ? _machine->Main()->Resource() : nullptr;
  if (resources) resources->PlaySound("win_text");
  if (m_animation) {
    // Both clips and both texts are reset before the frame is shown, so nothing of the previous
    // win appears in it.
    m_animation->ResetAnimation(ani_clip_name);
    m_animation->ResetAnimation(ani_clip_multipler);
  }
  GameUtil::SafeText(textWinBMPColor, "");
  if (textWinBMP) {
    textWinBMP->Init();
    textWinBMP->Reset();
  }
  GameUtil::SafeActive(trAniRoot, true);
  // The count takes half the win clip, so it has ended by the time the multiplier appears.
  const float winTime = ClipLength(ani_clip_name) / 2;
  float remainTime = ClipLength(ani_clip_name);
  if (textWinBMP) {
    // A win of 300 at a multiplier of 3 counts up to 100, and "x3" then appears beside it. A
    // multiplier below 1 divides by 1.
    const Decimal shown = win / Decimal(std::max(multiplier, 1));
    textWinBMP->OnUpdate(
        shown, {.duration = Decimal(static_cast<double>(winTime)), .format = std::string(SlotUtils::BalanceFormat)});
  }
  if (m_animation) m_animation->PlayAnimation(ani_clip_name);
  if (multiplier > 1) {
    co_await Delay(winTime);
    if (m_animation) m_animation->PlayAnimation(ani_clip_multipler);
    if (textWinBMPColor) textWinBMPColor->SetText(fmt::format("x{}", multiplier));
    // The first half of the win clip has already been waited for, so it is taken off what remains.
    remainTime += ClipLength(ani_clip_multipler) - winTime;
  }
  co_await Delay(remainTime);
  GameUtil::SafeActive(trAniRoot, false);
  if (resources) resources->StopSound("win_text");
}

void SlotUI_TotalWinText::HideDisplayWinText() {
  // The routine is stopped first; left running, it would go on to start the multiplier clip and
  // write its text in the hidden frame.
  coDisplayWinText.Stop();
  GameUtil::SafeActive(trAniRoot, false);
}

REGISTER_COMPONENT(SlotUI_TotalWinText);

void SlotUI_LineWinText::Describe(Fields& fields) { OPTIONAL_FIELDS(trAniRoot, tmpWinText); }

void SlotUI_LineWinText::ShowDisplayLineWinText(int line, Decimal win) {
  if (!tmpWinText) return;
  const std::string amount = SlotUtils::ConvertToStringKMB(win);
  tmpWinText->SetText(line < 1 ? FormatText(Lang::GET_UI("SLOT_NORMAL_WIN"), amount)
                               : FormatText(Lang::GET_UI("SLOT_PAYLINE_WIN"), line, amount));
  tmpWinText->Object()->SetActive(true);
}

void SlotUI_LineWinText::HideDisplayLineWinText() {
  if (!tmpWinText) return;
  tmpWinText->Object()->SetActive(false);
  tmpWinText->SetText("");
}

void SlotUI_LineWinText::ReadyToDrawItsGlyphs() const {
  if (!tmpWinText) return;
  // The sentences are filled with a dummy line and no amount to get their words in the current
  // language. The characters an amount may use are added by hand, so a change to the amount format
  // must be repeated here.
  ReadyToDrawGlyphsOf(tmpWinText, FormatText(Lang::GET_UI("SLOT_PAYLINE_WIN"), 0, "") +
                                      FormatText(Lang::GET_UI("SLOT_NORMAL_WIN"), "") + "0123456789.,KMB");
}

REGISTER_COMPONENT(SlotUI_LineWinText);

void SlotUI_SymbolWinText::Describe(Fields& fields) { OPTIONAL_FIELDS(isClearText, textLabel); }

void SlotUI_SymbolWinText::OnCreate() {
  // The namespace is needed because this class has a method called Text, which hides the type of
  // that name.
  if (!textLabel) textLabel = GetComponentInChildren<quellin::Text>(Inactive::Include);
  m_canvas = GetComponent<Canvas>();
  // The layout's size is kept so that ResetSize can return to it after a change.
  if (textLabel && textLabel->Object()->Rectangle()) OldSizeDelta = textLabel->Object()->Rectangle()->SizeDelta();
  Write(isClearText || !textLabel ? std::string() : std::string(textLabel->GetText()));
}

void SlotUI_SymbolWinText::Write(std::string txt) {
  // The string is stored even without a label, so Text() still returns what was last set.
  _text = std::move(txt);
  GameUtil::SafeText(textLabel, _text);
}

void SlotUI_SymbolWinText::SetText(std::string txt) {
  // This overload also turns the canvas's own sorting off; the one with a font size leaves sorting
  // alone.
  ActiveCanvas(false);
  Write(std::move(txt));
}

void SlotUI_SymbolWinText::SetText(std::string txt, int font_size) {
  Write(std::move(txt));
  if (font_size > 0 && textLabel) textLabel->SetFontSize(static_cast<float>(font_size));
}

void SlotUI_SymbolWinText::ResetText() {
  // With isClearText off, the label keeps its last text.
  if (isClearText) Write("");
}

void SlotUI_SymbolWinText::ResetSize() {
  if (textLabel && textLabel->Object()->Rectangle()) textLabel->Object()->Rectangle()->SetSizeDelta(OldSizeDelta);
}

void SlotUI_SymbolWinText::ActiveCanvas(bool isActive) {
  if (m_canvas) m_canvas->SetOverrideSorting(isActive);
}

void SlotUI_SymbolWinText::SetTextColor(Color color) {
  if (textLabel) textLabel->SetColor(color);
}

REGISTER_COMPONENT(SlotUI_SymbolWinText);

void SlotUI_WinText::Describe(Fields& fields) {
  OPTIONAL_FIELDS(trRoot, goSymbolWinText);
  fields.Optional("TotalWinText", m_totalWinText);
  fields.Optional("LineWinText", m_lineWinText);
}

void SlotUI_WinText::OnCreate() {
  // Texts named by the layout take precedence; the search through the children, hidden ones
  // included, only fills gaps.
  if (!m_totalWinText) m_totalWinText = GetComponentInChildren<SlotUI_TotalWinText>(Inactive::Include);
  if (!m_lineWinText) m_lineWinText = GetComponentInChildren<SlotUI_LineWinText>(Inactive::Include);
}

void SlotUI_WinText::Init(Ref<SlotMachine> machine) {
  if (m_totalWinText) m_totalWinText->Init(machine);
}

void SlotUI_WinText::AddSymbolWinText(Vec3 position, std::string txt, int font_size) {
  if (!goSymbolWinText) return;
  const Ref<SceneObject> copy = Instantiate(goSymbolWinText, Object());
  // The position is set after the copy has its parent, and the scale is put back to 1 relative to
  // that parent.
  copy->SetPosition(position);
  copy->SetLocalScale(1);
  const Ref<SlotUI_SymbolWinText> text = copy->GetComponent<SlotUI_SymbolWinText>();
  if (!text) return;
  text->SetText(std::move(txt), font_size);
  symbolWinTexts.push_back(text);
}

void SlotUI_WinText::ClearSymbolWinText() {
  for (const Ref<SlotUI_SymbolWinText>& text : symbolWinTexts) {
    // Entries whose label is already gone are skipped, and the list is then emptied so that no
    // label is destroyed twice.
    if (text) text->Object()->Destroy();
  }
  symbolWinTexts.clear();
}

REGISTER_COMPONENT(SlotUI_WinText);

void AutoScaleText::Describe(Fields& fields) { OPTIONAL_FIELDS(scaleMin, scaleMax); }

float AutoScaleText::ScaleFor(float boxWidth, float preferredWidth) const {
  if (preferredWidth <= 0) return scaleMax;
  // A box of 100 and a text of 250 give 0.4. A text of 80 would give 1.25 and is held at the
  // default maximum of 1. scaleMin must not exceed scaleMax, as std::clamp requires.
  return std::clamp(boxWidth / preferredWidth, scaleMin, scaleMax);
}

void AutoScaleText::OnLateUpdate() {
  if (!m_text) m_text = GetComponent<quellin::Text>();
  if (!m_text || !Object()->Rectangle()) return;
  const float scale = ScaleFor(Object()->Rectangle()->Size().x, m_text->PreferredWidth());
  // The scale is worked out every frame, so changes of text or box are followed, but it is written
  // only when it differs.
  if (Object()->LocalScale().x != scale) Object()->SetLocalScale(scale);
}

REGISTER_COMPONENT(AutoScaleText);

}  // namespace quellin
