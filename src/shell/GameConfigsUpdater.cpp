/*
 * Compares the stored version with the current one and, when they differ, runs the enabled
 * updaters before recording the new version.
 */
#include "shell/GameConfigsUpdater.h"

#include "engine/services/KeyValueStore.h"
#include "shell/IConfigUpdater.h"
#include "shell/LevelsTable.h"

GameConfigsUpdater::GameConfigsUpdater(const std::string& currentVersion) : m_currentVersion(currentVersion) {
    m_configUpdaters.push_back(std::make_shared<LevelsTable>());
}

void GameConfigsUpdater::runConfigsUpdateTasks() {
    // Tests equality, not order: going from 1.2 back to 1.1 also runs the tasks.
    if (getLastUpdatedVersionString() == m_currentVersion) {
        return;
    }
    for (const std::shared_ptr<IConfigUpdater>& updater : m_configUpdaters) {
        if (updater->isEnabled()) {
            updater->process();
        }
    }
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // Stored after the loop, so a run cut short is repeated at the next start.
    store->setString(kLastUpdatedVersionKey, m_currentVersion);
    store->flush();
}

std::string GameConfigsUpdater::getLastUpdatedVersionString() {
    return engine::KeyValueStore::getInstance()->getString(kLastUpdatedVersionKey, "");
}
