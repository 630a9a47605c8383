#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "hud/topbar/TopBarType.h"
#include "hud/topbar/TopBarXPOfferState.h"

namespace engine {
class CustomEvent;
class Sprite;
class Timeline;
namespace ui {
class BitmapText;
class Button;
}  // namespace ui
}  // namespace engine

class AbstractExperienceManager;
class ClippingProgressBar;
class DropDownMenu;
class ExperienceUpdater;
class NumberAnimator;
class PlayerProgressManager;

// The strip across the top of the lobby and of the game scene: credits and gems that roll up
// when they change, the star level with its experience bars, the menu, scene and buy buttons,
// and the landing point of coin and gem flights. It is not a scene of its own: its nodes lie in
// the owner's editor scene below the parent it is given ("TopBar.csb" with "nodeTopBar" as a
// direct child); the top bar finds them by name and adds itself to the parent as an empty node
// that owns the handlers, listeners and schedules.
//
// The shop, buy and deal buttons take taps only while the store reports its products verified
// and the owner has not disabled the bar. Main thread only.
class TopBar : public engine::Node {
public:
    using BackButtonCallback = std::function<void()>;

    static constexpr const char* kSceneFile = "TopBar.csb";
    static constexpr const char* kParticleFxAnimation = "particleFx";
    static constexpr const char* kBuyCoinsGlowAnimation = "particleEffect";
    static constexpr const char* kPromotionButtonPressedEvent = "ON_PROMOTION_BUTTON_PRESSED";
    static constexpr float kRollUpDuration = 2.0f;
    static constexpr float kDealCheckInterval = 1.0f;

    // --- Life cycle ---------------------------------------------------------------------------
    // Null when `init` fails; else already a child of `parent`. The experience manager is required.
    static TopBar* create(engine::Node* parent, PlayerProgressManager& playerProgressManager,
                          std::shared_ptr<const AbstractExperienceManager> experienceManager, TopBarType kind);
    ~TopBar() override;
    void onExit() override;
    using engine::Node::init;
    virtual bool init(engine::Node* parent, TopBarType kind);

    // --- Credits and gems ---------------------------------------------------------------------
    void updateCredits(long long credits);
    void updateGems(long long gems);
    // Rolls the credits label from the number it shows to the player's credits over 2 s.
    void animateCredits(bool playSound);
    void onCreditsUpdated(engine::CustomEvent* event);
    void onGemsUpdated(engine::CustomEvent* event);

    // --- Experience ---------------------------------------------------------------------------
    void updateExperience(int starLevel, double experience, bool showEffect);
    void switchExpProgress(bool narrow);

