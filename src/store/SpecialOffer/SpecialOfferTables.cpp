/*
 * Guards the use of downloaded tables by running a caller's parser under the scoped rule check and
 * turning a broken rule into a message. `brokenRule` does this for both other functions: one reads
 * a cache and moves a bad one away, the other checks a table before writing it as the cache.
 */
#include "store/SpecialOffer/SpecialOfferTables.h"

#include "core/ConfigRule.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/ContextLogManager.h"

namespace special_offer_tables {

namespace {

constexpr const char* kLogTag = "SpecialOfferHandler";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// "a/b/c.json" gives "a/b"; a path without a slash gives "".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string brokenRule(const std::function<void()>& parse) {
    try {
        // Has to live until `parse` returns, as the check applies within its scope.
        const ScopedConfigValidation validation;
        parse();
        return std::string();
    } catch (const engine::ContractViolation& violation) {
        // An empty text means success to the callers, so a rule needs a message to be noticed.
        // Exceptions of other types pass through.
        return violation.what();
    }
}

bool readCachedTable(const std::string& path, const std::function<bool(engine::ValueMap&)>& parse) {
    if (!files()->fileExists(path)) {
        return false;
    }
    engine::ValueMap table = files()->readValueMap(path);
    bool parsed = false;
    const std::string rule = brokenRule([&] { parsed = parse(table); });
    if (rule.empty()) {
        return parsed;
    }
    engine::log(engine::LogLevel::Error, kLogTag, "cached %s refused: %s", path.c_str(), rule.c_str());
    // Out of the way of every later start, kept for a look.
    if (!files()->renameFile(path, path + ".bad")) {
        files()->removeFile(path);
    }
    return false;
}

bool cacheRemoteTable(const std::string& tableName, const engine::Value& value, const std::string& path,
                      const std::function<void(engine::ValueMap&)>& check) {
    if (!value.isMap()) {
        engine::log(engine::LogLevel::Error, kLogTag, "remote %s table refused: not a dictionary", tableName.c_str());
        return false;
    }
    // A copy, because `check` takes a map it may change, for instance by indexing a missing key;
    // the table written below is the one received.
    engine::ValueMap checked = value.asValueMap();
    const std::string rule = brokenRule([&] { check(checked); });
    if (!rule.empty()) {
        engine::log(engine::LogLevel::Error, kLogTag, "remote %s table refused: %s", tableName.c_str(), rule.c_str());
        return false;
    }
    // Atomic: a failed write leaves the earlier cache whole.
    if (!files()->createDirectory(folderOf(path)) || !files()->writeValueMap(value.asValueMap(), path)) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not write %s", path.c_str());
        return false;
    }
    ContextLogManager::getInstance()->postWriteToFileLogs(path);
    return true;
}

}  // namespace special_offer_tables
