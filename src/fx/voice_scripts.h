#pragma once

#include <array>

#include "data/assets/asset_kinds.h"
#include "fx/voice_pack.h"

namespace quellin {

// The first 22 call out their own number.
NAMED_ENUM(VoiceDealerType, Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9, Num10, Num11, Num12, Num13,
           Num14, Num15, Num16, Num17, Num18, Num19, Num20, Num21, BaccaraBanker, BaccaraBankerCard,
           BaccaraBankerNatural8, BaccaraBankerNatural9, BaccaraBankerWin, BaccaraNoMoreBet, BaccaraPlayer,
           BaccaraPlayerCard, BaccaraPlayerNatural8, BaccaraPlayerNatural9, BaccaraPlayerWin, BaccaraStart,
           BlackJackDealerBlackJack, BlackJackDealerBust, BlackJackDealerWins, BlackJackPlaceYourBetPlease,
           BlackJackPlayerBlackJack, BlackJackPlayerBust, BlackJackPlayerWins, HoldemAllin, HoldemBet, HoldemCall,
           HoldemCheck, HoldemFold, HoldemHeadsUp, HoldemRaise);

// What a character can say. The asset is shared, so a character works on a copy.
class VoicScriptDefault : public Asset {
 public:
  // The shared asset of that voice type; null when it has none.
  static AssetRef<VoicScriptDefault> Of(VOICE_TYPE voiceType);

  virtual AssetRef<VoicScriptDefault> Copy() const = 0;
  virtual void SetSoundPack(int voicepackID, Gender gender) = 0;
};

// `Line` enumerates the lines.
template <class Line>
class VoicScriptBase : public VoicScriptDefault {
 public:
  virtual bool HasClip(Line type) const = 0;
  // May be null.
  virtual AssetRef<AudioClip> GetClipAsync(Line type) const = 0;
};

// One fixed clip for each line.
class VoiceDealer final : public VoicScriptBase<VoiceDealerType> {
 public:
  AssetRef<VoicScriptDefault> Copy() const override { return std::make_shared<VoiceDealer>(*this); }
  void SetSoundPack(int, Gender) override {}
  bool HasClip(VoiceDealerType) const override { return true; }
  AssetRef<AudioClip> GetClipAsync(VoiceDealerType type) const override { return GetClip(type); }
  // An unknown line is the number 0.
  AssetRef<AudioClip> GetClip(VoiceDealerType type) const { return clips[IsDefined(type) ? ToInt(type) : 0]; }

  std::array<AssetRef<AudioClip>, ToInt(VoiceDealerType::HoldemRaise) + 1> clips;
};

// Says one of the fitting lines of the selected voice pack, by chance.
class VoicePlayer final : public VoicScriptBase<VoicPlayerType> {
 public:
  AssetRef<VoicScriptDefault> Copy() const override { return std::make_shared<VoicePlayer>(); }
  void SetSoundPack(int voicepackID, Gender gender) override { voicePack.SetVoicePack(voicepackID, gender); }
  bool HasClip(VoicPlayerType type) const override { return voicePack.HasClip(type); }
  AssetRef<AudioClip> GetClipAsync(VoicPlayerType type) const override { return voicePack.GetClipRandomAsync(type); }

  VoicePack voicePack;
};

}  // namespace quellin
