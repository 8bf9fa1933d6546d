#include "app/skin_util.h"

#include "app/game_data.h"
#include "core/debug.h"
#include "data/assets/persistent_object_manager.h"
#include "engine/base/errors.h"
#include "engine/base/files.h"
#include "engine/base/json.h"
#include "engine/render/3d/material.h"
#include "engine/render/3d/renderer.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/engine.h"
#include "engine/transport/fetch.h"
#include "ui/effects/web_image.h"

namespace quellin {
namespace {

struct Skin {
  std::optional<SkinUtil::SkinData> data;
};

const SkinUtil::SkinData& Current() {
  static const SkinUtil::SkinData kNone;
  const auto& data = Service<Skin>().data;
  return data ? *data : kNone;
}

}  // namespace

REGISTER_COMPONENT(SkinUtil);
REGISTER_COMPONENT(RemoveBI);

std::string SkinUtil::FILE_URL(std::string_view fileName) {
  return fmt::format("jar:file://{}!/assets/{}", DataFolder().string(), fileName);
}

Task<> SkinUtil::SetSkinData() {
  const HttpReply reply = co_await Fetch({.url = FILE_URL("skin_data.json")});
  if (!reply.Succeeded()) co_return;
  try {
    Service<Skin>().data = FromJson<SkinData>(reply.body);
  } catch (const DataError& error) {
    Debug::LogWarning("skin_data.json : {}", error.what());
  }
}

Task<> SkinUtil::SetBI(Ref<SceneObject> target) {
  const std::shared_ptr<Texture> texture = co_await GetTextureFromHttp(FILE_URL("skin_bi.png"), CancelToken());
  if (!texture || !target) co_return;
  if (const Ref<Image> image = target->GetComponent<Image>()) image->SetSprite(std::make_shared<Sprite>(texture));
  target->SetActive(true);
}

std::string SkinUtil::GetAppName() { return Current().appName; }
std::string SkinUtil::GetAgentName() { return Current().agentName; }
std::string SkinUtil::GetPatchURL() { return Current().patchURL; }
bool SkinUtil::IsSimpleRegistry() { return Current().isSimple; }
void SkinUtil::Use(std::optional<SkinData> record) { Service<Skin>().data = std::move(record); }

void RemoveBI::Describe(Fields& fields) { OPTIONAL_FIELDS(m_objType); }

void RemoveBI::OnCreate() {
  const auto& tournament = GameData::Instance()->tournamentData;
  if (!tournament || tournament->GetTournamentType() != TournamentData::TOURNAMENT_TYPE::Free) return;
  if (m_objType == ObjectType::BI) return Object()->SetActive(false);
  const auto black = std::dynamic_pointer_cast<Material>(PersistentObjectManager::Instance()->GetBlackMt());
  if (const Ref<MeshRenderer> panel = GetComponent<MeshRenderer>(); panel && black) panel->SetMaterial(black);
}

}  // namespace quellin
