#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Assert.h"
#include "engine/testing/ContractAssertions.h"

// Assets parser tests run with the throwing contract handler, so a rule's message can be asserted.
// Records are read from inline JSON texts through the parser's own `parseString`.
class BonusAssetsTest : public engine::testing::ContractTest {
protected:
    // Reading `text` with `parser` breaks exactly the rule `message`.
    template <typename Parser>
    static void expectRule(const Parser& parser, const std::string& text, const std::string& message) {
        SCOPED_TRACE(text);
        engine::testing::expectViolation([&] { parser.parseString(text); }, message);
    }

    // Reading `text` passes every rule.
    template <typename Parser>
    static void expectAccepted(const Parser& parser, const std::string& text) {
        SCOPED_TRACE(text);
        try {
            parser.parseString(text);
        } catch (const engine::ContractViolation& violation) {
            ADD_FAILURE() << "refused with: " << violation.what();
        }
    }

    // Reading `text` either passes (`message` empty) or breaks exactly `message`.
    template <typename Parser>
    static void expectOutcome(const Parser& parser, const std::string& text, const std::string& message) {
        if (message.empty()) {
            expectAccepted(parser, text);
        } else {
            expectRule(parser, text, message);
        }
    }
};
