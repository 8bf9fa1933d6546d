#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <ranges>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "app/game_master.h"
#include "avatar/character_parts.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/3d/camera.h"
#include "engine/render/3d/flats.h"
#include "engine/render/canvas.h"
#include "engine/render/panel.h"
#include "engine/render/screen.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "practice/frame/commands.h"
#include "practice/holdem/holdem_table.h"
#include "practice/holdem/holdem_tables.h"
#include "practice/rooms/rooms.h"
#include "tests/support/client_journey.h"
#include "tests/support/remote_player.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"
#include "world/character_ground_hud.h"
#include "world/character_hud.h"
#include "world/character_nav.h"
#include "world/indoor_table_game_room.h"
#include "world/kx_table_hud.h"
#include "world/meta_executer.h"
#include "world/room_character_handler.h"

namespace quellin::journeys {

// Watches the floor's table signs on every frame of a walk: no lit sign stands under a screen control.
class SignWatch {
 public:
  explicit SignWatch(ClientJourney& journey) : m_journey(journey) {
    // The two tables nearest the carpet, whose signs stand before the player from the entrance on.
    m_beside = GameMaster::Instance()->roomCharacterHandler->Tables();
    std::ranges::sort(m_beside, {},
                      [](const Ref<IndoorTableGameRoom>& table) { return std::abs(table->Object()->Position().x); });
    m_beside.resize(2);
  }

  void Look() {
    const Ref<Camera> camera = Camera::Main();
    const Rect screen{Vec2(0), Screen::Size()};
    std::vector<Ref<IndoorTableGameRoom>> lit;
    for (const Ref<IndoorTableGameRoom>& table : GameMaster::Instance()->roomCharacterHandler->Tables()) {
      if (!table->sign->IsActiveInHierarchy()) continue;
      lit.push_back(table);
      const Ref<SceneObject> glow = table->sign->Find("Glow");
      const Vec2 size = glow->GetComponent<Glow>()->size / 2.f;
      const Vec3 across = camera->Object()->Right() * size.x, up = camera->Object()->Up() * size.y;
      bool onScreen = false;
      for (const Vec3& at : {Vec3(0), -across - up, -across + up, across - up, across + up}) {
        const Vec3 point = camera->WorldToScreen(glow->Position() + at);
        if (point.z <= 0 || !screen.Contains(Vec2(point))) continue;
        onScreen = true;
        const Ref<SceneObject> over = Pointer::ObjectAt(Vec2(point));
        EXPECT_TRUE(!over || Canvas::Of(*over)->Space() != CanvasSpace::Screen)
            << "a lit sign under " << over->Name() << " at " << point.x << ", " << point.y;
      }
      litFrames += onScreen;
      // The plates make room before the frame's signs are lit: a sign just lit has them over it for that frame.
      const bool wasLit = std::ranges::find(m_litBefore, table) != m_litBefore.end();
      const bool covered = onScreen && wasLit && IsTitleUnderASeatedPlate(*camera, *table);
      titleCoveredFrames += covered;
      if (covered && m_coveredShots < kCoveredShots)
        m_journey.Screenshot(fmt::format("title-covered-{}", m_coveredShots++));
    }
    m_litBefore = std::move(lit);
  }

  // Down the carpet as a player walks it, the forward key held for a step and let go to look, until the player stands
  // between the two tables beside it. Their signs are lit at the entrance and at the first `litStops` stops.
  void WalkDownTheCarpet(int litStops) {
    Look();
    ExpectBesideLit("from the entrance");
    const auto place = [] { return GameMaster::Instance()->playerParts->Object()->Position(); };
    const float entrance = place().z;
    for (int step = 0; step < 8 && place().z < 1.5f; ++step) {
      Input::Post(Device::KeyChange{Key::W, true});
      Spend("a step", 0.5s);
      Input::Post(Device::KeyChange{Key::W, false});
      Spend("a stop", 0.5s);
      if (step < litStops) ExpectBesideLit(fmt::format("{:.1f} m down the carpet", place().z - entrance));
    }
    EXPECT_GT(place().z, 1.5f) << "down the carpet";
  }

