#include "lobby/LevelConfigHandler.h"

#include <algorithm>
#include <utility>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Value.h"
#include "lobby/LevelButtonDownloader.h"
#include "lobby/LevelConfigHelper.h"
#include "lobby/LevelConfigModel.h"
#include "lobby/LevelUnlockHandler.h"
#include "services/analytics/AnalyticsHandler.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"
#include "services/http/CHttpManager.h"

namespace {

constexpr const char* kLogTag = "LevelConfig";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// --- Row values: the engine's conversions for scalars; a missing value or a container reads
// as the default.

const engine::Value* member(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    return found == row.end() || found->second.isNull() ? nullptr : &found->second;
}

const engine::Value* scalar(const engine::ValueMap& row, const char* key) {
    const engine::Value* value = member(row, key);
    return value == nullptr || value->isVector() || value->isMap() || value->getType() == engine::Value::Type::IntKeyMap
               ? nullptr
               : value;
}

int readInt(const engine::ValueMap& row, const char* key, int fallback) {
    const engine::Value* value = scalar(row, key);
    return value == nullptr ? fallback : value->asInt();
}

bool readBool(const engine::ValueMap& row, const char* key) {
    const engine::Value* value = scalar(row, key);
    return value != nullptr && value->asBool();
}

std::string readString(const engine::ValueMap& row, const char* key, const std::string& fallback = "") {
    const engine::Value* value = scalar(row, key);
    return value == nullptr ? fallback : value->asString();
}

// A URL key holds a file object, a dictionary with a "url".
bool holdsFileObject(const engine::ValueMap& row, const std::string& key) {
    const auto found = row.find(key);
    return found != row.end() && found->second.isMap();
}

std::string fileObjectUrl(const engine::ValueMap& row, const std::string& key) {
    return holdsFileObject(row, key) ? readString(row.at(key).asValueMap(), "url") : std::string();
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------

LevelConfigHandler::LevelConfigHandler() = default;
LevelConfigHandler::~LevelConfigHandler() = default;

LevelConfigHandler* LevelConfigHandler::getInstance() {
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

void LevelConfigHandler::initializeLevelConfig(const std::string& resolution, const std::string& localGfxPathFormat,
                                               const std::string& localButtonImageName) {
    LevelConfigHandler* handler = getInstance();
    handler->m_resolution = resolution;
    handler->m_localGfxPathFormat = localGfxPathFormat;
    handler->m_localButtonImageName = localButtonImageName;
    handler->formRowKeys();
    files()->addSearchPath(kResourceFolder);
    handler->m_httpManager = CHttpManager::getInstance();
    downloadNewConfiguration();
    loadLevelConfig();
    handler->checkAndMarkDeletedLevelFolders();
    downloadLevelsGraphics();
    handler->m_levelUnlockHandler = std::make_shared<LevelUnlockHandler>(handler);
    handler->m_levelUnlockHandler->initialize(handler->m_levels);
}

void LevelConfigHandler::refreshLevelConfig() {
    LevelConfigHandler* handler = getInstance();
    handler->m_levels.clear();
    handler->m_activeLevelIds.clear();
    loadLevelConfig();
    handler->checkAndMarkDeletedLevelFolders();
    downloadLevelsGraphics();
    if (handler->m_levelUnlockHandler) {
        handler->m_levelUnlockHandler->refreshData(handler->m_levels);
    }
}

void LevelConfigHandler::downloadNewConfiguration() { getInstance()->getLevelConfigFromParse(); }

void LevelConfigHandler::getLevelConfigFromParse() {
    ParseHandler::getParseClassData(kTableName, this, kTableRowLimit);
}

void LevelConfigHandler::formRowKeys() {
    const std::string platform = CommonModuleUtils::getDevicePlatform();
    m_levelButtonKey = "LevelButton_" + m_resolution;
    m_levelButtonPartsKey = "LevelButtonParts_" + m_resolution;
    m_levelBundleKey = "LevelBundle_" + m_resolution;
    m_bonusBundleKey = "BonusBundle_" + m_resolution;
    m_sfxKey = "sfx_" + platform;
    m_bonusSfxKey = "Bonus_sfx_" + platform;
}

// --- The table -----------------------------------------------------------------------------

std::string LevelConfigHandler::getStoredTablePath() {
    return files()->getWritablePath() + kStoredFolder + kTableFileName;
}

void LevelConfigHandler::loadLevelConfig() {
    const std::string stored = getStoredTablePath();
    if (files()->fileExists(stored) && parseLevelConfig(stored)) {
        return;
    }
    if (!parseLevelConfig(kTableFileName)) {
        engine::log(engine::LogLevel::Error, kLogTag,
                    "no level catalogue: neither the stored nor the shipped %s is a table", kTableFileName);
    }
}

bool LevelConfigHandler::parseLevelConfig(const std::string& path) {
    const engine::ValueMap table = files()->readValueMap(path);
    const auto results = table.find(ParseHandler::kResultsKey);
    if (results == table.end() || !results->second.isVector()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "%s is not a level table", path.c_str());
        return false;
    }
    LevelConfigHandler* handler = getInstance();
    handler->m_postInstallNoticeRemaining = 0;
    Records records;
    std::vector<int> activeIds;
    for (const engine::Value& row : results->second.asValueVector()) {
        bool heldBack = false;
        std::shared_ptr<LevelConfigModel> record = handler->buildRecord(row, heldBack);
        if (!record) {
            continue;
        }
        const int levelId = record->m_levelId;
        const bool listed = std::find(activeIds.begin(), activeIds.end(), levelId) != activeIds.end();
        const auto existing = records.find(levelId);
        if (existing == records.end()) {
            records.emplace(levelId, std::move(record));
        } else if (LevelConfigHelper::shouldLevelConfigModelBeUpdated(existing->second->m_platform,
                                                                      record->m_platform)) {
            existing->second = std::move(record);
        } else {
            continue;
        }
        if (!heldBack && !listed) {
            activeIds.push_back(levelId);
        }
    }
    std::stable_sort(activeIds.begin(), activeIds.end(),
                     [&records](int a, int b) { return records.at(a)->m_levelIndex < records.at(b)->m_levelIndex; });
    handler->m_levels = std::move(records);
    handler->m_activeLevelIds = std::move(activeIds);
    return true;
}

std::shared_ptr<LevelConfigModel> LevelConfigHandler::buildRecord(const engine::Value& rowValue, bool& heldBack) const {
    if (!rowValue.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "a row of the level table is not a dictionary: left out");
        return nullptr;
    }
    const engine::ValueMap& row = rowValue.asValueMap();
    if (member(row, "MinRequiredEngineVersion") == nullptr) {
        return nullptr;
    }
    const std::string minVersion = readString(row, "MinRequiredEngineVersion");
    if (!CommonModule::isVersionCompatible(minVersion)) {
        return nullptr;
    }
    const int levelId = readInt(row, "level", 0);
    if (levelId < 0 || levelId > kMaxLevelId) {
        engine::log(engine::LogLevel::Warn, kLogTag, "level id %d lies outside 0 to %d: row left out", levelId,
                    kMaxLevelId);
        return nullptr;
    }

    auto record = std::make_shared<LevelConfigModel>();
    record->m_unlockGems = readInt(row, "UnlockGems", 0);
    record->m_unlockStars = readInt(row, "UnlockStars", 0);
    record->m_levelId = levelId;
    record->m_levelIndex = readInt(row, "level_index", levelId);
    record->m_bundleVersion = readInt(row, "bundle_version", 0);
    record->m_isResourceLocal = readBool(row, "isResourceLocal");
    record->m_isJackpotEnabled = readBool(row, "jackpot_enabled");
    if (member(row, "UnlockDaysIsConsecutive") != nullptr) {
        record->m_hasUnlockDays = true;
        record->m_isUnlockDaysConsecutive = readBool(row, "UnlockDaysIsConsecutive");
        record->m_unlockDays = readInt(row, "UnlockDays", 0);
        record->m_unlockPopupLimit = readInt(row, "UnlockPopupLimit", 0);
        record->m_unlockDaysNotificationTime = readInt(row, "UnlockDaysNotificationTime", 60);
    }
    record->m_daysPostInstall = readInt(row, "DaysPostInstall", 0);
    record->m_platform = readString(row, "platform");
    record->m_updatedAt = readString(row, "updatedAt");
    record->m_minRequiredEngineVersion = minVersion;

    heldBack = false;
    if (record->m_daysPostInstall >= 1) {
        std::string message = readString(row, "DaysPostInstallMessage");
        if (message.empty()) {
            message = kDefaultPostInstallMessage;
        }
        heldBack = checkAndSchedulePostInstallNotification(levelId, record->m_daysPostInstall, message);
    }
    record->m_levelName = readString(row, "LevelName", CommonModuleUtils::getStringFromInt(record->m_levelIndex));
    readUrls(*record, row);
    if (holdsFileObject(row, m_levelButtonPartsKey)) {
        readPartsFile(*record);
    }
    return record;
}

void LevelConfigHandler::readUrls(LevelConfigModel& record, const engine::Value& rowValue) const {
    const engine::ValueMap& row = rowValue.asValueMap();
    const bool fileServer = CommonModule::useFileServer();
    // The row's folder on the file server; the id is escaped because it becomes part of a URL path.
    const std::string base = fileServer
                                 ? CommonModule::getFileServerPath() +
                                       ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION) +
                                       "/Levels/" + CHttpManager::urlEscape(readString(row, "objectId")) + "/"
                                 : std::string();
    // The file server's address replaces the backend's only where the row holds a file object.
    const auto url = [&](const std::string& key, const std::string& serverFile) {
        if (fileServer && !serverFile.empty() && holdsFileObject(row, key)) {
            return base + serverFile;
        }
        return fileObjectUrl(row, key);
    };
    const std::string platform = CommonModuleUtils::getDevicePlatform();
    record.m_levelButtonPartsUrl = url(m_levelButtonPartsKey, "LevelButtonParts_" + m_resolution + ".zip");
    record.m_levelButtonUrl = url(m_levelButtonKey, "LevelButton_" + m_resolution + ".png");
    record.m_jackpotJsonUrl = url("jackpot_json", "jackpot_json.json");
    record.m_levelBundleUrl = url(m_levelBundleKey, "LevelBundle_" + m_resolution + ".zip");
    record.m_bonusBundleUrl = url(m_bonusBundleKey, "");
    record.m_levelBundleCommonUrl = url("LevelBundle_Common", "LevelBundle_Common.zip");
    record.m_bonusBundleCommonUrl = url("BonusBundle_Common", "");
    record.m_levelBundleSfxUrl = url(m_sfxKey, "sfx_" + platform + ".zip");
    record.m_bonusBundleSfxUrl = url(m_bonusSfxKey, "");
}

