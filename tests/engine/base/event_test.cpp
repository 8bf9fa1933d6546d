/*
 * Checks weak references, events and callbacks tied to an owner's lifetime, along with enum names
 * and Euler angles. Listeners append to one shared string, which so records who was called and in
 * what order. An owner's death must empty the references to it and silence its functions without
 * any call to remove them.
 */
#include "engine/base/event.h"

#include <gmock/gmock.h>

#include "engine/base/enum.h"
#include "engine/base/errors.h"
#include "engine/base/math.h"

namespace quellin {
namespace {

struct Listener : Tracked {
  Listener(std::string& heard, char name) : heard(heard), name(name) {}
  void Hear(int) { heard += name; }
  void Shout() { heard += '!'; }

  std::string& heard;
  char name;
};

TEST(RefTest, StaysEmptyWhenItsSlotIsReused) {
  std::string heard;
  auto first = std::make_unique<Listener>(heard, 'a');
  const Ref<Listener> ref = first.get();
  first.reset();
  Listener second(heard, 'b');
  // Unless the slot really is reused the test proves nothing: the reference has to tell the new
  // occupant from the old.
  ASSERT_EQ(Ref(&second).Slot(), ref.Slot());
  EXPECT_FALSE(ref);
  EXPECT_THROW(ref->Shout(), EmptyRefError);
}

TEST(EventTest, KeepsOrderAndDuplicatesAndRemovesTheLatest) {
  std::string heard;
  Listener a(heard, 'a'), b(heard, 'b');
  Event<int> event;
  event.Add(&a, &Listener::Hear);
  event.Add(&b, &Listener::Hear);
  event.Add(&a, &Listener::Hear);
  event.Add(&a, &Listener::Shout);
  event(1);
  event.Remove(&a, &Listener::Hear);
  event(1);
  EXPECT_EQ(heard, "aba!ab!");
}

TEST(EventTest, MayBeChangedOrDestroyedWhileItFires) {
  std::string heard;
  Listener a(heard, 'a'), b(heard, 'b'), c(heard, 'c');
  auto event = std::make_unique<Event<int>>();
  // Round 1 removes b before its turn and adds c too late to be called, so nothing is heard. Round
  // 2 destroys the event from inside its first function, yet c still gets its call.
  event->Add(&a, [&](int round) {
    if (round == 2) return event.reset();
    event->Remove(&b, &Listener::Hear);
    event->Add(&c, &Listener::Hear);
  });
  event->Add(&b, &Listener::Hear);
  (*event)(1);
  EXPECT_EQ(heard, "");
  (*event)(2);
  EXPECT_EQ(heard, "c");
}

TEST(EventTest, FunctionsGoWithTheirOwners) {
  std::string heard;
  const size_t before = LiveCallbackCount();
  Event<int> event;
  Callback<int()> callback;
  {
    Listener owner(heard, 'a');
    event.Add(&owner, &Listener::Hear);
    callback = {&owner, [] { return 7; }};
    EXPECT_EQ(callback(), 7);
  }
  event(1);
  EXPECT_EQ(heard, "");
  // With its owner gone the callback no longer runs its function and returns 0 instead of 7.
  EXPECT_EQ(callback(), 0);
  callback = nullptr;
  event.RemoveAll(Forever());
  EXPECT_EQ(LiveCallbackCount(), before);
}

struct Holder {
  // Values left out follow on from the one before, so Next is 17; Both is 16 | 32 = 48.
  NAMED_ENUM(Flag, None = -1, Zero, Hex = 0x10, Next, Shifted = 1 << 5, Both = Hex | Shifted, Big = 1'000, );
};

TEST(EnumTest, NamesAgreeWithTheCompiler) {
  using enum Holder::Flag;
  EXPECT_THAT(EnumValues<Holder::Flag>(), testing::ElementsAre(None, Zero, Hex, Next, Shifted, Both, Big));
  EXPECT_EQ(EnumName(Both), "Both");
  EXPECT_EQ(EnumName(Holder::Flag{99}), "99");
  EXPECT_EQ(ParseEnum<Holder::Flag>("next"), std::nullopt);
  EXPECT_EQ(ParseEnum<Holder::Flag>("next", true), Next);
}

TEST(MathTest, EulerAnglesRoundTripAndYawFacesSinCos) {
  // At a pitch of 90 yaw and roll turn about the same axis and cannot be told apart, so that case
  // expects all of the turn back as yaw.
  for (const Vec3& angles : {Vec3(10, 200, 30), Vec3(350, 90, 0), Vec3(90, 45, 0)}) {
    EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 0.05f);
  }
  EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
  EXPECT_NEAR(ToEuler(LookRotation({1, 0, 1})).y, 45, 1e-3);
}

}  // namespace
}  // namespace quellin
