#include "shell/tasks/DownloadLevelTask.h"

#include <algorithm>
#include <utility>

#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigHandler.h"

DownloadLevelTask::DownloadLevelTask(int levelIndex, std::function<void()> onFailure, int weight)
    : ILoadingTask(weight), m_levelIndex(levelIndex), m_onFailure(std::move(onFailure)) {
    m_isTaskComplete = false;
}

DownloadLevelTask::~DownloadLevelTask() {
    LevelConfigHandler::invalidateLevelDownloadCallbackForLevel(m_levelIndex);
    if (m_progressListener != nullptr && engine::Director::hasInstance()) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_progressListener);
    }
    m_onFailure = nullptr;
}

void DownloadLevelTask::process() {
    m_progressListener = engine::CustomEventListener::create(
        LevelBundleDownloader::kProgressEvent,
        [this](engine::CustomEvent* event) { onLevelBundleDownloadProgress(event); });
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(m_progressListener,
                                                                                           kListenerPriority);
    LevelConfigHandler::downloadLevelBundle(
        m_levelIndex,
        [this](int levelIndex, bool success, bool downloaded) {
            onLevelBundleDownloaded(levelIndex, success, downloaded);
        },
        LevelConfigHandler::kTappedPriority);
}

void DownloadLevelTask::onLevelBundleDownloaded(int /*levelIndex*/, bool success, bool downloaded) {
    // Complete first and call a copy: the failure step may give up the chain, and this task with it.
    m_isTaskComplete = true;
    if (!success || !downloaded) {
        const std::function<void()> onFailure = m_onFailure;
        onFailure();
    }
}

void DownloadLevelTask::onLevelBundleDownloadProgress(engine::CustomEvent* event) {
    GAME_ASSERT(event->getUserData() != nullptr, "Userdata should not be NULL");
    const auto* progress = static_cast<const LevelBundleDownloader::Progress*>(event->getUserData());
    if (progress->levelId != m_levelIndex) {
        return;  // another level's download, a background one for instance
    }
    const int pending = progress->pendingDownloads;
    const int requested = progress->requestedDownloads;
    if (requested <= 0 || pending < 0 || pending > requested) {
        engine::log(engine::LogLevel::Warn, "DownloadLevelTask",
                    "progress of level %d ignored: %d of %d parts pending", m_levelIndex, pending, requested);
        return;
    }
    const int step = m_taskWeight / requested;
    const int reached = step * (requested - pending);
    // A repeated or late record never moves the bar back.
    const int nextMileStone = std::max(m_nextMileStone, reached + step);
    GAME_ASSERT(nextMileStone <= m_taskWeight, "m_nextMileStone <= m_taskWeight");
    m_currentWeight = std::max(m_currentWeight, reached);
    m_nextMileStone = nextMileStone;
}

int DownloadLevelTask::getCurrentWeight() {
    if (m_currentWeight < m_nextMileStone) {
        ++m_currentWeight;
    }
    GAME_ASSERT(m_currentWeight <= m_taskWeight, "Current weight should be less the total weight");
    return m_currentWeight;
}
