/*
 * Checks the engine's base layer: reference counting with a deferred-release pool, weak pointers,
 * assertion handlers, logging, a replaceable clock, seeded random numbers, text decoding and 2D
 * geometry. One fixture makes failed assertions throw for the length of a test, then drains the
 * pool and compares the live probe count with zero, so a leak fails the test that caused it. The
 * handler, log sink, clock and random generator are reached through free or static functions, so a
 * change to one outlives the test unless the test or the fixture undoes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Types.h"
#include "engine/base/Utf8.h"
#include "engine/base/WeakRef.h"

using namespace engine;

namespace {

// Counts live instances so that ownership mistakes show as leaks or early deaths.
class Probe : public Ref {
public:
    // Moved only by the constructor and destructor, apart from the fixture's reset, so it equals
    // the number of probes not yet destroyed.
    static int alive;
    Probe() { ++alive; }
    ~Probe() override { --alive; }
    bool init() { return true; }
    ENGINE_CREATE_FUNC(Probe);
};
int Probe::alive = 0;

// Lets create() run into a failed init(), which has to end in a null pointer and not in a
// half-built object.
class FailingInit : public Ref {
public:
    bool init() { return false; }
    ENGINE_CREATE_FUNC(FailingInit);
};

class BaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        installThrowingAssertionHandler();
        // Starting from zero keeps a leak in one test from failing the tests after it.
        Probe::alive = 0;
    }
    void TearDown() override {
        // Drained first, because probes still waiting in the pool count as alive, and while the
        // throwing handler is still installed, so a bad release during the drain is reported.
        AutoreleasePool::current()->drain();
        setAssertionHandler({});
        setLogSink({});
        EXPECT_EQ(Probe::alive, 0);
    }
};

TEST_F(BaseTest, CreateAutoreleasesAndFailedInitGivesNull) {
    Probe* probe = Probe::create();
    ASSERT_NE(probe, nullptr);
    // This one reference belongs to the pool, not to the caller: a pointer from create() is good
    // only until the next drain unless someone retains it.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::current()->contains(probe));
    EXPECT_EQ(FailingInit::create(), nullptr);
    AutoreleasePool::current()->drain();
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(BaseTest, RefPtrHoldsAndReleases) {
    RefPtr<Probe> held = Probe::create();
    // Gives up the pool's reference, so from here on the count shows the RefPtr holders alone.
    AutoreleasePool::current()->drain();
    EXPECT_EQ(Probe::alive, 1);
    RefPtr<Probe> copy = held;
    EXPECT_EQ(held->getReferenceCount(), 2u);
    // A move hands over the reference of copy, so the count stays at 2 where a copy would make it
    // 3.
    RefPtr<Probe> moved = std::move(copy);
    EXPECT_EQ(held->getReferenceCount(), 2u);
    moved = held;  // self-equal assignment keeps the count
    EXPECT_EQ(held->getReferenceCount(), 2u);
    // The count goes from 2 to 1 here and to 0 with the null assignment below, which destroys the
    // probe.
    moved.reset();
    held = nullptr;
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(BaseTest, WeakRefSeesDestruction) {
    WeakRef<Probe> weak;
    {
        RefPtr<Probe> held = Probe::create();
        // With the pool's reference gone, held is the sole owner and the end of this block
        // destroys the probe.
        AutoreleasePool::current()->drain();
        weak.reset(held.get());
        EXPECT_EQ(weak.get(), held.get());
        EXPECT_EQ(held->getReferenceCount(), 1u) << "a weak reference must not retain";
    }
    EXPECT_EQ(weak.get(), nullptr);
    EXPECT_TRUE(weak.expired());
}

TEST_F(BaseTest, RefVectorRetainsElementsAndCopiesRetainAgain) {
    Probe* a = Probe::create();
    Probe* b = Probe::create();
    {
        RefVector<Probe> items;
        items.pushBack(a);
        // Inserting at 0 puts b in front of a, which was pushed first, hence index 0 below.
        items.insert(0, b);
        EXPECT_EQ(items.getIndex(b), 0);
        EXPECT_EQ(items.getIndex(nullptr), -1);
        {
            RefVector<Probe> copy = items;
            // Three references: the pool's, one from items and one from copy. The last goes with
            // the inner block, which leaves 2.
            EXPECT_EQ(a->getReferenceCount(), 3u);
        }
        EXPECT_EQ(a->getReferenceCount(), 2u);
        AutoreleasePool::current()->drain();
        EXPECT_EQ(Probe::alive, 2);
        // After the drain the vector is the sole owner, so erasing b destroys it and the raw
        // pointer b must not be used again.
        items.erase(b);
        EXPECT_EQ(Probe::alive, 1);
        EXPECT_TRUE(items.contains(a));
        EXPECT_THROW(items.at(5), ContractViolation);
    }
    EXPECT_EQ(Probe::alive, 0);
}

TEST_F(BaseTest, ReleaseDuringDrainMayAutoreleaseMore) {
    // The destructor adds to the pool while the pool is being drained. The drain has to go on
    // until nothing is left: first dies, queues its successor, and the same call must release that
    // one too.
    struct Chain : Ref {
        Chain* next = nullptr;
        ~Chain() override {
            if (next != nullptr) next->autorelease();
        }
    };
    Chain* first = new Chain;
    first->next = new Chain;
    first->autorelease();
    AutoreleasePool::current()->drain();
    EXPECT_EQ(AutoreleasePool::current()->size(), 0u);
}

TEST_F(BaseTest, ThrowingHandlerCarriesMessageAndPlace) {
    try {
        GAME_ASSERT(1 + 1 == 3, "arithmetic is broken");
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_STREQ(violation.what(), "arithmetic is broken");
        // The condition arrives as its source text, so the spacing in the GAME_ASSERT above is
        // part of what is compared.
        EXPECT_STREQ(violation.info().condition, "1 + 1 == 3");
        EXPECT_GT(violation.info().line, 0);
    }
}

TEST_F(BaseTest, HandlerCanBeSavedAndRestored) {
    AssertionHandler saved = getAssertionHandler();
    ASSERT_TRUE(saved);
    int calls = 0;
    setAssertionHandler([&](const AssertionInfo& info) {
        ++calls;
        throw ContractViolation(info);
    });
    EXPECT_THROW(GAME_ASSERT(false, "scoped"), ContractViolation);
    // From here violations go to the fixture's handler again, so the second throw leaves calls at
    // 1. The scoped handler refers to the local calls and must not outlive this test.
    setAssertionHandler(saved);
    EXPECT_THROW(GAME_ASSERT(false, "restored"), ContractViolation);
    EXPECT_EQ(calls, 1);
}

TEST_F(BaseTest, SoftAssertionLogsRecordsAndContinues) {
    std::vector<std::string> lines;
    setLogSink([&](LogLevel level, const std::string& tag, const std::string& message) {
        EXPECT_EQ(level, LogLevel::Warn);
        EXPECT_EQ(tag, "engine");
        lines.push_back(message);
    });
    // The record is shared by the whole process, so entries from earlier tests would spoil the
    // size and front checks.
    clearSoftAssertionRecord();
    for (int i = 0; i < 300; ++i) {
        ENGINE_SOFT_ASSERT(false, "missing asset " + std::to_string(i));
    }
    ASSERT_EQ(softAssertionRecord().size(), 256u);
    // The record keeps the newest 256 messages: 300 - 256 = 44, so messages 0 to 43 were dropped,
    // while the log sink received all 300.
    EXPECT_EQ(softAssertionRecord().front(), "missing asset 44");
    EXPECT_EQ(softAssertionRecord().back(), "missing asset 299");
    ASSERT_EQ(lines.size(), 300u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; what
    // follows the bracket is left open.
    EXPECT_EQ(lines[0].rfind("soft assertion: missing asset 0 [", 0), 0u) << lines[0];
    clearSoftAssertionRecord();
}

// RapidJSON checks the type inside GetInt with its own assertion; this pins that the assertion
// reaches the engine's handler, with a prefix telling where it came from.
TEST_F(BaseTest, JsonWrongTypeIsContractViolation) {
    rapidjson::Document doc;
    doc.Parse(R"({"count": "three"})");
    ASSERT_FALSE(doc.HasParseError());
    try {
        (void)doc["count"].GetInt();
        FAIL() << "must throw";
    } catch (const ContractViolation& violation) {
        EXPECT_EQ(std::string(violation.what()).rfind("JSON: ", 0), 0u) << violation.what();
    }
}

TEST_F(BaseTest, ManualClockDrivesClockAndRestoresSystemTime) {
    {
        ManualClock clock(1700000000000);
        EXPECT_EQ(Clock::nowMilliseconds(), 1700000000000);
        // One step is 16.67 ms. Cutting each to 16 ms would end at 960 ms and rounding each to 17
        // ms at 1020 ms, so the clock has to carry the fraction to reach exactly 1000.
        for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60.0);
        EXPECT_EQ(Clock::nowMilliseconds(), 1700000001000);
        EXPECT_EQ(Clock::nowTime(), 1700000001);
        clock.set(-1500);
        // Seconds are rounded down, not toward zero: -1500 ms is -1.5 s and gives -2.
        EXPECT_EQ(Clock::nowTime(), -2);
    }
    EXPECT_GT(Clock::nowMilliseconds(), 1700000000000);
}

TEST_F(BaseTest, RandomIsReproducibleAndInRange) {
    Random::seed(42);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::randomInt(1, 6));
    Random::seed(42);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::randomInt(1, 6), first[static_cast<size_t>(i)]);
    // Both ranges are half open: the lower bound may come up, the upper one may not.
    for (int i = 0; i < 1000; ++i) {
        float v = Random::random01();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
        float r = Random::randomReal(2.0f, 3.0f);
        EXPECT_GE(r, 2.0f);
        EXPECT_LT(r, 3.0f);
    }
    Random::setDeviceSeedSource([] { return 7u; });
    EXPECT_EQ(Random::deviceSeed(), 7u);
    Random::reset();
    std::mt19937 expected(7u);
    EXPECT_EQ(Random::engine()(), expected()) << "a reset engine reseeds from the device seed";
    // The source is cleared before the second reset, so the generator does not start from 7 again
    // in later tests.
    Random::setDeviceSeedSource({});
    Random::reset();
}

TEST_F(BaseTest, Utf8DecodesAndReplacesInvalidBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> expected;
    };
    // A valid sequence joins its payload bits: C3 A9 gives 3 * 64 + 0x29 = 0xE9. An invalid one
    // gives one U+FFFD per rejected byte, so the three surrogate bytes give three, and a good byte
    // after a bad one is still decoded.
    const Case cases[] = {
        {"", {}},
        {"AB", {U'A', U'B'}},
        {"\xC3\xA9", {0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x8E\xB0", {0x1F3B0}},
        {"\xC3", {0xFFFD}},                  // truncated
        {"\xFF" "A", {0xFFFD, U'A'}},        // impossible lead byte
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},      // overlong slash
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
    };
    for (const Case& c : cases) {
        EXPECT_EQ(decodeUtf8(c.text), c.expected) << c.text;
        EXPECT_EQ(codePointCount(c.text), c.expected.size()) << c.text;
    }
}

TEST_F(BaseTest, AffineTransformComposesAndInverts) {
    AffineTransform translate{1, 0, 0, 1, 10, 20};
    AffineTransform scale{2, 0, 0, 3, 0, 0};
    Vec2 p{1, 1};
    // The left side is applied last.
    EXPECT_EQ((translate * scale).apply(p), Vec2(12, 23));
    // Here the shift comes first: (1, 1) becomes (11, 21), and scaling by 2 and 3 gives (22, 63).
    EXPECT_EQ((scale * translate).apply(p), Vec2(22, 63));
    AffineTransform both = translate * scale;
    Vec2 back = both.inverse().apply(both.apply(Vec2(5, -7)));
    EXPECT_NEAR(back.x, 5, 1e-5);
    EXPECT_NEAR(back.y, -7, 1e-5);
    // A matrix of zeros has no inverse. The result is NaN, and since comparisons with NaN are
    // false, such a point lies in no rectangle.
    Vec2 lost = AffineTransform{0, 0, 0, 0, 5, 5}.inverse().apply(Vec2(5, 5));
    EXPECT_TRUE(std::isnan(lost.x) && std::isnan(lost.y));
    EXPECT_FALSE(Rect(0, 0, 10, 10).containsPoint(lost));
    // A quarter turn clockwise maps the bounds of a 2 × 1 box to a 1 × 2 box.
    AffineTransform quarter{0, -1, 1, 0, 0, 0};
    EXPECT_EQ(quarter.apply(Vec2(1, 0)), Vec2(0, -1));
    // The corners land on (0, 0), (0, -2), (1, 0) and (1, -2), so the box is rebuilt from their
    // minimum and maximum and its origin moves to y = -2.
    Rect bounds = quarter.apply(Rect(0, 0, 2, 1));
    EXPECT_EQ(bounds, Rect(0, -2, 1, 2));
}

TEST_F(BaseTest, RectEdgesCountAsInside) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.containsPoint({10, 10}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect({10, 10, 5, 5}));
    EXPECT_FALSE(r.intersectsRect({11, 0, 5, 5}));
    // x runs from -5 to 10, which is a width of 15; y stays at 0 to 10 because the small box lies
    // within it.
    EXPECT_EQ(r.unionWithRect({-5, 2, 1, 1}), Rect(-5, 0, 15, 10));
    EXPECT_TRUE(Vec2(1, 2) < Vec2(1, 3));
    EXPECT_FLOAT_EQ(Vec2(1, 0).rotateByAngle(Vec2::ZERO, static_cast<float>(M_PI / 2)).y, 1.0f);
}

}  // namespace
