/*
 * Serves the look-ups for screen tabs, window resolutions and optional downloads. The first two
 * tables search their rows at each call. The downloads are prepared at load time: FinishLoading
 * splits the name lists, maps scene labels to SceneType and has AddTextKeys build the text keys,
 * so the look-ups need a finished load. A failed download look-up logs an error and returns an
 * empty value, while the resolution table gives nullopt or throws.
 */
#include "data/json/lobby_tables.h"

#include <limits>

#include "core/debug.h"
#include "data/lang.h"
#include "engine/base/strings.h"
#include "engine/render/screen.h"

namespace quellin {
namespace {

constexpr std::string_view EXTRA_CONTENTS_KEY = "EXTRA_CONTENTS_";
constexpr std::string_view EXTRA_CONTENTS_OPTION_KEY = "EXTRA_CONTENTS_OPTION_";

bool Offers(const ExtraContentsData_Property& row, std::string_view name) {
  return std::ranges::count(row.refContentsList, name) > 0;
}

}  // namespace

const MainUI_DataProperty* MainUI_Table::GetMainUIDataProperty(MAIN_UI_TYPE type) const {
  return First([&](const auto& row) { return row.TYPE == type; });
}

std::string Resolution_Property::ToString() const {
  // A 1280 by 720 row reads "1280 x 720". A full-screen row shows a text instead, since its size
  // depends on the display.
  return FullScreen ? Lang::GET_UI("UI_SETTING_OTHERS_RESOLUTION_FULL") : fmt::format("{} x {}", Width, Height);
}

std::optional<Resolution_Property> Resolution_Table::GetResolution(RESOLUTION_TYPE type) const {
  const Resolution_Property* found = First([&](const auto& row) { return row.Type == type; });
  if (!found) return std::nullopt;
  if (!found->FullScreen) return *found;
  // Built anew at each call, so the next look-up follows a change of display size; the row's own
  // Width and Height are ignored. This is why the method returns a copy and not a pointer to the
  // row.
  return Resolution_Property{type, Screen::DisplaySize().x, Screen::DisplaySize().y, true};
}

Vec2 Resolution_Table::GetResolutionToVector(RESOLUTION_TYPE type) const {
  const std::optional<Resolution_Property> resolution = GetResolution(type);
  if (!resolution) throw DataError("there is no resolution " + EnumName(type));
  return {resolution->Width, resolution->Height};
}

float Resolution_Table::GetRatio(RESOLUTION_TYPE type) const {
  // The two markers are answered before the look-up, which throws for a type without a row. With 0
  // and the largest float they enclose the ratios of the tablet types listed between them.
  if (type == RESOLUTION_TYPE::RATIO_START) return 0;
  if (type == RESOLUTION_TYPE::RATIO_END) return std::numeric_limits<float>::max();
  const Vec2 size = GetResolutionToVector(type);
  return size.x / size.y;
}

Task<> ExtraContentsData_Table::FinishLoading() {
  for (ExtraContentsData_Property& row : m_table) {
    // Has to come before AddTextKeys, which walks this list: "a,b" becomes the names a and b.
    row.refContentsList = Split(row.contents, ',');
    if (row.TYPE == CONTENTS_TYPE::Scene) {
      const std::optional<SceneType> scene = ParseEnum<SceneType>(row.label);
      if (!scene) {
        Debug::LogError("Not Exist SceneType. contentsName = {}", row.label);
        // The row stays in the table, where GetContentsData can still find it, but it adds no
        // scene entry and no text keys.
        continue;
      }
      sceneConvertDict.emplace(row.label, *scene);
    }
    AddTextKeys(row);
  }
  return {};
}

// A Scene row with the label L and the contents "a,b" puts SCENE_A and SCENE_B into LOCAL, under a
// and b. OPTION and RECORD get one key each, under L and without the change to upper case. When
// rows of one type share a name, emplace keeps the first.
void ExtraContentsData_Table::AddTextKeys(const ExtraContentsData_Property& row) {
  const std::string type = EnumName(row.TYPE);
  for (const std::string& name : row.refContentsList) {
    stringCachingGroupList[LOCAL][row.TYPE].emplace(name, ToUpper(type + "_" + name));
  }
  // The prefixes end in an underscore too, and the language files have both.
  stringCachingGroupList[OPTION][row.TYPE].emplace(row.label,
                                                   fmt::format("{}_{}_{}", EXTRA_CONTENTS_OPTION_KEY, type, row.label));
  stringCachingGroupList[RECORD][row.TYPE].emplace(row.label,
                                                   fmt::format("{}_{}_{}", EXTRA_CONTENTS_KEY, type, row.label));
}

std::vector<const ExtraContentsData_Property*> ExtraContentsData_Table::GetContentsList(CONTENTS_TYPE type) const {
  const auto rows = Where([&](const auto& row) { return row.TYPE == type; });
  if (rows.empty()) Debug::LogError("Not Exist ContentsType DataList. type = {}", EnumName(type));
  return rows;
}

const ExtraContentsData_Property* ExtraContentsData_Table::GetContentsData(CONTENTS_TYPE type,
                                                                           std::string_view contentName) const {
  const auto* found = First([&](const auto& row) { return row.TYPE == type && Offers(row, contentName); });
  if (!found) {
    Debug::LogError(
        "Not Exists ExtraContentsData. type = {} || contentsName = {} || check ExtraContentsData_Table.json",
        EnumName(type), contentName);
  }
  return found;
}

int ExtraContentsData_Table::GetContentsElementSeq(CONTENTS_TYPE contentsType, std::string_view contentsName) const {
  const auto rows = GetContentsList(contentsType);
  const auto found = std::ranges::find_if(rows, [&](const auto* row) { return Offers(*row, contentsName); });
  // The second of three matching rows gives 1. A result of 0 can mean the first row or a failed
  // look-up.
  if (found != rows.end()) return static_cast<int>(found - rows.begin());
  // Without rows GetContentsList has logged the error already, so a second message is left out.
  if (!rows.empty()) Debug::LogError("Not Exist Type = {}", contentsName);
  return 0;
}

SceneType ExtraContentsData_Table::ConvertContentNameToSceneType(const std::string& contentsName) const {
  // The keys are row labels, not the names in `contents`.
  if (sceneConvertDict.contains(contentsName)) return sceneConvertDict.at(contentsName);
  Debug::LogError("Not Exist SceneType. contentsname = {}", contentsName);
  return SceneType::None;
}

std::string ExtraContentsData_Table::GetString(int index, CONTENTS_TYPE type, const std::string& contentsName) const {
  // Each test guards the one after it, so the `at` calls in the last branch cannot throw. LOCAL is
  // searched by content name, OPTION and RECORD by row label.
  if (index < 0 || index >= std::ssize(stringCachingGroupList)) {
    Debug::LogError("Out Of Index Error! index = {} || listCount = {}", index, stringCachingGroupList.size());
  } else if (const auto& group = stringCachingGroupList[index]; !group.contains(type)) {
    Debug::LogError("Not Exist Type = {}", EnumName(type));
  } else if (!group.at(type).contains(contentsName)) {
    Debug::LogError("Not Exist ContentsName = {} || Type = {}", contentsName, EnumName(type));
  } else {
    return group.at(type).at(contentsName);
  }
  return {};
}

}  // namespace quellin