  // From there to the spot before each table in turn, as a click on the table walks the player.
  void WalkToEachTable() {
    for (const Ref<IndoorTableGameRoom>& table : GameMaster::Instance()->roomCharacterHandler->Tables()) {
      const Vec3 spot = table->characterSpawn->Position();
      GameMaster::Instance()->playerParts->action->SetMoveDestination(spot);
      m_journey.WaitUntil(
          "beside the table",
          [&] {
            Look();
            return glm::distance(GameMaster::Instance()->playerParts->Object()->Position(), spot) < 0.6f;
          },
          60s);
    }
  }

  int litFrames = 0;
  // Of those, the frames in which a seated player's name plate stood over the sign's title, more than half drawn.
  int titleCoveredFrames = 0;

 private:
  static constexpr int kCoveredShots = 6;

  static bool IsTitleUnderASeatedPlate(const Camera& camera, const IndoorTableGameRoom& table) {
    const auto corners = table.SignTitleCorners(camera);
    if (!corners) return false;
    Vec2 low(std::numeric_limits<float>::max()), high = -low;
    for (const Vec3& corner : *corners) {
      const Vec2 point(camera.WorldToScreen(corner));
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    const Rect title{low, high - low};
    for (const Ref<CharacterHUD_2D>& plate : Scenes::FindComponents<CharacterHUD_2D>()) {
      const Ref<SceneObject> body = plate->Object()->Find("Body");
      const auto group = plate->Object()->GetComponent<CanvasGroup>();
      if (!plate->IsSeated() || !body || !body->IsActiveInHierarchy() || (group && group->Alpha() <= 0.5f)) continue;
      const Rect covered = Pointer::ScreenRect(*body->Rectangle()).Intersection(title);
      if (covered.size.x > 0 && covered.size.y > 0) return true;
    }
    return false;
  }
  void ExpectBesideLit(std::string_view where) {
    for (const Ref<IndoorTableGameRoom>& table : m_beside)
      EXPECT_TRUE(table->sign->IsActiveInHierarchy()) << table->Object()->Name() << "'s sign " << where;
  }
  void Spend(std::string_view what, Seconds time) {
    int frames = static_cast<int>(time.value * 60);
    m_journey.WaitUntil(what, [&] {
      Look();
      return --frames <= 0;
    });
  }

  ClientJourney& m_journey;
  std::vector<Ref<IndoorTableGameRoom>> m_beside;
  std::vector<Ref<IndoorTableGameRoom>> m_litBefore;  // at the last look
  int m_coveredShots = 0;
};

class WorldWalk : public ClientJourney {
 protected:
  static Ref<CharacterParts> Own() { return Master()->playerParts; }
  // A message whose one answer is its cancel button shows that button as the gold one, as the popup's OK is.
  void ExpectTheLoneAnswerGold() {
    const Ref<SceneObject> answer = WaitFor("Buttons/Cancel");
    const Ref<SceneObject> yes = answer->Parent()->Find("Yes");
    ASSERT_TRUE(yes);
    EXPECT_EQ(answer->GetComponent<Panel>()->Fill(), yes->GetComponent<Panel>()->Fill());
  }
  static Vec3 OwnPlace() { return Own()->Object()->Position(); }
  static Ref<CharacterNav> Other(const std::string& key) { return Master()->characterGround->GetPlayerNav(key); }
  static Ref<CharacterHUD_Base> PlateOf(const std::string& key) {
    return Master()->characterGroundHUD->FindCharacterHUD(key);
  }
  // Other players, each joining the player's channel where it is told, once their sockets are open.
  std::vector<std::unique_ptr<RemotePlayer>> JoinFloor(std::span<const std::pair<const char*, Vec3>> arrivals) {
    const ChannelInfo channel = *Master()->metaExecuter->m_channel;
    std::vector<std::unique_ptr<RemotePlayer>> others;
    for (const auto& [nickname, at] : arrivals) {
      others.push_back(std::make_unique<RemotePlayer>(channel.url, nickname));
      WaitUntil("the other's socket", [&] { return others.back()->IsOpen(); });
      others.back()->Join(channel, at);
    }
    return others;
  }
  Ref<practice::Peer> ClientPeer() {
    const auto peers = Servers().Get<practice::Sockets>().Peers(practice::Port::World);
    return peers.empty() ? nullptr : peers.front();
  }

