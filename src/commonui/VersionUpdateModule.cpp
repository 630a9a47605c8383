/*
 * Keeps the version and force flag of one table row, read first from a local copy and again once
 * the remote table arrives. A reply is written to the cache file and then loaded through the same
 * path as at start, so both sources go through one parser. Only a reply that was stored and names
 * a newer version makes the prompt due. showUpdateAlert() then picks the forced or the dismissible
 * popup, and is meant to be called after initialize().
 */
#include "commonui/VersionUpdateModule.h"

#include <cctype>
#include <cstdlib>
#include <utility>
#include <vector>

#include "commonui/CommonModuleUtils.h"
#include "commonui/ForceVersionUpdatePopup.h"
#include "commonui/GameCommonSettings.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "core/ConfigurationKeys.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "services/config/ConfigurationStorageHandler.h"
#include "services/config/ParseHandler.h"

namespace {

constexpr const char* kLogTag = "VersionUpdateModule";

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

// The leading decimal number of a piece; a piece without one reads as 0.
long long leadingNumber(const std::string& piece) {
    // Digits are counted first, so signs and spaces do not pass as part of a number: "12b" gives
    // 12, "b12" and "-3" give 0. The result is never negative.
    size_t end = 0;
    while (end < piece.size() && std::isdigit(static_cast<unsigned char>(piece[end])) != 0) {
        ++end;
    }
    return end == 0 ? 0 : std::strtoll(piece.substr(0, end).c_str(), nullptr, 10);
}

}  // namespace

bool VersionUpdateModule::m_isForceUpdateEnabled = false;

VersionUpdateModule* VersionUpdateModule::getInstance() {
    // init() runs only when the instance is created, so later calls do not clear a prompt that is
    // already due.
    if (!hasInstance()) {
        createInstance()->init();
    }
    return existingInstance();
}

void VersionUpdateModule::destroyInstance() {
    Singleton<VersionUpdateModule>::destroyInstance();
    // The flag is static and would otherwise outlive the instance and carry over into the next
    // one.
    m_isForceUpdateEnabled = false;
}

bool VersionUpdateModule::init() {
    m_isUpdateAlertAvailable = false;
    return true;
}

void VersionUpdateModule::initialize(bool forceUpdateEnabled) {
    m_isForceUpdateEnabled = forceUpdateEnabled;
    getInstance()->getConfigurationsFromParse();
}

void VersionUpdateModule::getConfigurationsFromParse() {
    // The local table comes first, so a version and force flag can be in place before any reply;
    // it does not make a prompt due by itself.
    loadLocalParseConfiguration(kTableName);
    ParseHandler::getParseClassData(kTableName, this, kRowLimit);
}

void VersionUpdateModule::loadLocalParseConfiguration(const std::string& name) {
    const std::string cached = files()->getWritablePath() + name + ".plist";
    // A cached file that exists but has no "results" list also falls through to the shipped table.
    if (files()->fileExists(cached) && loadParseConfigurations(cached)) {
        return;
    }
    loadParseConfigurations(name + ".plist");
}

bool VersionUpdateModule::loadParseConfigurations(const std::string& path) {
    const engine::ValueMap document = files()->readValueMap(path);
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        return false;
    }
    // Points into `document`, which has to stay alive until the fields are copied below.
    const engine::ValueMap* chosen = nullptr;
    for (const engine::Value& row : results->second.asValueVector()) {
        const engine::ValueMap& fields = row.asValueMap();
        const auto platform = fields.find("Platform");
        const std::string name =
            platform == fields.end() ? std::string() : CommonModuleUtils::toLower(platform->second.asString());
        if (name == "all") {
            // No break here, since an "android" row may still follow. Rows all, android, all end
            // with the android row; rows all, all end with the second.
            chosen = &fields;
        } else if (name == "android") {
            chosen = &fields;
            break;
        }
    }
    // An empty row stands in when no platform matches, so values from an earlier load are cleared
    // rather than kept.
    const engine::ValueMap none;
    const engine::ValueMap& row = chosen != nullptr ? *chosen : none;
    const auto version = row.find("Version");
    const auto force = row.find("Force");
    m_version = version == row.end() ? std::string() : version->second.asString();
    m_isForced = force != row.end() && force->second.asBool();
    return true;
}

bool VersionUpdateModule::writeParseDataToDocument(const std::string& fileName, const engine::Value& value) {
    return GameCommonSettings::writeParseDataToDocument(files()->getWritablePath() + fileName, value.asValueMap());
}

void VersionUpdateModule::parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) {
    // A reply without rows would only replace a good cache with an unusable one.
    const engine::ValueMap& document = value.asValueMap();
    const auto results = document.find(ParseHandler::kResultsKey);
    if (results == document.end() || !results->second.isVector()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "remote table %s has no results; nothing changes",
                    name.c_str());
        return;
    }
    // The new values are read back from the file, so a failed write ends here: the loaded values
    // stay, no prompt becomes due and the result callback is not called.
    if (!writeParseDataToDocument(name + ".plist", value)) {
        return;
    }
    loadLocalParseConfiguration(name);
    if (isUpdateAvailable()) {
        // The flag is only raised here; a later reply without a newer version does not lower it.
        m_isUpdateAlertAvailable = true;
    }
    if (m_resultCallback) {
        m_resultCallback(m_isForced);
    }
}

void VersionUpdateModule::parseDataRetrievedFailed(const std::string&) {}

bool VersionUpdateModule::isUpdateAvailable() const {
    const std::vector<std::string> app = CommonModuleUtils::tokenizeString(
        ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION), ".");
    const std::vector<std::string> remote = CommonModuleUtils::tokenizeString(m_version, ".");
    for (size_t i = 0; i < remote.size(); ++i) {
        const long long r = leadingNumber(remote[i]);
        const long long a = i < app.size() ? leadingNumber(app[i]) : 0;
        if (a < r) {
            return true;
        }
        if (a > r) {
            return false;
        }
    }
    return false;
}

void VersionUpdateModule::openStore() {
    engine::Application::getInstance()->openURL(
        ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::UNIVERSAL_STORE_URL));
}

void VersionUpdateModule::showUpdateAlert(engine::Node* parent, std::function<void()> onClosed) {
    if (!m_isUpdateAlertAvailable) {
        if (onClosed) {
            onClosed();
        }
        return;
    }
    m_alertClosedCallback = std::move(onClosed);
    // Both switches are needed; with either one off the player gets the dismissible popup. On the
    // forced path the stored close callback is not called.
    if (m_isForceUpdateEnabled && m_isForced) {
        ForceVersionUpdatePopup::create(parent, &VersionUpdateModule::openStore);
        return;
    }
    NormalPopup* popup = PopupFactory::createVersionUpdatePopup(parent);
    if (popup == nullptr) {
        // Nothing to wait for: the caller moves on at once.
        if (m_alertClosedCallback) {
            m_alertClosedCallback();
        }
        return;
    }
    // The popup's callback captures this module, so the module has to outlive the popup. Both
    // answers reach the close callback; the positive one opens the store first.
    popup->m_pressedButtonCallback = [this](NormalPopup::PressedButtonType result) {
        if (result == NormalPopup::PressedButtonType::Positive) {
            openStore();
        }
        if (m_alertClosedCallback) {
            m_alertClosedCallback();
        }
    };
}
