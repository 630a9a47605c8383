#pragma once

#include <gtest/gtest.h>

#include "engine/testing/Harness.h"

namespace engine::testing {

// GoogleTest base: every test starts from a fresh engine.
class EngineTest : public ::testing::Test {
protected:
    Harness harness;
};

}  // namespace engine::testing
