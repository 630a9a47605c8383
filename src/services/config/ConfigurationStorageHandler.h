#pragma once

#include <map>
#include <string>

#include "core/Singleton.h"
#include "engine/services/Value.h"

namespace engine {
class Node;
}

// The app's fixed configuration (service URLs, ids, keys, the app version) as text by key,
// loaded from "Configurations.plist" and answered to native code and to the Java part.
// Main thread only; the Java part's look-ups reach it through the bridge's main-thread hand-over.
class ConfigurationStorageHandler : public Singleton<ConfigurationStorageHandler> {
public:
    static constexpr const char* kConfigurationFile = "Configurations.plist";
    static constexpr const char* kJavaReceiver = "ndk-receiver-configurationStorage-module";
    static constexpr const char* kSelectorGroup = "ConfigurationStorageHandlerSelector";

    static void destroyInstance();  // also removes its bridge selector

    // Start-up: search paths, the Java side's initialisation, the configuration file, the selector.
    static void initialize();

    void addSearchPath();
    void setupEasyNDK();
    // Reads the file as a property-list dictionary, hands the whole dictionary to the Java part and
    // merges its entries, as text, over the stored ones. A missing or malformed file logs one line,
    // hands an empty dictionary over and keeps every stored value.
    void loadConfigurationFile(const std::string& fileName);

    // The stored text, or "" for a key that is not stored. Never adds a key.
    static std::string getValueForKey(const std::string& key);

    // The Java part's look-up: answers "getValueForKeyCallback" to the request's "ndkIdentifier"
    // with the request's members and "value".
    void getValueForKeyNative(engine::Node* sender, const engine::Value& params);

    bool isInitialized() const { return m_isInitialized; }

    // The text stored for a configuration value: numbers in decimal, booleans "true"/"false",
    // dictionaries and arrays as compact JSON text.
    static std::string textOf(const engine::Value& value);

private:
    friend class Singleton<ConfigurationStorageHandler>;
    ConfigurationStorageHandler() = default;

    std::map<std::string, std::string> m_configurations;
    bool m_isInitialized = false;
    bool m_selectorRegistered = false;
};
