/*
 * Describes what the shop sells for money or for diamonds, and the levels of the piggy bank.
 * Products and diamond goods share one base for their contents, which keeps id lists as text and
 * splits them anew on each call. Each row type lists its fields for the loader and names its key,
 * and the script classes add look-ups by kind, code or level.
 */
#pragma once

#include "data/csv/script.h"

namespace quellin {

// What a product gives besides gold. Lists stand between semicolons, and "0" is none.
struct ProductContents {
  std::string Item, Item_Duration, Emotion, Symbol;
  int Symbol_Duration = 0;  // seconds
  std::string Ticket, TCount, SlotTicket, SlotTCount;

  std::vector<int> GetAvataItemId() const { return Ids(Item); }
  std::vector<int> GetEmotionId() const { return Ids(Emotion); }
  std::vector<int> GetSymbolId() const { return Ids(Symbol); }

 protected:
  // Protected, so that a derived row can split a list of its own, as ProductScriptData does with
  // Mount.
  static std::vector<int> Ids(std::string_view list);
};

// Something that the shop sells through a store.
struct ProductScriptData : ProductContents {
  // Names without a number count on from the one before: Diamond is 7, Bankrupt 12 and PigBank
  // 904. A name put in the middle shifts those after it, up to the next explicit number.
  NAMED_ENUM(ProductKind, Gold, First, Daily, Weekly, Monthly, Yearly, Package, Diamond, TimeLimit = 11, Bankrupt,
             SlotLevel = 101, LevelHundred, CreateSmall = 801, SmallAdminPoint, SmallMemberPoint, LevelUpPass = 901,
             SizenPass, FixedCharge, PigBank);

  int ID = 0;
  std::string code;  // the store's
  ProductKind Kind = ProductKind::Gold;
  std::string Name, Description;
  int Type = 0;
  int Point = 0, Bonus = 0;  // gold
  std::string Mount;
  int EXPbooster = 0, Pass = 0;
  int Max = 0;  // purchases for each player
  int Time = 0, piggybank = 0;
  bool Sell = false;
  int KRW = 0;

  // Names the inherited contents among the row's own fields, with Mount between Emotion and
  // Symbol, so the order differs from that of the declarations.
  RECORD_FIELDS(ID, code, Kind, Name, Description, Type, Point, Bonus, Item, Item_Duration, Emotion, Mount, Symbol,
                Symbol_Duration, Ticket, TCount, EXPbooster, SlotTicket, SlotTCount, Pass, Max, Time, piggybank, Sell,
                KRW)
  int GetKey() const { return ID; }
  std::vector<int> GetMountId() const { return Ids(Mount); }
};

class ProductScript final : public Script_MapData<int, ProductScriptData> {
 public:
  using Script_MapData::GET;
  // Without the using declaration above, this overload would hide the base class's GET by id.
  const ProductScriptData* GET(std::string_view code) const;
  // Only those on sale.
  std::vector<const ProductScriptData*> GET_LIST(ProductScriptData::ProductKind findKind) const;
  // These two, on sale or not.
  const ProductScriptData* GET_KIND(ProductScriptData::ProductKind findKind) const;
  std::vector<int> GET_IDS(ProductScriptData::ProductKind findKind) const;
};

// Something that is bought with diamonds.
struct DiashopScriptData : ProductContents {
  NAMED_ENUM(DiashopShopKind, Gold);

  int ID = 0;
  DiashopShopKind Kind = DiashopShopKind::Gold;
  int Point = 0, Bonus = 0, Max = 0, Time = 0;
  bool Sell = false;
  int Price = 0;

  RECORD_FIELDS(ID, Kind, Point, Bonus, Item, Item_Duration, Emotion, Symbol, Symbol_Duration, Ticket, TCount,
                SlotTicket, SlotTCount, Max, Time, Sell, Price)
  int GetKey() const { return ID; }
};

class DiashopScript final : public Script_MapData<int, DiashopScriptData> {
 public:
  // Only those on sale.
  std::vector<const DiashopScriptData*> GET_LIST(DiashopScriptData::DiashopShopKind kind) const;
  // Built on GET_LIST, so it leaves out goods that are not on sale, unlike ProductScript::GET_IDS.
  std::vector<int> GET_IDLIST(DiashopScriptData::DiashopShopKind kind) const;
};

struct PigBankScriptData {
  int Level = 0;
  float Cumlative = 0;
  int64_t Max_Amount = 0;
  int Level_Up = 0;

  RECORD_FIELDS(Level, Cumlative, Max_Amount, Level_Up)
  int GetKey() const { return Level; }
};

class PigBankScript final : public Script_MapData<int, PigBankScriptData> {
 public:
  // Level is the row's key, so this needs no search by field.
  const PigBankScriptData* GET_BY_LEVEL(int level) const { return Find(level); }
  int GET_MAX_LEVEL() const;
};

}  // namespace quellin
