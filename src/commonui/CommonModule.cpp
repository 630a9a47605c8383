#include "commonui/CommonModule.h"

#include <charconv>
#include <cmath>
#include <string>

#include "commonui/CommonModuleUtils.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/KeyValueStore.h"
#include "services/config/ConfigurationStorageHandler.h"

namespace {
CommonModule* s_instance = nullptr;
constexpr const char* kGameInstallTimeKey = "GAME_COMMON_INSTALL_TIME";
constexpr double kSecondsPerDay = 86400.0;
}

CommonModule* CommonModule::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new CommonModule();
    }
    return s_instance;
}

void CommonModule::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

int CommonModule::getMaxConcurrentTransfers() {
    return getInstance()->m_maxConcurrentTransfers;
}

bool CommonModule::useFileServer() {
    CommonModule* module = getInstance();
    return module->m_useFileServer && !module->m_fileServerPath.empty();
}

std::string CommonModule::getFileServerPath() {
    return getInstance()->m_fileServerPath;
}

bool CommonModule::isFreeCoinsButtonNeeded() { return getInstance()->m_isFreeCoinsButtonNeeded; }

void CommonModule::configureGameInstallTime() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    const std::string text = store->getString(kGameInstallTimeKey, "");
    int64_t installTime = 0;
    if (!text.empty()) {
        const char* end = text.data() + text.size();
        const auto [at, error] = std::from_chars(text.data(), end, installTime);
        if (error != std::errc() || at != end) {
            // A hand-edited value: starting the count again is all that can be done with it.
            engine::log(engine::LogLevel::Warn, "CommonModule", "Stored install time \"%s\" is not a number",
                        text.c_str());
            installTime = 0;
        }
    }
    if (installTime == 0) {
        installTime = static_cast<int64_t>(CommonModuleUtils::getCurrentTimeInSeconds());
        store->setString(kGameInstallTimeKey, std::to_string(installTime));
        store->flush();
    }
    m_gameInstallTime = installTime;
}

int64_t CommonModule::getGameInstallTime() {
    CommonModule* module = getInstance();
    if (module->m_gameInstallTime == 0) {
        module->configureGameInstallTime();
    }
    return module->m_gameInstallTime;
}

int CommonModule::getDaysPassedFromInstallation() {
    const double installTime = static_cast<double>(getGameInstallTime());
    return static_cast<int>(std::trunc((CommonModuleUtils::getCurrentTimeInSeconds() - installTime) / kSecondsPerDay));
}

std::optional<CommonModule::VersionNumbers> CommonModule::parseVersion(const std::string& text, std::string& error) {
    if (text.empty()) {
        error = "The string to compare is empty";
        return std::nullopt;
    }
    // Three runs of decimal digits separated by single dots, nothing else.
    int dots = 0;
    bool digitsBefore = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digitsBefore = true;
        } else if (c == '.' && digitsBefore) {
            ++dots;
            digitsBefore = false;
        } else {
            error = "Version pattern does not match";
            return std::nullopt;
        }
    }
    if (dots != 2 || !digitsBefore) {
        error = "Version pattern does not match";
        return std::nullopt;
    }
    VersionNumbers numbers{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (int64_t& number : numbers) {
        const auto [next, status] = std::from_chars(at, end, number);
        if (status != std::errc()) {
            // Only a number too long for 64 bits gets here.
            error = "Wrong version format";
            return std::nullopt;
        }
        at = next == end ? end : next + 1;
    }
    return numbers;
}

bool CommonModule::isVersionCompatible(const std::string& version) {
    std::string error;
    const std::string appText = ConfigurationStorageHandler::getValueForKey(ConfigurationKeys::APP_VERSION);
    const std::optional<VersionNumbers> app = parseVersion(appText, error);
    GAME_ASSERT(app.has_value(), error.c_str());
    const std::optional<VersionNumbers> other = parseVersion(version, error);
    if (!other) {
        engine::log(engine::LogLevel::Warn, "CommonModule", "version \"%s\" counts as incompatible: %s",
                    version.c_str(), error.c_str());
        return false;
    }
    return *other <= *app;
}
