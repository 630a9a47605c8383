#include "services/analytics/AnalyticsUtils.h"

#include "engine/services/Base64.h"
#include "services/analytics/HMAC.h"
#include "services/analytics/SHA256.h"

namespace {

unsigned char nibble(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<unsigned char>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<unsigned char>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<unsigned char>(c - 'A' + 10);
    }
    return 0;
}

}  // namespace

void AnalyticsUtils::hexToBin(const std::string& hex, std::vector<unsigned char>& bytes) {
    bytes.reserve(bytes.size() + (hex.size() + 1) / 2);
    for (size_t i = 0; i < hex.size(); i += 2) {
        const unsigned char high = nibble(hex[i]);
        const unsigned char low = i + 1 < hex.size() ? nibble(hex[i + 1]) : 0;
        bytes.push_back(static_cast<unsigned char>(high * 16 + low));
    }
}

std::string AnalyticsUtils::getAuthorizationHeader(const std::string& body, const std::string& secretKey) {
    std::vector<unsigned char> digest;
    hexToBin(hmac<SHA256>(body.data(), body.size(), secretKey.data(), secretKey.size()), digest);
    return "Authorization: " + engine::base64Encode(digest.data(), digest.size());
}
