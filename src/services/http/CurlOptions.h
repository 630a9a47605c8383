#pragma once

#include <cstdint>
#include <string>

// Options every transfer sets on its easy handle, whatever its kind: verified TLS with the
// system certificate store, http and https only, a few redirects that never leave https,
// no signals, and a low-speed limit that ends a stalled transfer.
namespace http_detail {

constexpr long kMaxRedirects = 5;

void applyCommonCurlOptions(void* easy, const std::string& url, int lowSpeedTimeout);

// A byte limit as libcurl's signed size option takes it (a limit past its range is no limit).
int64_t curlSizeLimit(uint64_t bytes);

// libcurl's global set-up, done once per process before the first handle.
void ensureCurlGlobalInit();

}  // namespace http_detail
