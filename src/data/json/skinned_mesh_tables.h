/*
 * Finds the baked bone texture for a clip and a mesh, both given by hash. FinishLoading calls
 * InitDataList, which joins the rows of one clip; GetTextureInfo then goes from the clip hash to
 * its rows and from there to the mesh. The concrete tables differ in the table names they load and
 * in whether they join rows.
 */
#pragma once

#include "data/assets/ui_resources_name_def.h"
#include "data/json/data_table.h"

// Clips that are baked into textures, for drawing crowds.
namespace quellin {

struct SmaInfoData {
  struct AnimationEvent {
    std::string function;
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter, objectParameter;
    float time = 0;

    RECORD_FIELDS(function, intParameter, floatParameter, stringParameter, objectParameter, time)
  };

  // The bones of one mesh.
  struct TextureInfo {
    std::string MeshName;
    int meshhashCode = 0;
    int textureBlockWidth = 0, textureBlockHeight = 0, textureWidth = 0, textureHeight = 0;
    std::vector<uint8_t> boneTexture;
    int ClipNameHash = 0;  // set at run time

    RECORD_FIELDS(MeshName, meshhashCode, textureBlockWidth, textureBlockHeight, textureWidth, textureHeight,
                  boneTexture)
  };

  std::string clipName;
  AssetRef<Asset> clip;  // set at run time
  int clipnameHash = 0;
  std::string conditionName;
  int animationNameHash = 0;
  int totalFrame = 0;
  int fps = 30;
  int textureIndex = 0;
  bool rootMotion = false;
  int wrapMode = 0;
  bool IsBlendTree = false;
  std::string directBlendParameter;
  float threshold = 0;
  std::vector<AnimationEvent> eventList;
  std::vector<TextureInfo> TextureList;

  // `clip` is not listed because it does not come from the file. A new field of the file has to be
  // declared above and named here.
  RECORD_FIELDS(clipName, clipnameHash, conditionName, animationNameHash, totalFrame, fps, textureIndex, rootMotion,
                wrapMode, IsBlendTree, directBlendParameter, threshold, eventList, TextureList)

  const TextureInfo* FindTextureList(int mesh_hash) const {
    // Null when the clip has no texture for this mesh. If a merge brought the same mesh twice, the
    // earlier one is found.
    return FirstRow(TextureList, [&](const TextureInfo& texture) { return texture.meshhashCode == mesh_hash; });
  }
};

template <class T1>
class SkinnedMeshAnimation_Table : public BaseDataTable<T1, SmaInfoData> {
 public:
  std::vector<const SmaInfoData*> GetData(int clip_hash) const {
    return this->Where([&](const SmaInfoData& row) { return row.clipnameHash == clip_hash; });
  }

  const SmaInfoData::TextureInfo* GetTextureInfo(int clip_hash, int mesh_hash) const {
    // Several rows can match where InitDataList leaves them apart, so a row without the mesh does
    // not end the search.
    for (const SmaInfoData* row : GetData(clip_hash)) {
      if (const auto* texture = row->FindTextureList(mesh_hash)) return texture;
    }
    return nullptr;
  }

  // Leaves one row for each clip, with the meshes of all of them.
  virtual void InitDataList() {
    // Rows with the clip hashes 7, 7 and 9 become two rows: 7 with the textures of both, and 9.
    // The first row of a clip supplies the frame count, the events and the other fields; later
    // ones add just their textures.
    std::vector<SmaInfoData> merged;
    for (SmaInfoData& row : this->m_table) {
      // Searched afresh for each row, because push_back can move the merged rows and would leave
      // an older iterator dangling.
      const auto first = std::ranges::find(merged, row.clipnameHash, &SmaInfoData::clipnameHash);
      if (first == merged.end()) {
        merged.push_back(std::move(row));
      } else {
        first->TextureList.insert(first->TextureList.end(), row.TextureList.begin(), row.TextureList.end());
      }
    }
    // Pointers to the former rows are no longer valid after this.
    this->m_table = std::move(merged);
  }

 private:
  std::string_view CUSTOM_PATH() const final { return UIResourcesNameDef::SKINNED_MESH_ANIMATION_TABLE_JSON_PATH; }
  // Final, so a table that needs its rows treated differently overrides InitDataList instead.
  Task<> FinishLoading() final {
    InitDataList();
    return {};
  }
};

class Ground_SMA_Table final : public SkinnedMeshAnimation_Table<Ground_SMA_Table> {
 public:
  // Rows of one clip stay apart.
  void InitDataList() override {}
};

class World_SMA_Table final : public SkinnedMeshAnimation_Table<World_SMA_Table> {};
class Board_SMA_Table final : public SkinnedMeshAnimation_Table<Board_SMA_Table> {};

class World_MAN_SMA_Table final : public SkinnedMeshAnimation_Table<World_MAN_SMA_Table> {
  // Names the six tables to load; InitDataList joins those of their rows that share a clip hash.
  std::vector<std::string> LoadTables() const override {
    return {"Man_Parts_SMA_Table", "Man_Mount_SMA_Table",     "Man_TableParts_SMA_Table",
            "Accs_Man_SMA_Table",  "AccsMount_Man_SMA_Table", "Accs_TableMan_SMA_Table"};
  }
};

class World_WOMAN_SMA_Table final : public SkinnedMeshAnimation_Table<World_WOMAN_SMA_Table> {
  std::vector<std::string> LoadTables() const override {
    return {"Woman_Parts_SMA_Table", "Woman_Mount_SMA_Table",     "Woman_TableParts_SMA_Table",
            "Accs_Woman_SMA_Table",  "AccsMount_Woman_SMA_Table", "Accs_TableWoman_SMA_Table"};
  }
};

class Special_SMA_Table final : public SkinnedMeshAnimation_Table<Special_SMA_Table> {
  std::vector<std::string> LoadTables() const override { return {"Special_Man_SMA_Table", "Special_Woman_SMA_Table"}; }
};

}  // namespace quellin
