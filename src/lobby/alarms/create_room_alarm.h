#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "engine/base/asset.h"
#include "net/models/tournament_data.h"

namespace quellin {

class Button;
class Image;
class RectTransform;
class Sprite;
class Text;
struct PlayerChat;

NAMED_ENUM(CreateRoomAlarmType, TableGame, SitAndGo, Tournament);

// One banner, as it waits and as it plays.
struct CreateRoomAlarmData {
  CreateRoomAlarmType Type = CreateRoomAlarmType::TableGame;
  int seq = 0;  // the hold'em rule of a table; the tournament's otherwise
  int houseSeq = 0;
  AssetRef<Sprite> TargetImage;
  std::string BuyIn, Player, PrizePool, TournamentName;
  float HoldTime = 3;  // seconds after the slide in; the banner stays for twice this
  bool IsTicket = false;
};

// The lobby's banner for new games: a hold'em table someone has opened, a tournament or sit-and-go that a game server
// has made, or one that the client knew of reaching its start. It slides in, holds, slides back, and takes the player
// to the game's lobby screen. Only games that the player's alarm settings and wallet allow are told, one at a time;
// nothing is told, and nothing leaves the queues, while the player is at a table or a slot machine.
//
// It waits, inactive, on the master canvas until the player has signed in: it reads the tournament lists as it starts.
class CreateRoomAlarm final : public Component {
 public:
  static constexpr const char* BACKGROUND_FORMAT = "Message-Back-{0}";
  static constexpr const char* LINE_FORMAT = "Message-Back-Line-{0}";
  static constexpr const char* SYMBOL_FORMAT = "Message-Symbol-{0}";
  static constexpr float DURATION_TIME = 0.5f;

  void Describe(Fields& fields) override;

  void SetAlarmInfo(const PlayerChat& chat);
  void SetAlarmInfo(const TournamentData& tournament);
  void OpenAlarm(CreateRoomAlarmData data);
  void SetAlarmInfo(const CreateRoomAlarmData& data);
  void SetAlarmType(int value);
  void CreateRoomAlarmStart();
  void CreateRoomAlarmStop();
  void KilledAlarmAnim();
  void EntryRoom(int houseSeq, int sid);
  void EntryTournament(int houseSeq, int tournamentSeq);
  void EntrySitAndGo(int houseSeq, int sitAndGoSeq);

  void AddTournamentQueue(const std::vector<TournamentData>& datas);
  // Negative puts `a` first: the earlier start, then the lower type, then the lower number.
  static int CompareTournamentQueue(const TournamentData& a, const TournamentData& b);
  bool TryTournamentQueueData();
  static bool IsIngamePlaying();
  // Feeds the room path a sample line: coin 101, rule 9.
  void TestAlarm();

  bool m_isAddDelayAlarm() const { return m_isStop || m_alarmAnim.IsAlive(); }
  const std::vector<TournamentData>& TournamentQueue() const { return m_tournamentQueue; }
  size_t WaitingAlarms() const { return m_delayAlarm.size(); }
  bool IsPlaying() const { return m_alarmAnim.IsAlive(); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

  Task<> SetRoomData(int houseSeq, int sid);
  // A game that has not started waits in the start-time queue.
  bool QueueUntilStart(const TournamentData& t);
  Task<> SetSitAndGoData(TournamentData t);
  Task<> SetTournametData(TournamentData t);
  void Listen(bool listen);

  Ref<RectTransform> m_slide;
  Ref<Image> m_background, m_line, m_symbol;
  Ref<Button> m_directMoveBtn;
  std::vector<Ref<SceneObject>> m_createRoomAlarmInfo;
  Ref<Text> m_buyInValue, m_playerCount;
  Ref<Image> m_buyInTicket, m_buyInCoin;
  Ref<Text> m_tournamentTitle, m_prizeCoinValue;
  Ref<Image> m_prizeCoin;
  Ref<SceneObject> m_prize2Obj;
  Ref<Text> m_prize2CoinValue;
  Ref<Image> m_prize2Coin;

  std::vector<TournamentData> m_tournamentQueue;
  std::deque<CreateRoomAlarmData> m_delayAlarm;
  Tween m_alarmAnim;
  bool m_isStop = false;
};

}  // namespace quellin