void LevelConfigHandler::readPartsFile(LevelConfigModel& record) const {
    const std::string path = getLevelButtonInfoPartPath(record.m_levelId);
    if (!files()->fileExists(path)) {
        return;
    }
    if (record.setPartsInfo(path)) {
        if (record.m_levelPartsModel.m_designId == 0) {
            record.m_levelButtonPartsUrl.clear();
        }
        return;
    }
    // Only a downloaded file is ours to delete; the next download replaces it.
    if (path.compare(0, files()->getWritablePath().size(), files()->getWritablePath()) == 0) {
        files()->removeFile(path);
    } else {
        engine::log(engine::LogLevel::Error, kLogTag, "shipped parts file %s is damaged and kept", path.c_str());
    }
}

void LevelConfigHandler::parseDataRetrievedSuccess(const std::string& className, const engine::Value& reply) {
    (void)className;
    const engine::ValueMap& table = reply.asValueMap();
    const auto results = table.find(ParseHandler::kResultsKey);
    if (!reply.isMap() || results == table.end() || !results->second.isVector()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "the remote table \"%s\" answered with no table: stored copy kept",
                    kTableName);
        return;
    }
    if (results->second.asValueVector().empty()) {
        return;
    }
    const std::string folder = files()->getWritablePath() + kStoredFolder;
    if (!files()->createDirectory(folder) || !files()->writeValueMap(table, getStoredTablePath())) {
        engine::log(engine::LogLevel::Error, kLogTag, "the remote table \"%s\" could not be stored: stored copy kept",
                    kTableName);
        return;
    }
    ContextLogManager::getInstance()->postWriteToFileLogs(kTableFileName);
}

