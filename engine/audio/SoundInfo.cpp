/*
 * Works out a sound's format, sample rate, channel count and duration from its header bytes, for
 * WAV and Ogg Vorbis. fromFile and fromBytes each wrap their source in a ReadAt callback, so one
 * parser serves both and asks only for the ranges it needs. The parser picks a branch by the
 * leading bytes, and each branch fills in the result only after its checks have passed. Input that
 * fails a check therefore comes back as a default SoundInfo, never half filled.
 */
#include "engine/audio/SoundInfo.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace {

// Reads up to `count` bytes at `offset`; returns how many were read.
using ReadAt = std::function<size_t(uint64_t offset, unsigned char* out, size_t count)>;

// Bytes are combined by shifts, so the result does not depend on the host's byte order and p needs
// no alignment.
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t le64(const unsigned char* p) { return uint64_t(le32(p)) | (uint64_t(le32(p + 4)) << 32); }

// Ogg pages carry a CRC-32 (polynomial 0x04c11db7, MSB first, initial 0) computed with
// the CRC field itself zeroed. Checking it keeps "OggS" bytes inside audio data from
// being taken for a page.
constexpr std::array<uint32_t, 256> makeOggCrcTable() {
    std::array<uint32_t, 256> table {};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t r = i << 24;
        for (int k = 0; k < 8; ++k) {
            r = (r & 0x80000000u) != 0 ? (r << 1) ^ 0x04c11db7u : r << 1;
        }
        table[i] = r;
    }
    return table;
}
// Built at compile time, so that parseOggPage can advance the CRC by a whole byte per step instead
// of a bit.
constexpr std::array<uint32_t, 256> kOggCrc = makeOggCrcTable();

constexpr size_t kOggHeaderSize = 27;
constexpr size_t kOggTailWindow = 256 * 1024;  // a page is at most 65,307 bytes

// Filled by parseOggPage only when it returns true.
struct OggPage {
    uint64_t granule = 0;
    uint32_t serial = 0;
    size_t length = 0;        // header + segment table + body
    size_t bodyOffset = 0;    // from the page start
    size_t firstPacketSize = 0;
};

// Parses and CRC-checks one page held entirely in [data, data + available).
bool parseOggPage(const unsigned char* data, size_t available, OggPage& page) {
    if (available < kOggHeaderSize || std::memcmp(data, "OggS", 4) != 0 || data[4] != 0) {
        return false;
    }
    const size_t segments = data[26];
    // The segment table has a variable length, so it needs its own bounds check before the loop
    // reads it.
    if (available < kOggHeaderSize + segments) {
        return false;
    }
    size_t body = 0;
    size_t firstPacket = 0;
    bool firstPacketDone = false;
    // A packet goes on while its lacing values are 255 and ends at the first smaller one: 255,
    // 255, 10 gives a first packet of 520 bytes. If all values are 255, the packet continues on
    // the next page and firstPacketSize counts just the part on this one.
    for (size_t i = 0; i < segments; ++i) {
        const unsigned char lacing = data[kOggHeaderSize + i];
        body += lacing;
        if (!firstPacketDone) {
            firstPacket += lacing;
            firstPacketDone = lacing < 255;
        }
    }
    const size_t length = kOggHeaderSize + segments + body;
    // Must precede the CRC loop, which reads all length bytes.
    if (available < length) {
        return false;
    }
    uint32_t crc = 0;
    for (size_t i = 0; i < length; ++i) {
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : data[i];
        crc = (crc << 8) ^ kOggCrc[((crc >> 24) ^ byte) & 0xffu];
    }
    if (crc != le32(data + 22)) {
        return false;
    }
    page.granule = le64(data + 6);
    page.serial = le32(data + 14);
    page.length = length;
    page.bodyOffset = kOggHeaderSize + segments;
    page.firstPacketSize = firstPacket;
    return true;
}

}  // namespace

class SoundInfoParser {
public:
    static SoundInfo parse(uint64_t size, const ReadAt& readAt) {
        SoundInfo info;
        unsigned char magic[12] = {};
        if (readAt(0, magic, sizeof magic) != sizeof magic) {
            return info;
        }
        if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0) {
            parseWav(size, readAt, info);
        } else if (std::memcmp(magic, "OggS", 4) == 0) {
            parseOgg(size, readAt, info);
        }
        return info;
    }

