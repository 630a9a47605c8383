/*
 * Works through a queue of games whose bundles are needed, driven by the scheduler. The per-frame
 * update fills the queue when a scan is due; scheduleNextStep then sets either a network check,
 * which leads back to it, or a start. A start marks the front game as downloading, and the end of
 * that download, reported by the completion or by the bundle event, updates the queue and
 * schedules the next step. The queue, the downloading level and the failure counts are the shared
 * state.
 */
#include "lobby/LevelBundleAutodownloader.h"

#include <algorithm>
#include <memory>

#include "commonui/CommonModule.h"
#include "commonui/CommonModuleUtils.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scheduler/Scheduler.h"
#include "lobby/LevelConfigHandler.h"

namespace {

constexpr const char* kCheckKey = "LevelBundleAutodownloader::checkNextDownload";
constexpr const char* kStartKey = "LevelBundleAutodownloader::startNextDownloading";
constexpr const char* kLogTag = "LevelBundleAutodownloader";

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

LevelBundleAutodownloader* LevelBundleAutodownloader::newInstance() {
    LevelBundleAutodownloader* instance = engine::createObject<LevelBundleAutodownloader>();
    instance->retain();
    return instance;
}

LevelBundleAutodownloader::~LevelBundleAutodownloader() {
    // The scheduled steps and the listener capture this object, so they must go before it does.
    // Without a director there is no scheduler or dispatcher left to ask.
    if (engine::Director::hasInstance()) {
        scheduler()->unscheduleAllForTarget(this);
        if (m_bundleListener != nullptr) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_bundleListener);
        }
    }
}

void LevelBundleAutodownloader::init(PlayerProgressManager* playerProgressManager) {
    // Set before the guard, so a repeated call still replaces the manager.
    m_playerProgressManager = playerProgressManager;
    if (m_isUpdateScheduled) {
        return;
    }
    scheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, kUpdatePriority, false);
    m_isUpdateScheduled = true;
    m_bundleListener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT, [this](engine::CustomEvent* event) {
            const auto* result = static_cast<const LevelDownloadResult*>(event->getUserData());
            if (result != nullptr) {
                onBundleDownloaded(result->levelId, result->success);
            }
        });
}

void LevelBundleAutodownloader::update(float /*dt*/) {
    // While the setting is off the flag stays set, so the scan is postponed and not lost.
    if (!m_isScanNeeded || !CommonModule::isAutoDownloadEnabled()) {
        return;
    }
    m_isScanNeeded = false;
    for (const int level : LevelConfigHandler::getLevelIds()) {
        // A game being downloaded keeps its place in the queue until it ends, so this test also
        // stops a scan from adding it twice.
        if (LevelConfigHandler::isLevelBundleDownloadNeeded(level) && !isQueued(level)) {
            m_downloadQueue.push_back(level);
            m_failureCounts.erase(level);  // a game that gave up starts afresh
        }
    }
    if (!m_downloadQueue.empty()) {
        scheduleNextStep();
    }
}

void LevelBundleAutodownloader::scheduleNextStep() {
    engine::Scheduler* steps = scheduler();
    // Both steps are dropped first, so at most one waits; calling this again restarts the wait
    // from its full length.
    steps->unschedule(kCheckKey, this);
    steps->unschedule(kStartKey, this);
    if (CommonModuleUtils::getNetworkType() != kDownloadNetworkType) {
        steps->schedule([this](float dt) { checkNextDownload(dt); }, this, kCheckIntervalSeconds, 0, 0.0f, false,
                        kCheckKey);
        return;
    }
    const auto failures = m_failureCounts.find(m_downloadQueue.front());
    // The wait belongs to the front game, not to the one that just failed. If A fails once in the
    // queue A, B, the queue becomes B, A: B waits 10 s, then A waits 10 * (1 << 1) = 20 s. A third
    // failure erases the count, so the shift stays at 2 or below.
    const int doublings = failures == m_failureCounts.end() ? 0 : failures->second;
    steps->schedule([this](float dt) { startNextDownloading(dt); }, this,
                    kStartDelaySeconds * static_cast<float>(1 << doublings), 0, 0.0f, false, kStartKey);
}

