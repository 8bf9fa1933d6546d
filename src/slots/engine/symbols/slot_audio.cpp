/*
 * Plays a machine's music through one looping source and its effects through pooled players, one
 * pool per key. Init does its work once, on the first call that needs it: it indexes the music,
 * reads the stored sound options, then builds the template players that the pool copies. Play
 * takes a player out of the pool, and its activation starts the sound; a player that does not loop
 * goes back through AutoRelease, a looping one plays until Stop. Volume and mute are kept in
 * iAudio and reach the music source and the players through _onUpdateBgm and _onUpdateFx.
 */
#include "slots/engine/symbols/slot_audio.h"

#include "app/game_master.h"
#include "core/debug.h"
#include "data/json/slot_data_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/strings.h"
#include "engine/tasks/wait.h"
#include "fx/sound_options.h"
#include "lobby/master_canvas.h"
#include "lobby/menu/main_menu.h"
#include "slots/engine/symbols/slot_memory_pool.h"

namespace quellin {
namespace {

// False while no slot data is loaded; that check comes first, so the table is not asked before it
// exists.
bool IsDivision() { return SlotData_Table::IsLoaded() && SlotData_Table::Instance()->IsDivision(); }

}  // namespace

void iAudio::AutoRelease::Describe(Fields& fields) { OPTIONAL_FIELDS(_pool, _key, _time); }

void iAudio::AutoRelease::Init(Ref<SlotMemoryPool> pool, std::string key, float time) {
  _pool = pool;
  _key = std::move(key);
  _time = time;
}

// A routine of this component, so that deactivating the player cancels it.
void iAudio::AutoRelease::OnEnable() { Start(CloseLater()); }

Routine iAudio::AutoRelease::CloseLater() {
  co_await RealDelay(Seconds(_time));
  AutoClose();
}

// Players of one key share one clip length and are handed out in order, so the oldest is the one whose time is up.
void iAudio::AutoRelease::AutoClose() {
  if (_pool) _pool->Despawner(_key);
}

void iAudio::AutoVolume::Describe(Fields& fields) { OPTIONAL_FIELDS(_audio, _audioSource); }

void iAudio::AutoVolume::init(Ref<iAudio> audio, Ref<AudioSource> source) {
  _audio = audio;
  _audioSource = source;
}

void iAudio::AutoVolume::OnEnable() {
  if (!m_following) UpdateVolume();
}

// Takes the current values first, because the event only tells of later changes. The flag keeps a
// reused player from subscribing again at each activation; while _audio is unset it stays false,
// so the next OnEnable tries again.
void iAudio::AutoVolume::UpdateVolume() {
  if (!_audio) return;
  m_following = true;
  Apply(_audio->FxVolume(), _audio->IsFxMute());
  _audio->_onUpdateFx.Add(this, &AutoVolume::Apply);
}

void iAudio::AutoVolume::Apply(float volume, bool mute) {
  if (!_audioSource) return;
  _audioSource->SetVolume(volume);
  _audioSource->SetMute(mute);
}

void iAudio::Describe(Fields& fields) { OPTIONAL_FIELDS(_bgm, _fxCommon, _fxMinigame, _fxAdd); }

// SetVolume must come before CreateAudioSource, which builds the sources with the values it
// stores. When a music key is listed twice, emplace keeps the first.
void iAudio::Init() {
  if (m_initialised) return;
  m_initialised = true;
  for (const iAudioItem& item : _bgm) _dicBGM.emplace(item.key, item);
  SetVolume();
  CreateAudioSource();
}

void iAudio::SetVolume() {
  const SoundOptions option = SoundOptions::Load();
  _bgmMute = !option.musicToggle;
  _bgmVolume = option.musicValue;
  _fxVolume = option.soundValue;
  _fxMute = !option.soundToggle;
  // Clearing first keeps a second call from hooking the same handler twice. It drops other
  // listeners' hooks as well, so the machine that called this last is the one that hears the
  // window.
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    // The settings window calls these with the slider's value and the negated toggle.
    menu->onUpdateMusic.Clear();
    menu->onUpdateMusic.Add(this, &iAudio::UpdateBgm);
    menu->onUpdateSound.Clear();
    menu->onUpdateSound.Add(this, &iAudio::UpdateFx);
  }
}

void iAudio::CreateAudioSource() {
  const Ref<SceneObject> music = SceneObject::Create("BGM", Object());
  _audioSourceBGM = music->AddComponent<AudioSource>();
  _audioSourceBGM->SetLoop(true);
  ApplyMusic(_bgmVolume, _bgmMute);
  _onUpdateBgm.Add(this, &iAudio::ApplyMusic);

  const Ref<SceneObject> root = SceneObject::Create("FX", Object());
  const Ref<SceneObject> rootOriginal = SceneObject::Create("TMP_ORIGINAL", Object());
  // A pool already on this object is reused, so the effect keys share one set of names with the
  // templates it holds.
  _poolFX = Object()->GetComponent<SlotMemoryPool>();
  if (!_poolFX) _poolFX = Object()->AddComponent<SlotMemoryPool>();
  CreateAudioSourceFX(root, rootOriginal, _fxCommon);
  CreateAudioSourceFX(root, rootOriginal, _fxMinigame);
  CreateAudioSourceFX(root, rootOriginal, _fxAdd);
}

