#include "services/config/ConfigurationStorageHandler.h"

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Plist.h"
#include "services/bridge/NDKHelper.h"

namespace {
constexpr const char* kTag = "ConfigurationStorage";
}  // namespace

void ConfigurationStorageHandler::destroyInstance() {
    if (hasInstance() && existingInstance()->m_selectorRegistered) {
        NDKHelper::removeSelectorsInGroup(kSelectorGroup);
    }
    Singleton<ConfigurationStorageHandler>::destroyInstance();
}

void ConfigurationStorageHandler::initialize() {
    ConfigurationStorageHandler* handler = getInstance();
    handler->addSearchPath();
    handler->setupEasyNDK();
    handler->loadConfigurationFile(kConfigurationFile);
    // Once: a second registration would answer every look-up twice.
    if (!handler->m_selectorRegistered) {
        NDKHelper::addSelector(
            kSelectorGroup, "getValueForKeyNative",
            [handler](engine::Node* sender, const engine::Value& params) {
                handler->getValueForKeyNative(sender, params);
            },
            nullptr);
        handler->m_selectorRegistered = true;
    }
    handler->m_isInitialized = true;
}

void ConfigurationStorageHandler::addSearchPath() {
    // Behind every path already set, so that a file of the same name earlier in the list wins.
    engine::FileUtils* files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    paths.push_back("ModuleConfigurationStorageResources");
    paths.push_back("ModuleConfigurationStorageResources/android");
    files->setSearchPaths(paths);
}

void ConfigurationStorageHandler::setupEasyNDK() {
    CommonModuleUtils::setupEasyNDK("com/modules/configurationstorage/ModuleConfigurationStorage", "initialize",
                                    false);
}

void ConfigurationStorageHandler::loadConfigurationFile(const std::string& fileName) {
    engine::ValueMap configuration;
    std::string text;
    // readContents logs a missing or unreadable file itself.
    if (engine::FileUtils::getInstance()->readContents(fileName, text) == engine::FileStatus::OK) {
        engine::Value root;
        std::string error;
        if (!engine::plist::parse(text, root, &error)) {
            // Only where: the parser's reason may quote the text of a value, and values are secrets.
            const std::string where = error.substr(0, error.find(':'));
            engine::log(engine::LogLevel::Error, kTag, "cannot read \"%s\": not a property list (%s)",
                        fileName.c_str(), where.c_str());
        } else if (!root.isMap()) {
            engine::log(engine::LogLevel::Error, kTag, "cannot read \"%s\": the root is not a dictionary",
                        fileName.c_str());
        } else {
            configuration = std::move(root.asValueMap());
        }
    }
    // The Java part gets the values in their own types.
    sendMessageWithParams("loadConfiguration", engine::Value(configuration), kJavaReceiver);
    for (const auto& [key, value] : configuration) {
        m_configurations[key] = textOf(value);
    }
}

std::string ConfigurationStorageHandler::getValueForKey(const std::string& key) {
    const auto& configurations = getInstance()->m_configurations;
    auto found = configurations.find(key);
    return found != configurations.end() ? found->second : std::string();
}

void ConfigurationStorageHandler::getValueForKeyNative(engine::Node*, const engine::Value& params) {
    engine::ValueMap answer = params.asValueMap();
    auto member = [&answer](const char* name) {
        auto found = answer.find(name);
        return found != answer.end() ? found->second.asString() : std::string();
    };
    const std::string key = member("key");
    const std::string receiver = member("ndkIdentifier");
    answer["value"] = engine::Value(getValueForKey(key));
    sendMessageWithParams("getValueForKeyCallback", engine::Value(std::move(answer)), receiver.c_str());
}

std::string ConfigurationStorageHandler::textOf(const engine::Value& value) {
    if (value.isMap() || value.isVector()) {
        return NDKHelper::getJsonTextFromValue(value);
    }
    return value.asString();
}
