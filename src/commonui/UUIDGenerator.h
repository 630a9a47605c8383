#pragma once

#include <string>
#include <vector>

// Random version-4 UUID texts ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", y one of 8, 9, a, b).
class UUIDGenerator {
public:
    static std::string getUUID();

    // 16 bytes from a Mersenne Twister seeded from the system's random device, with the
    // version (4) and variant (10) bits set.
    static std::vector<unsigned char> getRandomNumbers();
    // Two lowercase hexadecimal digits a byte, "-" after the bytes 3, 5, 7 and 9; empty for no bytes.
    static std::string generateUUIDFromData(const std::vector<unsigned char>& bytes);
    // The lowercase hexadecimal digit of 0 to 15.
    static char toChar(unsigned value);
};