void iAudio::CreateAudioSourceFX(Ref<SceneObject> root, Ref<SceneObject> rootOriginal,
                                 const std::vector<iAudioItem>& list) {
  for (const iAudioItem& item : list) {
    if (_dicFX.contains(item.key)) {
      Debug::LogWarning("the sound {} is listed twice", item.key);
      continue;
    }
    const float length = item.clip ? item.clip->Length() : 0;
    const Ref<SceneObject> original = SceneObject::Create(item.key, rootOriginal);
    const Ref<AudioSource> source = original->AddComponent<AudioSource>();
    source->SetClip(item.clip);
    source->SetLoop(item.isLoop);
    source->SetMute(_fxMute);
    source->SetVolume(_fxVolume);
    // Handing a player out is what starts its sound.
    source->SetPlayOnEnable(true);
    if (!item.isLoop) original->AddComponent<AutoRelease>()->Init(_poolFX, item.key, length);
    original->AddComponent<AutoVolume>()->init(this, source);
    // The template has to be complete and inactive by now, since CreatePool copies it at once.
    original->SetActive(false);
    _dicFX.emplace(item.key, iAudioFXItem{original, length});
    _poolFX->CreatePool(original, 1, root);
  }
}

void iAudio::ApplyMusic(float volume, bool mute) {
  if (!_audioSourceBGM) return;
  _audioSourceBGM->SetVolume(volume);
  _audioSourceBGM->SetMute(mute);
}

void iAudio::UpdateBgm(float volume, bool mute) {
  if (IsDivision()) return;
  _bgmVolume = volume;
  _bgmMute = mute;
  _onUpdateBgm(volume, mute);
}

void iAudio::UpdateFx(float volume, bool mute) {
  if (IsDivision()) return;
  _fxVolume = volume;
  _fxMute = mute;
  _onUpdateFx(volume, mute);
}

// Raises the events directly, because UpdateBgm and UpdateFx return early in division mode. The
// volumes stay as they were: with _fxVolume at 0.8 and isFxMute true, the players get (0.8, true).
void iAudio::SetDivisionMute(bool isBgmMute, bool isFxMute) {
  Init();
  _bgmMute = isBgmMute;
  _fxMute = isFxMute;
  _onUpdateBgm(_bgmVolume, isBgmMute);
  _onUpdateFx(_fxVolume, isFxMute);
}

// Matches anywhere in the key, so "ufx_winbox_big" gives "ufx_winbox". An unmatched key comes back
// as the caller's own view and lives no longer than the caller's string.
std::string_view iAudio::BaseFxKey(std::string_view key) {
  for (const std::string_view shared : {"ufx_winbox", "ufx_dissolve", "ufx_convert"}) {
    if (Contains(key, shared)) return shared;
  }
  return key;
}

void iAudio::Play(std::string_view key) {
  Init();
  const auto found = _dicFX.find(BaseFxKey(key));
  if (found == _dicFX.end()) return;
  // The key's pool has existed since Init with a batch size of 1, so createCount has no effect
  // here: when no player is free, one more is made.
  _poolFX->Spawner(found->second.original, PoolDefine::createCount);
}

bool iAudio::IsActive(std::string_view key) {
  Init();
  const std::string_view base = BaseFxKey(key);
  return _dicFX.contains(base) && _poolFX->IsActive(std::string(base));
}

void iAudio::Stop(std::string_view key) {
  Init();
  const std::string_view base = BaseFxKey(key);
  if (!base.empty() && _dicFX.contains(base)) _poolFX->Despawner(std::string(base));
}

void iAudio::PlayMusic(std::string_view key) {
  Init();
  const auto found = _dicBGM.find(key);
  if (found == _dicBGM.end()) return;
  StopMusic();
  _curBgmKey = key;
  _audioSourceBGM->SetClip(found->second.clip);
  _audioSourceBGM->Play();
}

// Leaves _curBgmKey set, which lets RePlayMusic find the track again.
void iAudio::StopMusic() {
  if (_audioSourceBGM && _audioSourceBGM->IsPlaying()) _audioSourceBGM->Stop();
}

void iAudio::RePlayMusic() {
  if (_curBgmKey.empty() || IsPlayingBGM(_curBgmKey)) return;
  // The copy keeps the argument apart from _curBgmKey, which PlayMusic assigns from it.
  PlayMusic(std::string(_curBgmKey));
}

// Compares clips, not keys, so two keys that share a clip both count as playing.
bool iAudio::IsPlayingBGM(std::string_view key) const {
  const auto found = _dicBGM.find(key);
  return _audioSourceBGM && _audioSourceBGM->IsPlaying() && found != _dicBGM.end() &&
         _audioSourceBGM->Clip() == found->second.clip;
}

// Only this machine's hooks go: a machine beside it on a split screen may hold them.
void iAudio::OnDestroy() {
  if (const Ref<MainMenu> menu = MainMenu::Instance()) {
    menu->onUpdateMusic.RemoveAll(this);
    menu->onUpdateSound.RemoveAll(this);
  }
}

REGISTER_COMPONENT(iAudio);
REGISTER_COMPONENT(iAudio::AutoRelease);
REGISTER_COMPONENT(iAudio::AutoVolume);

}  // namespace quellin
