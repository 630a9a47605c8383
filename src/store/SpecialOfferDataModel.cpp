/*
 * Keeps an offer's start time, appearance counters and checked configuration values. activate
 * stamps the start that getTimeLeft measures from, and the duration comes from m_values, which
 * initValues copies from the entry of the current method. Changing the method therefore changes
 * the duration only once initValues has run.
 */
#include "store/SpecialOfferDataModel.h"

#include "core/ConfigRule.h"
#include "engine/base/Clock.h"

namespace {

// Integer division drops the milliseconds: 1999 ms gives 1.
int64_t nowSeconds() { return engine::Clock::nowMilliseconds() / 1000; }

}  // namespace

void SpecialOfferDataModel::activate() { m_startTime = nowSeconds(); }

void SpecialOfferDataModel::updateLimitsBy(int32_t n) {
    m_shownToday += n;
    m_shownThisSession += n;
}

int64_t SpecialOfferDataModel::getTimeLeft() const {
    const int64_t duration = m_values.m_timeInMinutes * 60;
    if (m_startTime <= 0) {
        return duration;
    }
    // An offer of 30 minutes started at second 1000 has 1000 + 1800 - 1600 = 1200 seconds left at
    // 1600, and -100 at 2900.
    return m_startTime + duration - nowSeconds();
}

void SpecialOfferDataModel::initValues() {
    const auto found = m_valuesByActivationMethod.find(m_activationMethod);
    if (found != m_valuesByActivationMethod.end()) {
        // This is a copy, so a later change to the map entry needs another initValues to take
        // effect.
        m_values = found->second;
    }
}

void SpecialOfferDataModel::setObjectId(const std::string& objectId) {
    CONFIG_RULE(!objectId.empty(), "ObjectID can not be an empty string");
    m_objectId = objectId;
}

void SpecialOfferDataModel::setType(SpecialOfferType type) {
    CONFIG_RULE(type != SpecialOfferType::NONE, "Special offer type can not NONE");
    m_type = type;
}

void SpecialOfferDataModel::setName(const std::string& name) {
    CONFIG_RULE(!name.empty(), "name can not be an empty string");
    m_name = name;
}

void SpecialOfferDataModel::setGemPrice(int64_t gemPrice) {
    CONFIG_RULE(gemPrice >= 0, "gemPrice should be greather or equal to 0");
    m_gemPrice = gemPrice;
}

void SpecialOfferDataModel::setRewardCoinsProbability(int32_t probability) {
    // These bounds match the mystery gift's draw from 1 to 100.
    CONFIG_RULE(probability >= 0 && probability <= 100, "rewardCoinsProbability should be in 0 to 100 range");
    m_rewardCoinsProbability = probability;
}

void SpecialOfferDataModel::setStartTime(int64_t startTime) {
    CONFIG_RULE(startTime >= 0, "startTime should be greather or equal to 0");
    m_startTime = startTime;
}

void SpecialOfferDataModel::setValuesByActivationMethod(const SpecialOfferValues& values,
                                                        SpecialOfferActivationMethod method) {
    CONFIG_RULE(method != SpecialOfferActivationMethod::NONE, "activationMethod should not be NONE");
    m_valuesByActivationMethod[method] = values;
}
