#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "BonusTestSupport.h"
#include "bonusengine/random/BonusRandom.h"
#include "bonusengine/rules/IBonusJackpotSource.h"

// A jackpot that pays fixed amounts in turn and counts its restarts.
class FixedJackpotSource : public IBonusJackpotSource {
public:
    explicit FixedJackpotSource(std::vector<int64_t> amounts = {}, bool configured = true)
        : m_amounts(std::move(amounts)), m_configured(configured) {}

    bool isJackpotConfigured(int32_t) const override { return m_configured; }
    int64_t getCurrentJackpotValue(int32_t) override {
        return m_amounts[static_cast<size_t>(m_paid++) % m_amounts.size()];
    }
    void restartJackpot(int32_t) override { ++restarts; }

    int restarts = 0;

private:
    std::vector<int64_t> m_amounts;
    bool m_configured;
    int m_paid = 0;
};

// Bonus play tests draw from a seeded sequence, which they leave unseeded for the next test.
class BonusPlayTest : public BonusLogicTest {
protected:
    void SetUp() override {
        BonusLogicTest::SetUp();
        BonusRandom::seed(77);
    }
    void TearDown() override {
        BonusRandom::reset();
        BonusLogicTest::TearDown();
    }
};
