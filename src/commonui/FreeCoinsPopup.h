#pragma once

#include <functional>
#include <memory>

#include "ads/IAdListener.h"
#include "commonui/BasicPopup.h"
#include "engine/base/Types.h"

class IEngineDelegate;

namespace engine::ui {
class Button;
}

// The hub where the player earns coins without paying: a rewarded video for a fixed reward, the
// advertising network's offer wall, and a share through the device's share sheet, each button
// enabled only while its option is available today. While an option runs the popup steps aside
// (its disappear animation, still attached), and whatever the option ends in (a reward, none, a
// failure, no answer at all) it comes back with its buttons brought up to date; only the close
// button and the back key really close it, and only that runs the close callback.
//
// It listens to the advertising manager only while it waits for an ad it asked for; the
// destructor unregisters it, so no ad outcome reaches a popup that is gone.
class FreeCoinsPopup : public BasicPopup, public IAdListener {
public:
    static constexpr const char* kScene = "FreeCoins.csb";
    static constexpr long long kVideoReward = 300000;
    // Disabled option buttons are tinted with it.
    static constexpr engine::Color3B kDisabledColour{192, 192, 192};
    // The share sheet takes the app to the background, where the engine clock stands still; a
    // share still unanswered this long after that is not answered at all, and the popup returns.
    static constexpr float kShareAnswerTimeoutSeconds = 60.0f;

    // --- Life cycle ------------------------------------------------------------------------
    // Neither attached nor shown: the opener calls showPopup. Null when it cannot be initialised.
    static FreeCoinsPopup* create(const std::shared_ptr<IEngineDelegate>& engineDelegate,
                                  const std::function<void()>& closeCallback);
    ~FreeCoinsPopup() override;

    using BasicPopup::init;
    bool init() override;

    // --- Options ---------------------------------------------------------------------------
    void watchVideoButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void specialOfferButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void shareButtonPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Each option button enabled only while its option is available, greyed out otherwise.
    void updateUIState();

    // --- Follow-ups, shown while the popup stands aside ------------------------------------
    // Collecting credits the amount and brings the popup back.
    void openCoinCollectPopup(long long amount);
    // The offer wall pays by its own route; the message only tells the player so.
    void openWallOfferPopup();

    // --- Advertising manager ---------------------------------------------------------------
    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;

    const std::shared_ptr<IEngineDelegate>& getEngineDelegate() const { return m_engineDelegate; }
    long long getVideoReward() const { return m_videoReward; }

protected:
    void onHideStarted() override;
    void onHideFinished() override;

private:
    // Where the popup is: on screen and free to start an option, waiting on screen for an ad it
    // asked for, standing aside for an option or its follow-up, or closing for good.
    enum class State { Shown, WaitingForAd, SteppedAside, Closing };

    FreeCoinsPopup(const std::shared_ptr<IEngineDelegate>& engineDelegate, const std::function<void()>& closeCallback);

    void stepAside(const std::function<void()>& then);
    void comeBack();
    void onShared(int reward);

    std::shared_ptr<IEngineDelegate> m_engineDelegate;  // credits the coins an option earns
    std::function<void()> m_closeCallback;              // may be empty
    long long m_videoReward = kVideoReward;
    engine::ui::Button* m_btnShareGame = nullptr;
    engine::ui::Button* m_btnWatchVideo = nullptr;
    engine::ui::Button* m_btnSpecialOffer = nullptr;
    State m_state = State::Shown;
    bool m_waitingForShare = false;
};
