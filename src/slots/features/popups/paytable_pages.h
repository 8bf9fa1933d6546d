#pragma once

#include <string>
#include <vector>

#include "core/views/objeck_edit_mode.h"
#include "engine/base/asset.h"
#include "engine/base/decimal.h"
#include "slots/features/ui/ui_base.h"

namespace quellin {

class GridLayout;
class Image;
class MemoryPool;
class Sprite;
class SpriteAtlas;
class TextAsset;

NAMED_ENUM(eRollingType, Left, Right);
NAMED_ENUM(ePaySymbol, ALL, N, H);

// One symbol sliding through the rolling paytable, with its two best prizes at the bet in force.
class UIRollingPaytableItem final : public UI_Base {
 public:
  NAMED_ENUM(Objects, ImageIcon, ImageTopText, ImageBottomText);
  NAMED_ENUM(Texts, TextTopValue, TextBottomValue);
  using PrizeQuery = Callback<std::vector<std::pair<int, Decimal>>(std::string_view)>;

  void Describe(Fields& fields) override;
  void Init() override;
  void SetData(eRollingType type, Ref<RectTransform> mask, std::string symbolName, AssetRef<Sprite> sprite,
               PrizeQuery onPaytable, Callback<void(Ref<UIRollingPaytableItem>)> onOutMask);
  void UpdateText();
  bool IsContainMask() const;
  const std::string& SymbolName() const { return _symbolName; }
  // "x5 - 1,200".
  static std::string PrizeLine(std::pair<int, Decimal> prize);

 private:
  void OnUpdate() override;

  float _speed = 0.5f;
  eRollingType _type = eRollingType::Left;
  Ref<RectTransform> _mask;
  PrizeQuery _onPaytable;
  Callback<void(Ref<UIRollingPaytableItem>)> _onOutMask;
  std::string _symbolName;
};

// A strip of every paying symbol sliding past with its best prizes, re-priced when the bet changes; it loops for ever.
class UIRollingPaytable final : public UI_Base {
 public:
  NAMED_ENUM(Objects, Root);

  void Describe(Fields& fields) override;
  void Init() override;
  void CreateItem(std::string symbolName);
  void UpdateItem(Ref<UIRollingPaytableItem> item);
  void OnUpdateBetMoney();
  const std::vector<Ref<UIRollingPaytableItem>>& Items() const { return _items; }
  // Whether the filter keeps a symbol.
  static bool IsShown(ePaySymbol filter, std::string_view symbolName);

 private:
  void OnStart() override;
  void OnDestroy() override;
  Task<> StartRolling();

  Ref<SlotMain> _slotMain;
  Ref<MemoryPool> _pool;
  eRollingType _rollingType = eRollingType::Left;
  ePaySymbol _paySymbol = ePaySymbol::ALL;
  int _interval = 30;
  Ref<SceneObject> _originalItem;
  std::vector<Ref<UIRollingPaytableItem>> _items;
  AssetRef<SpriteAtlas> _atlas;
};

// A reel of a small window: one cell per row, of which the lit ones are enabled.
class UIPaytable_WinLine_Lines final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetLines(int line);
  std::vector<Ref<Image>> lines;
};

// One payline as a small window, with its number.
class UIPaytable_WinLine_Reels final : public Component {
 public:
  void Describe(Fields& fields) override;
  // `coords` are (reel, row) pairs, row 0 at the bottom.
  void SetWinLine(int id, const std::vector<std::pair<int, int>>& coords);
  Ref<Text> tmp_id;
  std::vector<Ref<UIPaytable_WinLine_Lines>> reels;
};

NAMED_ENUM(WinLineType, type_5x3, type_5x4, type_3x3);

// The win-line page: a small window for each line of the machine's paylines file.
class UIPaytable_WinLine_Manager final : public ObjeckEditMode<UIPaytable_WinLine_Reels> {
 public:
  void Describe(Fields& fields) override;
  void BuildLines() { BuildLinesAsync().Forget(); }
  Task<> BuildLinesAsync();
  // Each payline as the window's lines read it: its rows crossed, reel by reel, as "1,0,0,0,1". Throws DataError
  // for a row that is no number.
  void SetLines(const std::vector<std::string>& payLines);
  std::vector<Ref<UIPaytable_WinLine_Reels>> Lines() const { return objs(); }

 private:
  Ref<GridLayout> m_group;
  Ref<SceneObject> m_templateWinLine;
  AssetRef<TextAsset> m_TextFile;
  WinLineType m_type = WinLineType::type_5x4;
};

// A reel of a pattern page: a cell per row, enabled where the pattern uses it.
class UIPaytable_Pattern_Lines final : public Component {
 public:
  void Describe(Fields& fields) override;
  void SetLines(const std::vector<std::string>& pattern);
  std::vector<Ref<Image>> lines;
};

class UIPaytable_Pattern_Reels final : public Component {
 public:
  void Describe(Fields& fields) override { REQUIRED_FIELDS(reels); }
  // One list per reel, from the bottom row up.
  void SetPattern(const std::vector<std::vector<std::string>>& pattern);
  std::vector<Ref<UIPaytable_Pattern_Lines>> reels;
};

// The pattern page: a small window for each symbol pattern of the machine's patterns file.
class UIPaytable_Pattern_Manager final : public ObjeckEditMode<UIPaytable_Pattern_Reels> {
 public:
  void Describe(Fields& fields) override;
  void BuildPattern();
  void SetLines(const std::vector<std::vector<std::vector<std::string>>>& patterns);

 private:
  Ref<SceneObject> _root;
  Ref<SceneObject> _template_5x3;
  AssetRef<TextAsset> _txtAsset;
};

}  // namespace quellin