void LevelConfigHandler::parseDataRetrievedFailed(const std::string& error) { (void)error; }

void LevelConfigHandler::removeParseConfiguration() {
    const std::string stored = getStoredTablePath();
    if (files()->fileExists(stored)) {
        files()->removeFile(stored);
    }
}

std::string LevelConfigHandler::getLevelButtonInfoPartPath(int levelId) {
    const std::string downloaded = LevelButtonDownloader::getLevelButtonPartsGraphicsPath(levelId);
    if (files()->fileExists(downloaded)) {
        return downloaded;
    }
    return getLocalLevelPartsGfxDirectoryPathByIndex(levelId) + kPartsFileName;
}

// --- Lists and counts ----------------------------------------------------------------------

int LevelConfigHandler::getTotalLevelCount() {
    const Records& levels = getInstance()->m_levels;
    return levels.empty() ? 0 : levels.rbegin()->first + 1;
}

std::vector<int> LevelConfigHandler::getLevelIds() {
    std::vector<int> ids;
    for (const auto& [levelId, record] : getInstance()->m_levels) {
        ids.push_back(levelId);
    }
    return ids;
}

int LevelConfigHandler::getActiveLevelCount() { return static_cast<int>(getInstance()->m_activeLevelIds.size()); }

int LevelConfigHandler::getLevelIdForIndex(int position) {
    const std::vector<int>& ids = getInstance()->m_activeLevelIds;
    return position >= 0 && position < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(position)] : -1;
}

