/*
 * Reads the login reward settings from a plist and answers whether a reward is still due.
 * Initialize takes the values from the local file and then asks the backend, whose answer goes to
 * the cached file and not to the fields. The paid flag lives apart in the key-value store, so new
 * settings do not bring a paid reward back.
 */
#include "social/FacebookManager.h"

#include "ads/ModuleTable.h"
#include "engine/services/FileUtils.h"
#include "engine/services/KeyValueStore.h"
#include "services/config/ParseHandler.h"

namespace {
constexpr const char* kIncentivisedKey = "Incentivised";
constexpr const char* kCoinsRewardKey = "CoinsReward";
}  // namespace

void FacebookManager::initialize() {
    // Reset first: loading skips missing keys, so values of an earlier call would otherwise
    // survive.
    m_incentivised = false;
    m_coinsReward = 0;
    loadLocalParseConfiguration(kTableName);
    ParseHandler::getParseClassData(kTableName, this, kRowLimit);
}

void FacebookManager::loadLocalParseConfiguration(const std::string& name) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fileName = name + ".plist";
    const std::string cached = files->getWritablePath() + fileName;
    // A cached file without a results list falls through to the shipped one; a cached empty table
    // counts as loaded and leaves the reset values.
    if (files->fileExists(cached) && loadParseLocalConfiguration(name, cached)) {
        return;
    }
    loadParseLocalConfiguration(name, fileName);
}

bool FacebookManager::loadParseLocalConfiguration(const std::string& /*className*/, const std::string& path) {
    const engine::ValueMap document = engine::FileUtils::getInstance()->readValueMap(path);
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        return false;
    }
    const engine::ValueVector& rows = results->second.asValueVector();
    if (rows.empty() || !rows.front().isMap()) {
        return true;  // a table without a record: the settings stay as they are
    }
    const engine::ValueMap& record = rows.front().asValueMap();
    if (const auto incentivised = record.find(kIncentivisedKey); incentivised != record.end()) {
        m_incentivised = incentivised->second.asBool();
    }
    if (const auto reward = record.find(kCoinsRewardKey); reward != record.end() && reward->second.isNumber()) {
        m_coinsReward = reward->second.asInt();
    }
    return true;
}

void FacebookManager::parseDataRetrievedSuccess(const std::string& className, const engine::Value& data) {
    if (ModuleTable::isTableAnswer(className, data)) {
        // The name built here must match the one loadLocalParseConfiguration looks for, or the
        // answer is not read back on the next start.
        writeParseDataToDocument(className + ".plist", data.asValueMap());
    }
}

void FacebookManager::parseDataRetrievedFailed(const std::string& /*className*/) {}

bool FacebookManager::writeParseDataToDocument(const std::string& fileName, const engine::ValueMap& data) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->createDirectory(files->getWritablePath());
    return ModuleTable::write(fileName, data);
}

bool FacebookManager::isFacebookLoginIncentivised() const {
    return m_incentivised && m_coinsReward > 0 && !isIncentiveDelivered();
}

// A reward of 500 reads as 500 until markIncentiveDelivered runs and as 0 afterwards, so the
// amount must be read before marking.
int32_t FacebookManager::getFacebookLoginReward() const { return isFacebookLoginIncentivised() ? m_coinsReward : 0; }

bool FacebookManager::isIncentiveDelivered() const {
    return engine::KeyValueStore::getInstance()->getBool(kIncentiveDoneKey, false);
}

void FacebookManager::markIncentiveDelivered() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBool(kIncentiveDoneKey, true);
    // Written out now, so that a killed app does not forget the payment.
    store->flush();
}