private:
    static void parseWav(uint64_t size, const ReadAt& readAt, SoundInfo& info) {
        uint32_t byteRate = 0;
        uint32_t sampleRate = 0;
        uint16_t channels = 0;
        bool haveFormat = false;
        bool haveData = false;
        uint64_t dataSize = 0;
        uint64_t offset = 12;
        // Chunks are walked by seeking, so large metadata chunks before "data" cost nothing.
        for (int chunk = 0; chunk < 4096 && offset + 8 <= size && !(haveFormat && haveData); ++chunk) {
            unsigned char header[8];
            if (readAt(offset, header, 8) != 8) {
                return;
            }
            // Held in 64 bits so that adding it to body cannot wrap, even for sizes near 4 GiB.
            const uint64_t chunkSize = le32(header + 4);
            const uint64_t body = offset + 8;
            if (std::memcmp(header, "fmt ", 4) == 0) {
                unsigned char fmt[16];
                if (chunkSize < 16 || readAt(body, fmt, 16) != 16) {
                    return;
                }
                channels = le16(fmt + 2);
                sampleRate = le32(fmt + 4);
                byteRate = le32(fmt + 8);
                haveFormat = true;
            } else if (std::memcmp(header, "data", 4) == 0) {
                // The header is trusted (a header-only file still knows its length), except for the
                // placeholders that streaming writers leave before they know the size.
                const uint64_t available = size - body;
                // available cannot underflow, because the loop condition keeps body within size.
                // An empty data chunk at the very end of the file is taken as truly empty, not as
                // a placeholder.
                const bool placeholder = chunkSize == 0xFFFFFFFFu || (chunkSize == 0 && available > 0);
                dataSize = placeholder ? available : chunkSize;
                haveData = true;
            }
            // Chunk bodies are padded to an even length, which chunkSize does not count: with body
            // at 44 and chunkSize 5, the next header is at 50.
            offset = body + chunkSize + (chunkSize & 1u);
        }
        // A zero byteRate would make the division below meaningless, so such a file keeps the
        // defaults.
        if (!haveFormat || !haveData || byteRate == 0) {
            return;
        }
        info.m_format = SoundInfo::Format::Wav;
        info.m_sampleRate = static_cast<int>(sampleRate);
        info.m_channels = channels;
        // For example, 176400 data bytes at 88200 bytes per second last 2.0 seconds.
        info.m_duration = static_cast<double>(dataSize) / byteRate;
    }

    static void parseOgg(uint64_t size, const ReadAt& readAt, SoundInfo& info) {
        // The first page holds the Vorbis identification header alone.
        std::vector<unsigned char> first(static_cast<size_t>(std::min<uint64_t>(size, 65536)));
        // Shrinks the buffer to what was really read, so a short read is not parsed as if zeros
        // followed it.
        first.resize(readAt(0, first.data(), first.size()));
        OggPage page;
        // The fields read below reach up to id[15], hence at least 16 bytes in the packet.
        if (!parseOggPage(first.data(), first.size(), page) || page.firstPacketSize < 16) {
            return;
        }
        const unsigned char* id = first.data() + page.bodyOffset;
        if (id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || le32(id + 7) != 0) {
            return;
        }
        const uint32_t channels = id[11];
        const uint32_t sampleRate = le32(id + 12);
        if (sampleRate == 0) {
            return;
        }
        const uint32_t serial = page.serial;

        // A file of 300000 bytes is searched from offset 37856; one no larger than the window is
        // searched whole.
        const uint64_t tailStart = size > kOggTailWindow ? size - kOggTailWindow : 0;
        std::vector<unsigned char> tail(static_cast<size_t>(size - tailStart));
        tail.resize(readAt(tailStart, tail.data(), tail.size()));
        // Walk backwards: the first valid page of this stream with a granule position
        // (-1 means no packet ends on the page) is the last one that counts.
        for (size_t pos = tail.size() >= kOggHeaderSize ? tail.size() - kOggHeaderSize + 1 : 0; pos-- > 0;) {
            // Cheap filter that spares most positions the full parse. The search starts at the
            // last position where a page header still fits: 73 for a tail of 100 bytes.
            if (tail[pos] != 'O') {
                continue;
            }
            OggPage candidate;
            // The serial must match the first page's, since an Ogg file can interleave several
            // streams with unrelated granule positions.
            if (!parseOggPage(tail.data() + pos, tail.size() - pos, candidate) || candidate.serial != serial ||
                candidate.granule == ~uint64_t(0)) {
                continue;
            }
            info.m_format = SoundInfo::Format::OggVorbis;
            info.m_sampleRate = static_cast<int>(sampleRate);
            info.m_channels = static_cast<int>(channels);
            // The granule position counts samples per channel, so 96000 at 48000 Hz is 2.0 seconds
            // whatever the channel count.
            info.m_duration = static_cast<double>(candidate.granule) / sampleRate;
            return;
        }
    }
};

SoundInfo SoundInfo::fromBytes(const Bytes& contents) {
    return SoundInfoParser::parse(contents.size(), [&](uint64_t offset, unsigned char* out, size_t count) -> size_t {
        if (offset >= contents.size()) {
            return 0;
        }
        const size_t n = std::min<uint64_t>(count, contents.size() - offset);
        std::memcpy(out, contents.data() + offset, n);
        return n;
    });
}

SoundInfo SoundInfo::fromFile(const std::string& fullPath) {
    // The deleter closes the file on every return path; unique_ptr does not call it when fopen
    // gave null.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fullPath.c_str(), "rb"), &std::fclose);
    if (!file || fseeko(file.get(), 0, SEEK_END) != 0) {
        return {};
    }
    const off_t size = ftello(file.get());
    if (size < 0) {
        return {};
    }
    return SoundInfoParser::parse(static_cast<uint64_t>(size),
                                  [&](uint64_t offset, unsigned char* out, size_t count) -> size_t {
                                      // Each read seeks first, so the parser may ask for ranges in
                                      // any order.
                                      if (fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) != 0) {
                                          return 0;
                                      }
                                      return std::fread(out, 1, count, file.get());
                                  });
}

}  // namespace engine