// --- Records -------------------------------------------------------------------------------

const LevelConfigModel* LevelConfigHandler::findRecord(int levelId) {
    const Records& levels = getInstance()->m_levels;
    const auto found = levels.find(levelId);
    return found == levels.end() ? nullptr : found->second.get();
}

bool LevelConfigHandler::throwAssertForInvalidValue(int levelId) {
    if (findRecord(levelId) != nullptr) {
        return true;
    }
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "throwAssertForInvalidValue::Level:%d,isEmpty:%d", levelId, getInstance()->m_levels.empty() ? 1 : 0));
    return false;
}

std::string LevelConfigHandler::getLevelName(int levelId) {
    return throwAssertForInvalidValue(levelId) ? findRecord(levelId)->m_levelName : std::string();
}

std::string LevelConfigHandler::getMinRequiredEngineVersion(int levelId) {
    return throwAssertForInvalidValue(levelId) ? findRecord(levelId)->m_minRequiredEngineVersion : std::string();
}

int LevelConfigHandler::getUnlockGemsRequired(int levelId) {
    return throwAssertForInvalidValue(levelId) ? findRecord(levelId)->m_unlockGems : 0;
}

int LevelConfigHandler::getUnlockStarsRequired(int levelId) {
    return throwAssertForInvalidValue(levelId) ? findRecord(levelId)->m_unlockStars : 0;
}

int LevelConfigHandler::getTotalUnlockDaysForLevel(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr ? record->m_unlockDays : 0;
}

bool LevelConfigHandler::isLevelLocal(int levelId) {
    return throwAssertForInvalidValue(levelId) && findRecord(levelId)->m_isResourceLocal;
}

int LevelConfigHandler::getLevelDesignId(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr ? record->m_levelPartsModel.m_designId : 0;
}

std::vector<std::string> LevelConfigHandler::getLevelBodyParts(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr ? record->m_levelPartsModel.m_partsName : std::vector<std::string>();
}

std::vector<std::map<std::string, std::string>> LevelConfigHandler::getAnimatedLevelBodyParts(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr ? record->m_levelPartsModel.m_animatedParts
                             : std::vector<std::map<std::string, std::string>>();
}

std::map<std::string, std::vector<std::string>> LevelConfigHandler::getLevelBodyPartsColor(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr ? record->m_levelPartsModel.getPartsColor()
                             : std::map<std::string, std::vector<std::string>>();
}

bool LevelConfigHandler::isComingSoonEnabled(int levelId) {
    const LevelConfigModel* record = findRecord(levelId);
    return record != nullptr && record->m_levelButtonUrl.empty() && record->m_levelButtonPartsUrl.empty() &&
           record->m_levelBundleCommonUrl.empty() && record->m_levelBundleSfxUrl.empty() && !record->m_isResourceLocal;
}

LevelConfigModel* LevelConfigHandler::getLevelConfigModel(int levelId) {
    LevelConfigHandler* handler = getInstance();
    if (handler->m_levelBundleDownloaders.count(levelId) != 0) {
        return nullptr;
    }
    const auto found = handler->m_levels.find(levelId);
    if (found == handler->m_levels.end() || found->second->m_isResourceLocal) {
        return nullptr;
    }
    return found->second.get();
}
