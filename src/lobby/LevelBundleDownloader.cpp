#include "lobby/LevelBundleDownloader.h"

#include <string>

#include "engine/services/KeyValueStore.h"
#include "lobby/LevelConfigModel.h"

int LevelBundleDownloader::getStoredBundleVersion(int levelId) {
    return engine::KeyValueStore::getInstance()->getInt(kBundleVersionKeyPrefix + std::to_string(levelId),
                                                        kNeverStoredVersion);
}

bool LevelBundleDownloader::isUpdateNeeded(const LevelConfigModel& record) {
    return getStoredBundleVersion(record.m_levelId) != record.m_bundleVersion;
}

bool LevelBundleDownloader::isDownloadNeeded(const LevelConfigModel& record) {
    return getStoredBundleVersion(record.m_levelId) == kNeverStoredVersion;
}
