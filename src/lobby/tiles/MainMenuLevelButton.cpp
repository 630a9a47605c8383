/*
 * Builds a lobby tile on the base button and keeps it in step with its game's lock, bundle and
 * jackpot. A download runs in a circle: listeners and meter are set up, the bundle is requested,
 * progress events feed the meter, and the result event takes the meter down. Success also drops
 * the download listeners; when the player's download fails they stay, so that a retry event can
 * start the circle again.
 */
#include "lobby/tiles/MainMenuLevelButton.h"

#include <cstdint>
#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "level/progress/PlayerProgressManager.h"
#include "lobby/LevelBundleAutodownloader.h"
#include "lobby/LevelBundleDownloader.h"
#include "lobby/LevelConfigHandler.h"
#include "lobby/tiles/LevelDownloadProgressMeter.h"
#include "rewards/JackpotLevelCounter.h"
#include "rewards/JackpotSystemHandler.h"

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kLockedGrey(117, 117, 117);
const engine::Color3B kDownloadingDim(49, 49, 49);

const char* dayWord(int days) { return days == 1 ? "DAY" : "DAYS"; }

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

bool isDaysLock(LevelUnlockStatus status) {
    return status == LevelUnlockStatus::LockedByConsecutiveDays || status == LevelUnlockStatus::LockedByDays;
}

}  // namespace

// The RefPtr holds the new tile through the steps, so an early return releases a half-built one.
// createUI has to succeed before initializeFullUI, which relies on m_buttonNode.
MainMenuLevelButton* MainMenuLevelButton::create(int levelId, const PlayerProgressManager& playerProgressManager) {
    engine::RefPtr<MainMenuLevelButton> tile =
        NodeCreation::adopt(new (std::nothrow) MainMenuLevelButton(levelId, playerProgressManager));
    if (!tile || !tile->init() || !tile->createUI()) {
        return nullptr;
    }
    tile->initializeFullUI();
    return NodeCreation::autoreleased(tile);
}

MainMenuLevelButton::MainMenuLevelButton(int levelId, const PlayerProgressManager& playerProgressManager)
    : LevelButton(levelId), m_playerProgressManager(playerProgressManager) {}

// The listeners call back through a bare this, so those still registered must go before the tile
// does. removeDownloadObserver does not cover the jackpot listener, which needs its own call.
MainMenuLevelButton::~MainMenuLevelButton() {
    stopProgressAnimation();
    removeDownloadObserver();
    forget(m_jackpotResetListener);
}

// Worked out afresh from the current stars at each call, so a tile built as locked can get another
// answer later, although its lock frame was set at build time.
LevelUnlockStatus MainMenuLevelButton::unlockStatus() const {
    return LevelConfigHandler::getLevelUnlockStatus(m_levelId, m_playerProgressManager.getCurrentStars());
}

// The returned pointer has to be kept in a member, because forget needs it to unregister the
// handler.
engine::CustomEventListener* MainMenuLevelButton::listen(const char* event,
                                                         void (MainMenuLevelButton::*handler)(engine::CustomEvent*),
                                                         int priority) {
    auto* listener = engine::CustomEventListener::create(
        event, [this, handler](engine::CustomEvent* custom) { (this->*handler)(custom); });
    dispatcher()->addEventListenerWithFixedPriority(listener, priority);
    return listener;
}

// Takes the pointer by reference and nulls it, so a second call does nothing and
// addDownloadObserver can register the listener anew.
void MainMenuLevelButton::forget(engine::CustomEventListener*& listener) {
    if (listener != nullptr) {
        dispatcher()->removeEventListener(listener);
        listener = nullptr;
    }
}

void MainMenuLevelButton::initializeFullUI() {
    m_downloadButton = UIChildCaster::getChildByName<engine::ui::Button>(m_buttonNode, "Download_Button");
    if (m_downloadButton != nullptr) {
        m_downloadButton->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType phase) { downloadButtonPressed(sender, phase); });
    }
    const LevelUnlockStatus status = unlockStatus();
    const bool unlocked = status == LevelUnlockStatus::Unlocked;
    if (auto* lockFrame = UIChildCaster::getChildByName<engine::ui::Layout>(m_buttonNode, "Lock_Frame")) {
        lockFrame->setVisible(!unlocked);
    }
    if (engine::Node* lockImage = m_buttonNode->getChildByName("Lock_Image")) {
        lockImage->setVisible(!unlocked);
    }
    // A locked game offers no download, even when its bundle is still needed.
    if (m_downloadButton != nullptr) {
        m_downloadButton->setVisible(unlocked && LevelConfigHandler::isLevelBundleDownloadNeeded(m_levelId));
    }
    if (m_bodySprite != nullptr) {
        m_bodySprite->setColor(unlocked ? kWhite : kLockedGrey);
    }
    m_jackpotResetListener =
        listen(JackpotSystemHandler::kJackpotDataResetEvent, &MainMenuLevelButton::jackpotDataReset, 2);
    initializeLockReasonUI(status);
    addJackpotCounter();
    animateLevelButton(unlockStatus() == LevelUnlockStatus::Unlocked);
    setTouchEnabled(true);
    // Listening from the start lets a bundle fetched by the autodownloader hide the download
    // button, though the player never touched this tile.
    if (m_autoDownloadListener == nullptr) {
        m_autoDownloadListener =
            listen(LevelBundleAutodownloader::kAutoDownloadEvent, &MainMenuLevelButton::onLevelBundleDownload, 1);
    }
}

