#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Trace.h"
#include "engine/base/Clock.h"
#include "engine/services/ScratchFolder.h"

namespace {

TEST(TraceTest, FiguresKeepAtMostThreeDecimalsWithoutTrailingZeros) {
    const struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},       {0.04, "0.04"},          {0.12000000000000001, "0.12"}, {7200, "7200"},
        {86.4, "86.4"}, {1234.5678, "1234.568"}, {-0.0001, "0"},              {1e6, "1000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(slothost::Trace::decimal(c.value), c.text) << c.value;
    }
}

TEST(TraceTest, TimesAreSecondsWithMillisecondsAndKeepTheirSign) {
    EXPECT_EQ(slothost::Trace::seconds(0), "0.000");
    EXPECT_EQ(slothost::Trace::seconds(64466), "64.466");
    EXPECT_EQ(slothost::Trace::seconds(-1500), "-1.500");
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A trace on a shared stream is in the file line by line; a held one has every line there, in
// order, once it is flushed (or, between flushes, once its interval passed: not waited for here).
TEST(TraceTest, EachLineReachesTheFileAtOnceUnlessHeldAndAHeldTraceAtItsFlush) {
    engine::ScratchFolder folder{"slothost-trace"};
    engine::ManualClock clock(5000);
    for (const bool held : {false, true}) {
        const std::string path = folder.path() + (held ? "held.txt" : "shared.txt");
        std::FILE* out = std::fopen(path.c_str(), "w");
        ASSERT_NE(out, nullptr);
        {
            clock.set(5000);
            slothost::Trace trace(out, held);
            trace.setOrigin(4000);
            trace.line("first");
            if (!held) {
                EXPECT_EQ(fileText(path), "1.000 first\n");
            }
            clock.advance(0.25);
            trace.line("second");
            trace.flush();
            EXPECT_EQ(fileText(path), "1.000 first\n1.250 second\n") << held;
        }
        std::fclose(out);
    }
}

// A run that breaks a rule aborts, and abort writes out no buffer: a held trace's lines are in
// the file by the time the handler that was in place hears of the rule, and that handler is back
// once the trace goes.
TEST(TraceTest, AHeldTraceIsInItsFileBeforeABrokenRuleGoesOn) {
    engine::ScratchFolder folder{"slothost-trace"};
    engine::ManualClock clock(5000);
    engine::installThrowingAssertionHandler();
    const std::string path = folder.path() + "held.txt";
    std::FILE* out = std::fopen(path.c_str(), "w");
    ASSERT_NE(out, nullptr);
    {
        slothost::Trace trace(out, true);
        trace.setOrigin(4000);
        trace.line("last words");
        std::string seen;
        try {
            GAME_ASSERT(seen.size() == 1, "a broken rule");
        } catch (const engine::ContractViolation& violation) {
            seen = fileText(path) + violation.what();
        }
        EXPECT_EQ(seen, "1.000 last words\na broken rule");
    }
    EXPECT_THROW(GAME_ASSERT(path.empty(), "after the trace"), engine::ContractViolation);
    std::fclose(out);
    engine::setAssertionHandler({});
}

}  // namespace
