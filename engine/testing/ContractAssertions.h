#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Assert.h"

namespace engine::testing {

// Runs `action` and expects it to break a rule with exactly `message`. The caller installs the
// throwing assertion handler; under any other handler a broken rule never reaches this catch.
template <typename Action>
void expectViolation(Action&& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected a contract violation: " << message;
    } catch (const ContractViolation& violation) {
        EXPECT_EQ(std::string(violation.what()), message);
    }
}

}  // namespace engine::testing
