#include <gtest/gtest.h>

#include <string>

#include "engine/services/Base64.h"

using engine::base64Decode;
using engine::base64Encode;
using engine::Bytes;

TEST(Base64, Rfc4648VectorsEncodeAndDecode) {
    const struct {
        const char* plain;
        const char* encoded;
    } vectors[] = {{"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},        {"foo", "Zm9v"},
                   {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& v : vectors) {
        EXPECT_EQ(base64Encode(v.plain), v.encoded) << v.plain;
        const auto decoded = base64Decode(v.encoded);
        ASSERT_TRUE(decoded.has_value()) << v.encoded;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), v.plain) << v.encoded;
    }
}

TEST(Base64, EveryByteValueRoundTripsAndSizesFollowTheQuantum) {
    Bytes all(256);
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<unsigned char>(255 - i);
    }
    const std::string encoded = base64Encode(all.data(), all.size());
    EXPECT_EQ(encoded.size(), 344u);
    EXPECT_EQ(base64Decode(encoded), all);
    EXPECT_NE(encoded.find('+'), std::string::npos);
    EXPECT_NE(encoded.find('/'), std::string::npos);

    // A 32-byte digest, as signatures carry it.
    const Bytes digest(32, 0xab);
    const std::string text = base64Encode(digest.data(), digest.size());
    EXPECT_EQ(text.size(), 44u);
    EXPECT_EQ(text.back(), '=');
    EXPECT_EQ(base64Decode(text), digest);
}

TEST(Base64, RefusesBadCharactersAndBadPadding) {
    const char* refused[] = {
        "Zg",          // padding missing
        "Zg=",         // padding short
        "Zm9vY",       // not a whole quantum
        "Z===",        // too much padding
        "====",
        "=Zm9",        // padding first
        "Zm=v",        // padding in the middle of a quantum
        "Zg==Zm9v",    // padding before the last quantum
        "Zm9v\n",      // line break
        "Zm9 ",        // blank
        " Zm9",
        "Zm9*",        // outside the alphabet
        "Zm9-",        // URL-safe alphabet is not this one
        "Zm9_",
        "Zm9\xff",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(base64Decode(text).has_value()) << "'" << text << "'";
    }
    EXPECT_FALSE(base64Decode(std::string("Zm\0v", 4)).has_value());
}
