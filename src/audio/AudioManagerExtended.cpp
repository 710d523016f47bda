/*
 * Plays music and sound effects through the voices of one audio device and keeps their mute state.
 * AwakeInstance fetches the device and library and creates the voices; it has to come before
 * OnEnable, which offers the manager to the play code only if there is a device. Music alternates
 * between two voices, and routines move their volumes frame by frame. Mutes go to the mixer's
 * parameters instead, so they hold across clip changes and fades. Without a device the voices stay
 * null, and the music calls and PlaySFX do nothing.
 */
#include "audio/AudioManagerExtended.h"

#include <algorithm>
#include <string>

#include "audio/AudioLibrary.h"
#include "audio/AudioServices.h"
#include "audio/VoiceSoundSource.h"
#include "core/LevelServices.h"
#include "core/PlayServices.h"
#include "engine/Context.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "platform/AudioDevice.h"
#include "platform/AudioMixer.h"
#include "platform/PlatformServices.h"
#include "platform/Settings.h"

namespace jelly {

namespace {

constexpr std::string_view kMusicMutedKey = "MusicMuted";
constexpr std::string_view kSfxMutedKey = "SFXMuted";

// Clears a service slot if it still holds `self`.
template <class T, class U>
void Release(T*& slot, U* self) {
  // The check keeps a manager that is going away from clearing a slot another one has taken.
  if (slot == self) {
    slot = nullptr;
  }
}

}  // namespace

void AudioManagerExtended::RegisterTemplate(Templates& templates) {
  templates.Register(std::string(kTemplate), [](GameObject& root) { AddTo(root); });
}

AudioManagerExtended& AudioManagerExtended::AddTo(GameObject& root) {
  return root.AddComponent<AudioManagerExtended>(root.world().context().Get<AudioServices>().mixer,
                                                 kTemplateDecibels);
}

void AudioManagerExtended::AwakeInstance() {
  World& w = world();
  const AudioServices& services = w.context().Get<AudioServices>();
  device_ = services.device;
  library_ = services.library;
  if (device_ == nullptr) {
    w.log().Warning("The audio manager has no sound device: the game is silent");
    return;
  }
  musicSource = device_->CreateVoice();
  musicSource2 = device_->CreateVoice();
  sfxSource = device_->CreateVoice();
  musicSource->SetLoop(true);
  musicSource2->SetLoop(true);
  if (mixer == nullptr) {
    w.log().Warning(kMixerMissing);
    return;
  }
  const auto music = mixer->FindMatchingGroups("Music");
  const auto sfx = mixer->FindMatchingGroups("SFX");
  // With no matching group the voices keep the output they were created with, and sfxOutput_ stays
  // Unrouted.
  if (!music.empty()) {
    musicSource->SetOutput(music.front());
    musicSource2->SetOutput(music.front());
  }
  if (!sfx.empty()) {
    sfxOutput_ = sfx.front();
    sfxSource->SetOutput(sfxOutput_);
  }
}

void AudioManagerExtended::Start() {
  ReadMuted(kMusicMutedKey, musicMuted, &AudioManagerExtended::SetMusicVolume);
  ReadMuted(kSfxMutedKey, sfxMuted, &AudioManagerExtended::SetSFXVolume);
}

void AudioManagerExtended::ReadMuted(std::string_view key, bool& muted,
                                     void (AudioManagerExtended::*setVolume)(float)) {
  Settings* settings = context().Get<PlatformServices>().settings;
  // Without settings the switches keep their unmuted defaults and nothing is stored.
  if (settings == nullptr) {
    return;
  }
  // A stored 1 means muted and other numbers mean unmuted; the volume is set either way. When the
  // key is absent it is written as 0 and the volume is left alone.
  if (settings->HasKey(key)) {
    muted = settings->GetInt(key) == 1;
    (this->*setVolume)(muted ? 0.0f : 1.0f);
  } else {
    settings->SetInt(key, 0);
  }
}

void AudioManagerExtended::StoreMuted(std::string_view key, bool muted) {
  if (Settings* settings = context().Get<PlatformServices>().settings) {
    settings->SetInt(key, muted ? 1 : 0);
  }
}

void AudioManagerExtended::OnEnable() {
  if (device_ == nullptr) {
    return;
  }
  PlayServices& play = context().Get<PlayServices>();
  play.sfxPlayer = this;
  play.sfxSources = this;
  context().Get<LevelServices>().music = this;
}

void AudioManagerExtended::OnDisable() {
  PlayServices& play = context().Get<PlayServices>();
  // The casts pick the base class each slot points to, whose address can differ from that of the
  // whole object.
  Release(play.sfxPlayer, static_cast<SfxPlayer*>(this));
  Release(play.sfxSources, static_cast<SfxSources*>(this));
  Release(context().Get<LevelServices>().music, static_cast<MusicPlayer*>(this));
}

// ---------------------------------------------------------------------------------------------
// Music.

AudioVoice* AudioManagerExtended::getActiveMusicAudioSource() const {
  // The flag starts false, so musicSource2 is the active voice until the first cross-fade.
  return firstMusicSourceIsPlaying ? musicSource.get() : musicSource2.get();
}

AudioVoice* AudioManagerExtended::getInactiveMusicAudioSource() const {
  return firstMusicSourceIsPlaying ? musicSource2.get() : musicSource.get();
}

void AudioManagerExtended::PlayMusic(std::shared_ptr<const AudioClip> musicClip) {
  AudioVoice* active = getActiveMusicAudioSource();
  // The library returns one object per path, so asking again for the clip already set leaves it
  // playing without a restart.
  if (active == nullptr || active->clip() == musicClip) {
    return;
  }
  active->SetClip(std::move(musicClip));
  active->SetVolume(1.0f);
  active->Play();
}

void AudioManagerExtended::PlayMusicWithFade(std::shared_ptr<const AudioClip> newClip,
                                             float transitionTime) {
  AudioVoice* active = getActiveMusicAudioSource();
  if (active == nullptr || active->clip() == newClip) {
    return;
  }
  StartRoutine(UpdateMusicWithFade(active, std::move(newClip), transitionTime));
}

void AudioManagerExtended::PlayMusicWithCrossFade(std::shared_ptr<const AudioClip> newClip,
                                                  float transitionTime) {
  AudioVoice* original = getActiveMusicAudioSource();
  if (original == nullptr || original->clip() == newClip) {
    return;
  }
  // Flipped before the active voice is asked for again: original keeps the old voice and newSource
  // gets the other one.
  firstMusicSourceIsPlaying = !firstMusicSourceIsPlaying;
  AudioVoice* newSource = getActiveMusicAudioSource();
  newSource->SetClip(std::move(newClip));
  newSource->Play();
  StartRoutine(UpdateMusicWithCrossFade(original, newSource, transitionTime));
}

// The clip is taken by value because the routine outlives the call that starts it and needs the
// clip only after the fade-out. A transitionTime of 0 skips both loops, and the division with
// them, and swaps the clips at once.
Routine AudioManagerExtended::UpdateMusicWithFade(AudioVoice* activeSource,
                                                  std::shared_ptr<const AudioClip> newClip,
                                                  float transitionTime) {
  if (!activeSource->isPlaying()) {
    activeSource->Play();
  }
  float t = 0.0f;
  while (t < transitionTime) {
    activeSource->SetVolume(1.0f - t / transitionTime);
    co_await NextFrame{};
    t += world().deltaTime();
  }
  // The clip changes at the quiet point between the two ramps, then t starts again from 0 for the
  // rise.
  activeSource->Stop();
  activeSource->SetClip(std::move(newClip));
  activeSource->Play();
  t = 0.0f;
  while (t < transitionTime) {
    activeSource->SetVolume(t / transitionTime);
    co_await NextFrame{};
    t += world().deltaTime();
  }
}

Routine AudioManagerExtended::UpdateMusicWithCrossFade(AudioVoice* original, AudioVoice* newSource,
                                                       float transitionTime) {
  float t = 0.0f;
  while (t < transitionTime) {
    // With transitionTime 0.5 and t 0.1 the old voice is at 0.8 and the new one at 0.2; the two
    // add up to 1.
    original->SetVolume(1.0f - t / transitionTime);
    newSource->SetVolume(t / transitionTime);
    co_await NextFrame{};
    t += world().deltaTime();
  }
  original->Stop();
}

void AudioManagerExtended::PlayMusic(std::string_view clip, float fadeSeconds) {
  PlayMusicWithCrossFade(LoadClip(clip), fadeSeconds);
}

// ---------------------------------------------------------------------------------------------
// Sound effects.

void AudioManagerExtended::PlaySFX(const AudioEvent& sfxEvent) {
  if (!sfxSource) {
    return;
  }
  // An event asked for again in the same frame (a row of buttons popping in together) is heard
  // once: copies that start on the same sample add nothing but loudness, up to clipping.
  if (startedFrame_ != world().frameCount()) {
    startedFrame_ = world().frameCount();
    startedThisFrame_.clear();
  }
  // The list holds bare addresses that are only compared. This also catches events asked for by
  // path, since the library returns the same object for each path.
  if (std::ranges::find(startedThisFrame_, &sfxEvent) != startedThisFrame_.end()) {
    return;
  }
  startedThisFrame_.push_back(&sfxEvent);
  sfxEvent.Play(*sfxSource, world().random());
}

void AudioManagerExtended::PlaySFX(const std::shared_ptr<const AudioClip>& sfxClip, float volume) {
  if (sfxSource) {
    // A bare clip is not checked against what has already started this frame.
    sfxSource->PlayOneShot(sfxClip, volume);
  }
}

void AudioManagerExtended::PlayLocatedSFX(const AudioEvent& sfxEvent, AudioVoice& source) {
  // Plays on the caller's voice instead of sfxSource, and without the once-per-frame check.
  sfxEvent.Play(source, world().random());
}

void AudioManagerExtended::PlayDelayedSFX(std::shared_ptr<const AudioClip> sfxClip,
                                          float timeDelay) {
  if (sfxSource) {
    // This sets the clip of the shared effects voice, replacing the one set there before.
    sfxSource->SetClip(std::move(sfxClip));
    sfxSource->PlayDelayed(timeDelay);
  }
}

void AudioManagerExtended::PlaySFX(std::string_view audioEvent) {
  // An event that cannot be loaded is skipped; the library logged it at its first failure.
  if (const std::shared_ptr<const AudioEvent> event = LoadEvent(audioEvent)) {
    PlaySFX(*event);
  }
}

std::unique_ptr<SoundSource> AudioManagerExtended::CreateSource(std::string_view clip, bool loop,
                                                                float volume) {
  // Callers must be ready for null, which is what a run without a sound device gives them.
  if (device_ == nullptr) {
    return nullptr;
  }
  std::unique_ptr<AudioVoice> voice = device_->CreateVoice();
  // The same output as sfxSource, so what is done to that mixer group reaches these voices too.
  voice->SetOutput(sfxOutput_);
  voice->SetClip(LoadClip(clip));
  voice->SetLoop(loop);
  voice->SetVolume(volume);
  return std::make_unique<VoiceSoundSource>(std::move(voice));
}

std::shared_ptr<const AudioClip> AudioManagerExtended::LoadClip(std::string_view path) {
  return library_ != nullptr ? library_->Clip(path, log()) : nullptr;
}

std::shared_ptr<const AudioEvent> AudioManagerExtended::LoadEvent(std::string_view path) {
  return library_ != nullptr ? library_->Event(path, log()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Pause, mute and volumes.

void AudioManagerExtended::PauseSound() {
  // Acts on the whole device, so voices made by CreateSource are included. PauseMusic and
  // PauseSFX, in contrast, only change a mixer volume.
  if (device_ != nullptr) {
    device_->PauseAll();
  }
}

void AudioManagerExtended::ResumeSound() {
  if (device_ != nullptr) {
    device_->ResumeAll();
  }
}

void AudioManagerExtended::PauseMusic() {
  // The new volume is worked out from the old state, so the flip has to come after it: muted goes
  // to 1, unmuted to 0. The music voices are not stopped and keep their place while muted.
  SetMusicVolume(musicMuted ? 1.0f : 0.0f);
  musicMuted = !musicMuted;
  StoreMuted(kMusicMutedKey, musicMuted);
}

void AudioManagerExtended::PauseSFX() {
  // Same order as in PauseMusic: volume from the old state, then the flip, then the store.
  SetSFXVolume(sfxMuted ? 1.0f : 0.0f);
  sfxMuted = !sfxMuted;
  StoreMuted(kSfxMutedKey, sfxMuted);
}

void AudioManagerExtended::SetMasterVolume(float volume) {
  SetVolume("MasterVolume", volume);
}

void AudioManagerExtended::SetMusicVolume(float volume) {
  SetVolume("MusicVolume", volume);
}

void AudioManagerExtended::SetSFXVolume(float volume) {
  SetVolume("SFXVolume", volume);
}

void AudioManagerExtended::SetVolume(std::string_view parameter, float volume) {
  // Volumes have no effect without a mixer, though the mute switches still flip and are stored.
  if (mixer == nullptr) {
    return;
  }
  // Clamped first, then mapped linearly onto the decibel range. With the template's range of -80
  // to 0, a volume of 0.5 gives -80 + 0.5 * 80 = -40.
  const float v = std::clamp(volume, 0.0f, 1.0f);
  mixer->SetFloat(parameter,
                  decibelsRange.minValue + v * (decibelsRange.maxValue - decibelsRange.minValue));
}

float AudioManagerExtended::Remap(float value, float from1, float to1, float from2, float to2) {
  // Maps linearly from one range onto another without clamping: 5 in 0 to 10, taken to -80 to 0,
  // gives 0.5 * 80 - 80 = -40. from1 and to1 must differ, or the division is by zero.
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

}  // namespace jelly
