#pragma once

#include "data/avatar_kinds.h"
#include "data/csv/script.h"
#include "data/json/animation_kinds.h"

namespace quellin {

class Sprite;

// A gesture, with its animation and its place in the shop.
struct EmotionScriptData {
  NAMED_ENUM(Kind, None, TableAct, Idle, Win = 11, GreateWin, Lose, Squeeze, AllIn, Sit = 21, Exit, WorldAct = 31,
             WorldIdle, WorldRun, MAX = 999999);
  NAMED_ENUM(Type, None, Good, Bad);
  NAMED_ENUM(Connect, None, Chair, Card, Chip = 4);

  int id = 0;
  std::string name;  // in the emotions atlas
  std::string title;
  Kind kind = Kind::None;
  int index = 0;    // within the kind: which of its clips
  int connect = 0;  // a `Connect`: what moves with it
  Type type = Type::None;
  int price_Type = 0;
  int price = 0;
  bool sell = false;
  int new_emotion = 0;
  int duration = 0;  // limited when above 1

  RECORD_FIELDS(id, name, title, kind, index, connect, type, price_Type, price, sell, new_emotion, duration)
  int GetKey() const { return id; }

  GamePlayerAnimType PlayerAnimType() const;
  VoicPlayerType VoiceType() const { return type == Type::Bad ? VoicPlayerType::EmotBad : VoicPlayerType::EmotGood; }
  std::string AnimName() const;
  std::optional<Vec2i> IdleBlend() const;
};

// `None` for an animation that no emotion plays.
EmotionScriptData::Kind EmotionKindOf(GamePlayerAnimType type);

class EmotionScript final : public Script_MapData<int, EmotionScriptData> {
 public:
  using Script_MapData::GET;
  const EmotionScriptData* GetByID(int id) const { return Find(id); }
  const EmotionScriptData* GET(EmotionScriptData::Kind kind, int index) const;
  std::vector<const EmotionScriptData*> GET_KIND_ALL(EmotionScriptData::Kind kind) const;
  std::vector<const EmotionScriptData*> GET_LIMITE_ALL() const;
};

// A frame round the player's picture.
struct FrameScriptData {
  NAMED_ENUM(FrameKind, Free, Sell, Message, IAP, Dia, HoldemPlay = 11, HoldemWin);
  NAMED_ENUM(BuyType, None, Sliver, Gold, Point);

  int id = 0;
  std::string name;  // in the symbols atlas
  FrameKind kind = FrameKind::Free;
  BuyType type = BuyType::None;
  int duration = 0, price = 0, count = 0;

  RECORD_FIELDS(id, name, kind, type, duration, price, count)
  int GetKey() const { return id; }
  bool operator<(const FrameScriptData& other) const { return id < other.id; }
};

class FrameScript final : public Script_MapData<int, FrameScriptData> {
 public:
  std::vector<const FrameScriptData*> GET_KIND_ALL(FrameScriptData::FrameKind kind) const;
  // Null, and logged, for an unknown id.
  AssetRef<Sprite> GET_FRAME_ICON(int id) const;
};

// A picture that stands for the player.
struct SymbolScriptData {
  NAMED_ENUM(Kind, Free, Profile_Symbol, Package, IAP_Store, Holdem_Play = 11, Holdem_Win, MAX = 999999);

  int id = 0;
  int order = 0;
  std::string name;  // in the symbols atlas
  Kind kind = Kind::Free;
  int type = 0, duration = 0, price = 0, count = 0;

  RECORD_FIELDS(id, order, name, kind, type, duration, price, count)
  int GetKey() const { return id; }
  bool operator<(const SymbolScriptData& other) const { return order < other.order; }
};

class SymbolScript final : public Script_MapData<int, SymbolScriptData> {
 public:
  std::vector<const SymbolScriptData*> GET_KIND_ALL(SymbolScriptData::Kind kind) const;
  // Symbol 1 serves a player who has none. Null, and logged, for an unknown id.
  AssetRef<Sprite> GET_SYMBOL_ICON(int id) const;
};

}  // namespace quellin
