/*
 * Checks the SHA-256, HMAC and header code in services/analytics against published results and
 * against OpenSSL working on the same input. The helpers bring both sides to lower-case
 * hexadecimal text, so they compare as plain strings. Random input comes from generators with
 * fixed seeds, which makes a failing length repeatable. The tests climb from the hash to the MAC
 * built on it, then to the hex decoder and the header that carries the MAC, so the earliest
 * failure is the best place to start.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <random>
#include <string>
#include <vector>

#include "services/analytics/AnalyticsUtils.h"
#include "services/analytics/HMAC.h"
#include "services/analytics/SHA256.h"

namespace {

// Writes two digits a byte, high half first, so 0x0b becomes "0b". The digits are lower case
// because the digests are compared as text.
std::string hex(const unsigned char* bytes, size_t length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < length; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0f];
    }
    return text;
}

std::string opensslSha256(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr);
    return hex(digest, length);
}

// Takes data before key, like ourHmac, while OpenSSL's HMAC wants the key first. Swapping the two
// would still compile and give a different MAC.
std::string opensslHmac(const std::string& data, const std::string& key) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), digest, &length);
    return hex(digest, length);
}

// Sizes are passed explicitly because random keys and data may contain zero bytes, which would end
// a C string early.
std::string ourHmac(const std::string& data, const std::string& key) {
    return hmac<SHA256>(data.data(), data.size(), key.data(), key.size());
}

// The generator is taken by reference and moves on with each byte, so adding or reordering calls
// changes the data of every later call in a test.
std::string randomBytes(std::mt19937& random, size_t length) {
    std::string bytes(length, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xff);
    }
    return bytes;
}

// ---- SHA-256 -------------------------------------------------------------------------------------

TEST(Sha256Test, DigestsOfTheStandardExamples) {
    struct Case {
        std::string message;
        const char* digest;
    };
    // The sizes matter: 56 bytes no longer leave room for the padding in the same block, 112 bytes
    // end in the second block, and 1000000 bytes are exactly 15625 blocks, so the padding needs a
    // block of its own.
    const Case cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Case& c : cases) {
        SHA256 sha;
        EXPECT_EQ(sha(c.message), c.digest) << "message of " << c.message.size() << " bytes";
        unsigned char bytes[SHA256::HashBytes];
        // The raw bytes are read from the object that has just given its text, so both forms must
        // come from the same message.
        sha.getHash(bytes);
        EXPECT_EQ(hex(bytes, sizeof bytes), c.digest);
    }
}

TEST(Sha256Test, PiecesOfAnySizeGiveTheDigestOfTheWhole) {
    std::mt19937 random(7);
    // Lengths around the padding edges (55, 56, 63, 64) and a few blocks long.
    for (size_t length : {0u, 1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 128u, 1000u}) {
        // Padding adds at least 9 bytes, a marker and the 8-byte length. 55 + 9 = 64 still fits
        // one block, while 56 + 9 = 65 needs a second; 119 and 120 are the same edge one block
        // later.
        const std::string message = randomBytes(random, length);
        const std::string expected = opensslSha256(message);
        SHA256 whole;
        EXPECT_EQ(whole(message), expected) << length;

        SHA256 byByte;
        // For length 0 the loop never runs, so getHash must also work on an object that was given
        // nothing.
        for (char byte : message) {
            byByte.add(&byte, 1);
        }
        EXPECT_EQ(byByte.getHash(), expected) << length;

        // Pieces of 63 leave a block one byte short, 64 fill it exactly and 65 spill one byte into
        // the next.
        for (size_t piece : {63u, 64u, 65u}) {
            SHA256 pieces;
            for (size_t at = 0; at < message.size(); at += piece) {
                // The last piece is cut to what is left: 1000 bytes in pieces of 63 end with one
                // of 55.
                pieces.add(message.data() + at, std::min(piece, message.size() - at));
            }
            EXPECT_EQ(pieces.getHash(), expected) << length << " in pieces of " << piece;
        }
    }
}

// Padding written into the running state would become part of the message, and later bytes would
// then give a wrong digest. Reading must therefore leave that state as it was.
TEST(Sha256Test, ReadingTheDigestDoesNotEndTheMessage) {
    SHA256 sha;
    sha.add("ab", 2);
    const std::string first = sha.getHash();
    EXPECT_EQ(sha.getHash(), first);
    EXPECT_EQ(first, opensslSha256("ab"));

    sha.add("c", 1);
    EXPECT_EQ(sha.getHash(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    // Across a block boundary too.
    const std::string longer(100, 'x');
    SHA256 grown;
    // 70 bytes are one full block and 6 bytes waiting in the next; the read in between must keep
    // those 6.
    grown.add(longer.data(), 70);
    grown.getHash();
    grown.add(longer.data() + 70, 30);
    EXPECT_EQ(grown.getHash(), opensslSha256(longer));

    sha.reset();
    EXPECT_EQ(sha.getHash(), opensslSha256(""));
}

// ---- HMAC-SHA256 ---------------------------------------------------------------------------------

TEST(HmacSha256Test, StandardTestCases) {
    std::string key4;
    for (int i = 1; i <= 25; ++i) {
        key4 += static_cast<char>(i);
    }
    struct Case {
        const char* name;
        std::string key;
        std::string data;
        const char* mac;  // case 5 is checked on its first 128 bits, as published
    };
    const Case cases[] = {
        {"1", std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", "Jefe", "what do ya want for nothing?",
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", std::string(20, '\xaa'), std::string(50, '\xdd'),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"4", key4, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"5", std::string(20, '\x0c'), "Test With Truncation", "a3b6167473100ee06e0c796c2955552b"},
        {"6", std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"7", std::string(131, '\xaa'),
         "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
         "hashed before being used by the HMAC algorithm.",
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
    for (const Case& c : cases) {
        const std::string mac = ourHmac(c.data, c.key);
        ASSERT_EQ(mac.size(), 64u) << "case " << c.name;
        // Case 5 lists 32 digits, so the MAC is cut to 32 before comparing; the others list 64 and
        // are compared whole. The OpenSSL check below covers the rest of case 5.
        EXPECT_EQ(mac.substr(0, std::string(c.mac).size()), c.mac) << "case " << c.name;
        EXPECT_EQ(mac, opensslHmac(c.data, c.key)) << "case " << c.name;
    }
}

// HMAC pads a key of up to 64 bytes with zeros and hashes a longer one first. Exactly 64 is where
// a wrong comparison would show.
TEST(HmacSha256Test, KeyOfExactlyOneBlockIsUsedAsItIs) {
    std::mt19937 random(64);
    const std::string key = randomBytes(random, 64);
    const std::string data = "body";
    EXPECT_EQ(ourHmac(data, key), opensslHmac(data, key));

    // A hashed key would be the 32-byte digest padded with zeros; the result must differ from that.
    unsigned char hashedKey[SHA256::HashBytes];
    SHA256 sha;
    sha.add(key.data(), key.size());
    sha.getHash(hashedKey);
    EXPECT_NE(ourHmac(data, key), ourHmac(data, std::string(reinterpret_cast<char*>(hashedKey), sizeof hashedKey)));
    // One byte longer and it is hashed: equal to using its digest as the key.
    const std::string longKey = key + "!";
    // Without the reset, longKey would be added behind the 64 key bytes already hashed.
    sha.reset();
    sha.add(longKey.data(), longKey.size());
    sha.getHash(hashedKey);
    EXPECT_EQ(ourHmac(data, longKey),
              ourHmac(data, std::string(reinterpret_cast<char*>(hashedKey), sizeof hashedKey)));
}

TEST(HmacSha256Test, RandomKeysAndDataMatchOpenSsl) {
    std::mt19937 random(20240101);
    // The lengths run from an empty key across the 64-byte block limit to more than three blocks,
    // with 0 to 299 bytes of data each.
    for (size_t keyLength = 0; keyLength <= 200; ++keyLength) {
        const std::string key = randomBytes(random, keyLength);
        const std::string data = randomBytes(random, random() % 300);
        ASSERT_EQ(ourHmac(data, key), opensslHmac(data, key)) << "key of " << keyLength << " bytes, data of "
                                                               << data.size();
    }
}

// ---- Hexadecimal and the header ------------------------------------------------------------------

TEST(AnalyticsUtilsTest, HexToBinAppendsTheBytes) {
    // The vector starts with a byte in it, to show that decoding adds to the end and keeps what
    // was there.
    std::vector<unsigned char> bytes{0x42};
    AnalyticsUtils::hexToBin("00ff7f", bytes);
    EXPECT_EQ(bytes, (std::vector<unsigned char>{0x42, 0x00, 0xff, 0x7f}));

    std::vector<unsigned char> none;
    AnalyticsUtils::hexToBin("", none);
    EXPECT_TRUE(none.empty());

    // A digest text round-trips to its bytes.
    SHA256 sha;
    sha.add("abc", 3);
    unsigned char digest[SHA256::HashBytes];
    sha.getHash(digest);
    std::vector<unsigned char> decoded;
    AnalyticsUtils::hexToBin(sha.getHash(), decoded);
    EXPECT_EQ(decoded, std::vector<unsigned char>(digest, digest + sizeof digest));
}

TEST(AnalyticsUtilsTest, HexToBinOfOddOrForeignTextStaysInBounds) {
    struct Case {
        const char* text;
        std::vector<unsigned char> bytes;
    };
    // Each started pair gives one byte: "abc" is ab and then c as the high half, so 0xc0. In
    // "zz1g" the first pair is 0x00, and 1 followed by a non-digit is 0x10.
    const Case cases[] = {
        {"A0fF", {0xa0, 0xff}},  // upper case reads like lower case
        {"abc", {0xab, 0xc0}},   // a last single digit is the high half
        {"zz1g", {0x00, 0x10}},  // non-digits count as 0
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        AnalyticsUtils::hexToBin(c.text, bytes);
        EXPECT_EQ(bytes, c.bytes) << c.text;
    }
}

TEST(AnalyticsUtilsTest, AuthorizationHeaderIsTheBase64OfTheBodysMac) {
    // Same key and data as HMAC case 2. The text encodes the raw MAC bytes, not their hex digits:
    // "W9zB" decodes to 5b dc c1, the start of that MAC.
    EXPECT_EQ(AnalyticsUtils::getAuthorizationHeader("what do ya want for nothing?", "Jefe"),
              "Authorization: W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
    const std::string header = AnalyticsUtils::getAuthorizationHeader("", "");
    // 32 bytes make 11 groups of three, the last one padded, so 44 characters even for an empty
    // body and key.
    EXPECT_EQ(header.size(), std::string("Authorization: ").size() + 44);
}

}  // namespace
