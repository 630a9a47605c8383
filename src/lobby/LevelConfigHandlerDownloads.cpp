// The per-game downloads the catalogue starts: button pictures, game bundles and jackpot files,
// and the callbacks that take each one out of its table when it reports.
#include <utility>

#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/FileUtils.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelButtonDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/LevelConfigModel.h"
#include "lobby/LevelJackpotJsonDownloader.h"

namespace {

engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

}  // namespace

// --- Per-game downloads --------------------------------------------------------------------
// A downloader is entered in its table before it starts: it may report inside its start call.

void LevelConfigHandler::downloadLevelsGraphics() {
    // getLevelIds() hands back its own vector, so a downloader that reports inside its start call,
    // and whatever its listeners do to the catalogue, cannot disturb this walk.
    for (const int levelId : getLevelIds()) {
        downloadLevelButtonImage(levelId);
        updateLevelBundleForLevel(levelId);
        downloadJackpotJsons(levelId);
    }
}

// Returns a shared reference, so a caller's record stays alive even if the catalogue is loaded
// again meanwhile. An id in a gap gives null, and unlike getLevelConfigModel a running download or
// a bundled game does not.
std::shared_ptr<LevelConfigModel> LevelConfigHandler::sharedRecord(int levelId) {
    const Records& levels = getInstance()->m_levels;
    const auto found = levels.find(levelId);
    return found == levels.end() ? nullptr : found->second;
}

void LevelConfigHandler::downloadLevelButtonImage(int levelId) {
    // This only reports an unknown id and carries on; the null check on the record below is what
    // stops the call.
    throwAssertForInvalidValue(levelId);
    LevelConfigHandler* handler = getInstance();
    const std::shared_ptr<LevelConfigModel> record = sharedRecord(levelId);
    // At most one button download per game: a second request while one runs is dropped without an
    // event of its own, as is one for an id without a record.
    if (handler->m_levelButtonDownloaders.count(levelId) != 0 || !record) {
        return;
    }
    // The parts URL wins when both are set; the plain picture URL is used only when the parts URL
    // is empty.
    const std::string url =
        record->m_levelButtonPartsUrl.empty() ? record->m_levelButtonUrl : record->m_levelButtonPartsUrl;
    auto* downloader = new LevelButtonDownloader(record, &LevelConfigHandler::onLevelButtonDownload);
    handler->m_levelButtonDownloaders[levelId] = downloader;
    // Marks the span of the start call. A success that arrives while the mark equals this id means
    // nothing was fetched, so onLevelButtonDownload skips rereading the parts file. A later result
    // finds -1 here, or another game's id, and does reread it.
    handler->m_startingButtonDownload = levelId;
    downloader->downloadLevelButtonGraphics(url);
    handler->m_startingButtonDownload = -1;
}

// Refreshes the record first, then frees the table entry, then sends the event, so listeners see
// the new parts and may request the same game again at once.
void LevelConfigHandler::onLevelButtonDownload(int levelId, bool success) {
    LevelConfigHandler* handler = getInstance();
    const std::shared_ptr<LevelConfigModel> record = sharedRecord(levelId);
    if (record && success && handler->m_startingButtonDownload != levelId) {
        handler->reloadDownloadedPartsFile(*record);
    }
    handler->m_levelButtonDownloaders.erase(levelId);
    // A game whose record vanished in a reload during the download is reported as failed, even if
    // the fetch itself succeeded. The result lives on the stack, so listeners must copy what they
    // want to keep.
    LevelDownloadResult result{levelId, success && record != nullptr};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kButtonDownloadEvent, &result);
}

// Changes the record in place, so everyone sharing it sees the new parts.
void LevelConfigHandler::reloadDownloadedPartsFile(LevelConfigModel& record) const {
    const std::string path = LevelButtonDownloader::getLevelButtonPartsGraphicsPath(record.m_levelId);
    // Only a game that uses button parts reads them, as at a build.
    if (record.m_levelButtonPartsUrl.empty() || !files()->fileExists(path)) {
        return;
    }
    readPartsFile(record);
}

// Registers no callback, but a tap during the update still gets its result: downloadLevelBundle
// finds this download in the table, raises its priority and leaves the callback waiting.
void LevelConfigHandler::updateLevelBundleForLevel(int levelId) {
    throwAssertForInvalidValue(levelId);
    // A first download waits for the player or the background downloader.
    if (isLevelBundleDownloadNeeded(levelId) || !isLevelBundleUpdateNeeded(levelId)) {
        return;
    }
    LevelConfigHandler* handler = getInstance();
    const std::shared_ptr<LevelConfigModel> record = sharedRecord(levelId);
    if (handler->m_levelBundleDownloaders.count(levelId) != 0 || !record || record->m_isResourceLocal) {
        return;
    }
    auto* downloader = new LevelBundleDownloader(record, &LevelConfigHandler::onLevelBundleDownload,
                                                 handler->m_httpManager, kBackgroundPriority);
    handler->m_levelBundleDownloaders[levelId] = downloader;
    downloader->downloadLevelBundle(true);
}

