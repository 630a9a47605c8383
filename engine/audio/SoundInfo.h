#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {

// What a sound file's header tells without decoding it: the format and the duration.
//   WAV:        data chunk size / the format chunk's byte rate
//   Ogg Vorbis: granule position of the stream's last page / the identification header's sample rate
// Anything else, or a header that cannot be read, counts as kDefaultDuration seconds.
class SoundInfo {
public:
    enum class Format { Unknown, Wav, OggVorbis };
    static constexpr double kDefaultDuration = 1.0;

    static SoundInfo fromFile(const std::string& fullPath);  // reads only the head (and the tail for Ogg)
    static SoundInfo fromBytes(const Bytes& contents);

    Format getFormat() const { return m_format; }
    bool isKnown() const { return m_format != Format::Unknown; }
    double getDuration() const { return m_duration; }
    int getSampleRate() const { return m_sampleRate; }  // 0 when unknown
    int getChannels() const { return m_channels; }      // 0 when unknown

private:
    friend class SoundInfoParser;
    Format m_format = Format::Unknown;
    double m_duration = kDefaultDuration;
    int m_sampleRate = 0;
    int m_channels = 0;
};

}  // namespace engine
