#include "app/game_data.h"
#include "app/game_master.h"
#include "avatar/character_assembler.h"
#include "avatar/character_parts.h"
#include "core/debug.h"
#include "data/all_tables.h"
#include "engine/base/random.h"
#include "engine/scene/scene.h"
#include "net/http/routes/player_info.h"
#include "ui/stack/game_ui_manager.h"
#include "world/cameras/player_cameras.h"
#include "world/character_ground.h"

namespace quellin {
namespace {

PlayerInfoResponse MadeUpPlayer() {
  PlayerInfoResponse info;
  info.nickname = fmt::format("Warrior{}", Random::Shared().Range(0, 10'000));
  info.equipItem.colorEye = info.equipItem.colorHair = "#000000";
  OwnItem& own = info.own;
  for (std::string* ids : {&own.body, &own.bodyDown, &own.bodyUp, &own.feet, &own.eyebrows, &own.face, &own.hair,
                           &own.mustache, &own.ears, &own.glasses, &own.finger_l, &own.finger_r, &own.neck,
                           &own.wrist_l, &own.wrist_r, &own.voice, &info.symbol.own}) {
    *ids = "0";
  }
  info.playerEmot = PlayerEmotionInfo::GetDefault();
  info.pwil = {{.houseName = "test", .houseSeq = GameData::kDefaultCoinSeq, .point = 100'100}};
  return info;
}

// Lets a developer open a scene without the title screen or a server: `use: app/test_master`.
class TestMaster final : public Component {
 public:
  void Describe(Fields& fields) override {
    OPTIONAL_FIELDS(atTable);
    fields.Action("ShowUIByGAME_UI_MODE", &TestMaster::ShowUIByGAME_UI_MODE);
    fields.Action("DestroyLastObject", &TestMaster::DestroyLastObject);
  }

 private:
  void OnStart() override { Start(Boot()); }

  Task<> Boot() {
    Debug::Log("TestMasterStart");
    if (!GameMaster::IsCreateInstance()) co_await MakeUpSignIn();
    GameData::Instance()->SetGameDataForTestMaster();

    const Ref<SceneObject> ground = Scenes::Find("/CharacterGround");
    if (atTable || !ground) co_return;
    const PositionInfo spawn = ground->GetComponent<CharacterGround>()->GetPlayerPos(0);
    const auto walker =
        GameMaster::Instance()->CharacterAssembler()->RefineTestCreateParts(Gender::Man, false, true, spawn);
    walker->playerCameras->ShowFreeLookCamera();
  }

  static Task<> MakeUpSignIn() {
    co_await LoadAllTables();
    const Ref<GameMaster> master = GameMaster::FindOrCreate();
    master->IsTestMaster = true;
    co_await master->LoadAsync();
    master->SetPlayerInfo(MadeUpPlayer());
    master->playerParts->Hide();
    co_await master->SceneStart();
  }

  void ShowUIByGAME_UI_MODE(GAME_UI_MODE mode) {
    const auto open = std::ranges::find(m_opened, mode, &Opened::mode);
    if (open != m_opened.end()) {
      if (open->object) open->object->DestroyNow();
      m_opened.erase(open);
    }
    if (const auto screen = GameUIManager::GetInstance()->PushSequence(mode))
      m_opened.push_back({mode, screen->Object()});
  }

  void DestroyLastObject() {
    if (m_opened.empty()) return;
    if (m_opened.back().object) m_opened.back().object->Destroy();
    m_opened.pop_back();
  }

  struct Opened {
    GAME_UI_MODE mode;
    Ref<SceneObject> object;
  };

  bool atTable = false;  // no walking avatar is made
  std::vector<Opened> m_opened;
};

}  // namespace

REGISTER_COMPONENT(TestMaster);

}  // namespace quellin
