#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace quellin {

class CharacterHUD_Base;
class CharacterNav;
class CharacterParts;
struct MetaUser;
struct RoomUserInfo;
struct SlotPlayer;
struct SymbolEquipResponse;

// The name plates of a scene's other characters: players walking in the world, keyed by their Base64 nickname, and
// those seated at tables or standing at machines. A world plate shows only while its avatar is near the player.
// Released plates wait in a pool.
class CharacterGroundHUD final : public Component {
 public:
  static constexpr float SHOW_DISTANCE = 40;

  // The plates start following the player's own symbol changes.
  void InitMetaChannel();

  // A world plate; none for a player without an avatar.
  Task<> AddCharacterHUD(Ref<CharacterParts> characterParts, MetaUser user);
  // A seat at a table, keyed by the table and the seat.
  Task<> AddCharacterHUD(Ref<CharacterParts> characterParts, RoomUserInfo user, std::string key, bool isScret);
  // A player at a machine, keyed by nickname. Gives the record symbol 1 when it has none. Finishes at once.
  void AddCharacterHUD(Ref<CharacterParts> characterParts, SlotPlayer& user, const std::string& key);

  void RemoveCharacterHUD(std::string_view key);
  void DisableCharacterHUD(std::string_view key);
  void DisableAllCharacterHUD();
  void RemoveAllCharacterHUD();
  void DisablePlayGameCharacterHUD(std::string_view key);
  void DisableAllPlayGameCharacterHUD();
  // Only forgets the key.
  void RemovePlayGameCharacterHUD(std::string_view key);
  void RemoveAllPlayGameCharacterHUD();

  bool IsOverlapDistance(Ref<CharacterParts> characterParts) const;
  // Shows the hidden world plates whose avatars came near; those showing are left as they are.
  void CalculateCharactersDistance();
  void CalculateCharactersDistance(Ref<CharacterNav> characterNav, std::string_view key);
  void UpdateCharacterHUDSymbol(Ref<CharacterParts> characterParts, std::string_view key, int symbol, int frame);

  // What a walking player's plate shows; -1 for one who has none.
  int GetCharacterHUDSymbol(std::string_view nickname) const;
  int GetCharacterHUDFrame(std::string_view nickname) const;

  // The player's own plate, made once and kept by the game master, filled from the player's own record.
  Task<> CheckPlayerHUD(MetaUser user);

  // The nickname with each run of its first half masked.
  static std::string GetSecretNickname(std::string_view nickname, bool isScret);

  Ref<CharacterHUD_Base> FindCharacterHUD(std::string_view key) const;
  Ref<CharacterHUD_Base> FindPlayGameCharacterHUD(std::string_view key) const;

 private:
  using Plates = std::map<std::string, Ref<CharacterHUD_Base>, std::less<>>;

  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  // Raises each shown plate above the nearer ones that would cover it on screen. Once the cameras have moved for the
  // frame, before the plates follow their avatars: enabled before any plate that it makes, it is asked first.
  void StackPlates();
  Ref<CharacterHUD_Base> EnableHUD();
  void Release(Plates& plates, std::string_view key);
  void Receive_ChangeSymbol(const SymbolEquipResponse& response);
  Vec3 ReferencePoint() const;

  Plates _characterHUDs, _playGameCharacterHUDs;
  std::deque<Ref<CharacterHUD_Base>> m_characterHUDPool;
  bool m_isListening = false;
  // Which of the shown plates are asked this frame whether the screen's controls lie over them.
  size_t m_controlsTurn = 0;
};

}  // namespace quellin
