#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 (FIPS 180-4), fed in pieces. The digest can be read at any point without ending the
// message: more data may be added afterwards and a later digest covers everything added.
class SHA256 {
public:
    static constexpr size_t BlockSize = 64;
    static constexpr size_t HashBytes = 32;

    SHA256();

    void reset();
    void add(const void* data, size_t length);

    // 64 lowercase hexadecimal digits.
    std::string getHash();
    void getHash(unsigned char digest[HashBytes]);

    // reset(), add(), getHash().
    std::string operator()(const void* data, size_t length);
    std::string operator()(const std::string& text);

private:
    static constexpr size_t HashValues = HashBytes / 4;

    void processBlock(const void* block);
    // Pads the buffered tail with 0x80, zeros and the bit length, and compresses the last
    // one or two blocks into the hash words.
    void processBuffer();

    uint64_t m_numBytes = 0;  // bytes of whole blocks already compressed
    size_t m_bufferSize = 0;
    uint8_t m_buffer[BlockSize] = {};
    uint32_t m_hash[HashValues] = {};
};
