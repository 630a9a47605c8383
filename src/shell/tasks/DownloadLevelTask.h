#pragma once

#include <functional>

#include "shell/ILoadingTask.h"

namespace engine {
class CustomEvent;
class CustomEventListener;
}  // namespace engine

// The download of one level's bundle inside the level-opening chain. The bar follows the bundle's
// parts: each arrived part sets a milestone, and the reported weight creeps one unit per chain
// step towards it, so the bar moves smoothly although parts arrive in lumps.
//
// Only this level's progress records move the bar (a background download of another level posts
// the same event), and the bar never goes back. The task ends when the catalogue reports the
// result; a failed or incomplete download runs `onFailure` first. Main thread only.
class DownloadLevelTask : public ILoadingTask {
public:
    static constexpr int kListenerPriority = 1;

    // `onFailure` must hold a callable when a download fails (std::bad_function_call otherwise).
    DownloadLevelTask(int levelIndex, std::function<void()> onFailure, int weight);
    DownloadLevelTask(const DownloadLevelTask&) = delete;
    DownloadLevelTask& operator=(const DownloadLevelTask&) = delete;

    int getCurrentWeight() override;
    // Listens for progress, then asks the catalogue for the bundle ahead of background downloads.
    void process() override;
    // Forgets the catalogue's completion and the progress listener: a transfer that ends later
    // reaches nothing.
    virtual ~DownloadLevelTask();

    // The progress listener's handler; the event's user data is the downloader's progress record.
    void onLevelBundleDownloadProgress(engine::CustomEvent* event);
    // The catalogue's completion: downloaded is false when the bundle was not fetched whole.
    void onLevelBundleDownloaded(int levelIndex, bool success, bool downloaded);

    int getLevelIndex() const { return m_levelIndex; }
    int getNextMileStone() const { return m_nextMileStone; }

private:
    int m_levelIndex;
    int m_currentWeight = 0;
    int m_nextMileStone = 0;
    std::function<void()> m_onFailure;
    engine::CustomEventListener* m_progressListener = nullptr;
};
