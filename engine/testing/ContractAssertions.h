#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Assert.h"

namespace engine::testing {

// Tests of rules run under the throwing contract handler, so a broken rule's message can be
// asserted; the default handler is back after each test.
class ContractTest : public ::testing::Test {
protected:
    void SetUp() override { installThrowingAssertionHandler(); }
    void TearDown() override { setAssertionHandler({}); }
};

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
