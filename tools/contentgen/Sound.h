#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

namespace contentgen {

// A short mono or stereo sound: silence, or a sine tone. The length is a whole number of samples,
// round(seconds × sample rate), so the duration a reader computes from the header is the one asked.
struct SoundSpec {
    double seconds = 0;
    int sampleRate = 22050;
    int channels = 1;
    double frequency = 0;   // Hz; 0 is silence
    double volume = 0.5;    // of full scale
};

class Sound {
public:
    explicit Sound(const SoundSpec& spec);

    int64_t sampleCount() const { return m_sampleCount; }

    engine::Bytes encodeWav() const;  // 16-bit PCM
    // Ogg Vorbis through libvorbis at a fixed quality and a fixed stream serial number, so equal
    // specs give equal files with the same library; empty when the encoder refuses the format.
    engine::Bytes encodeOgg() const;

private:
    int16_t sample(int64_t index) const;

    SoundSpec m_spec;
    int64_t m_sampleCount;
};

}  // namespace contentgen
