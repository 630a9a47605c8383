#pragma once

#include <string>
#include <vector>

namespace AnalyticsUtils {

// Appends the bytes that a hexadecimal text stands for (two digits a byte, "0"-"9" and "a"-"f"
// or "A"-"F"). A character that is not a hexadecimal digit counts as 0, and a last single digit
// is read as the high half of a byte, so any text gives a result and never reads past its end.
void hexToBin(const std::string& hex, std::vector<unsigned char>& bytes);

// The header line that signs a GameAnalytics request: "Authorization: " and the Base64 text of
// the HMAC-SHA256 of the body under the secret key's bytes.
std::string getAuthorizationHeader(const std::string& body, const std::string& secretKey);

}  // namespace AnalyticsUtils