// Shows the condition that matches the lock, stars or days, by hiding the other one and filling in
// its number. For an unlocked tile neither branch runs. Without the "Unlock_By" node the method
// ends early, and the premium overlay is skipped too.
void MainMenuLevelButton::initializeLockReasonUI(LevelUnlockStatus status) {
    auto* lockFrame = UIChildCaster::getChildByName<engine::ui::Layout>(m_buttonNode, "Lock_Frame");
    auto* bounds = UIChildCaster::getChildByName<engine::ui::Layout>(lockFrame, "Unlock_By_Bounds");
    engine::Node* unlockBy = lockFrame != nullptr ? lockFrame->getChildByName("Unlock_By") : nullptr;
    if (unlockBy == nullptr) {
        return;
    }
    const engine::Size boundsSize = bounds != nullptr ? bounds->getContentSize() : engine::Size();
    auto* atLevel = UIChildCaster::getChildByName<engine::Node>(unlockBy, "Unlock_At_Level");
    auto* byDays = UIChildCaster::getChildByName<engine::Node>(unlockBy, "Unlock_By_Days");
    if (status == LevelUnlockStatus::LockedByStars) {
        if (byDays != nullptr) {
            byDays->setVisible(false);
        }
        if (auto* number = UIChildCaster::getChildByName<engine::ui::BitmapText>(atLevel, "txtLevelNo")) {
            number->setString(std::to_string(LevelConfigHandler::getUnlockStarsRequired(m_levelId)));
            CommonModuleUtils::autofitString(number, boundsSize, 0);
        }
    } else if (isDaysLock(status)) {
        if (atLevel != nullptr) {
            atLevel->setVisible(false);
        }
        const int days = LevelConfigHandler::getTotalUnlockDaysForLevel(m_levelId);
        if (auto* word = UIChildCaster::getChildByName<engine::ui::BitmapText>(byDays, "txtDay")) {
            word->setString(dayWord(days));
        }
        if (auto* number = UIChildCaster::getChildByName<engine::ui::BitmapText>(byDays, "txtDayNo")) {
            number->setString(std::to_string(days));
            CommonModuleUtils::autofitString(number, boundsSize, 0);
        }
        // The overlay belongs to days locks and is optional: it needs both the holder in the
        // button scene and a scene file for the design, such as "Premium_7.csb" for design 7.
        const std::string premium = CommonModuleUtils::getStdStringWithFormat("Premium_%d.csb", m_levelDesignId);
        engine::Node* holder = UIChildCaster::getChildByName<engine::Node>(m_buttonNode, "Premium");
        if (holder != nullptr && engine::FileUtils::getInstance()->fileExists(premium)) {
            if (engine::Node* overlay = engine::SceneLoader::createNode(premium)) {
                overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
                holder->addChild(overlay);
            }
            if (engine::Timeline* timeline = engine::SceneLoader::createTimeline(premium)) {
                runAction(timeline);
                timeline->playFrom(0, true);
            }
        }
    }
}

// Runs at build time and again after each jackpot reset. The old counter is found by its tag and
// removed first, so counters do not pile up. The removal comes before the configuration check, so
// a game whose jackpot is no longer configured loses its counter.
void MainMenuLevelButton::addJackpotCounter() {
    auto* holder = UIChildCaster::getChildByName<engine::ui::Layout>(m_buttonNode, "jackpot");
    if (holder == nullptr) {
        return;
    }
    holder->removeChildByTag(kJackpotCounterTag, true);
    if (!JackpotSystemHandler::isJackpotConfigured(m_levelId)) {
        return;
    }
    if (JackpotLevelCounter* counter = JackpotLevelCounter::create(m_levelId, m_levelDesignId)) {
        counter->setTag(kJackpotCounterTag);
        holder->addChild(counter);
    }
}

