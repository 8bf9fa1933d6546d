/*
 * Checks what the shared table handler does by itself, through a minimal subclass that fills in
 * its pure hooks: which camera view an index turns into, and how an item change for an empty seat
 * is reported.
 */
#include "tables/common/table_handler.h"

#include "net/socket/socket_handlers.h"
#include "tests/support/data_test.h"

namespace quellin {
namespace {

// The least that a card table's controller supplies, with nobody seated.
class BareTable final : public InGameHandler_Table {
 public:
  int GetPosIndex() const override { return 2; }
  // Null for every seat, which is what sends an item change into the error path.
  Ref<BasePlayer> GetPlayer(int) const override { return nullptr; }
  User* GetUser(int) override { return nullptr; }
  using InGameNetworkHandler_CommonPacket::Receive_ItemChange;

 private:
  void InitSocketHandler() override { socketHandler = Object()->AddComponent<InGameSocketHandler>(); }
  void RecvEmotionHandler(const NatsRecords::PlayerEmotionInfo&) override {}
  void RecvChatStickerHandler(const PlayerChat&) override {}
  void RecvAutoFoldHandler(const HoldemAutoFoldMessage&) override {}
};

class TableHandlerTest : public DataTest {
 protected:
  // GoogleTest builds the fixture anew for each test, so no camera index carries over between
  // them.
  const Ref<BareTable> table = Make<BareTable>();
};

TEST_F(TableHandlerTest, AViewOutsideTheTablesOnesBecomesTheFirst) {
  const std::pair<int, HUD_CAMERA_STATE> cases[] = {
      {0, HUD_CAMERA_STATE::SURROUND_VIEW}, {1, HUD_CAMERA_STATE::SURROUND_VIEW},
      {2, HUD_CAMERA_STATE::TOP_VIEW},      {3, HUD_CAMERA_STATE::SURROUND_VIEW},
      {7, HUD_CAMERA_STATE::SURROUND_VIEW}, {-4, HUD_CAMERA_STATE::SURROUND_VIEW}};
  for (const auto& [index, view] : cases) {
    table->SetCameraIndex(index);
    EXPECT_EQ(table->CurrentCameraIndex(), view) << index;
  }
  // The last case, -4, left the surround view, which is index 1, so adding one gives 2, the top
  // view. The case of 3 above covers the step back round.
  table->SetCameraIndex(ToInt(table->CurrentCameraIndex()) + 1);
  EXPECT_EQ(table->CurrentCameraIndex(), HUD_CAMERA_STATE::TOP_VIEW) << "adding one cycles";
}

TEST_F(TableHandlerTest, AnItemChangeForASeatThatNobodyHoldsIsRefused) {
  // The expected error is announced before the call that logs it.
  ExpectError("no player at seat 12");
  ITEMCHANGE change;
  change.index = 12;
  change.hair = 5;
  table->Receive_ItemChange(change);
}

}  // namespace
}  // namespace quellin
