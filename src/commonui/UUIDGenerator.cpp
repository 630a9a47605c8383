#include "commonui/UUIDGenerator.h"

#include "engine/base/Random.h"

std::string UUIDGenerator::getUUID() { return generateUUIDFromData(getRandomNumbers()); }

std::vector<uint8_t> UUIDGenerator::getRandomNumbers() {
    // Every byte comes from the device: a generator seeded with one 32-bit value could give at
    // most 2^32 different identifiers, and identifiers of different installs would collide.
    std::vector<uint8_t> bytes(16);
    for (size_t word = 0; word < 4; ++word) {
        const uint32_t value = engine::Random::deviceSeed();
        for (size_t k = 0; k < 4; ++k) {
            bytes[word * 4 + k] = static_cast<uint8_t>(value >> (8 * k));
        }
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    return bytes;
}

std::string UUIDGenerator::generateUUIDFromData(const std::vector<uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2 + 4);
    for (size_t i = 0; i < bytes.size(); ++i) {
        text.push_back(toChar(bytes[i] >> 4));
        text.push_back(toChar(bytes[i] & 0x0F));
        if (i == 3 || i == 5 || i == 7 || i == 9) {
            text.push_back('-');
        }
    }
    return text;
}

char UUIDGenerator::toChar(int value) {
    const int nibble = value & 0x0F;
    return static_cast<char>(nibble < 10 ? '0' + nibble : 'a' + (nibble - 10));
}
