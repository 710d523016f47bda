#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "audio/AudioEvent.h"
#include "audio/RangedFloat.h"
#include "core/MusicPlayer.h"
#include "core/SfxPlayer.h"
#include "core/SfxSources.h"
#include "engine/Routine.h"
#include "flow/SingletonComponent.h"
#include "platform/AudioClip.h"
#include "platform/AudioVoice.h"

namespace jelly {

class AudioDevice;
class AudioLibrary;
class AudioMixer;
class GameObject;
class Templates;

// The game's one audio manager: two looping music players that fade and cross-fade, the
// sound-effect player, the mute switches kept in the settings "MusicMuted" and "SFXMuted", and
// the volume setters that drive the mixer's decibel parameters. It serves the play code's sound
// calls (the world's PlayServices and LevelServices) while it is enabled. One instance lives
// through the scene changes; another that comes with a scene removes itself.
class AudioManagerExtended final : public SingletonComponent<AudioManagerExtended>,
                                   public SfxPlayer,
                                   public SfxSources,
                                   public MusicPlayer {
 public:
  // No key of its own: it only sounds.
  KeyPart WriteKey(KeyWriter&) const override { return KeyPart::kNone; }
  // Built from this template, which sets the mixer and the decibel range (volume 0 is the
  // mixer's silence, volume 1 the clips as recorded).
  static constexpr std::string_view kTemplate = "Prefabs/AudioManager";
  static constexpr std::string_view kObjectName = "AudioManager";
  static constexpr RangedFloat kTemplateDecibels{-80.0f, 0.0f};
  static constexpr std::string_view kMixerMissing =
      "No se ha encontrado ningún AudioMixer asociado al AudioManager.";
  // The music loops by mood, as resource paths.
  static constexpr std::string_view kMenuMusic = "Music/Menu";
  static constexpr std::string_view kForestMusic = "Music/Forest";
  static constexpr std::string_view kIceMusic = "Music/Ice";
  static constexpr std::string_view kDesertMusic = "Music/Desert";
  static constexpr std::string_view kHardWorldsMusic = "Music/HardWorlds";
  static constexpr std::string_view kEditorMusic = "Music/Editor";
  // Music changes of the screens and levels take this long.
  static constexpr float kTransitionTime = 0.5f;

  // The template takes the world's AudioServices when it is built.
  static void RegisterTemplate(Templates& templates);
  // What the template builds, on `root`.
  static AudioManagerExtended& AddTo(GameObject& root);

  AudioManagerExtended() = default;
  AudioManagerExtended(AudioMixer* mixer, RangedFloat decibelsRange)
      : mixer(mixer), decibelsRange(decibelsRange) {}

  AudioMixer* mixer = nullptr;
  RangedFloat decibelsRange{20.0f, -80.0f};

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void PlayMusic(std::shared_ptr<const AudioClip> musicClip);
  void PlayMusicWithFade(std::shared_ptr<const AudioClip> newClip, float transitionTime);
  void PlayMusicWithCrossFade(std::shared_ptr<const AudioClip> newClip, float transitionTime);
  void PlaySFX(const AudioEvent& sfxEvent);
  void PlaySFX(const std::shared_ptr<const AudioClip>& sfxClip, float volume = 1.0f);
  void PlayLocatedSFX(const AudioEvent& sfxEvent, AudioVoice& source);
  void PlayDelayedSFX(std::shared_ptr<const AudioClip> sfxClip, float timeDelay);
  void PauseSound();
  void ResumeSound();
  // Toggle the mute states.
  void PauseMusic();
  void PauseSFX();
  bool getMusicMuted() const { return musicMuted; }
  bool getSfxMuted() const override { return sfxMuted; }
  void SetMasterVolume(float volume);
  void SetMusicVolume(float volume);
  void SetSFXVolume(float volume);
  AudioVoice* getActiveMusicAudioSource() const;
  AudioVoice* getInactiveMusicAudioSource() const;
  AudioVoice* getSfxSource() const { return sfxSource.get(); }
  static float Remap(float value, float from1, float to1, float from2, float to2);

  // By resource path (logged and null when missing).
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  std::shared_ptr<const AudioEvent> LoadEvent(std::string_view path);

  // The play code's calls: an event by path; a level's music, cross-faded; a block's own player.
  void PlaySFX(std::string_view audioEvent) override;
  void PlayMusic(std::string_view clip, float fadeSeconds) override;
  std::unique_ptr<SoundSource> CreateSource(std::string_view clip, bool loop,
                                            float volume) override;

 private:
  void AwakeInstance() override;
  Routine UpdateMusicWithFade(AudioVoice* activeSource, std::shared_ptr<const AudioClip> newClip,
                              float transitionTime);
  Routine UpdateMusicWithCrossFade(AudioVoice* original, AudioVoice* newSource,
                                   float transitionTime);
  void SetVolume(std::string_view parameter, float volume);
  // Reads a mute setting on the first run, or stores it unmuted when there is none.
  void ReadMuted(std::string_view key, bool& muted, void (AudioManagerExtended::*setVolume)(float));
  void StoreMuted(std::string_view key, bool muted);

  AudioDevice* device_ = nullptr;
  AudioLibrary* library_ = nullptr;
  std::unique_ptr<AudioVoice> musicSource;
  std::unique_ptr<AudioVoice> musicSource2;
  std::unique_ptr<AudioVoice> sfxSource;
  // Where the blocks' own players go: with the sound effects.
  AudioOutput sfxOutput_ = AudioOutput::Unrouted;
  // The events started in frame startedFrame_.
  std::vector<const AudioEvent*> startedThisFrame_;
  std::uint64_t startedFrame_ = 0;
  bool firstMusicSourceIsPlaying = false;
  bool sfxMuted = false;
  bool musicMuted = false;
};

}  // namespace jelly
