#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/ui/TouchEventType.h"

namespace engine {
class CustomEvent;
class Timeline;
namespace ui {
class BitmapText;
class Button;
class Layout;
}  // namespace ui
}  // namespace engine

// The jackpot tab of a game scene for a level with a jackpot: a hidden tab with a show button,
// the open panel with the amount counting up toward the maximum, and a message that drops in to
// say whether the current bet qualifies (or that there is no network) and closes by itself 3 s
// later or when touched. Drawn gold while the player is eligible, silver while not. Whether the
// player left the panel open is stored ("jackpotIconOpen") and restored at the next game.
// The child with tag 0, when present, is the amount's running number animator.
class JackpotIcon : public engine::Layer {
public:
    static constexpr const char* kHiddenScene = "Jackpot_ui_hidden.csb";
    static constexpr const char* kSingleScene = "Jackpot_ui_singletab.csb";
    static constexpr const char* kEligibilityScene = "JackpotEligibility.csb";
    static constexpr const char* kIconOpenKey = "jackpotIconOpen";
    static constexpr const char* kAnimatorName = "JackpotIcon";
    static constexpr float kEligibilityCloseSeconds = 3.0f;
    // The not-eligible look of every timeline, and the last frame of the change to eligible.
    static constexpr int kNotEligibleFrame = 61;
    static constexpr int kEligibleChangeEndFrame = 90;

    // --- Life cycle ----------------------------------------------------------------------------
    // Autoreleased; null when init fails.
    static JackpotIcon* create(int gameId, bool isEligible);
    ~JackpotIcon() override;
    using engine::Layer::init;
    virtual bool init(int gameId, bool isEligible);
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;

    // --- What the game scene tells it ----------------------------------------------------------
    void updateEligible(bool isEligible);
    void runEligibilityCloseAnimation();
    void lockSchedule();
    void unlockSchedule();
    void activateEligibilitySchedule();
    void deactivateEligibilitySchedule();
    float getBgHeight() const;
    float getBgWidth() const;

    // --- Buttons -------------------------------------------------------------------------------
    virtual void onOpenButtonPressed(engine::Ref* sender, engine::ui::TouchEventType eventType);
    virtual void onHideButtonPressed(engine::Ref* sender, engine::ui::TouchEventType eventType);

    // --- Steps ---------------------------------------------------------------------------------
    void updateJackpotUI();
    void addNumberAnimator(int gameId);
    void jackpotWon(engine::CustomEvent* event);
    void updateTabState(bool isOpen);
    void save();
    void load();
    void runOpenAnimation();
    void runCloseAnimation();
    void runEligibilityOpenAnimation();
    void runSwitchHiddenAnimation(bool isGold);
    void scheduleEligibilityClose(float dt);
    std::string getPrefix() const { return m_isEligible ? "gold" : "silver"; }

    int getGameId() const { return m_gameId; }
    bool isEligible() const { return m_isEligible; }
    bool isEligibilityOpen() const { return m_isEligibilityOpen; }
    bool isScheduleLocked() const { return m_isScheduleLocked; }
    bool isEligibilityScheduleStopped() const { return m_isEligibilityScheduleStopped; }
    engine::Node* getHiddenNode() const { return m_hiddenNode; }
    engine::Node* getSingleNode() const { return m_singleNode; }
    engine::Timeline* getHiddenNodeTimeline() const { return m_hiddenNodeTimeline; }
    engine::Timeline* getSingleNodeTimeline() const { return m_singleNodeTimeline; }
    engine::Timeline* getEligibilityNodeTimeline() const { return m_eligibilityNodeTimeline; }

protected:
    JackpotIcon() = default;

private:
    engine::Node* loadPart(const char* scene);
    engine::Timeline* loadTimeline(const char* scene, engine::Node* node, const char* missing);
    void addTouchBlocker();
    bool isOffline() const;

    int m_gameId = 0;
    bool m_isEligible = false;
    engine::Node* m_rewardBg = nullptr;
    engine::Node* m_hiddenNode = nullptr;
    engine::Node* m_singleNode = nullptr;
    engine::Node* m_eligibilityNode = nullptr;
    engine::Node* m_noNetworkOffNode = nullptr;
    engine::Node* m_noNetworkOnNode = nullptr;
    engine::ui::Button* m_showButton = nullptr;
    engine::ui::Button* m_hideButton = nullptr;
    engine::ui::BitmapText* m_rewardAmountText = nullptr;
    engine::ui::BitmapText* m_messageText = nullptr;
    engine::RefPtr<engine::CustomEventListener> m_winListener;
    engine::RefPtr<engine::CustomEventListener> m_playerWinListener;
    engine::RefPtr<engine::CustomEventListener> m_internetStateListener;
    engine::ui::Layout* m_rewardAmountBounds = nullptr;
    engine::ui::Layout* m_messageBounds = nullptr;
    engine::Timeline* m_hiddenNodeTimeline = nullptr;
    engine::Timeline* m_singleNodeTimeline = nullptr;
    engine::Timeline* m_eligibilityNodeTimeline = nullptr;
    engine::Node* m_messageBg = nullptr;
    bool m_isEligibilityOpen = true;
    bool m_isEligibilityScheduleStopped = false;
    bool m_isScheduleLocked = false;
    float m_eligibilityCloseTimer = kEligibilityCloseSeconds;
};
