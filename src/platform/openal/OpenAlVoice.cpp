/*
 * Plays one clip at a time on a main OpenAL source, plus a short-lived source for each one-shot.
 * Play and PlayDelayed both clear the main source through StopMain and end in Start, which
 * attaches the device's buffer of the clip or decodes the first pieces of a stream and queues
 * them. After that the voice depends on regular Service calls, which start due delays, refill the
 * stream and delete finished one-shots. While the device is paused, starts are prepared but not
 * played, and Resume sets them going.
 */
#include "platform/openal/OpenAlVoice.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/openal/OpenAlAudio.h"

namespace jelly {

namespace {

// The sound library refuses a pitch of 0 or less.
constexpr float kLowestPitch = 0.01f;

ALenum FormatOf(int channels) {
  return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

ALint StateOf(ALuint source) {
  // A failed query leaves this value untouched, so the source then counts as stopped.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Plain playback: no distance, no panning beyond the centre.
ALuint NewSource() {
  ALuint source = 0;
  alGenSources(1, &source);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
  alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
  return source;
}

}  // namespace

OpenAlVoice::OpenAlVoice(OpenAlAudio& device) : device_(device), source_(NewSource()) {}

// OpenAL refuses to delete a buffer that a source still holds, so Stop detaches them first and the
// source goes before its buffers. A non-null stream_ is the sign that the buffers were generated.
OpenAlVoice::~OpenAlVoice() {
  Stop();
  alDeleteSources(1, &source_);
  if (stream_) {
    alDeleteBuffers(kStreamBuffers, streamBuffers_.data());
  }
  device_.Forget(*this);
}

void OpenAlVoice::SetOutput(AudioOutput output) {
  output_ = output;
  ApplyGain();
}

void OpenAlVoice::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
}

void OpenAlVoice::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  alSourcef(source_, AL_GAIN, gain(1.0f));
}

void OpenAlVoice::SetPitch(float pitch) {
  pitch_ = std::max(pitch, kLowestPitch);
  alSourcef(source_, AL_PITCH, pitch_);
}

void OpenAlVoice::SetLoop(bool loop) {
  loop_ = loop;
  // A stream's source must not loop by itself, since OpenAL would repeat the queued pieces; Fill
  // reads loop_ and rewinds the decoder instead.
  if (!current_ || !current_->streamed()) {
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
}

float OpenAlVoice::gain(float scale) const {
  // Volume 0.5, scale 0.8 and an output gain of 0.5 give 0.2.
  return volume_ * scale * device_.outputGain(output_);
}

void OpenAlVoice::ApplyGain() {
  alSourcef(source_, AL_GAIN, gain(1.0f));
  for (const Shot& shot : shots_) {
    alSourcef(shot.source, AL_GAIN, gain(shot.volumeScale));
  }
}

void OpenAlVoice::Play() {
  StopMain();
  Start();
}

void OpenAlVoice::PlayDelayed(float seconds) {
  StopMain();
  // With the clock at 10.0 and a delay of 0.5, the first Service call at 10.5 or later starts the
  // clip. A negative delay counts as zero, but still waits for the next Service.
  pendingStart_ = device_.clock() + std::max(seconds, 0.0f);
}

void OpenAlVoice::Start() {
  // SetClip may change clip_ during playback; current_ keeps the sounding clip alive until the
  // next start.
  current_ = clip_;
  if (!current_) {
    return;
  }
  if (current_->streamed()) {
    // The buffers are generated once and reused, so this test must come before stream_ is
    // replaced.
    if (!stream_) {
      alGenBuffers(kStreamBuffers, streamBuffers_.data());
    }
    stream_ = std::make_unique<VorbisStream>(current_->encoded());
    streamEnded_ = false;
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    // A short clip may fill fewer than four buffers; the first that gets nothing ends the loop.
    for (ALuint buffer : streamBuffers_) {
      if (!Fill(buffer)) {
        break;
      }
      alSourceQueueBuffers(source_, 1, &buffer);
    }
  } else {
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(device_.BufferOf(current_)));
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
  }
  alSourcef(source_, AL_GAIN, gain(1.0f));
  alSourcef(source_, AL_PITCH, pitch_);
  if (device_.paused()) {
    held_ = true;
  } else {
    alSourcePlay(source_);
  }
}

void OpenAlVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  // Streamed clips are turned down: the voice has one decoder, and it feeds the main source.
  if (!clip || clip->streamed()) {
    return;
  }
  const Shot shot{NewSource(), std::max(volumeScale, 0.0f)};
  alSourcei(shot.source, AL_BUFFER, static_cast<ALint>(device_.BufferOf(clip)));
  alSourcef(shot.source, AL_GAIN, gain(shot.volumeScale));
  alSourcef(shot.source, AL_PITCH, pitch_);
  shots_.push_back(shot);
  if (!device_.paused()) {
    alSourcePlay(shot.source);
  }
}

