#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Random version-4 UUID texts ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", y one of 8, 9, a, b).
class UUIDGenerator {
public:
    static std::string getUUID();
    // 16 bytes from the system random device, with the version and variant bits set.
    static std::vector<uint8_t> getRandomNumbers();
    // Two lowercase hexadecimal digits per byte, high nibble first, with a "-" after the bytes
    // with index 3, 5, 7 and 9; an empty list gives an empty text.
    static std::string generateUUIDFromData(const std::vector<uint8_t>& bytes);
    // The lowercase hexadecimal digit of a value from 0 to 15.
    static char toChar(int value);
};
