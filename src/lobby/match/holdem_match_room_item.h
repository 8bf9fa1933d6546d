#pragma once

#include <utility>
#include <vector>

#include "engine/base/random.h"
#include "engine/widgets/virtual_list.h"
#include "lobby/match/match_room_info.h"
#include "ui/parameters.h"

namespace quellin {

class Button;
class Image;
class Sprite;
class Text;

struct MatchItemContext {};

// A row of the hold'em match lobby, with the whole join behind its button: the checks, the buy-in, the buy-in request
// and the move to the table. Every flow works on the join that the click took, never on the row as it is later.
class HoldemMatchRoomItem : public ListCell<HoldemMatchRoomInfo, MatchItemContext> {
 public:
  NAMED_ENUM(HoldemMatchRoomState, None, Open, Replay, Create, Custom, CustomReplay);

  void Describe(Fields& fields) override;
  void UpdateContent(const HoldemMatchRoomInfo& row) override;

  HoldemMatchRoomState matchRoomState() const { return m_matchRoomState; }
  void matchRoomState(HoldemMatchRoomState state);
  void ChangeMatchRoomState();

  void OnClickRoom();
  void OnClickObserve();
  // What a click would join now.
  HoldemMatchJoin CaptureJoin() const;
  // The buy-in popup's entry and create actions: [0] the buy-in, [1] the automatic re-buy-in choice.
  void OnBuyInChosen(HoldemMatchJoin join, const Parameters& parameters);
  // Neither needs the row, which may be gone by the time they run: a join chosen at a table waits for the player to
  // leave it, by when the lobby may have closed.
  static Task<> JoinHoldemProcess(HoldemMatchJoin join);
  static void Join(HoldemMatchJoin join);

  // Drawn from the row's own generator, seeded by the hour, the day and the rule: the shared one also makes hashes.
  int RandomDealerIndex();
  std::pair<int, int> GetDummyCount() const;
  const HoldemMatchRoomInfo& RoomInfo() const { return m_matchRoomInfo; }

 protected:
  void ShowAmounts(const BetRule2ScriptData& rule);

  Ref<Text> m_sbText, m_bbText, m_anteText, m_buyinText, m_tableMaxCount, m_peopleText, m_entryFrameText;
  Ref<SceneObject> m_typeImage;
  Ref<Image> m_tableMaxImage, m_entryFrameImage;
  std::vector<AssetRef<Sprite>> m_tableMaxSprs, m_entryFrameSprs;
  Ref<Button> m_entryBtn;

  HoldemMatchRoomState m_matchRoomState = HoldemMatchRoomState::None;
  HoldemMatchRoomInfo m_matchRoomInfo;
  bool m_isCustomRoom = false, m_isRoomEntry = true, m_isRoomCreate = false;
  std::string m_selectRoomChannel;
  int m_selectRoomNumber = -1;

 private:
  void OnCreate() override;

  // `isKeptSeatDeclined`: the player has just declined going back to the seat that the servers keep at this rule.
  Task<> EntryRoom(HoldemMatchJoin join, bool isKeptSeatDeclined = false);
  Task<> ReplayRoom(HoldemMatchRoomInfo row, HoldemMatchRoomState state);
  static void SendEntryEvent(const BetRule2ScriptData& rule);

  Random m_dealerRandom{0};
};

// A rule for which the player may open a private room.
class HoldemCreateCustomRoomItem final : public HoldemMatchRoomItem {
 public:
  void UpdateContent(const HoldemMatchRoomInfo& row) override;
};

// A private room that the player was invited to, or has a seat at.
class HoldemCustomRoomItem final : public HoldemMatchRoomItem {
 public:
  void Describe(Fields& fields) override;
  void UpdateContent(const HoldemMatchRoomInfo& row) override;

 private:
  Ref<Text> m_owner;
};

// Its `empty` object shows while it has no rows.
class MatchHoldemScrollView final : public VirtualList<HoldemMatchRoomInfo, MatchItemContext> {
 public:
  void UpdateData(std::vector<HoldemMatchRoomInfo> rows) { UpdateContents(std::move(rows)); }
};

}  // namespace quellin
