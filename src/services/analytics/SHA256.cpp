/*
 * Computes SHA-256 over data that arrives in pieces of any size. Whole 64-byte blocks are
 * compressed into the eight hash words as soon as they are complete, and the rest waits in the
 * buffer. Reading a digest pads a copy of that rest and then puts the hash words back, so the
 * message can go on. Between calls the buffer holds at most 63 bytes, which the padding step
 * relies on.
 */
#include "services/analytics/SHA256.h"

#include <cstring>

namespace {

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr uint32_t kInitialHash[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Needs n from 1 to 31: with 0 the left shift would be by 32 bits, which is undefined for a 32-bit
// value.
inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

inline uint32_t readBigEndian(const uint8_t* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

}  // namespace

SHA256::SHA256() { reset(); }

// The buffer's old bytes may stay, since only the first m_bufferSize of them are ever read.
void SHA256::reset() {
    m_numBytes = 0;
    m_bufferSize = 0;
    std::memcpy(m_hash, kInitialHash, sizeof m_hash);
}

// Compresses exactly 64 bytes into m_hash. It leaves m_numBytes alone, so add() counts the block
// itself and the padding blocks are never counted as message bytes.
void SHA256::processBlock(const void* block) {
    const auto* bytes = static_cast<const uint8_t*>(block);
    uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
        w[i] = readBigEndian(bytes + 4 * i);
    }
    // Each further word mixes four earlier ones, the oldest 16 places back, so the first 16 must
    // be loaded before. Sums wrap modulo 2^32, as the algorithm requires.
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = m_hash[0], b = m_hash[1], c = m_hash[2], d = m_hash[3];
    uint32_t e = m_hash[4], f = m_hash[5], g = m_hash[6], h = m_hash[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t s1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        const uint32_t choose = (e & f) ^ (~e & g);
        const uint32_t t1 = h + s1 + choose + kRoundConstants[i] + w[i];
        const uint32_t s0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t t2 = s0 + majority;
        // The shift runs from h down to a so that each variable is read before it is overwritten;
        // e takes d + t1 before d changes.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    m_hash[0] += a;
    m_hash[1] += b;
    m_hash[2] += c;
    m_hash[3] += d;
    m_hash[4] += e;
    m_hash[5] += f;
    m_hash[6] += g;
    m_hash[7] += h;
}

void SHA256::add(const void* data, size_t length) {
    const auto* current = static_cast<const uint8_t*>(data);
    // Tops up a started block first, to keep the bytes in order. With 60 bytes waiting and 10
    // added, 4 complete the block and 6 go on to the code below.
    if (m_bufferSize > 0) {
        while (length > 0 && m_bufferSize < BlockSize) {
            m_buffer[m_bufferSize++] = *current++;
            --length;
        }
    }
    if (m_bufferSize == BlockSize) {
        processBlock(m_buffer);
        m_numBytes += BlockSize;
        m_bufferSize = 0;
    }
    if (length == 0) {
        return;
    }
    while (length >= BlockSize) {
        processBlock(current);
        current += BlockSize;
        m_numBytes += BlockSize;
        length -= BlockSize;
    }
    // The buffer is empty here and fewer than 64 bytes remain, so the copy starts at its beginning
    // and always fits.
    std::memcpy(m_buffer, current, length);
    m_bufferSize = length;
}

void SHA256::processBuffer() {
    // The tail, 0x80, zeros up to 56 bytes of the (last) block, then the length in bits.
    uint8_t extra[BlockSize * 2] = {};
    std::memcpy(extra, m_buffer, m_bufferSize);
    extra[m_bufferSize] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes: a tail of 55 still fits one block (55 + 9
    // = 64), a tail of 56 takes two.
    const size_t total = m_bufferSize + 1 + 8 <= BlockSize ? BlockSize : BlockSize * 2;
    const uint64_t bits = (m_numBytes + m_bufferSize) * 8;
    // Writes the length big-endian, lowest byte last: for a 3-byte message bits is 24, so the
    // block's last byte is 0x18.
    for (int i = 0; i < 8; ++i) {
        extra[total - 1 - i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    processBlock(extra);
    if (total == BlockSize * 2) {
        processBlock(extra + BlockSize);
    }
}

// Padding changes only the hash words, so saving and restoring them is enough to let add()
// continue afterwards.
void SHA256::getHash(unsigned char digest[HashBytes]) {
    uint32_t saved[HashValues];
    std::memcpy(saved, m_hash, sizeof saved);
    processBuffer();
    for (size_t i = 0; i < HashValues; ++i) {
        digest[4 * i] = static_cast<unsigned char>(m_hash[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(m_hash[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(m_hash[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(m_hash[i]);
    }
    std::memcpy(m_hash, saved, sizeof saved);
}

std::string SHA256::getHash() {
    static const char kDigits[] = "0123456789abcdef";
    unsigned char digest[HashBytes];
    getHash(digest);
    std::string text;
    text.reserve(HashBytes * 2);
    for (unsigned char byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
    }
    return text;
}

// Starts over first, so anything added before is dropped from the digest.
std::string SHA256::operator()(const void* data, size_t length) {
    reset();
    add(data, length);
    return getHash();
}

std::string SHA256::operator()(const std::string& text) { return (*this)(text.data(), text.size()); }