    // --- Buttons ------------------------------------------------------------------------------
    void enableButtons(bool enabled);
    void setBackButtonCallback(BackButtonCallback callback);
    void btnMenuPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnBackPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnBuyCoinsPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void btnDealPressed(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    void checkAndUpdateDealButtonStatus(float dt);
    void onProductsRequestSuccess(engine::CustomEvent* event);
    void handleUIEvent(engine::Ref* sender) const;

    // --- Flights and effects ------------------------------------------------------------------
    engine::Vec2 getCoinGlobalPosition() const;
    engine::Vec2 getGemGlobalPosition() const;
    engine::Vec2 getRubyGlobalPosition() const;
    void onShowIconFlyAnimation(engine::CustomEvent* event);
    void playParticleFx();

    // --- XP offer display ---------------------------------------------------------------------
    // While the experience offer runs, the offer bar replaces the regular bar; its caption cycles
    // every 6 s through the countdown, "LEVEL BLAST", the percentage and the multiplier.
    static constexpr const char* kFirstTextAnimation = "FirstText";
    static constexpr const char* kSecondTextAnimation = "SecondText";
    static constexpr const char* kIgniteFlameAnimation = "IgniteFlame";
    static constexpr float kOfferAnimationInterval = 6.0f;
    static constexpr float kOfferTimerInterval = 1.0f;
    static constexpr float kOfferTooltipDuration = 3.0f;

    void switchXPOffer(bool on);
    void scheduleOfferAnimation(float dt);
    void scheduleOfferTimer(float dt);
    // Formats the countdown; it reaches the labels only while the countdown caption stands.
    void setOfferTimeLeft(int seconds);
    void playSwitchTextAnimation(TopBarXPOfferState state);
    // The end of "FirstText" on offer bar `index` (0 narrow, 1 wide): the new caption arrives.
    void endAnimation(engine::Timeline* timeline, int index);
    void updateXPTootips();
    void updateXPTootipNode(engine::Node* tooltip);
    void showOfferTooltip();
    void hideOfferTooltip(float dt);
    void addTouchOffer();

    TopBarXPOfferState getXPOfferState() const { return m_xpOfferState; }
    const std::string& getOfferTimeText() const { return m_offerTimeText; }
    bool isSwitchingText() const { return m_isSwitchingText; }

    DropDownMenu* getDropDownMenu() const { return m_dropDownMenu; }
    ExperienceUpdater* getRegularExperienceUpdater() const { return m_regularExperienceUpdater.get(); }
    ExperienceUpdater* getBlastExperienceUpdater() const { return m_blastExperienceUpdater.get(); }

protected:
    TopBar(PlayerProgressManager& playerProgressManager,
           std::shared_ptr<const AbstractExperienceManager> experienceManager);

private:
    template <class U, class... A>
    friend U* ::engine::createObject(A&&...);

    // The steps of init, in the order they run.
    void initCreditsAndGems(engine::Node* parent);
    void initExperienceBars();
    void initLevelBlast();
    void initMenuAndSceneButton(TopBarType kind);
    void initBuyCoinsButtons();
    void listenToProgressAndOffers();
    bool isStoreReady() const;
    void addListener(const std::string& eventName, int priority, void (TopBar::*handler)(engine::CustomEvent*));
    void setBuyButtonsEnabled(bool enabled);
    void playBuyCoinsGlow();
    void onOfferStart(engine::CustomEvent* event);
    void onOfferEnd(engine::CustomEvent* event);
    void onOfferTimerTick(engine::CustomEvent* event);
    void startXPOfferDisplay(int multiplier);
    void scheduleOfferUpdates();
    void unscheduleOfferUpdates();
    bool onOfferTouchBegan(const engine::Vec2& location);
    void showOfferTooltips(bool visible);

    engine::Node* m_topBarNode = nullptr;
    engine::Node* m_regularNode = nullptr;
    engine::Node* m_blastNode = nullptr;
    engine::Node* m_regularProgressBig = nullptr;
    engine::Node* m_regularProgressSmall = nullptr;
    engine::Node* m_levelBlastBig = nullptr;
    engine::Node* m_levelBlastSmall = nullptr;
    DropDownMenu* m_dropDownMenu = nullptr;
    engine::Sprite* m_coinIcon = nullptr;
    engine::Sprite* m_gemIcon = nullptr;
    engine::Node* m_coinsFx = nullptr;
    engine::Node* m_gemFx = nullptr;
    engine::Node* m_xpFx = nullptr;
    engine::RefPtr<engine::Timeline> m_timeline;
    engine::ui::BitmapText* m_txtCredits = nullptr;
    engine::ui::BitmapText* m_txtGems = nullptr;
    engine::ui::BitmapText* m_txtStars = nullptr;
    engine::ui::BitmapText* m_txtRubyPercentageBig = nullptr;
    engine::ui::BitmapText* m_txtRubyPercentageSmall = nullptr;
    engine::ui::BitmapText* m_txtDealTimer = nullptr;
    ClippingProgressBar* m_rubyBarBig = nullptr;
    ClippingProgressBar* m_rubyBarSmall = nullptr;
    ClippingProgressBar* m_rubyBarBlastBig = nullptr;
    ClippingProgressBar* m_rubyBarBlastSmall = nullptr;
    engine::Node* m_rubyTargetBig = nullptr;
    engine::Node* m_rubyTargetSmall = nullptr;
    engine::Node* m_buyCoinsButtonNode = nullptr;
    engine::Node* m_buyCoinsDealNode = nullptr;
    engine::Node* m_buyCoinsNode = nullptr;
    engine::ui::Button* m_btnBuyCoins = nullptr;
    engine::ui::Button* m_btnHalfBuyCoins = nullptr;
    engine::ui::Button* m_btnHalfDeal = nullptr;
    engine::ui::Button* m_btnMenu = nullptr;
    engine::ui::Button* m_sceneButton = nullptr;
    engine::ui::Button* m_btnShop = nullptr;
    engine::Timeline* m_buyCoinsTimeline = nullptr;  // run by "nodeBuyCoinsButton"
    std::vector<engine::Timeline*> m_blastTimelines;  // run by the small, then the big blast node
    NumberAnimator* m_creditsAnimator = nullptr;      // a child of m_topBarNode
    NumberAnimator* m_gemsAnimator = nullptr;         // a child of m_topBarNode
    PlayerProgressManager& m_playerProgressManager;
    std::shared_ptr<const AbstractExperienceManager> m_experienceManager;
    std::unique_ptr<ExperienceUpdater> m_regularExperienceUpdater;
    std::unique_ptr<ExperienceUpdater> m_blastExperienceUpdater;
    std::vector<engine::RefPtr<engine::EventListener>> m_eventListeners;
    std::vector<engine::ui::BitmapText*> m_blastTexts;  // of the small, then the big blast node
    TopBarXPOfferState m_xpOfferState = TopBarXPOfferState::None;
    std::string m_offerTimeText;
    bool m_isSwitchingText = false;
    engine::Node* m_tooltipBackground = nullptr;
    engine::Node* m_tooltipBig = nullptr;
    engine::Node* m_tooltipSmall = nullptr;
    bool m_areButtonsEnabled = true;
    BackButtonCallback m_backButtonCallback;
};
