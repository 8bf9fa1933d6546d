#pragma once

#include <string_view>
#include <vector>

#include "core/cache_object.h"
#include "engine/base/asset.h"
#include "engine/base/enum.h"

namespace quellin {

class Image;
class MainHUD;
class Sprite;

// A small picture chosen by its index: inside a chat bubble, or for two seconds above the seat of the player at a
// card table who sent it.
class ChatSticker final : public CacheObject {
 public:
  NAMED_ENUM(StickerKind, None = -1, Chat, TableGame);
  static constexpr std::string_view CHAT_STICKER = "E-{0}";
  static constexpr Seconds kTableGameTime = 2s;

  void Describe(Fields& fields) override;

  void SetChatSticker() { m_stickerKind = StickerKind::Chat; }
  void SetMainHUD(Ref<MainHUD> hud);
  void SetTarget(Ref<SceneObject> target) { m_target = target; }
  // A table's sticker moves off this box, its sender's, so that the name and the stack stay readable.
  void KeepClearOf(Ref<SceneObject> box) { m_clearOf = box; }
  void SetMine(bool isMine) { m_isMine = isMine; }

  // A table's sticker hides itself again after two seconds. `isPlayAnim` is not used.
  void Show(int index, bool isPlayAnim);
  void Hide();
  // False while the table shows none of its seats' boxes: all hidden, an all-in, the result or the winner.
  bool CheckShowSticker() const;

  StickerKind Kind() const { return m_stickerKind; }
  bool IsMine() const { return m_isMine; }
  bool IsShown() const;

 private:
  void OnCreate() override;
  void OnLateUpdate() override;
  void KeepClear();
  Ref<Image> CurrentImage() const;
  void SetTargetSticker(AssetRef<Sprite> sprite);
  void SetActive(bool isActive);
  Routine HideLater();

  std::vector<Ref<Image>> m_chatSticker;  // by kind
  Ref<MainHUD> m_mainHUD;
  Ref<SceneObject> m_target, m_clearOf;
  bool m_isMine = false;
  StickerKind m_stickerKind = StickerKind::None;
};

}  // namespace quellin
