#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// HMAC (RFC 2104) over a hash class with BlockSize, HashBytes, add() and getHash(digest):
// the hexadecimal text of H((K ^ opad) || H((K ^ ipad) || data)). A key longer than one block
// is replaced by its digest; a shorter one is padded with zeros.
template <typename HashMethod>
std::string hmac(const void* data, size_t numDataBytes, const void* key, size_t numKeyBytes) {
    unsigned char usedKey[HashMethod::BlockSize] = {};
    if (numKeyBytes > HashMethod::BlockSize) {
        HashMethod keyHasher;
        keyHasher.add(key, numKeyBytes);
        keyHasher.getHash(usedKey);
    } else if (numKeyBytes > 0) {
        std::memcpy(usedKey, key, numKeyBytes);
    }

    for (unsigned char& byte : usedKey) {
        byte ^= 0x36;
    }
    unsigned char inner[HashMethod::HashBytes];
    HashMethod innerHasher;
    innerHasher.add(usedKey, HashMethod::BlockSize);
    innerHasher.add(data, numDataBytes);
    innerHasher.getHash(inner);

    // Turn the inner pad into the outer one: 0x36 ^ 0x5c.
    for (unsigned char& byte : usedKey) {
        byte ^= 0x36 ^ 0x5c;
    }
    HashMethod outerHasher;
    outerHasher.add(usedKey, HashMethod::BlockSize);
    outerHasher.add(inner, HashMethod::HashBytes);
    return outerHasher.getHash();
}
