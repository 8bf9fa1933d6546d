#pragma once

#include "engine/base/date_time.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "net/models/tournament_data.h"

namespace quellin {

class Image;
class Text;

// A lobby card for the next Royal or Special tournament: its name, start, prize pool and guarantee share, in the
// pictures of its type. A click opens the tournament.
class SpecialTournamentNotice final : public Component {
 public:
  // The pictures of one type of tournament.
  struct OpenTournamentBanner {
    AssetRef<Sprite> m_bannerBg, m_bannerGtd, m_bannerTicket;
    const AssetRef<Sprite>& Background() const { return m_bannerBg; }
    const AssetRef<Sprite>& GTD() const { return m_bannerGtd; }
    const AssetRef<Sprite>& Ticket() const { return m_bannerTicket; }
    RECORD_FIELDS(m_bannerBg, m_bannerGtd, m_bannerTicket)
  };

  void Describe(Fields& fields) override;

  void Init(const TournamentData& data);
  void OnClickBanner();
  // Follows the clock's options: UTC or local, 12 or 24 hours.
  void UpdateTimeText();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Subscribe();

  Ref<Text> m_startDate, m_prizeValue, m_overPrizeText, titleText;
  Ref<Image> m_coinIcon, m_tournamentTicket, m_bannerGTD, m_bannerBG;
  OpenTournamentBanner m_specialBanner, m_royalBanner;
  Ref<SceneObject> m_overprize;
  DateTime m_starttime;
  TournamentData m_noticeData;
};

}  // namespace quellin
