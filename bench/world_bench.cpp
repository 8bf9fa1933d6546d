#include <algorithm>
#include <limits>

#include "app/game_master.h"
#include "bench/figures.h"
#include "engine/crypto/encoding.h"
#include "engine/render/frame.h"
#include "engine/render/gpu.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "net/socket/packets/world.h"
#include "practice/frame/commands.h"
#include "scenes/scene_manager.h"
#include "tests/support/client_journey.h"
#include "world/character_ground.h"
#include "world/meta_executer.h"

namespace quellin {
namespace {

constexpr int kCrowd = 100;

// The casino's first floor with a hundred other players on it, as the world server sends them: first all walking
// about the hall, then all far away, out of sight, then gone again.
class WorldBench : public ClientJourney {
 protected:
  Ref<practice::Peer> ClientPeer() { return Servers().Get<practice::Sockets>().Peers(practice::Port::World).front(); }

  static std::string Key(int player) { return EncodeBase64(fmt::format("Walker{}", player)); }

  // Somewhere in the aisles, or far outside the hall.
  Vec3 Spot(bool isFar) {
    const float x = m_random.Range(-13.f, 13.f), z = m_random.Range(-10.f, 0.5f);
    return isFar ? Vec3(x + 400, 0, z) : Vec3(x, 0, z);
  }

  void Arrive(bool isFar) {
    MetaUser own{.userInfo = Master()->GetMyUserInfo(), .n64 = MetaExecuter::nickname64()};
    META_ADD add{.channel = 1, .user = own, .userList = {own}};
    for (int player = 0; player < kCrowd; ++player) {
      UserInfo user{.uid = Key(player),
                    .nickname = fmt::format("Walker{}", player),
                    .gender = static_cast<uint8_t>(player % 2),
                    .level = 1 + player % 60,
                    .symbol = 1};
      user.SetDefaultParts();
      const Vec3 at = Spot(isFar);
      add.userList.push_back({.userInfo = user, .n64 = Key(player), .x = at.x, .y = at.y, .z = at.z});
    }
    ClientPeer()->SendData("META_ADD", ToJson(add));
    WaitUntil(
        "the crowd", [] { return static_cast<bool>(Master()->characterGround->GetPlayerNav(Key(kCrowd - 1))); }, 120s);
  }

  void Leave() {
    for (int player = 0; player < kCrowd; ++player) {
      ClientPeer()->SendData("META_EXIT", ToJson(META_EXIT{.n64 = Key(player)}));
    }
    WaitUntil("the crowd gone", [] { return !Master()->characterGround->GetPlayerNav(Key(kCrowd - 1)); }, 120s);
  }

  // One frame, in which the server sends one player somewhere else: each of them walks on about every 1.7 s.
  void Frame(bool isFar) {
    const Vec3 at = Spot(isFar);
    ClientPeer()->SendData("META_MOVE", ToJson(META_MOVE{.n64 = Key(m_next++ % kCrowd), .x = at.x, .z = at.z}));
    SkipTime(Time::kFrame);
  }

  Random m_random{14};
  int m_next = 0;
};

TEST_F(WorldBench, FloorWithACrowd) {
  StopReadingTexts();
  ArriveHome();
  GoToFloor();
  RunFor(1s);  // the floor settles before it is timed
  // The same traffic, for players who are not there.
  double empty = Percentile99(300, [this] { Frame(false); });

  Arrive(false);
  for (int frame = 0; frame < 200; ++frame) Frame(false);
  if (IsTimingOwnWork()) {
    Screen::EnsureContext();
    RenderTexture target(Screen::Size());
    const RenderTexture::Scope scope(target);
    const auto drawn = [this] {
      Frame(false);
      DrawFrame();
    };
    drawn();
    drawn();
    return TellOwnWork(drawn);
  }
  const OwnWork drawn = OwnWorkOfADrawnFrame("WorldBench.FloorWithACrowd", 5);
  ReportAtMost(
      "the first floor with 100 walking players, frame with its drawing, in a driver that draws nothing, 99th "
      "percentile",
      drawn.percentile99, 6, "ms");
  ReportFigure("The same, median", drawn.median, "ms");
  ReportFigure("The same, before drawing", Percentile99(300, [this] { Frame(false); }), "ms");

  // For the ratio the crowd out of sight and the empty floor are timed by turns, the best of each side, so that a
  // change in the machine's load falls on both alike. The frame's own figure is its first turn's.
  double firstFar = 0, far = std::numeric_limits<double>::infinity();
  for (int turn = 0; turn < 5; ++turn) {
    Arrive(true);
    for (int frame = 0; frame < 200; ++frame) Frame(true);
    const double time = Percentile99(300, [this] { Frame(true); });
    if (turn == 0) firstFar = time;
    far = std::min(far, time);
    Leave();
    for (int frame = 0; frame < 200; ++frame) Frame(false);
    empty = std::min(empty, Percentile99(300, [this] { Frame(false); }));
  }
  ReportAtMost("the first floor with 100 players out of sight, frame before drawing, 99th percentile", firstFar, 1,
               "ms");
  ReportAtMost("the first floor with 100 players out of sight, beside the empty floor", far / empty, 1.25);

  // What the walking crowd's frames ask of the driver, counted last so that no drawing comes before the frames timed
  // without it.
  Arrive(false);
  for (int frame = 0; frame < 200; ++frame) Frame(false);
  Screen::EnsureContext();
  RenderTexture target(Screen::Size());
  const RenderTexture::Scope scope(target);
  for (int frame = 0; frame < 4; ++frame) {
    Frame(false);
    DrawFrame();
  }
  ReportFigure("the first floor with 100 walking players, draw calls", gpu::Stats().drawCalls, "draw calls");
}

}  // namespace
}  // namespace quellin
