#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

// One ad network for one kind of ad, as a table row names it and the Java part reports it.
struct AdNetworkModels {
    std::string m_name = "NOT_SPECIFIED";  // lower case, as the cache-status keys are matched
    int32_t m_priority = 0;                // never 0; the smaller is asked first
    bool m_filled = false;                 // an ad of this kind is ready at this network
    engine::Size m_size{0, 0};             // banners only: the size the Java part reported
};
