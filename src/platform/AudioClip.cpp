/*
 * Builds playable clips from WAV bytes, Ogg Vorbis bytes or ready samples. WAV data is checked by
 * ReadWav, copied into 16-bit samples and handed to FromSamples; Vorbis data is opened to read its
 * rate, channels and length, then kept encoded. Both file loaders log an error and return null on
 * input they cannot use, whereas FromSamples takes its arguments unchecked.
 */
#include "platform/AudioClip.h"

#include <cstring>
#include <optional>

#include "platform/VorbisStream.h"

namespace jelly {

namespace {

// Joins the bytes low byte first, whatever the machine's own byte order or the pointer's
// alignment: 44 AC 00 00 in hex gives 44100.
std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

struct WavFormat {
  int channels = 0;
  int sampleRate = 0;
  int bits = 0;
  // A view into the caller's bytes, valid only as long as they are.
  std::span<const std::uint8_t> data;
};

// Walks the RIFF chunks for "fmt " and "data"; nullopt with `why` set when it cannot.
std::optional<WavFormat> ReadWav(std::span<const std::uint8_t> bytes, std::string& why) {
  // The size test comes first so that neither comparison reads past a short buffer.
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    why = "not a RIFF WAVE file";
    return std::nullopt;
  }
  WavFormat format;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint8_t* chunk = bytes.data() + at;
    const std::size_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    // The loop condition keeps `body` within the file, so this subtraction cannot wrap, and no sum
    // with an untrusted size is needed.
    if (size > bytes.size() - body) {
      why = "a chunk runs past the end of the file";
      return std::nullopt;
    }
    // A format chunk under 16 bytes is skipped like an unknown one; the samples are then refused
    // for lack of a format.
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      const std::uint8_t* f = bytes.data() + body;
      if (Le16(f) != 1) {
        why = "not PCM";
        return std::nullopt;
      }
      format.channels = Le16(f + 2);
      format.sampleRate = static_cast<int>(Le32(f + 4));
      format.bits = Le16(f + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      format.data = bytes.subspan(body, size);
      if (!haveFormat) {
        why = "the samples come before their format";
        return std::nullopt;
      }
      if (format.bits != 16 || format.channels < 1 || format.channels > 2 ||
          format.sampleRate <= 0) {
        why = "only 16-bit mono or stereo is played";
        return std::nullopt;
      }
      return format;
    }
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  why = "no samples";
  return std::nullopt;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string name,
                                                    std::span<const std::uint8_t> bytes, Log& log) {
  std::string why;
  const std::optional<WavFormat> format = ReadWav(bytes, why);
  if (!format) {
    log.Error("The sound " + name + " cannot be played: " + why);
    return nullptr;
  }
  // An odd last byte is dropped: 7 bytes give 3 samples.
  std::vector<std::int16_t> samples(format->data.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(Le16(format->data.data() + 2 * i));
  }
  return FromSamples(std::move(name), format->sampleRate, format->channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromVorbis(std::string name,
                                                       std::vector<std::uint8_t> bytes, Log& log) {
  const VorbisStream stream(bytes);
  if (!stream.ok()) {
    log.Error("The music " + name +
              " cannot be played: not an Ogg Vorbis file of one or two "
              "channels");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = stream.sampleRate();
  clip->channels_ = stream.channels();
  clip->frames_ = stream.frames();
  // Moved last, after the stream built from these bytes has been asked for everything.
  clip->encoded_ = std::move(bytes);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate,
                                                        int channels,
                                                        std::vector<std::int16_t> samples) {
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->sampleRate_ = sampleRate;
  clip->channels_ = channels;
  // `channels` must not be zero. Six stereo samples make 3 frames; an incomplete last frame is not
  // counted.
  clip->frames_ = static_cast<std::int64_t>(samples.size()) / channels;
  clip->samples_ = std::move(samples);
  return clip;
}

}  // namespace jelly
