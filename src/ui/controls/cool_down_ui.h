#pragma once

#include <map>
#include <utility>

#include "engine/scene/component.h"

namespace quellin {

class ICoolDown {
 public:
  virtual ~ICoolDown() = default;
  // Gets the elapsed fraction of the cool-down, and gives whether it is over.
  virtual bool CoolTime(float value) = 0;
};

class ICoolDownRate {
 public:
  virtual ~ICoolDownRate() = default;
  // Gets the elapsed fraction in every frame, also past 1.
  virtual void SetCoolTimeRate(float rate) = 0;
};

// Tells buttons that may not be pressed again at once how far their cool-down has run, in real time. The lobby's canvas
// has the one that all share. A destroyed widget drops out by itself.
class CoolDownUI final : public Component {
 public:
  NAMED_ENUM(CoolDownKind, None = -1, Wallet, Channel, Emotion, Symbol, Refresh, TableGameRoomRefresh, Packet,
             ChatSticker, ClubInfo, HouseRuleGameRefresh, AgentRefresh);

  // Empty while the lobby has none.
  static Ref<CoolDownUI> Shared();

  // `time` counts only for a kind that has no duration yet.
  void AddCoolDown(CoolDownKind kind, Ref<ICoolDown> widget, float time);
  void RemoveCoolDown(CoolDownKind kind, Ref<ICoolDown> widget) { std::erase(m_coolDownData[kind], widget); }
  void SetCoolTime(CoolDownKind kind, float time) { m_coolDownTime[kind] = time; }
  // Starts the kind's cool-down, or starts it again.
  void CoolTime(CoolDownKind kind) { Restart(m_coCoolTimes[kind], RunCoolTime(kind)); }
  // Shows a started cool-down as finished.
  void StopCoolTime(CoolDownKind kind);

  // Widgets of one class, or of one name, share a rate. It begins as finished.
  void InitCoolTimeRate(Ref<ICoolDownRate> widget, CoolDownKind kind = CoolDownKind::None);
  void InitCoolTimeRate(Ref<ICoolDownRate> widget, std::string friendname);
  // Starts the rate of the name, or else of the widget's class.
  void SetCoolTimeRate(Ref<ICoolDownRate> widget, float total, std::string name = {});
  void StartCoolTimeRate(CoolDownKind kind, float total);

 private:
  using RateKey = std::pair<CoolDownKind, std::string>;

  struct CoolDownRateInfo {
    std::vector<Ref<ICoolDownRate>> m_cooldown_rate_list;
    double m_start_time = Time::RealNow() - 1;
    float m_total_time = 1;

    void Restart(float total);
    void Update();
  };

  void OnCreate() override;
  void OnLateUpdate() override;
  Routine RunCoolTime(CoolDownKind kind);
  bool Tell(CoolDownKind kind, float fraction);
  void Register(Ref<ICoolDownRate> widget, const RateKey& key);

  std::map<CoolDownKind, float> m_coolDownTime;
  std::map<CoolDownKind, std::vector<Ref<ICoolDown>>> m_coolDownData;
  std::map<CoolDownKind, Routine> m_coCoolTimes;
  std::map<RateKey, CoolDownRateInfo> m_cooltimerateList;
};

}  // namespace quellin