void LevelConfigHandler::downloadJackpotJsons(int levelId) {
    throwAssertForInvalidValue(levelId);
    LevelConfigHandler* handler = getInstance();
    const std::shared_ptr<LevelConfigModel> record = sharedRecord(levelId);
    if (handler->m_levelJackpotJsonDownloaders.count(levelId) != 0 || !record) {
        return;
    }
    auto* downloader = new LevelJackpotJsonDownloader(record, &LevelConfigHandler::onLevelJackpotJsonDownload);
    handler->m_levelJackpotJsonDownloaders[levelId] = downloader;
    downloader->downloadLevelJackpotJson();
}

// The outcome is ignored and no event is sent. Freeing the entry lets a later pass start the
// download again, after a failure too.
void LevelConfigHandler::onLevelJackpotJsonDownload(int levelId, bool /*success*/) {
    getInstance()->m_levelJackpotJsonDownloaders.erase(levelId);
}

void LevelConfigHandler::downloadLevelBundle(int levelId, DownloadCallback callback,
                                             IHttpTransfer::Priority priority) {
    throwAssertForInvalidValue(levelId);
    LevelConfigHandler* handler = getInstance();
    // Stored before the check for a running download, so the callback is in place whether it joins
    // that download or a new one that reports inside its start call. An empty callback leaves an
    // earlier one waiting; a replaced one is never called.
    if (callback) {
        handler->m_downloadCallbacks[levelId] = std::move(callback);
    }
    const auto running = handler->m_levelBundleDownloaders.find(levelId);
    if (running != handler->m_levelBundleDownloaders.end()) {
        running->second->setDownloadPriority(priority);
        return;
    }
    const std::shared_ptr<LevelConfigModel> record = sharedRecord(levelId);
    if (!record || record->m_isResourceLocal) {
        // Nothing will be downloaded, so whoever waits hears the result now: a game the catalogue
        // does not list fails, a game shipped with the app is ready.
        const auto waiting = handler->m_downloadCallbacks.find(levelId);
        if (waiting != handler->m_downloadCallbacks.end()) {
            // Moved out and erased before the call, because the callback may register a new one
            // for the same id.
            DownloadCallback ready = std::move(waiting->second);
            handler->m_downloadCallbacks.erase(waiting);
            ready(levelId, record != nullptr, record != nullptr);
        }
        return;
    }
    auto* downloader = new LevelBundleDownloader(record, &LevelConfigHandler::onLevelBundleDownload,
                                                 handler->m_httpManager, priority);
    handler->m_levelBundleDownloaders[levelId] = downloader;
    downloader->downloadLevelBundle(false);
}

void LevelConfigHandler::onLevelBundleDownload(int levelId, bool success) {
    LevelConfigHandler* handler = getInstance();
    handler->m_levelBundleDownloaders.erase(levelId);
    LevelDownloadResult result{levelId, success};
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT,
                                                                               &result);
    // Looked up only after the event, since a listener may have added, replaced or invalidated the
    // callback during the dispatch.
    const auto waiting = handler->m_downloadCallbacks.find(levelId);
    if (waiting != handler->m_downloadCallbacks.end()) {
        // Out of the table first: the callback may ask for the game again.
        DownloadCallback callback = std::move(waiting->second);
        handler->m_downloadCallbacks.erase(waiting);
        callback(levelId, success, true);
    }
}

// Drops only the callback: a running download continues and still sends its event. An id with
// nothing waiting is harmless.
void LevelConfigHandler::invalidateLevelDownloadCallbackForLevel(int levelId) {
    getInstance()->m_downloadCallbacks.erase(levelId);
}

void LevelConfigHandler::openAndStartLevel(int levelId, int stars, LockedCallback onLocked,
                                           DownloadDecisionCallback onDownloadDecision, DownloadCallback onReady) {
    const LevelUnlockStatus status = getLevelUnlockStatus(levelId, stars);
    if (status != LevelUnlockStatus::Unlocked && onLocked) {
        onLocked(levelId, status);
        return;
    }
    // An outdated bundle counts as needed too, so the player waits for the update before the game
    // starts. With a stored, current bundle for game 7, the calls are onDownloadDecision(7,
    // false), then onReady(7, true, false), both before this method returns.
    const bool needed = isLevelBundleDownloadNeeded(levelId) || isLevelBundleUpdateNeeded(levelId);
    if (onDownloadDecision) {
        onDownloadDecision(levelId, needed);
    }
    if (needed) {
        downloadLevelBundle(levelId, std::move(onReady), kTappedPriority);
    } else if (onReady) {
        onReady(levelId, true, false);
    }
}

// Counts downloads, not games: one game with its button, bundle and jackpot file all running adds
// 3.
size_t LevelConfigHandler::getRunningDownloadCount() {
    const LevelConfigHandler* handler = getInstance();
    return handler->m_levelButtonDownloaders.size() + handler->m_levelBundleDownloaders.size() +
           handler->m_levelJackpotJsonDownloaders.size();
}