// Looks two levels down: the named sprite in the scene, then that sprite's "Pop_Up" child. On null
// the caller plays nothing.
engine::Node* MainMenuLevelButton::addUnlockAnimation(const std::string& scene, const std::string& spriteName) {
    engine::Node* root = engine::SceneLoader::createNode(scene);
    if (root == nullptr) {
        return nullptr;
    }
    addChild(root, kUnlockAnimationZ);
    auto* sprite = UIChildCaster::getChildByName<engine::Sprite>(root, spriteName);
    return UIChildCaster::getChildByName<engine::Node>(sprite, "Pop_Up");
}

// Picks a scene by the kind of lock, fills its texts and plays it once. While it plays, further
// calls are dropped before the sound. An unlocked tile gets the click sound and nothing else.
void MainMenuLevelButton::unlockLevelButtonAnimation() {
    if (m_isUnlockAnimationRunning) {
        return;
    }
    SoundsHandler::playSfx("btn-click");
    const LevelUnlockStatus status = unlockStatus();
    std::string scene;
    engine::Node* popUp = nullptr;
    if (status == LevelUnlockStatus::LockedByStars) {
        scene = CommonModuleUtils::getStdStringWithFormat("Unlock_At_Level_%d.csb", m_levelDesignId);
        popUp = addUnlockAnimation(scene, "Unlock_At_Level");
        auto* text = UIChildCaster::getChildByName<engine::Node>(popUp, "Text");
        if (auto* label = UIChildCaster::getChildByName<engine::ui::BitmapText>(text, "BitmapFontLabel_3")) {
            label->setString(std::to_string(LevelConfigHandler::getUnlockStarsRequired(m_levelId)));
        }
    } else if (isDaysLock(status)) {
        scene = CommonModuleUtils::getStdStringWithFormat("Unlock_By_Days_%d.csb", m_levelDesignId);
        popUp = addUnlockAnimation(scene, "Unlock_By_Days");
        auto* text = UIChildCaster::getChildByName<engine::Node>(popUp, "Text");
        const bool consecutive = status == LevelUnlockStatus::LockedByConsecutiveDays;
        // The scene holds two wordings, one of which is hidden: a consecutive-days lock fills
        // type2, a plain days lock type1. With a total of 5 and 1 remaining, the texts read "5
        // DAYS" and "1 DAY".
        auto* hidden = UIChildCaster::getChildByName<engine::Node>(text, consecutive ? "type1" : "type2");
        auto* filled = UIChildCaster::getChildByName<engine::Node>(text, consecutive ? "type2" : "type1");
        if (hidden != nullptr) {
            hidden->setVisible(false);
        }
        const int total = LevelConfigHandler::getTotalUnlockDaysForLevel(m_levelId);
        const int remaining = LevelConfigHandler::getRemainingUnlockDaysForLevel(m_levelId);
        if (auto* toPlay = UIChildCaster::getChildByName<engine::ui::BitmapText>(filled, "txtDaysToBePlay")) {
            toPlay->setString(CommonModuleUtils::getStdStringWithFormat("%d %s", total, dayWord(total)));
        }
        if (auto* toGo = UIChildCaster::getChildByName<engine::ui::BitmapText>(filled, "txtDaysToGo")) {
            toGo->setString(CommonModuleUtils::getStdStringWithFormat("%d %s", remaining, dayWord(remaining)));
        }
    } else {
        return;
    }
    if (popUp == nullptr) {
        return;
    }
    engine::Timeline* timeline = engine::SceneLoader::createTimeline(scene);
    if (timeline == nullptr) {
        return;
    }
    // Raised only once the popup and the timeline exist, because the last-frame callback is what
    // clears it. Raised earlier, a failed load would block the animation for good.
    m_isUnlockAnimationRunning = true;
    runAction(timeline);
    timeline->setLastFrameCallback([this, timeline] {
        m_isUnlockAnimationRunning = false;
        timeline->clearLastFrameCallback();
    });
    timeline->playFrom(0, false);
}

void MainMenuLevelButton::downloadButtonPressed(engine::Ref* sender, engine::ui::TouchEventType phase) {
    GAME_ASSERT(dynamic_cast<engine::ui::Button*>(sender) != nullptr, "Sender should only be Button");
    if (phase == engine::ui::TouchEventType::Ended) {
        SoundsHandler::playSfx("btn-click");
        downloadLevelButton();
    }
}

// Requests nothing itself, so it can also show a download that is already under way. Touches stay
// off until onLevelBundleDownload handles a result for this game.
void MainMenuLevelButton::setupObserverAndProgressUI() {
    addDownloadObserver();
    setTouchEnabled(false);
    if (m_downloadButton != nullptr) {
        m_downloadButton->setVisible(false);
    }
    startProgressAnimation();
}

void MainMenuLevelButton::downloadLevelButton() {
    // The listeners go in before the request, so a result that arrives at once, even during the
    // call, still finds them.
    setupObserverAndProgressUI();
    LevelConfigHandler::downloadLevelBundle(m_levelId, nullptr, IHttpTransfer::PRIORITY_HIGH);
}

