#pragma once

#include <map>

#include "data/json/data_table.h"
#include "data/ui_kinds.h"
#include "scenes/scene_type.h"

namespace quellin {

NAMED_ENUM(UI_MODE, None = -1, Normal, Round);

struct UITabInfo {
  std::string OFF_Icon_String, ON_Icon_String;  // sprite names
  std::string Name_String;                      // a text key
  ReddotCategory REDDOTCATEGORY = ReddotCategory::None;
  bool Active = false;

  RECORD_FIELDS(OFF_Icon_String, ON_Icon_String, Name_String, REDDOTCATEGORY, Active)
};

// The tabs and header buttons of one screen.
struct MainUI_DataProperty {
  MAIN_UI_TYPE TYPE{};
  UI_MODE MODE = UI_MODE::Normal;
  std::vector<UITabInfo> TabList;
  bool IsSearch = false, IsClose = false, IsRefresh = false;

  RECORD_FIELDS(TYPE, MODE, TabList, IsSearch, IsClose, IsRefresh)
  bool IsTab() const { return !TabList.empty(); }
};

class MainUI_Table final : public BaseDataTable<MainUI_Table, MainUI_DataProperty> {
 public:
  const MainUI_DataProperty* GetMainUIDataProperty(MAIN_UI_TYPE type) const;
};

NAMED_ENUM(RESOLUTION_TYPE, STANDALONE_0, STANDALONE_1, STANDALONE_2, STANDALONE_3, STANDALONE_4, PHONE_16_9,
           RATIO_START, TABLET_6_5, TABLET_4_3, TABLET_16_10, TABLET_16_9, RATIO_END);

struct Resolution_Property {
  RESOLUTION_TYPE Type{};
  int Width = 0, Height = 0;
  bool FullScreen = false;

  RECORD_FIELDS(Type, Width, Height, FullScreen)
  // As the settings list it.
  std::string ToString() const;
};

class Resolution_Table final : public BaseDataTable<Resolution_Table, Resolution_Property> {
 public:
  // A full-screen row has the display's present size.
  std::optional<Resolution_Property> GetResolution(RESOLUTION_TYPE type) const;
  // These two throw DataError for a type without a row.
  Vec2 GetResolutionToVector(RESOLUTION_TYPE type) const;
  float GetRatio(RESOLUTION_TYPE type) const;
};

NAMED_ENUM(CONTENTS_TYPE, None, Scene);

// An optional download.
struct ExtraContentsData_Property {
  CONTENTS_TYPE TYPE = CONTENTS_TYPE::None;
  std::string label;     // for a scene, a member of `SceneType`
  std::string contents;  // the names that it is offered under, between commas
  std::vector<std::string> refContentsList;

  RECORD_FIELDS(TYPE, label, contents)
};

// What a look-up does not find is logged as an error.
class ExtraContentsData_Table final : public BaseDataTable<ExtraContentsData_Table, ExtraContentsData_Property> {
 public:
  // The groups of text keys: a content's own name, and a label in the options and in the record.
  static constexpr int LOCAL = 0, OPTION = 1, RECORD = 2;

  Task<> Init() { return LoadTable(); }

  std::vector<const ExtraContentsData_Property*> GetContentsList(CONTENTS_TYPE type) const;
  const ExtraContentsData_Property* GetContentsData(CONTENTS_TYPE type, std::string_view contentName) const;
  // Its position among the rows of its type, or 0.
  int GetContentsElementSeq(CONTENTS_TYPE contentsType, std::string_view contentsName) const;
  SceneType ConvertContentNameToSceneType(const std::string& contentsName) const;
  // The text key in one of the groups.
  std::string GetString(int index, CONTENTS_TYPE type, const std::string& contentsName) const;

 private:
  Task<> FinishLoading() override;
  void AddTextKeys(const ExtraContentsData_Property& row);

  std::vector<std::map<CONTENTS_TYPE, std::map<std::string, std::string>>> stringCachingGroupList{RECORD + 1};
  std::map<std::string, SceneType> sceneConvertDict;
};

}  // namespace quellin