void LevelBundleAutodownloader::checkNextDownload(float /*dt*/) {
    // Must precede the work, which may schedule a new check under this same key; afterwards it
    // would cancel that one.
    scheduler()->unschedule(kCheckKey, this);
    checkNextDownload();
}

void LevelBundleAutodownloader::checkNextDownload() {
    if (!m_downloadQueue.empty()) {
        scheduleNextStep();
    }
}

void LevelBundleAutodownloader::startNextDownloading(float /*dt*/) {
    scheduler()->unschedule(kStartKey, this);
    startNextDownloading();
}

void LevelBundleAutodownloader::startNextDownloading() {
    // While a download runs its end schedules the next step.
    if (m_downloadQueue.empty() || m_downloadingLevel >= 0) {
        return;
    }
    const int level = m_downloadQueue.front();
    if (LevelConfigHandler::getLevelConfigModel(level) == nullptr) {
        // No record to fetch from (or the player's opening is fetching it): the next scan sees it again.
        engine::log(engine::LogLevel::Info, kLogTag, "level %d has no bundle to fetch now; left out", level);
        // Left out without a failure count or an event, since no download was tried.
        removeFirst(level);
        m_failureCounts.erase(level);
        if (!m_downloadQueue.empty()) {
            scheduleNextStep();
        }
        return;
    }
    // Set before the call, so that a completion arriving during it would already match.
    m_downloadingLevel = level;
    LevelConfigHandler::downloadLevelBundle(
        level,
        [this, alive = std::weak_ptr<bool>(m_alive)](int finished, bool success, bool downloaded) {
            // The expiry test must come first: the level is a member and cannot be read once the
            // object is gone. The comparison drops a completion whose end the bundle event has
            // already reported.
            if (!alive.expired() && finished == m_downloadingLevel) {
                // A success that downloaded nothing counts as a failure here.
                onDownloadingFinished(!success || !downloaded);
            }
        },
        LevelConfigHandler::kBackgroundPriority);
}

void LevelBundleAutodownloader::onBundleDownloaded(int level, bool success) {
    // The catalogue announces every bundle result first, also when the player's opening took
    // over this download's completion.
    if (level == m_downloadingLevel) {
        onDownloadingFinished(!success);
    }
}

void LevelBundleAutodownloader::onDownloadingFinished(bool failed) {
    if (m_downloadingLevel < 0) {
        return;  // no background download to end
    }
    const int level = m_downloadingLevel;
    // Cleared before the event goes out, so listeners see no download running and a second report
    // of the same end is ignored.
    m_downloadingLevel = -1;
    removeFirst(level);
    if (failed) {
        // A new entry starts at zero, so the counts 1 and 2 put the game back in the queue and 3
        // gives up. It was removed above, so it is queued only once, now at the back.
        const int failures = ++m_failureCounts[level];
        if (failures < kMaxFailures) {
            m_downloadQueue.push_back(level);
        } else {
            engine::log(engine::LogLevel::Info, kLogTag, "level %d failed %d times; left for the next scan", level,
                        failures);
            m_failureCounts.erase(level);
        }
    } else {
        m_failureCounts.erase(level);
    }
    // Sent after every attempt, so a false result may still be followed by a retry.
    LevelBundleAutodownloadResult result{level, !failed};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kAutoDownloadEvent, &result);
    if (!m_downloadQueue.empty()) {
        scheduleNextStep();
    }
}

bool LevelBundleAutodownloader::hasScheduledStep() const {
    return scheduler()->isScheduled(kCheckKey, this) || scheduler()->isScheduled(kStartKey, this);
}

bool LevelBundleAutodownloader::isQueued(int level) const {
    return std::find(m_downloadQueue.begin(), m_downloadQueue.end(), level) != m_downloadQueue.end();
}

// Does nothing for a level that is not queued.
void LevelBundleAutodownloader::removeFirst(int level) {
    const auto found = std::find(m_downloadQueue.begin(), m_downloadQueue.end(), level);
    if (found != m_downloadQueue.end()) {
        m_downloadQueue.erase(found);
    }
}
