#pragma once

#include <memory>
#include <string>
#include <vector>

class IConfigUpdater;

// Runs the configuration update tasks once per installed version: when the version stored at
// the last run ("GAME_LAST_UPDATED_VERSION", absent on a fresh install) is not exactly the
// current one. Lives only while the game factory is being built.
class GameConfigsUpdater {
public:
    static constexpr const char* kLastUpdatedVersionKey = "GAME_LAST_UPDATED_VERSION";

    // Builds the task list: the level table.
    explicit GameConfigsUpdater(const std::string& currentVersion);

    // Runs every enabled task in order, then stores the current version and flushes; nothing
    // when the stored version is the current one.
    void runConfigsUpdateTasks();
    static std::string getLastUpdatedVersionString();

private:
    std::string m_currentVersion;
    std::vector<std::shared_ptr<IConfigUpdater>> m_configUpdaters;
};
