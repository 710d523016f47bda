/*
 * Drives the audio manager, its event library, mute switches and option buttons, and judges them
 * largely by what the mix really contains. A test usually notes `rig.now()` as a sample position,
 * asks for a sound, steps the `AudioRig` some frames and then measures a window of
 * `rig.captured()` for loudness, pitch or onset. The window has to lie within frames already run,
 * so stepping comes before measuring. A frame is about a sixtieth of a second here, while
 * `FramesOf` turns seconds into sample positions. The mute tests keep their settings in a folder
 * of their own, so that a restart can be played out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "AudioRig.h"
#include "audio/AudioButton.h"
#include "audio/DelayedAudioEvent.h"
#include "audio/MusicButton.h"
#include "audio/SimpleAudioEvent.h"
#include "core/PlayServices.h"
#include "core/SoundSource.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/FileSystem.h"
#include "platform/Settings.h"

namespace jelly::testing {
namespace {

// An event plays one of its clips, at a volume and pitch drawn inside its ranges: measured on
// the mix against the same clip played plainly.
TEST(AudioEvent, PlaysOneOfItsClipsWithinItsVolumeAndPitchRanges) {
  AudioRig rig;
  const auto low = Tone(300.0f, 0.25f);
  const auto high = Tone(700.0f, 0.25f);
  // Measures from 30 to 150 ms after the start. That skips the attack and stays inside the tone
  // even at the highest pitch, where 0.25 s shrinks to 0.25 / 1.25 = 0.2 s.
  const auto window = [](std::int64_t at) {
    return std::make_pair(at + FramesOf(0.03), at + FramesOf(0.15));
  };

  // The plain clip at volume 1 is the yardstick: dividing a later loudness by it gives the volume
  // the event was played at.
  std::int64_t at = rig.now();
  rig.manager->PlaySFX(low, 1.0f);
  rig.Frames(24);
  const auto [refFrom, refTo] = window(at);
  const double reference = Rms(rig.captured(), refFrom, refTo);
  ASSERT_GT(reference, 0.05);

  SimpleAudioEvent event;
  event.clips = {low, high};
  event.volume = RangedFloat(0.3f, 0.6f);
  event.pitch = RangedFloat(0.8f, 1.25f);
  int lows = 0;
  int highs = 0;
  for (int play = 0; play < 12; ++play) {
    at = rig.now();
    rig.manager->PlaySFX(event);
    rig.Frames(24);
    const auto [from, to] = window(at);
    const double f = Frequency(rig.captured(), from, to);
    const double ratio = Rms(rig.captured(), from, to) / reference;
    SCOPED_TRACE("play " + std::to_string(play) + ": " + std::to_string(f) + " Hz, volume " +
                 std::to_string(ratio));
    // The pitch range 0.8 to 1.25 is widened a little for measuring error. The low clip then lies
    // between 234 and 381 Hz and the high one between 546 and 889 Hz; the bands don't meet, so the
    // frequency tells which clip was drawn.
    const bool isLow = f > 300.0 * 0.78 && f < 300.0 * 1.27;
    const bool isHigh = f > 700.0 * 0.78 && f < 700.0 * 1.27;
    EXPECT_TRUE(isLow || isHigh);
    lows += isLow;
    highs += isHigh;
    // Five percent of slack on the volume range: a ratio from 0.285 to 0.63 passes.
    EXPECT_GT(ratio, 0.3 * 0.95);
    EXPECT_LT(ratio, 0.6 * 1.05);
  }
  EXPECT_GT(lows, 0);
  EXPECT_GT(highs, 0);
}

TEST(AudioEvent, WithoutClipsPlaysNothing) {
  AudioRig rig;
  const std::int64_t at = rig.now();
  rig.manager->PlaySFX(SimpleAudioEvent());
  // Exactly zero is expected, since with no clip to draw nothing may reach the mix.
  rig.Frames(10);
  EXPECT_EQ(Rms(rig.captured(), at, rig.now()), 0.0);
}

TEST(AudioEvent, DelayedStartsItsClipOneSecondLater) {
  AudioRig rig;
  DelayedAudioEvent event;
  event.clips = {Tone(500.0f, 0.2f)};
  // The test leaves the delay at its default, and the expected onset below rests on it being one
  // second.
  ASSERT_EQ(event.delayTime, 1.0f);
  const std::int64_t at = rig.now();
  rig.manager->PlaySFX(event);
  // 75 frames are about 1.25 s, enough for the one-second delay and the 0.2 s tone after it.
  rig.Frames(75);
  const std::int64_t onset = Onset(rig.captured(), at, 0.01);
  ASSERT_GE(onset, 0);
  EXPECT_NEAR(static_cast<double>(onset - at) / OpenAlAudio::kCaptureRate, 1.0, 0.002);
}

// The same event asked for by a row of buttons in one frame is one sound, not a pile of
// copies on the same sample; another event in that frame, or the same one a frame later, is
// heard on its own.
TEST(AudioEvent, AskedTwiceInOneFrameSoundsOnce) {
  AudioRig rig;
  SimpleAudioEvent click;
  click.clips = {Tone(500.0f, 0.1f)};
  SimpleAudioEvent chime;
  chime.clips = {Tone(900.0f, 0.1f)};
  // Makes all its requests before the first step, so they fall into one frame. The twelve frames
  // that follow, about 0.2 s, outlast the 0.1 s tones, so one measurement doesn't run into the
  // next.
  const auto loudness = [&rig](const std::vector<const AudioEvent*>& asked) {
    const std::int64_t at = rig.now();
    for (const AudioEvent* event : asked) {
      rig.manager->PlaySFX(*event);
    }
    rig.Frames(12);
    return Rms(rig.captured(), at, at + FramesOf(0.08));
  };
  const double once = loudness({&click});
  ASSERT_GT(once, 0.05);
  // Copies starting on the same sample would add up in step, two of them already doubling the
  // level, so 2 percent of slack is enough to show a second one.
  EXPECT_NEAR(loudness({&click, &click, &click, &click, &click, &click}), once, once * 0.02);
  // Two tones of equal level but different pitch add in power, to about 1.41 times one alone; 1.3
  // leaves room below that.
  EXPECT_GT(loudness({&click, &chime}), once * 1.3);
}

// Music, effects and clicks all at full scale at once: the output's limiter holds the pile
// under full scale, while one effect alone keeps nearly its whole level.
TEST(Mix, NeverGoesBeyondFullScale) {
  AudioRig rig;
  rig.manager->PlayMusic(Tone(220.0f, 1.0f, 2, 1.0f));
  rig.Frames(30);
  // Five effects over the music make six full-scale tones sounding together, far more than the
  // output can carry unlimited.
  for (const float frequency : {330.0f, 440.0f, 550.0f, 660.0f, 770.0f}) {
    rig.manager->PlaySFX(Tone(frequency, 0.5f, 1, 1.0f), 1.0f);
  }
  rig.Frames(40);
  EXPECT_EQ(rig.device->clipped(), 0);

  // A rig of its own, so the single effect is measured without the limiter still working on the
  // pile above.
  AudioRig alone;
  const std::int64_t at = alone.now();
  alone.manager->PlaySFX(Tone(440.0f, 0.3f, 1, 1.0f), 1.0f);
  alone.Frames(20);
  EXPECT_GT(Strength(alone.captured(), at + FramesOf(0.05), at + FramesOf(0.25), 440.0), 0.4);
}

// Music.

struct MusicRig : AudioRig {
  // The two tracks differ in pitch, so the strength at 220 or 330 Hz shows which of them is heard.
  std::shared_ptr<const AudioClip> first = Tone(220.0f, 1.0f, 2);
  std::shared_ptr<const AudioClip> second = Tone(330.0f, 1.0f, 2);
};

TEST(MusicCrossFade, EndsWithTheNewPlayerJustBelowFullAndTheOldOneStopped) {
  MusicRig rig;
  // The first fade gets 40 frames, more than its half second, so the second one starts from a
  // settled player.
  rig.manager->PlayMusicWithCrossFade(rig.first, 0.5f);
  rig.Frames(40);
  AudioVoice* old = rig.manager->getActiveMusicAudioSource();
  ASSERT_EQ(old->clip(), rig.first);

  rig.manager->PlayMusicWithCrossFade(rig.second, 0.5f);
  // The players swap roles within the call itself, before a frame has run, so the active one is
  // already the incoming player at volume zero.
  AudioVoice* fresh = rig.manager->getActiveMusicAudioSource();
  EXPECT_NE(fresh, old);
  EXPECT_EQ(fresh->volume(), 0.0f);  // the first step runs at once
  // Half a second is about 30 frames, so 31 see the fade through. Steps of a thirtieth that stop
  // short of the end leave 29/30, about 0.967, which lies between the two bounds.
  rig.Frames(31);
  EXPECT_EQ(fresh->clip(), rig.second);
  EXPECT_GT(fresh->volume(), 0.95f);
  EXPECT_LT(fresh->volume(), 1.0f);
  EXPECT_FALSE(old->isPlaying());
  EXPECT_EQ(rig.manager->getInactiveMusicAudioSource(), old);

  // What is heard is the new loop alone, on and on past the seam of its clip.
  rig.Frames(90);
  const std::int64_t to = rig.now();
  const std::int64_t from = to - FramesOf(0.2);
  EXPECT_GT(Strength(rig.captured(), from, to, 330.0), 0.1);
  EXPECT_LT(Strength(rig.captured(), from, to, 220.0), 0.002);
}

TEST(MusicCrossFade, ToTheClipAlreadyPlayingChangesNothing) {
  MusicRig rig;
  rig.manager->PlayMusicWithCrossFade(rig.first, 0.5f);
  rig.Frames(40);
  AudioVoice* active = rig.manager->getActiveMusicAudioSource();
  const float volume = active->volume();
  // A needless fade would show up as one more running routine, even where the volume happened to
  // look the same.
  const std::size_t routines = rig.world.routines().runningCount();

  rig.manager->PlayMusicWithCrossFade(rig.first, 0.5f);
  rig.Frames(2);
  EXPECT_EQ(rig.manager->getActiveMusicAudioSource(), active);
  EXPECT_EQ(active->volume(), volume);
  EXPECT_EQ(rig.world.routines().runningCount(), routines);
  EXPECT_FALSE(rig.manager->getInactiveMusicAudioSource()->isPlaying());
}

TEST(MusicFade, FadesOutAndInOnTheSamePlayer) {
  MusicRig rig;
  rig.manager->PlayMusic(rig.first);
  AudioVoice* active = rig.manager->getActiveMusicAudioSource();
  rig.manager->PlayMusicWithFade(rig.second, 0.5f);
  // The fade out and the fade in take half a second each. After 15 frames, about 0.25 s, the old
  // clip is half way down, and the clip changes only at the bottom.
  rig.Frames(15);
  EXPECT_EQ(active->clip(), rig.first);
  EXPECT_NEAR(active->volume(), 0.5f, 0.05f);
  // 65 frames in all, a little more than the second that both halves take.
  rig.Frames(50);
  EXPECT_EQ(rig.manager->getActiveMusicAudioSource(), active);
  EXPECT_EQ(active->clip(), rig.second);
  EXPECT_GT(active->volume(), 0.95f);
  EXPECT_LT(active->volume(), 1.0f);
}

TEST(Audio, PauseSoundHoldsEverythingAndResumeGoesOn) {
  MusicRig rig;
  rig.manager->PlayMusic(rig.first);
  rig.Frames(5);
  rig.manager->PauseSound();
  // Measuring starts two frames after the pause, so that sound already on its way out isn't
  // counted.
  rig.Frames(2);
  std::int64_t at = rig.now();
  rig.Frames(10);
  EXPECT_EQ(Rms(rig.captured(), at, rig.now()), 0.0);
  rig.manager->ResumeSound();
  rig.Frames(1);
  at = rig.now();
  rig.Frames(10);
  EXPECT_GT(Rms(rig.captured(), at, rig.now()), 0.05);
}

// Mute switches.

class MuteTest : public ::testing::Test {
 protected:
  // The test's name and the process id keep the folder apart from those of other tests and
  // parallel runs. It is emptied first, because a first run must find no stored settings.
  MuteTest()
      : folder_(std::filesystem::temp_directory_path() /
                (std::string("jelly-audio-") +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
                 std::to_string(getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  ~MuteTest() override { std::filesystem::remove_all(folder_); }

  // The settings as a fresh start of the game reads them.
  std::unique_ptr<Settings> Restart() {
    // Replaces the file system that earlier settings were built on, so a test lets go of those
    // settings before it calls this again.
    files_ = std::make_unique<FileSystem>(folder_);
    return std::make_unique<Settings>(*files_, log_);
  }

  std::filesystem::path folder_;
  Log log_;
  // Belongs to the fixture, so it outlasts the settings that a test holds in a local variable.
  std::unique_ptr<FileSystem> files_;
};

TEST_F(MuteTest, FirstRunStoresUnmutedAndLeavesTheMixerAlone) {
  auto settings = Restart();
  AudioRig rig(JELLY_DATA_DIR, settings.get());
  // The fallback of -1 tells a stored 0 from a missing key: only a value really written gives 0
  // here.
  EXPECT_EQ(settings->GetInt("MusicMuted", -1), 0);
  EXPECT_EQ(settings->GetInt("SFXMuted", -1), 0);
  EXPECT_EQ(rig.mixer.GetFloat("MusicVolume"), 0.0f);
  EXPECT_EQ(rig.mixer.GetFloat("SFXVolume"), 0.0f);
}

TEST_F(MuteTest, MusicMuteSilencesThroughTheMixerAndSticksAcrossARestart) {
  const auto tone = Tone(220.0f, 1.0f, 2);
  {
    // The block ends the first run: the rig goes before the settings it points to, and both are
    // gone before the restart replaces the files.
    auto settings = Restart();
    AudioRig rig(JELLY_DATA_DIR, settings.get());
    rig.manager->PlayMusic(tone);
    rig.Frames(5);
    rig.manager->PauseMusic();
    rig.Frames(2);  // the mix glides to silence over one frame, without a click
    const std::int64_t at = rig.now();
    rig.Frames(10);
    EXPECT_TRUE(rig.manager->getMusicMuted());
    // The player runs on while muted; the silence comes from the mixer's music volume alone.
    EXPECT_TRUE(rig.manager->getActiveMusicAudioSource()->isPlaying());
    EXPECT_EQ(Rms(rig.captured(), at, rig.now()), 0.0);
    EXPECT_EQ(rig.mixer.GetFloat("MusicVolume"), AudioMixer::kSilence);
    EXPECT_EQ(settings->GetInt("MusicMuted"), 1);
    // The sound effects go on.
    const std::int64_t sfx = rig.now();
    rig.manager->PlaySFX(Tone(600.0f, 0.1f), 1.0f);
    rig.Frames(5);
    EXPECT_GT(Rms(rig.captured(), sfx, rig.now()), 0.05);
  }
  auto settings = Restart();
  AudioRig rig(JELLY_DATA_DIR, settings.get());
  EXPECT_TRUE(rig.manager->getMusicMuted());
  EXPECT_FALSE(rig.manager->getSfxMuted());
  EXPECT_EQ(rig.mixer.GetFloat("MusicVolume"), AudioMixer::kSilence);
  // Nothing toggles the mute in this second run, so music started now is silent only if the stored
  // setting reached the mixer at startup.
  rig.manager->PlayMusic(tone);
  const std::int64_t at = rig.now();
  rig.Frames(10);
  EXPECT_EQ(Rms(rig.captured(), at, rig.now()), 0.0);
}

TEST_F(MuteTest, TogglingTwiceRestoresTheSettingAndTheMixer) {
  auto settings = Restart();
  AudioRig rig(JELLY_DATA_DIR, settings.get());
  struct Switch {
    void (AudioManagerExtended::*toggle)();
    const char* key;
    const char* parameter;
  };
  for (const Switch& s : {Switch{&AudioManagerExtended::PauseMusic, "MusicMuted", "MusicVolume"},
                          Switch{&AudioManagerExtended::PauseSFX, "SFXMuted", "SFXVolume"}}) {
    SCOPED_TRACE(s.key);
    // The third toggle of the first pass leaves the switch flipped, so the second pass checks the
    // same round trip from the opposite state.
    for (int start = 0; start < 2; ++start) {
      const int setting = settings->GetInt(s.key);
      const auto decibels = rig.mixer.GetFloat(s.parameter);
      (rig.manager->*s.toggle)();
      EXPECT_NE(settings->GetInt(s.key), setting);
      (rig.manager->*s.toggle)();
      EXPECT_EQ(settings->GetInt(s.key), setting);
      EXPECT_EQ(rig.mixer.GetFloat(s.parameter), decibels);
      // Then the same from the other state.
      (rig.manager->*s.toggle)();
    }
  }
}

TEST_F(MuteTest, SfxMuteSilencesTheBlocksOwnPlayersTooWithinAFrame) {
  auto settings = Restart();
  AudioRig rig(JELLY_DATA_DIR, settings.get());
  // A looping source made apart from the manager's `PlaySFX`, to show that it obeys the effects
  // mute as well.
  std::unique_ptr<SoundSource> hum = rig.manager->CreateSource("AudioClips/Laser", true, 0.2f);
  ASSERT_NE(hum, nullptr);
  hum->Play();
  rig.Frames(130);  // past the end of the loop's clip
  std::int64_t at = rig.now() - FramesOf(0.5);
  EXPECT_GT(Rms(rig.captured(), at, rig.now()), 0.01);
  rig.manager->PauseSFX();
  rig.Frames(1);
  // The limiter holds the sound back by its look-ahead, so what was mixed before the mute still
  // comes out for that long. The silent window starts after it.
  at = rig.now() + FramesOf(OpenAlAudio::kLimiterLookAhead);
  rig.Frames(1);
  EXPECT_TRUE(hum->isPlaying());
  EXPECT_EQ(Rms(rig.captured(), at, rig.now()), 0.0);
  hum->Stop();
  EXPECT_FALSE(hum->isPlaying());
}

TEST(AudioManager, WithoutAMixerWarnsAndStaysUnrouted) {
  // The last argument leaves the manager without its mixer. Muting then can't move the mixer's
  // music volume, and effects are still heard.
  AudioRig rig(JELLY_DATA_DIR, nullptr, false);
  EXPECT_TRUE(rig.world.log().Contains(LogLevel::Warning, AudioManagerExtended::kMixerMissing));
  rig.manager->PauseMusic();
  EXPECT_EQ(rig.mixer.GetFloat("MusicVolume"), 0.0f);
  const std::int64_t at = rig.now();
  rig.manager->PlaySFX(Tone(600.0f, 0.1f), 1.0f);
  rig.Frames(5);
  EXPECT_GT(Rms(rig.captured(), at, rig.now()), 0.05);
}

TEST(AudioManager, VolumesMapOntoTheDecibelRange) {
  AudioRig rig;
  EXPECT_EQ(rig.manager->decibelsRange.minValue, -80.0f);
  EXPECT_EQ(rig.manager->decibelsRange.maxValue, 0.0f);
  // Volume 0 to 1 maps in a straight line onto -80 to 0 dB: 0.75 gives -80 + 0.75 * 80 = -20. The
  // 7 below is over the range and ends at the top, 0 dB.
  rig.manager->SetMasterVolume(0.75f);
  EXPECT_EQ(rig.mixer.GetFloat("MasterVolume"), -20.0f);
  rig.manager->SetSFXVolume(7.0f);
  EXPECT_EQ(rig.mixer.GetFloat("SFXVolume"), 0.0f);
  // Gain is 10 to the power of dB / 20, so -20 dB is a tenth. Silence is a case of its own and
  // gives exactly zero, not merely a very small gain.
  EXPECT_FLOAT_EQ(AudioMixer::GainOf(-20.0f), 0.1f);
  EXPECT_EQ(AudioMixer::GainOf(AudioMixer::kSilence), 0.0f);
  EXPECT_FLOAT_EQ(AudioManagerExtended::Remap(5.0f, 0.0f, 10.0f, -80.0f, 0.0f), -40.0f);
}

// Event files.

TEST(AudioLibrary, EveryPathThePlayCodeLoadsResolves) {
  Log log;
  log.SetEcho(false);
  AudioLibrary library(JELLY_DATA_DIR);
  for (const char* path :
       {"AudioEvents/GemsCollect", "AudioEvents/Jingle", "AudioEvents/InteractFx",
        "AudioEvents/PressurePlatePressed", "AudioEvents/PressurePlateUnPressed",
        "AudioEvents/FallHit", "AudioEvents/SpikesPre", "AudioEvents/Desert_Spikes",
        "AudioEvents/MubbleMove", "AudioEvents/MubbleDead", "AudioEvents/StartLevel",
        "AudioEvents/UI_Button", "AudioEvents/Add_Block", "AudioEvents/Edit_Block",
        "AudioEvents/Erase_Block", "AudioEvents/EditorNegation", "AudioEvents/UI_Focus"}) {
    SCOPED_TRACE(path);
    const auto event = std::dynamic_pointer_cast<const SimpleAudioEvent>(library.Event(path, log));
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->clips.empty());
    // OpenAL places only one-channel sounds in space, so a stereo clip would be heard the same
    // from everywhere.
    for (const auto& clip : event->clips) {
      EXPECT_EQ(clip->channels(), 1);
    }
  }
  const auto hum = library.Clip("AudioClips/Laser", log);
  ASSERT_NE(hum, nullptr);
  EXPECT_EQ(hum->channels(), 1);
}

TEST(AudioLibrary, RangesOutsideTheirBoundsAreLoggedAndClamped) {
  const auto root =
      std::filesystem::temp_directory_path() / ("jelly-audio-events-" + std::to_string(getpid()));
  std::filesystem::create_directories(root / "audio/events");
  // The library reads `AudioEvents/Loud` from `audio/events/Loud.json` under its root. The
  // volume's upper end lies over 1, the pitch's ends are the wrong way round with one too low, and
  // the clip doesn't exist.
  std::ofstream(root / "audio/events/Loud.json")
      << R"({"kind":"SimpleAudioEvent","clips":["AudioClips/Nothing"],)"
      << R"("volume":{"minValue":0.2,"maxValue":1.5},"pitch":{"minValue":1.2,"maxValue":0.1}})";
  std::ofstream(root / "audio/events/Odd.json")
      << R"({"kind":"DelayedAudioEvent","delayTime":"x"})";
  Log log;
  log.SetEcho(false);
  log.StartCapture();
  AudioLibrary library(root);
  const auto event =
      std::dynamic_pointer_cast<const SimpleAudioEvent>(library.Event("AudioEvents/Loud", log));
  ASSERT_NE(event, nullptr);
  // A missing clip is logged and left out, but the event itself still loads.
  EXPECT_TRUE(event->clips.empty());
  EXPECT_EQ(event->volume.minValue, 0.2f);
  EXPECT_EQ(event->volume.maxValue, 1.0f);
  // The pitch's 0.1 is raised to the lowest allowed 0.5 and the ends are put in order, so 1.2 to
  // 0.1 becomes 0.5 to 1.2.
  EXPECT_EQ(event->pitch.minValue, 0.5f);
  EXPECT_EQ(event->pitch.maxValue, 1.2f);
  // Compares only the start of a line, so the wording after the range or the clip's path is free
  // to change.
  const auto logged = [&log](LogLevel level, std::string_view start) {
    for (const LogLine& line : log.Captured()) {
      if (line.level == level && line.text.starts_with(start)) {
        return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(logged(LogLevel::Warning, "AudioEvents/Loud volume: the range 0.2 to 1.5"));
  EXPECT_TRUE(logged(LogLevel::Warning, "AudioEvents/Loud pitch: the range 1.2 to 0.1"));
  EXPECT_TRUE(logged(LogLevel::Error, "Missing sound AudioClips/Nothing"));
  // Text in place of the delay's number, a file that isn't there and a path outside `AudioEvents`
  // each give null rather than a half-filled event.
  EXPECT_EQ(library.Event("AudioEvents/Odd", log), nullptr);
  EXPECT_EQ(library.Event("AudioEvents/Missing", log), nullptr);
  EXPECT_EQ(library.Event("Elsewhere/Loud", log), nullptr);
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace jelly::testing

namespace jelly::testing {
namespace {

TEST(AudioManager, ASecondOneThatComesWithASceneRemovesItself) {
  AudioRig rig;
  AudioManagerExtended::RegisterTemplate(rig.world.templates());
  GameObject* second = rig.world.Instantiate(AudioManagerExtended::kTemplate);
  // The newcomer gets a frame in which to find the first manager and remove itself.
  rig.Frames(1);
  EXPECT_EQ(rig.world.FindObjectsOfType<AudioManagerExtended>().size(), 1u);
  EXPECT_EQ(rig.world.FindObjectOfType<AudioManagerExtended>(), rig.manager);
  // The pointer is only compared, not followed, since the frame above may have taken its object
  // away.
  EXPECT_NE(second, nullptr);
  // The play code must still reach the first manager; a newcomer that registered itself before
  // leaving would remain here.
  EXPECT_EQ(rig.world.context().Get<PlayServices>().sfxPlayer, rig.manager);
}

}  // namespace
}  // namespace jelly::testing

namespace jelly::testing {
namespace {

// The option buttons show the state they would switch from, switch it through the manager on a
// click, and show the other picture.
TEST(OptionButtons, ShowAndSwitchTheirSound) {
  AudioRig rig;
  GameObject& canvas = rig.world.CreateObject("Options");
  GameObject& sound = rig.world.CreateObject("Sound", &canvas.transform());
  auto& soundButton = sound.AddComponent<ui::Button>();
  auto& soundImage = sound.AddComponent<ui::Image>();
  AudioButton& effects = AudioButton::AddTo(soundButton);
  // This object has no `Image`, unlike the sound button's, so the test reads the button's own
  // `picture` instead.
  GameObject& music = rig.world.CreateObject("Music", &canvas.transform());
  auto& musicButton = music.AddComponent<ui::Button>();
  MusicButton& tunes = MusicButton::AddTo(musicButton);
  // One frame lets the new components start and take their pictures from the manager's state.
  rig.Frames(1);
  EXPECT_EQ(soundImage.sprite, "icon_sound_on");
  EXPECT_EQ(tunes.picture, "icon_music_on");

  soundButton.OnClick();
  EXPECT_TRUE(rig.manager->getSfxMuted());
  EXPECT_EQ(soundImage.sprite, "icon_sound_off");
  EXPECT_EQ(rig.mixer.GetFloat("SFXVolume"), AudioMixer::kSilence);
  musicButton.OnClick();
  EXPECT_TRUE(rig.manager->getMusicMuted());
  EXPECT_EQ(tunes.picture, "icon_music_off");

  soundButton.OnClick();
  EXPECT_FALSE(rig.manager->getSfxMuted());
  EXPECT_EQ(effects.picture, "icon_sound_on");
  EXPECT_EQ(rig.mixer.GetFloat("SFXVolume"), 0.0f);
}

}  // namespace
}  // namespace jelly::testing

namespace jelly::testing {
namespace {

// In the background nothing is mixed and the audio clock stands: a delayed sound keeps its
// place, and everything goes on where it was when the game comes back.
TEST(AudioDevice, SuspendedMixesNothingAndHoldsTheClock) {
  AudioRig rig;
  DelayedAudioEvent event;
  event.clips = {Tone(500.0f, 0.2f)};
  event.delayTime = 0.5f;
  const std::int64_t at = rig.now();
  rig.manager->PlaySFX(event);
  // About 0.25 s of the half-second delay passes before the suspension, and the 60 frames under it
  // would use up the rest if the clock ran on.
  rig.Frames(15);
  rig.device->SetSuspended(true);
  const double clock = rig.device->clock();
  rig.Frames(60);
  EXPECT_EQ(rig.device->clock(), clock);
  rig.device->SetSuspended(false);
  rig.Frames(30);
  const std::int64_t onset = Onset(rig.captured(), at, 0.01);
  // The capture stands still as well while suspended, so the distance counts mixed sound only:
  // 0.25 s before and 0.25 s after. A clock that had run on would start the tone right at the
  // return, near 0.25.
  EXPECT_NEAR(static_cast<double>(onset - at) / OpenAlAudio::kCaptureRate, 0.5, 0.002);
}

}  // namespace
}  // namespace jelly::testing
