#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Assert.h"

class ContractTest : public ::testing::Test {
protected:
    void SetUp() override { engine::installThrowingAssertionHandler(); }
    void TearDown() override { engine::setAssertionHandler({}); }
};

template <typename Action>
void expectViolation(Action&& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected a contract violation: " << message;
    } catch (const engine::ContractViolation& violation) {
        EXPECT_EQ(std::string(violation.what()), message);
    }
}
