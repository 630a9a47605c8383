#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

namespace engine {
class Node;
}

// Learns from the remote table "UpdateVersion" whether the store has a newer app and prompts the
// player once the lobby is up: a dismissible message, or, when the table forces the update and
// forced updates are enabled, a prompt that only sends the player to the store (the server
// decides this by design). The prompt is only due after a successful fetch in this run, so an
// outdated app that cannot reach the backend is never prompted. Main thread only.
class VersionUpdateModule : public iParseHandler, public Singleton<VersionUpdateModule> {
public:
    static constexpr const char* kTableName = "UpdateVersion";
    static constexpr int kRowLimit = 100;
    using ResultCallback = std::function<void(bool isForced)>;

    static VersionUpdateModule* getInstance();  // created with empty values on first use
    // The game keeps the module for its whole run (a request in flight holds it); tests drop it.
    static void destroyInstance();

    bool init();
    // Applies the cached or shipped table and asks for the remote one.
    static void initialize(bool forceUpdateEnabled);
    void getConfigurationsFromParse();
    // The cached copy (writable path + name + ".plist") when it reads, else the shipped one.
    void loadLocalParseConfiguration(const std::string& name);
    // False, changing nothing, without a "results" list. The first "android" row wins, else the
    // last "all" row, else none (no version, not forced); platforms compare without case.
    bool loadParseConfigurations(const std::string& path);
    // Replaces writable path + fileName; false when it cannot be written (the earlier copy stays).
    bool writeParseDataToDocument(const std::string& fileName, const engine::Value& value);

    void parseDataRetrievedSuccess(const std::string& name, const engine::Value& value) override;
    // Nothing happens: no prompt during this run.
    void parseDataRetrievedFailed(const std::string& error) override;

    // Whether the stored version is newer than "APP_VERSION", numbers compared piece by piece; a
    // piece the app's version lacks counts as 0.
    bool isUpdateAvailable() const;
    bool isUpdateAlertAvailable() const { return m_isUpdateAlertAvailable; }
    // Shows the prompt when one is due; otherwise calls `onClosed` at once. The dismissible one
    // calls `onClosed` when it closes; the forced one never closes.
    void showUpdateAlert(engine::Node* parent, std::function<void()> onClosed);
    // Called with the force flag after every successful fetch.
    void setCallBack(ResultCallback callback) { m_resultCallback = std::move(callback); }

    bool isForced() const { return m_isForced; }
    const std::string& getVersion() const { return m_version; }
    static bool isForceUpdateEnabled() { return m_isForceUpdateEnabled; }

private:
    friend class Singleton<VersionUpdateModule>;
    VersionUpdateModule() = default;
    static void openStore();

    bool m_isForced = false;
    std::string m_version;
    bool m_isUpdateAlertAvailable = false;
    ResultCallback m_resultCallback;
    std::function<void()> m_alertClosedCallback;
    static bool m_isForceUpdateEnabled;
};
