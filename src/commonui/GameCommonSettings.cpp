/*
 * Loads the app's settings from a local plist, then asks ParseHandler for the remote table. A
 * usable reply is not applied directly: it is written to the cache and read back through the same
 * loader as at start, after which the loaded event is dispatched. Getters therefore give local or
 * default values until that event.
 */
#include "commonui/GameCommonSettings.h"

#include "commonui/CommonModuleUtils.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/ContextLogManager.h"
#include "services/config/ParseHandler.h"

namespace {

constexpr const char* kLogTag = "GameCommonSettings";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

const engine::Value* member(const engine::ValueMap& row, const char* key) {
    const auto found = row.find(key);
    return found == row.end() ? nullptr : &found->second;
}

// A missing key reads as false, and in readString as an empty text. Settings read this way are
// reset by a row that lacks them, unlike those guarded by member(), which keep their value.
bool readBool(const engine::ValueMap& row, const char* key) {
    const engine::Value* value = member(row, key);
    return value != nullptr && value->asBool();
}

std::string readString(const engine::ValueMap& row, const char* key) {
    const engine::Value* value = member(row, key);
    return value != nullptr ? value->asString() : std::string();
}

// Every remote table is fetched from the file server once it is on, so only a web address may
// take that place.
bool isWebAddress(const std::string& path) {
    const std::string lower = CommonModuleUtils::toLower(path);
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool GameCommonSettings::initialize() {
    getCommonConfigFromParse();
    return true;
}

void GameCommonSettings::getCommonConfigFromParse() {
    // Local values come first, so the app has settings at once and a remote reply is applied over
    // them, not the other way round.
    loadParseConfiguration(kTableName);
    ParseHandler::getParseClassData(kTableName, this, kRowLimit);
}

std::string GameCommonSettings::getCachedPath(const std::string& name) {
    return files()->getWritablePath() + kFolder + name + ".plist";
}

void GameCommonSettings::loadParseConfiguration(const std::string& name) {
    const std::string cached = getCachedPath(name);
    // A cached file that exists but holds no row changes nothing and returns false, so the shipped
    // copy is tried next.
    if (files()->fileExists(cached) && loadParseLocalConfiguration(cached)) {
        return;
    }
    loadParseLocalConfiguration(std::string(kFolder) + name + ".plist");
}

// The result points into `document`, so the caller must keep that map alive while it uses the row.
const engine::ValueMap* GameCommonSettings::firstRow(const engine::ValueMap& document) {
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        return nullptr;
    }
    const engine::ValueVector& rows = results->second.asValueVector();
    if (rows.empty() || !rows.front().isMap()) {
        return nullptr;
    }
    return &rows.front().asValueMap();
}

bool GameCommonSettings::loadParseLocalConfiguration(const std::string& path) {
    const engine::ValueMap document = files()->readValueMap(path);
    // `document` stays a named local because the row found here lives inside it.
    const engine::ValueMap* found = firstRow(document);
    if (found == nullptr) {
        return false;
    }
    const engine::ValueMap& row = *found;
    m_freeCoins = readBool(row, "FreeCoins");
    m_achievementSystem = readBool(row, "AchievementSystem");
    m_achievementCompletePopup = readBool(row, "AchievementCompletePopup");
    m_forceFreeSpin = readBool(row, "ForceFreeSpin");
    m_moreGamesPath = readString(row, "MoreGamesPath");
    m_fbMessengerPath = readString(row, "FBMessengerPath");
    m_termsAndConditionsPath = readString(row, "TermsAndConditionsPath");
    m_privacyPolicyPath = readString(row, "PrivacyPolicyPath");
    applyFileServer(row);

    // The rank values only make sense together.
    const engine::Value* rankSystem = member(row, "RankSystem");
    const engine::Value* spinCountMax = member(row, "RankSystemSpinCountMax");
    const engine::Value* spinCountMin = member(row, "RankSystemSpinCountMin");
    // All three or none: a row with a new maximum but no minimum leaves the switch and both counts
    // as they were, so a new limit is never paired with an old one.
    if (rankSystem != nullptr && spinCountMax != nullptr && spinCountMin != nullptr) {
        m_rankSystem = rankSystem->asBool();
        m_rankSystemSpinCountMax = spinCountMax->asInt();
        m_rankSystemSpinCountMin = spinCountMin->asInt();
    }
    if (const engine::Value* value = member(row, "ANRTimer")) {
        m_anrTimer = value->asInt();
    }
    if (const engine::Value* value = member(row, "AutoDownload")) {
        m_autoDownload = value->asBool();
    }
    if (const engine::Value* value = member(row, "MaxConcurrentTransfers")) {
        m_maxConcurrentTransfers = value->asInt();
    }
    // A limit that is not positive would refuse everything: the default stays instead.
    if (const engine::Value* value = member(row, "MaxResponseBytes"); value != nullptr && value->asInt64() > 0) {
        m_maxResponseBytes = value->asInt64();
    }
    if (const engine::Value* value = member(row, "MaxDownloadBytes"); value != nullptr && value->asInt64() > 0) {
        m_maxDownloadBytes = value->asInt64();
    }
    return true;
}

// The switch stays on only together with a web address. A rejected path turns it off and is not
// stored, so m_fileServerPath still holds the last accepted value and callers must check
// useFileServer() before using it.
void GameCommonSettings::applyFileServer(const engine::ValueMap& row) {
    m_useFileServer = readBool(row, "UseFileServer");
    if (!m_useFileServer) {
        return;  // the stored path stays as it was
    }
    const std::string path = readString(row, "FileServerPath");
    if (path.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "UseFileServer is on without a FileServerPath; file server off");
        m_useFileServer = false;
        return;
    }
    if (!isWebAddress(path)) {
        engine::log(engine::LogLevel::Error, kLogTag, "FileServerPath \"%s\" is not an http(s) address; file server off",
                    path.c_str());
        m_useFileServer = false;
        return;
    }
    m_fileServerPath = path;
}

void GameCommonSettings::parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) {
    // A reply without a row would only replace a good cache with an unusable one.
    if (firstRow(value.asValueMap()) == nullptr) {
        engine::log(engine::LogLevel::Warn, kLogTag, "remote table %s has no row; the loaded settings stay",
                    name.c_str());
        return;
    }
    files()->createDirectory(files()->getWritablePath() + kFolder);
    // If the cache cannot be written, the reply is neither applied nor announced: the settings in
    // memory stay and no event is sent.
    if (!writeParseDataToDocument(getCachedPath(name), value.asValueMap())) {
        return;
    }
    // Reads back the file just written, so the fetched table passes through the same checks as a
    // cached one.
    loadParseConfiguration(name);
    // Dispatched last, so listeners that query the getters already see the new values.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kLoadedEvent);
}

void GameCommonSettings::parseDataRetrievedFailed(const std::string&) {}

bool GameCommonSettings::writeParseDataToDocument(const std::string& path, const engine::ValueMap& valueMap) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos) {
        // The folder path keeps its final slash: for "a/b/Settings.plist" it is "a/b/". A bare
        // file name has no slash and needs no folder.
        files()->createDirectory(path.substr(0, slash + 1));
    }
    // The write replaces the file atomically, so a failed one leaves the earlier copy.
    const bool written = files()->writeValueMap(valueMap, path);
    ContextLogManager::getInstance()->postWriteToFileLogs(path);
    if (!written) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", path.c_str());
    }
    return written;
}
