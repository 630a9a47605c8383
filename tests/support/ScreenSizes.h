#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/testing/Harness.h"

namespace test_support {

// The screens a view is laid out for: the design's 16:9, a wide 21:9 phone and a 4:3 tablet. The
// design size stays 2048×1152 at a fixed height, so the visible width is what changes.
inline std::vector<engine::Size> screenSizes() {
    return {engine::Size(2048, 1152), engine::Size(2560, 1080), engine::Size(2048, 1536)};
}

// "2560x1080", as a parameterised test's name.
inline std::string screenSizeName(const ::testing::TestParamInfo<engine::Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

inline engine::testing::HarnessOptions onScreen(engine::testing::HarnessOptions options, const engine::Size& frameSize) {
    options.frameSize = frameSize;
    return options;
}

}  // namespace test_support
