#pragma once

#include "engine/ui/TouchEventType.h"
#include "lobby/LevelUnlockStatus.h"
#include "lobby/tiles/LevelButton.h"

namespace engine {
class CustomEvent;
class CustomEventListener;
class Ref;
}  // namespace engine
class LevelDownloadProgressMeter;
class PlayerProgressManager;

// A game's tile in the lobby row: the game button plus its lock reason, its download button, the
// progress meter while the bundle arrives, the retry request when the player's download fails,
// the jackpot counter and the lock animation. The lobby layer forwards touches to it.
class MainMenuLevelButton : public LevelButton {
public:
    static constexpr int kJackpotCounterTag = 1010;
    static constexpr int kUnlockAnimationZ = 6;
    static constexpr int kProgressMeterZ = 222;
    static constexpr const char* kRetryPopupEvent = "OPEN_DOWNLOAD_FAILURE_RETRY_POPUP";

    // Autoreleased; null when the widget or the button scene cannot be built.
    static MainMenuLevelButton* create(int levelId, const PlayerProgressManager& playerProgressManager);
    ~MainMenuLevelButton() override;

    // Building steps, called once by create.
    void initializeFullUI();
    void initializeLockReasonUI(LevelUnlockStatus status);
    void addJackpotCounter();

    // What the lobby layer asks of a touched tile.
    void unlockLevelButtonAnimation();
    void setupObserverAndProgressUI();
    void downloadLevelButton();
    void downloadButtonPressed(engine::Ref* sender, engine::ui::TouchEventType phase);

    void addDownloadObserver();
    void removeDownloadObserver();
    void startProgressAnimation();
    void stopProgressAnimation();

    void onLevelBundleDownload(engine::CustomEvent* event);
    void onLevelBundleDownloadProgress(engine::CustomEvent* event);
    void onRetryLevelBundleDownload(engine::CustomEvent* event);
    void jackpotDataReset(engine::CustomEvent* event);

    LevelDownloadProgressMeter* getProgressMeter() const { return m_progressMeter.get(); }
    bool isUnlockAnimationRunning() const { return m_isUnlockAnimationRunning; }

private:
    MainMenuLevelButton(int levelId, const PlayerProgressManager& playerProgressManager);
    LevelUnlockStatus unlockStatus() const;
    // Adds a lock animation's scene at its z order; its "Pop_Up" node, or null.
    engine::Node* addUnlockAnimation(const std::string& scene, const std::string& spriteName);
    engine::CustomEventListener* listen(const char* event, void (MainMenuLevelButton::*handler)(engine::CustomEvent*),
                                        int priority);
    void forget(engine::CustomEventListener*& listener);

    const PlayerProgressManager& m_playerProgressManager;
    engine::ui::Widget* m_downloadButton = nullptr;
    engine::CustomEventListener* m_downloadListener = nullptr;
    engine::CustomEventListener* m_autoDownloadListener = nullptr;
    engine::CustomEventListener* m_downloadProgressListener = nullptr;
    engine::CustomEventListener* m_retryDownloadListener = nullptr;
    engine::CustomEventListener* m_jackpotResetListener = nullptr;
    bool m_isUnlockAnimationRunning = false;
    engine::RefPtr<LevelDownloadProgressMeter> m_progressMeter;
};