void OpenAlVoice::StopMain() {
  pendingStart_.reset();
  held_ = false;
  // The stop comes first because OpenAL rejects a buffer change on a playing source.
  alSourceStop(source_);
  // Detaches the clip's buffer, or every buffer of the stream, played or not.
  alSourcei(source_, AL_BUFFER, 0);
  // Makes Service leave the old decoder alone and keeps isPlaying from counting it.
  streamEnded_ = true;
}

void OpenAlVoice::Stop() {
  StopMain();
  for (const Shot& shot : shots_) {
    alSourceStop(shot.source);
    alDeleteSources(1, &shot.source);
  }
  shots_.clear();
}

bool OpenAlVoice::isPlaying() const {
  if (pendingStart_ || held_) {
    return true;
  }
  const ALint state = StateOf(source_);
  // A stream that ran dry reads as stopped until the next Refill, though it has more to play.
  return state == AL_PLAYING || state == AL_PAUSED || (stream_ && !streamEnded_);
}

bool OpenAlVoice::Fill(ALuint buffer) {
  const int channels = stream_->channels();
  pcm_.resize(static_cast<std::size_t>(kStreamFrames * channels));
  int frames = 0;
  // A read may return less than asked, so this goes on until the piece is full: in stereo 8192 * 2
  // = 16384 samples, or 32768 bytes.
  while (frames < kStreamFrames) {
    const int got = stream_->Read(std::span(pcm_).subspan(frames * channels));
    frames += got;
    if (got == 0) {
      if (!loop_) {
        break;
      }
      // The loop's seam is sample-exact: the next piece goes on from the first sample.
      stream_->Rewind();
      // Without this check a looping clip with no audio would rewind for ever.
      if (stream_->frames() == 0) {
        break;
      }
    }
  }
  if (frames == 0) {
    return false;
  }
  alBufferData(buffer, FormatOf(channels), pcm_.data(),
               static_cast<ALsizei>(frames * channels * sizeof(std::int16_t)),
               stream_->sampleRate());
  return true;
}

void OpenAlVoice::Refill() {
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // Played buffers come off the front of the queue, are filled again and go to the back, which
  // keeps the pieces in order.
  for (; processed > 0; --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source_, 1, &buffer);
    if (!streamEnded_ && Fill(buffer)) {
      alSourceQueueBuffers(source_, 1, &buffer);
    } else {
      streamEnded_ = true;
    }
  }
  ALint queued = 0;
  alGetSourcei(source_, AL_BUFFERS_QUEUED, &queued);
  if (queued == 0) {
    streamEnded_ = true;
  } else if (!held_ && StateOf(source_) == AL_STOPPED) {
    // Ran dry between two frames (a long stall): pick up where the queue stands.
    alSourcePlay(source_);
  }
}

void OpenAlVoice::Service(double clock) {
  if (pendingStart_ && *pendingStart_ <= clock) {
    pendingStart_.reset();
    Start();
  }
  if (stream_ && !streamEnded_) {
    Refill();
  }
  std::erase_if(shots_, [](const Shot& shot) {
    if (StateOf(shot.source) != AL_STOPPED) {
      return false;
    }
    alDeleteSources(1, &shot.source);
    return true;
  });
}

void OpenAlVoice::Pause() {
  if (StateOf(source_) == AL_PLAYING) {
    alSourcePause(source_);
    // Only a source that was playing is held, so Resume does not restart a clip that had already
    // ended.
    held_ = true;
  }
  for (const Shot& shot : shots_) {
    alSourcePause(shot.source);
  }
}

void OpenAlVoice::Resume() {
  if (held_) {
    held_ = false;
    alSourcePlay(source_);
  }
  for (const Shot& shot : shots_) {
    // Shots made during the pause are still in their first, unplayed state.
    const ALint state = StateOf(shot.source);
    if (state == AL_PAUSED || state == AL_INITIAL) {
      alSourcePlay(shot.source);
    }
  }
}

}  // namespace jelly
