#pragma once

#include <string>

#include "shell/ILoadingTask.h"

class LevelAssetsManager;
class PlayerProgressManager;
class SoundEngine;

// Warms the caches with the current level's own presentation: its spine animations (texture and
// skeleton), its sounds and the HUD sheet. The level's search paths must already be set. A
// missing or broken spine file is reported on the crash-report log and skipped; preloading goes
// on with the next one.
class PreloadLevelAssets : public ILoadingTask {
public:
    static constexpr const char* kHudSheet = "HUD.plist";
    static constexpr const char* kFileNameCustomKey = "PreloadingLevelAssetFileName";

    // The references must outlive the task.
    PreloadLevelAssets(const PlayerProgressManager& playerProgressManager,
                       const LevelAssetsManager& levelAssetsManager, SoundEngine& soundEngine, int weight)
        : ILoadingTask(weight),
          m_playerProgressManager(playerProgressManager),
          m_levelAssetsManager(levelAssetsManager),
          m_soundEngine(soundEngine) {}

    void process() override;

private:
    void preloadSpineFile(const std::string& name) const;

    const PlayerProgressManager& m_playerProgressManager;
    const LevelAssetsManager& m_levelAssetsManager;
    SoundEngine& m_soundEngine;
};
