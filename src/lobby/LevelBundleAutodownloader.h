#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "engine/base/Ref.h"

namespace engine {
class CustomEventListener;
}

class PlayerProgressManager;

// The user data of "LEVEL_BUNDLE_AUTODOWNLOAD_EVENT", alive during the dispatch only.
struct LevelBundleAutodownloadResult {
    int32_t level;
    bool success;
};

// Fetches, in the background and one at a time, the bundles of the games that were never stored,
// so that the player can open them later without waiting. The lobby initialises it on every
// visit; a scan of the catalogue runs when one is due (at the start and after a level-up) and the
// auto-download setting allows it. A download starts only on network type 1 (elsewhere a check
// every 30 s), 10 s after the previous step.
//
// A game that fails goes to the back of the queue and waits twice as long each time (10 s, 20 s,
// 40 s); after its third failure it waits for the next scan. When the player's own opening takes
// over the download, the catalogue's bundle event still ends the wait. Main thread only.
class LevelBundleAutodownloader : public engine::Ref, public Singleton<LevelBundleAutodownloader> {
public:
    static constexpr const char* kAutoDownloadEvent = "LEVEL_BUNDLE_AUTODOWNLOAD_EVENT";
    static constexpr int kUpdatePriority = 1;
    static constexpr int kDownloadNetworkType = 1;
    static constexpr float kStartDelaySeconds = 10.0f;
    static constexpr float kCheckIntervalSeconds = 30.0f;
    static constexpr int kMaxFailures = 3;

    // getInstance() makes it on first use; destroyInstance() releases it, and once the last
    // holder lets go everything it scheduled stops.

    // Keeps the manager; the per-frame update and the bundle listener are registered once however
    // often it is called.
    void init(PlayerProgressManager* playerProgressManager);
    // A scan is due, for instance after a level-up unlocked more games.
    void setScanNeeded() { m_isScanNeeded = true; }

    // The scan, when one is due and the setting allows it.
    void update(float dt);
    // The scheduled steps: a network check, and the start of the front game's download.
    void checkNextDownload(float dt);
    void checkNextDownload();
    void startNextDownloading(float dt);
    void startNextDownloading();
    void onDownloadingFinished(bool failed);

    PlayerProgressManager* getPlayerProgressManager() const { return m_playerProgressManager; }
    bool isUpdateScheduled() const { return m_isUpdateScheduled; }
    bool isScanNeeded() const { return m_isScanNeeded; }
    const std::vector<int>& getDownloadQueue() const { return m_downloadQueue; }
    int getDownloadingLevel() const { return m_downloadingLevel; }
    // A check or a start is waiting on the scheduler.
    bool hasScheduledStep() const;

    LevelBundleAutodownloader(const LevelBundleAutodownloader&) = delete;
    LevelBundleAutodownloader& operator=(const LevelBundleAutodownloader&) = delete;

private:
    friend class Singleton<LevelBundleAutodownloader>;
    template <class T, class... A>
    friend T* engine::createObject(A&&... args);

    LevelBundleAutodownloader() = default;
    ~LevelBundleAutodownloader() override;
    // Made by the engine's factory; the instance slot owns one reference of its own.
    static LevelBundleAutodownloader* newInstance();
    bool init() { return true; }

    // One step at a time: a start on network type 1, else a check.
    void scheduleNextStep();
    bool isQueued(int level) const;
    void removeFirst(int level);
    void onBundleDownloaded(int level, bool success);

    PlayerProgressManager* m_playerProgressManager = nullptr;
    std::vector<int> m_downloadQueue;
    int m_downloadingLevel = -1;
    bool m_isScanNeeded = true;
    bool m_isUpdateScheduled = false;
    // Failures of the queued games since their scan; they lengthen the game's wait.
    std::map<int, int> m_failureCounts;
    engine::CustomEventListener* m_bundleListener = nullptr;
    // Expires with the object: a completion the catalogue still holds then reaches no one.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
