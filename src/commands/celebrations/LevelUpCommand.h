#pragma once

#include <functional>

#include "ads/IAdListener.h"
#include "commands/CallbackGuard.h"
#include "commands/Command.h"
#include "commonui/popups/LevelUpOfferActivationType.h"
#include "commonui/popups/LevelUpPopupData.h"
#include "engine/base/WeakRef.h"
#include "store/ISpecialOfferListener.h"
#include "store/SpecialOfferActivationMethod.h"
#include "store/SpecialOfferType.h"

class GameModeManager;
class LevelUpPopup;
class PlayerProgressManager;

// The level-up popup after a spin that raised the player's star level: the new level, the bonus
// the level-up already credited, the new maximum bet, the game it unlocked, and the level-up
// multiplier offer. An offer the player already owns multiplies the bonus at once; one the
// player may still take is shown as a video ad or as the offer dialog, and pays the rest of the
// multiplied bonus when taken. Completes when the popup's sequence is over (after the
// game-unlocked popup, if any); the pending level-up reward is then cleared and the bet controls
// refresh ("BET_CHANGED_EVENT").
//
// Listens for special-offer results from construction until the sequence ends, and for the ads
// handler's outcome while a video plays; both registrations go with the command at the latest.
class LevelUpCommand : public Command, public ISpecialOfferListener, public IAdListener {
public:
    using CollectCallback = std::function<void()>;
    using LevelCallback = std::function<void(int)>;

    static constexpr SpecialOfferType kOfferType = SpecialOfferType::LEVEL_UP_MULTIPLIER;
    // The star level whose arrival the business analytics hear of.
    static constexpr int kAchievedLevelEventStars = 5;

    // `collectCallback` runs when the player collects, `levelCallback` with the unlocked game
    // when the player chose to open it.
    LevelUpCommand(PlayerProgressManager& playerProgressManager, const GameModeManager& gameModeManager,
                   int starsBeforeSpin, CollectCallback collectCallback, const LevelCallback& levelCallback);
    ~LevelUpCommand() override;

    // --- What the popup reports --------------------------------------------------------------
    void specialOfferClickedCallback();
    void onLevelUpSequenceComplete();
    // Credits the rest of bonus × multiplier and shows the multiplied amount.
    void multiplyLevelUpBonusAmount();
    LevelUpOfferActivationType getLevelUpActivationType(SpecialOfferActivationMethod method) const;

    // --- Listeners ---------------------------------------------------------------------------
    void onSpecialOfferResult(const sOfferResponseData& result) override;
    void onAdStarted(unsigned adType) override;
    void onAdClosed(unsigned adType, bool giveReward) override;
    void onAdFailed(unsigned adType, unsigned failSubevent) override;

    const LevelUpPopupData& getPopupData() const { return m_popupData; }
    LevelUpOfferActivationType getActivationType() const { return m_activationType; }
    LevelUpPopup* getLevelUpPopup() const { return m_levelUpPopup.get(); }

protected:
    void virtualStart() override;

private:
    // The highest game that the stars reached in this spin unlock; 0 when none.
    int findUnlockedLevelIndex(int currentStars) const;
    void presentOffer();
    void stopListeningForAds();

    LevelUpPopupData m_popupData;
    PlayerProgressManager& m_playerProgressManager;
    const GameModeManager& m_gameModeManager;
    int m_starsBeforeSpin;
    CollectCallback m_collectCallback;
    LevelCallback m_levelCallback;
    LevelUpOfferActivationType m_activationType = LevelUpOfferActivationType::NoOffer;
    engine::WeakRef<LevelUpPopup> m_levelUpPopup;  // the popup layer owns the popup
    SpecialOfferType m_offerType = kOfferType;
    bool m_isAdListener = false;
    CallbackGuard m_guard;
};
