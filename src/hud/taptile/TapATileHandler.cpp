/*
 * Keeps the table of tile reward chances and amounts, and draws rewards from it. Loading tries the
 * cached file in the writable folder, then the shipped one, and afterwards asks for the remote
 * table. A remote answer is checked, written to the cache and read back through the same loader,
 * so the row in force matches what the next start will read. The draw methods change nothing and
 * use the row applied last.
 */
#include "hud/taptile/TapATileHandler.h"

#include <cmath>

#include "ads/AdsHandler.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "level/parser/SettingsRule.h"
#include "services/config/ParseHandler.h"
#include "spin/random/RandomNumberGenerator.h"
#include "store/SpecialOfferHandler.h"

namespace {

constexpr const char* kLogTag = "TapATileHandler";

// Must give the same name that loadLocalConfiguration builds from kClassName, or a saved remote
// table would not be found again.
std::string tableFileName() { return std::string(TapATileHandler::kClassName) + ".plist"; }

// The first row of a table document: "results" must be a list whose first element is a map.
const engine::ValueMap& firstRow(const engine::ValueMap& document) {
    const auto results = document.find(ParseHandler::kResultsKey);
    SETTINGS_RULE(results != document.end(), "Didn't have results");
    SETTINGS_RULE(results->second.isVector() && !results->second.asValueVector().empty() &&
                      results->second.asValueVector().front().isMap(),
                  "results must hold a row");
    // The reference points into the caller's document, which must stay alive while the row is
    // used.
    return results->second.asValueVector().front().asValueMap();
}

}  // namespace

TapATileHandler::TapATileHandler() : m_fileUtils(engine::FileUtils::getInstance()) {}

void TapATileHandler::initilize() { getInstance()->loadParseData(); }

// --- Loading ------------------------------------------------------------------------------------

void TapATileHandler::loadParseData() {
    // Local data first, so that a row can be in force while the remote answer is still on its way.
    loadLocalConfiguration(kClassName);
    ParseHandler::getParseClassData(kClassName, this, kRowLimit);
}

void TapATileHandler::loadLocalConfiguration(const std::string& className) {
    const std::string fileName = className + ".plist";
    const std::string cachedPath = m_fileUtils->getWritablePath() + fileName;
    if (m_fileUtils->fileExists(cachedPath)) {
        const engine::ValueMap document = m_fileUtils->readValueMap(cachedPath);
        // A cached file without this key is passed over and left in place; one that has the key
        // but breaks a rule is moved aside. Both cases go on to the shipped file.
        if (document.count(ParseHandler::kResultsKey) > 0) {
            if (isDocumentAcceptable(document, cachedPath)) {
                applyDocument(document);
                return;
            }
            // Kept for a look, but out of the way of every later start.
            if (!m_fileUtils->renameFile(cachedPath, cachedPath + ".bad")) {
                m_fileUtils->removeFile(cachedPath);
            }
        }
    }
    if (m_fileUtils->fileExists(fileName)) {
        loadParseLocalConfiguration(fileName);
    }
}

bool TapATileHandler::loadParseLocalConfiguration(const std::string& path) {
    const engine::ValueMap document = m_fileUtils->readValueMap(path);
    if (document.count(ParseHandler::kResultsKey) == 0) {
        return false;
    }
    // Applied without the check that cached and remote tables pass first, so a broken rule in this
    // file is not turned into a plain refusal.
    applyDocument(document);
    return true;
}

void TapATileHandler::applyDocument(const engine::ValueMap& document) {
    const engine::ValueMap& row = firstRow(document);
    SETTINGS_RULE(m_tapATileModel.isModelValid(row), "Model isn't valid");
    // The row is set on a copy, and the model in force is replaced only once that has finished. A
    // failure halfway leaves the earlier values whole.
    TapATileModel candidate = m_tapATileModel;
    candidate.setModel(row);
    m_tapATileModel = candidate;
}

bool TapATileHandler::isDocumentAcceptable(const engine::ValueMap& document, const std::string& source) const {
    try {
        // While this object lives, a broken settings rule is expected as the exception caught
        // below, so bad data gives false and a log line. The trial model is thrown away; the one
        // in force is not touched.
        ScopedSettingsValidation validation;
        const engine::ValueMap& row = firstRow(document);
        TapATileModel candidate;
        SETTINGS_RULE(candidate.isModelValid(row), "Model isn't valid");
        candidate.setModel(row);
        return true;
    } catch (const engine::ContractViolation& violation) {
        engine::log(engine::LogLevel::Error, kLogTag, "%s refused: %s", source.c_str(), violation.what());
        return false;
    }
}

