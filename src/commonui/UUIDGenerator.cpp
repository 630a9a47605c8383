#include "commonui/UUIDGenerator.h"

#include <random>

#include "engine/base/Random.h"

std::string UUIDGenerator::getUUID() { return generateUUIDFromData(getRandomNumbers()); }

std::vector<unsigned char> UUIDGenerator::getRandomNumbers() {
    // One value of the system's random device ("/dev/urandom"), through the engine's seam for it.
    std::mt19937 generator(engine::Random::deviceSeed());
    std::vector<unsigned char> bytes(16);
    for (size_t word = 0; word < 4; ++word) {
        const uint32_t value = static_cast<uint32_t>(generator());
        for (size_t k = 0; k < 4; ++k) {
            bytes[word * 4 + k] = static_cast<unsigned char>(value >> (8 * k));
        }
    }
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

std::string UUIDGenerator::generateUUIDFromData(const std::vector<unsigned char>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2 + 4);
    for (size_t i = 0; i < bytes.size(); ++i) {
        text += toChar(bytes[i] >> 4);
        text += toChar(bytes[i] & 0x0F);
        if (i == 3 || i == 5 || i == 7 || i == 9) {
            text += '-';
        }
    }
    return text;
}

char UUIDGenerator::toChar(unsigned value) { return "0123456789abcdef"[value & 0x0F]; }