// The null checks keep a repeated call from registering a handler twice, which would handle one
// event twice. That matters on a retry, where the listeners of the failed attempt are still in
// place, and for the autodownload listener, which initializeFullUI has already added.
void MainMenuLevelButton::addDownloadObserver() {
    if (m_downloadListener == nullptr) {
        m_downloadListener =
            listen(EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT, &MainMenuLevelButton::onLevelBundleDownload, 1);
    }
    if (m_autoDownloadListener == nullptr) {
        m_autoDownloadListener =
            listen(LevelBundleAutodownloader::kAutoDownloadEvent, &MainMenuLevelButton::onLevelBundleDownload, 1);
    }
    if (m_downloadProgressListener == nullptr) {
        m_downloadProgressListener =
            listen(LevelBundleDownloader::kProgressEvent, &MainMenuLevelButton::onLevelBundleDownloadProgress, 1);
    }
    if (m_retryDownloadListener == nullptr) {
        m_retryDownloadListener =
            listen(EventNames::LEVEL_BUNDLE_RETRY_DOWNLOAD_EVENT, &MainMenuLevelButton::onRetryLevelBundleDownload, 1);
    }
}

void MainMenuLevelButton::removeDownloadObserver() {
    forget(m_downloadListener);
    forget(m_autoDownloadListener);
    forget(m_downloadProgressListener);
    forget(m_retryDownloadListener);
}

void MainMenuLevelButton::startProgressAnimation() {
    m_buttonNode->setColor(kDownloadingDim);
    m_progressMeter = NodeCreation::adopt(new (std::nothrow) LevelDownloadProgressMeter(m_levelDesignId));
    if (!m_progressMeter || !m_progressMeter->init()) {
        m_progressMeter = nullptr;
        return;
    }
    m_progressMeter->initializeUI();
    addChild(m_progressMeter.get(), kProgressMeterZ);
}

// Does nothing without a meter, so the destructor can call it whether or not a download is
// showing. Clearing the pointer also keeps later progress events from reaching a removed meter.
void MainMenuLevelButton::stopProgressAnimation() {
    if (!m_progressMeter) {
        return;
    }
    m_progressMeter->removeFromParent(true);
    m_progressMeter = nullptr;
    m_buttonNode->setColor(kWhite);
}

void MainMenuLevelButton::onLevelBundleDownloadProgress(engine::CustomEvent* event) {
    GAME_ASSERT(event->getUserData() != nullptr, "Userdata should not be NULL");
    const auto* progress = static_cast<const LevelBundleDownloader::Progress*>(event->getUserData());
    // Tiles share this event, so each picks out its own game by id. With 3 pending of 4 requested,
    // the meter jumps to 25.
    if (progress->levelId == m_levelId && m_progressMeter) {
        m_progressMeter->updateProgressMeter(progress->pendingDownloads, progress->requestedDownloads);
    }
}

// Serves both the player's download and the autodownloader's, told apart by the event name.
// Success clears the download display in either case. A failed autodownload opens no retry popup
// and only turns touches back on.
void MainMenuLevelButton::onLevelBundleDownload(engine::CustomEvent* event) {
    GAME_ASSERT(event->getUserData() != nullptr, "Userdata should not be NULL");
    const auto* result = static_cast<const LevelDownloadResult*>(event->getUserData());
    if (result->levelId != m_levelId) {
        return;
    }
    // The event is read before the listeners go: removing them may end the dispatch's hold.
    const bool playersDownload = event->getEventName() == EventNames::LEVEL_BUNDLE_DOWNLOAD_EVENT;
    if (result->success) {
        removeDownloadObserver();
        stopProgressAnimation();
        if (m_downloadButton != nullptr) {
            m_downloadButton->setVisible(false);
        }
    } else if (playersDownload) {
        stopProgressAnimation();
        int32_t levelId = m_levelId;
        // The event carries the address of a local variable, so a receiver has to copy the id
        // during the dispatch and must not keep the pointer.
        dispatcher()->dispatchCustomEvent(kRetryPopupEvent, &levelId);
        if (m_downloadButton != nullptr) {
            m_downloadButton->setVisible(true);
        }
    }
    setTouchEnabled(true);
}

// Here the id is packed into the user-data pointer itself: for game 12 the pointer's value is 12,
// and it must not be dereferenced. kRetryPopupEvent differs, as it sends an address.
void MainMenuLevelButton::onRetryLevelBundleDownload(engine::CustomEvent* event) {
    if (reinterpret_cast<intptr_t>(event->getUserData()) == m_levelId) {
        downloadLevelButton();
    }
}

// The event's data is ignored, so the tile rebuilds its counter whatever the event carries.
void MainMenuLevelButton::jackpotDataReset(engine::CustomEvent*) { addJackpotCounter(); }