bool TapATileHandler::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& map) {
    // Atomic: a failed write leaves the earlier copy.
    const bool written = m_fileUtils->writeValueMap(map, m_fileUtils->getWritablePath() + fileName);
    if (!written) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", fileName.c_str());
    }
    return written;
}

void TapATileHandler::parseDataRetrievedSuccess(const std::string& /*className*/, const engine::Value& value) {
    // The cache has one fixed name, whatever name the answer carries.
    if (!value.isMap() || !isDocumentAcceptable(value.asValueMap(), "remote TapATile table")) {
        return;
    }
    // Only a table that passed the check may replace the cached copy. If the write fails nothing
    // is reloaded, and the current row stays in force.
    if (writeParseDataToDocument(tableFileName(), value.asValueMap())) {
        loadLocalConfiguration(kClassName);
    }
}

void TapATileHandler::parseDataRetrievedFailed(const std::string& /*message*/) {
    // The cached or shipped row stays in force.
}

// --- Draws --------------------------------------------------------------------------------------

RewardType TapATileHandler::getReward(const TapATileModel::Probabilities& probabilities) const {
    // Adds up percentages until they reach the draw. With coins 70, gems 20 and offers 10, a draw
    // of 75 passes 70 and stops at 90, giving a gem. Since draws start at 1, a type with 0 percent
    // is never picked.
    const int drawn = RandomNumberGenerator::getRandomInteger(1, 100);
    int64_t sum = 0;
    for (const auto& [type, percentage] : probabilities) {
        sum += percentage;
        if (sum >= drawn) {
            return type;
        }
    }
    // Reached when the percentages add up to less than the draw, for example a total of 90 and a
    // draw of 95, or an empty table.
    GAME_ASSERT(false, "Couldn't select reward type");
    return RewardType::Coins;
}

RewardType TapATileHandler::chooseRewardType() const {
    const RewardType type = getReward(m_tapATileModel.getRewardProbability());
    if (type != RewardType::SpecialOffer) {
        return type;
    }
    const SpecialOfferType offer = getRandomSpecialOfferType();
    // An offer needs a kind that can be given now, and either a video ready to play or a kind that
    // is not activated by one. Otherwise the draw is repeated without offers.
    if (offer != SpecialOfferType::NONE && (AdsHandler::getInstance()->isVideoAdFill() ||
                                            !SpecialOfferHandler::isSpecialOfferActivationMethodVideoAd(offer))) {
        return RewardType::SpecialOffer;
    }
    const TapATileModel::Probabilities fallback = m_tapATileModel.getRewardTypeProbabilitiesWithoutSpecialOffer();
    // Checked before drawing, because getReward relies on percentages that reach the highest draw.
    m_tapATileModel.assertRewardProbabilitiesValidity(fallback);
    return getReward(fallback);
}

SpecialOfferType TapATileHandler::getRandomSpecialOfferType() const {
    std::vector<SpecialOfferType> candidates;
    for (SpecialOfferType kind : m_tapATileModel.getEligibleSpecialOffers()) {
        // A kind qualifies only if it is enabled, not already running and within its limits.
        if (SpecialOfferHandler::isOfferEnabled(kind) && !SpecialOfferHandler::isOfferActive(kind) &&
            SpecialOfferHandler::checkOfferLimits(kind)) {
            candidates.push_back(kind);
        }
    }
    // Callers must expect NONE. Without this exit the draw below would be asked for an index
    // between 0 and -1.
    if (candidates.empty()) {
        return SpecialOfferType::NONE;
    }
    const int index = RandomNumberGenerator::getRandomInteger(0, static_cast<int>(candidates.size()) - 1);
    return candidates[static_cast<size_t>(index)];
}

float TapATileHandler::getCoinMultiplier() const {
    const auto& [min, max] = m_tapATileModel.getCoinRewardMultiplier();
    // Both bounds lose their fraction before the draw, so the multiplier is a whole number: a
    // range of 1.5 to 3.9 is drawn as 1 to 3.
    return static_cast<float>(
        RandomNumberGenerator::getRandomInteger(static_cast<int>(std::trunc(min)), static_cast<int>(std::trunc(max))));
}

int64_t TapATileHandler::getGemReward() const {
    const auto& [min, max] = m_tapATileModel.getGemReward();
    // The draw is made in floating point and the cast drops the fraction, so 4.7 becomes 4 gems.
    return static_cast<int64_t>(
        RandomNumberGenerator::getRandomNumber(static_cast<double>(min), static_cast<double>(max)));
}
