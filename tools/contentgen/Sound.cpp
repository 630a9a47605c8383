/*
 * Turns a tone specification into the bytes of a WAV or Ogg Vorbis file, built wholly in memory.
 * The constructor fixes the sample count once, and both encoders loop over that count and pull
 * each value from sample(), which computes it from the index alone. Every channel gets the same
 * value. The encoders are const and keep their working state in locals, so they can be called in
 * either order and repeatedly.
 */
#include "tools/contentgen/Sound.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace contentgen {

namespace {

// Little-endian fields written in place: the header is laid out at fixed offsets.
unsigned char* putLe(unsigned char* at, uint32_t value, int bytes) {
    // Lowest byte first: 44100 is 0xAC44, so four bytes come out as 44 AC 00 00 in hex.
    for (int i = 0; i < bytes; ++i) *at++ = static_cast<unsigned char>((value >> (8 * i)) & 0xffu);
    return at;
}

unsigned char* putTag(unsigned char* at, const char* tag) {
    std::memcpy(at, tag, 4);
    return at + 4;
}

void appendPage(engine::Bytes& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

constexpr int kOggSerial = 1;
constexpr float kVorbisQuality = 0.1f;  // the sounds are placeholders: smallest files the encoder allows
constexpr int kOggBlock = 1024;

}  // namespace

// A negative duration counts as zero and gives a sound with no samples.
Sound::Sound(const SoundSpec& spec)
    : m_spec(spec), m_sampleCount(std::llround(std::max(spec.seconds, 0.0) * spec.sampleRate)) {}

int16_t Sound::sample(int64_t index) const {
    if (m_spec.frequency <= 0) return 0;
    // Samples are rounded to 16 bits first, so both formats carry the same values.
    const double phase = 2 * std::numbers::pi * m_spec.frequency * static_cast<double>(index) / m_spec.sampleRate;
    // The clamp keeps the product within ±32767, so the narrowing cast cannot overflow.
    return static_cast<int16_t>(std::lround(32767.0 * std::clamp(m_spec.volume, 0.0, 1.0) * std::sin(phase)));
}

engine::Bytes Sound::encodeWav() const {
    constexpr size_t kHeaderSize = 44;
    const uint32_t blockAlign = static_cast<uint32_t>(m_spec.channels) * 2;
    const uint32_t dataSize = static_cast<uint32_t>(m_sampleCount) * blockAlign;
    // Sized once up front; putTag and putLe do no bounds checks, so the fields below must add up
    // to exactly this size.
    engine::Bytes out(kHeaderSize + dataSize);
    unsigned char* at = putTag(out.data(), "RIFF");
    // The RIFF size leaves out its own tag and size field, hence the 8: one second of 22050 Hz
    // mono has 44100 data bytes and stores 44136.
    at = putLe(at, static_cast<uint32_t>(kHeaderSize) - 8 + dataSize, 4);
    at = putTag(at, "WAVE");
    at = putTag(at, "fmt ");
    at = putLe(at, 16, 4);
    at = putLe(at, 1, 2);  // PCM
    at = putLe(at, static_cast<uint32_t>(m_spec.channels), 2);
    at = putLe(at, static_cast<uint32_t>(m_spec.sampleRate), 4);
    at = putLe(at, static_cast<uint32_t>(m_spec.sampleRate) * blockAlign, 4);
    at = putLe(at, blockAlign, 2);
    at = putLe(at, 16, 2);
    at = putTag(at, "data");
    at = putLe(at, dataSize, 4);
    for (int64_t i = 0; i < m_sampleCount; ++i) {
        // The unsigned cast keeps the two's complement bits, so -1 is written as FF FF.
        const auto value = static_cast<uint16_t>(sample(i));
        for (int c = 0; c < m_spec.channels; ++c) at = putLe(at, value, 2);
    }
    return out;
}

engine::Bytes Sound::encodeOgg() const {
    vorbis_info info;
    vorbis_info_init(&info);
    // Nothing but info is set up yet, so it is all that needs clearing on refusal.
    if (vorbis_encode_init_vbr(&info, m_spec.channels, m_spec.sampleRate, kVorbisQuality) != 0) {
        vorbis_info_clear(&info);
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, kOggSerial);

    engine::Bytes out;
    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // The headers end on a page of their own, as decoders expect.
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Moves every finished block through analysis and bitrate management into the stream. Only
    // full pages are appended here; a partial one waits for later packets or the final flush.
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) appendPage(out, page);
            }
        }
    };
    // The last block may be short: 22050 samples make 21 blocks of 1024 and one of 546.
    for (int64_t start = 0; start < m_sampleCount; start += kOggBlock) {
        const int count = static_cast<int>(std::min<int64_t>(kOggBlock, m_sampleCount - start));
        float** buffer = vorbis_analysis_buffer(&dsp, count);
        for (int i = 0; i < count; ++i) {
            const float value = static_cast<float>(sample(start + i)) / 32768.0f;
            for (int c = 0; c < m_spec.channels; ++c) buffer[c][i] = value;
        }
        vorbis_analysis_wrote(&dsp, count);
        drain();
    }
    vorbis_analysis_wrote(&dsp, 0);  // end of stream: the last packet's granule position is the sample count
    drain();
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Torn down in reverse order of setup, since the block refers to the dsp state and that to
    // info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace contentgen
