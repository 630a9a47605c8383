#pragma once

class PlayerProgressManager;

// Keeps the bundles of the player's games fresh in the background. The lobby initialises it on
// every visit; it keeps the player progress and runs a per-frame update (scheduler priority 1)
// that picks the next bundle to fetch. This form only keeps its place in the frame: choosing
// and fetching bundles, and announcing each finished one with "LEVEL_BUNDLE_AUTODOWNLOAD_EVENT",
// come with the background downloads.
class LevelBundleAutodownloader {
public:
    static constexpr const char* kAutoDownloadEvent = "LEVEL_BUNDLE_AUTODOWNLOAD_EVENT";
    static constexpr int kUpdatePriority = 1;

    static LevelBundleAutodownloader* getInstance();  // created on first use
    // Stops the update and forgets the instance.
    static void destroyInstance();

    // Keeps the manager and schedules the update, once however often it is called.
    void init(PlayerProgressManager* playerProgressManager);
    void update(float dt);

    PlayerProgressManager* getPlayerProgressManager() const { return m_playerProgressManager; }
    bool isUpdateScheduled() const { return m_isUpdateScheduled; }

    LevelBundleAutodownloader(const LevelBundleAutodownloader&) = delete;
    LevelBundleAutodownloader& operator=(const LevelBundleAutodownloader&) = delete;

private:
    LevelBundleAutodownloader() = default;
    ~LevelBundleAutodownloader();

    static LevelBundleAutodownloader* s_instance;
    PlayerProgressManager* m_playerProgressManager = nullptr;
    bool m_isUpdateScheduled = false;
};
