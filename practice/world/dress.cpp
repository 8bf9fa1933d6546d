/*
 * Makes up a gender, level and outfit from a bot's nickname. Dress() draws each item from those
 * that cost nothing and are not marked as a set; where there are none, the outfit keeps what it
 * had, or 0 for the body.
 */
#include "practice/world/dress.h"

#include "data/csv/avatar_scripts.h"
#include "practice/player/wallets.h"

namespace quellin::practice {
namespace {

using Kind = AvatarItemScriptData::Kind;

int AnyFree(Kind kind, Gender gender, Random& random, int fallback) {
  std::vector<int> free;
  for (const AvatarItemScriptData* item : TableOf<AvatarItemScript>().GET_LIST(kind, gender)) {
    if (item->price == 0 && !item->set) free.push_back(item->item_id);
  }
  return free.empty() ? fallback : free[random.Index(free.size())];
}

constexpr const char* kHairColours[] = {"#855100", "#2B1B12", "#D9A441", "#8C2F1B", "#1E1E2A"};

}  // namespace

void Dress(IItemConvertible& outfit, uint8_t gender, Random& random) {
  const Gender who{gender};
  outfit.body = AnyFree(Kind::Body, who, random, 0);
  outfit.face = AnyFree(Kind::Face, who, random, outfit.face);
  outfit.hair = AnyFree(Kind::Hair, who, random, outfit.hair);
  outfit.eyebrows = AnyFree(Kind::Eyebrows, who, random, outfit.eyebrows);
  outfit.bodyUp = AnyFree(Kind::BodyUp, who, random, outfit.bodyUp);
  outfit.bodyDown = AnyFree(Kind::BodyDown, who, random, outfit.bodyDown);
  outfit.feet = AnyFree(Kind::Feet, who, random, outfit.feet);
  outfit.colorHair = kHairColours[random.Index(std::size(kHairColours))];
  outfit.colorEye = "#3A2A1A";
}

BotLooks LooksOfBot(const std::string& nickname) {
  // The hash, cut to a non-negative 31-bit seed, starts the draws, so a nickname gets the same
  // looks throughout a run. The order of draws matters: one more before Dress() would change the
  // outfits.
  Random chance(static_cast<int64_t>(std::hash<std::string>{}(nickname) & 0x7FFFFFFF));
  BotLooks looks;
  looks.gender = static_cast<uint8_t>(chance.Range(0, 2));
  looks.level = chance.Range(3, 60);
  Dress(looks.outfit, looks.gender, chance);
  return looks;
}

}  // namespace quellin::practice