  // The table with the most players seated at it.
  static Ref<IndoorTableGameRoom> BusiestTable() {
    Ref<IndoorTableGameRoom> busiest;
    int most = 0;
    for (const Ref<IndoorTableGameRoom> table : Master()->roomCharacterHandler->Tables()) {
      int seated = 0;
      for (int seat = 0; seat < 9; ++seat) seated += table->SeatAvatar(seat) && table->SeatAvatar(seat)->IsActive();
      if (seated > most) std::tie(busiest, most) = std::tie(table, seated);
    }
    return busiest;
  }

  // The practice table at which the account sits.
  practice::HoldemTable& PlayedTable(const practice::Account& account) {
    for (const practice::Room& room : Servers().Get<practice::Rooms>().All()) {
      if (room.game == GAMETYPE::TEXASHOLDEM && room.SeatOf(account.id))
        return *Servers().Get<practice::HoldemTables>().TableOf(room.name);
    }
    throw std::runtime_error("the player sits at no table");
  }

  // The name plates in sight neither cover one another nor hide under a table's board or the screen's buttons.
  static void ExpectNoPlateCovered(Ref<KX_TableHUD> board) {
    const Ref<Camera> camera = Camera::Main();
    const Rect screen{Vec2(0), Screen::Size()};
    std::vector<std::pair<std::string, Rect>> drawn;
    for (const Ref<CharacterHUD_2D> plate : Scenes::FindComponents<CharacterHUD_2D>()) {
      const auto group = plate->Object()->GetComponent<CanvasGroup>();
      if (!plate->IsBodyShown() || (group && group->Alpha() == 0)) continue;
      const auto corners = plate->Object()->Rectangle()->WorldCorners();
      if (std::ranges::any_of(corners, [&](Vec3 corner) { return camera->WorldToViewport(corner).z <= 0; }))
        continue;  // not wholly in front of the camera
      const Rect rect = Pointer::ScreenRect(*plate->Object()->Rectangle());
      if (!rect.Overlaps(screen)) continue;
      drawn.emplace_back(plate->GetName(), rect);
      const Ref<SceneObject> over = Pointer::ObjectAt(rect.Center());
      EXPECT_TRUE(!over || &Canvas::Of(*over)->Root() == &Canvas::Of(*plate->Object())->Root())
          << plate->GetName() << " under " << over->Name();
    }
    EXPECT_GE(drawn.size(), 1u) << "a name in sight";
    const Rect boardRect = Pointer::ScreenRect(*board->Object()->Rectangle());
    for (size_t a = 0; a < drawn.size(); ++a) {
      EXPECT_FALSE(drawn[a].second.Overlaps(boardRect)) << drawn[a].first << " under the board";
      for (size_t b = a + 1; b < drawn.size(); ++b)
        EXPECT_FALSE(drawn[a].second.Overlaps(drawn[b].second)) << drawn[a].first << " and " << drawn[b].first;
    }
  }

  void ClickOn(Vec3 point) { ClickAt(Vec2(Own()->playerCameras->mainCamera->WorldToScreen(point))); }

  // Arrives on the floor on a 1920x1080 screen, steps down the carpet and gives the nearest table with players.
  Ref<IndoorTableGameRoom> StepOntoTheFloor() {
    ArriveHome();
    SetScreenSize({1920, 1080});
    GoToFloor();
    HoldKey(Key::W, 1.6s);
    RunFor(1s);
    Ref<IndoorTableGameRoom> table;
    for (const Ref<IndoorTableGameRoom> each : Master()->roomCharacterHandler->Tables()) {
      const bool seated = std::ranges::any_of(std::views::iota(0, 9), [&](int seat) {
        return each->SeatAvatar(seat) && each->SeatAvatar(seat)->IsActive();
      });
      if (seated && (!table || glm::distance(OwnPlace(), each->Object()->Position()) <
                                   glm::distance(OwnPlace(), table->Object()->Position())))
        table = each;
    }
    return table;
  }

  // Clicks the table, which walks the player beside it, and gives its board once it is up and drawn.
  Ref<KX_TableHUD> WalkUpTo(const Ref<IndoorTableGameRoom>& table) {
    ClickOn(table->Object()->Position() + table->Object()->Rotation() * Vec3(0, 0.6f, 0.9f));
    WaitUntil("beside the table", [&] { return glm::distance(OwnPlace(), table->characterSpawn->Position()) < 0.6f; });
    const Ref<KX_TableHUD> board = table->TableHUD();
    WaitUntil("the table's board", [&] { return board && board->IsBoardShown(); });
    return board;
  }
};

}  // namespace quellin::journeys
