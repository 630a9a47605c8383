/*
 * Builds the counters, experience bars, menu and buying controls on the nodes of the top bar's
 * scene and keeps them in step with the player's progress, the store and the experience offer.
 * `create` runs `init`, which finds the widgets first and adds the event listeners last, when the
 * things their handlers use exist. From then on currency events roll the counters, offer events
 * swap the regular display for the blast display, and scheduled callbacks rotate the blast text
 * and renew its time. Two experience updaters follow the same target, one for each display. The
 * owner's `enableButtons` and the store's readiness together decide whether the buy buttons take
 * taps.
 */
#include "hud/topbar/TopBar.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "commonui/AnimationsContainer.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NumberAnimator.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "commonui/ViewManager.h"
#include "core/EventNames.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "commonui/ClippingProgressBar.h"
#include "hud/HudControls.h"
#include "hud/HudText.h"
#include "hud/topbar/DropDownMenu.h"
#include "hud/topbar/ExperienceUpdater.h"
#include "commonui/IconFlyAnimationEvent.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/progress/CurrencyUpdateData.h"
#include "level/progress/PlayerProgressManager.h"
#include "services/analytics/AnalyticsCollector.h"
#include "store/IAPPromoManager.h"
#include "store/PurchaseShopHandler.h"
#include "store/PurchaseShopListener.h"
#include "store/SpecialOfferHandler.h"
#include "store/sOfferEventData.h"

namespace {

using hudcontrols::below;
using hudcontrols::direct;
using hudcontrols::dispatch;
using hudcontrols::isEnded;
using hudcontrols::setEnabled;
using hudcontrols::showNode;

constexpr const char* kClickSound = "btn-click";
// Keys of the callbacks scheduled on this node. The animation and timer keys are used again to
// unschedule, so both places have to name the same key.
constexpr const char* kDealCheckKey = "checkAndUpdateDealButtonStatus";
constexpr const char* kOfferAnimationKey = "scheduleOfferAnimation";
constexpr const char* kOfferTimerKey = "scheduleOfferTimer";
constexpr const char* kOfferTooltipKey = "hideOfferTooltip";
constexpr const char* kXpDescriptionKey = "XP_DESCR_X_KEY";
constexpr int kSecondsPerDay = 86400;

using engine::ui::BitmapText;
using engine::ui::Button;
using engine::ui::Widget;

// The user data is cast without a check of its type, so this is for the special offer events
// alone. The reference points into the event's data and should not be kept beyond the handler.
const sOfferEventData& offerEventData(const engine::CustomEvent* event) {
    const auto* data = static_cast<const sOfferEventData*>(event->getUserData());
    GAME_ASSERT(data != nullptr, "Userdata should not be NULL");
    return *data;
}

// The experience offer's time left in whole seconds, never below 0.
int xpOfferSecondsLeft() {
    const long long left = SpecialOfferHandler::getOfferTimeLeft(SpecialOfferType::XP_MULTIPLIER);
    // Clamped while still a long long, before the cast to int: an offer that ended 5 seconds ago
    // gives 0, and a value beyond the int range stops at its maximum instead of wrapping.
    return static_cast<int>(std::clamp<long long>(left, 0, std::numeric_limits<int>::max()));
}

// The fit comes after the text is set, so that it works on the new string. A label the scene lacks
// is skipped, which lets callers pass a lookup's result straight in.
void setFittedText(BitmapText* label, const std::string& text) {
    if (label != nullptr) {
        label->setString(text);
        CommonModuleUtils::autofitStringInBounds(label, 0);
    }
}

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------

TopBar* TopBar::create(engine::Node* parent, PlayerProgressManager& playerProgressManager,
                       std::shared_ptr<const AbstractExperienceManager> experienceManager, TopBarType kind) {
    GAME_ASSERT(experienceManager != nullptr, "A top bar needs an experience manager");
    auto* topBar = new (std::nothrow) TopBar(playerProgressManager, std::move(experienceManager));
    if (topBar == nullptr) {
        return nullptr;
    }
    // Until `autorelease` nothing else owns the bar, so a failed `init` is answered with a plain
    // delete. The parent must not be null: `init` searches it, and it takes the bar as its child
    // at the end.
    if (!topBar->init(parent, kind)) {
        delete topBar;
        return nullptr;
    }
    topBar->autorelease();
    parent->addChild(topBar);
    return topBar;
}

TopBar::TopBar(PlayerProgressManager& playerProgressManager,
               std::shared_ptr<const AbstractExperienceManager> experienceManager)
    : m_playerProgressManager(playerProgressManager), m_experienceManager(std::move(experienceManager)) {}

// Listeners with a fixed priority are not tied to a node's life, so they are removed by hand;
// their callbacks capture `this`. With the director already gone there is no dispatcher left to
// ask.
TopBar::~TopBar() {
    if (engine::Director::hasInstance()) {
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        for (const auto& listener : m_eventListeners) {
            dispatcher->removeEventListener(listener.get());
        }
    }
}

// The text rotation and the countdown stop when the bar leaves the running scene.
// `startXPOfferDisplay` or `switchXPOffer(true)` schedules them again.
void TopBar::onExit() {
    engine::Node::onExit();
    unscheduleOfferUpdates();
}

bool TopBar::init(engine::Node* parent, TopBarType kind) {
    if (!engine::Node::init()) {
        return false;
    }
    // The order matters. This step sets m_topBarNode, below which the others search. The level
    // blast then uses the stars label and blast bars found by `initExperienceBars`, and
    // `initMenuAndSceneButton` ends by switching nodes that both of those steps looked up.
    initCreditsAndGems(parent);
    initExperienceBars();
    initLevelBlast();
    initMenuAndSceneButton(kind);
    initBuyCoinsButtons();
    listenToProgressAndOffers();
    return true;
}

// The top bar's node inside the parent, the counters' animators, and the top bar scene's
// timeline, run on the parent that holds the scene.
void TopBar::initCreditsAndGems(engine::Node* parent) {
    // The node is used right away, so the parent has to contain "nodeTopBar".
    m_topBarNode = direct<engine::Node>(parent, "nodeTopBar");
    // Credits and gems each get an animator of their own, so that both counters can roll at the
    // same time. They are added to the bar's node as children.
    m_creditsAnimator = NumberAnimator::create();
    m_topBarNode->addChild(m_creditsAnimator);
    m_timeline = engine::SceneLoader::createTimeline(kSceneFile);
    if (m_timeline) {
        parent->runAction(m_timeline.get());
    }
    m_gemsAnimator = NumberAnimator::create();
    m_topBarNode->addChild(m_gemsAnimator);

    m_txtCredits = below<BitmapText>(m_topBarNode, "txtCreditsValue");
    m_coinIcon = below<engine::Sprite>(m_topBarNode, "coinIcon");
    m_txtGems = below<BitmapText>(m_topBarNode, "txtGemsValue");
    m_gemIcon = below<engine::Sprite>(m_topBarNode, "gemIcon");
    m_coinsFx = below<engine::Node>(m_topBarNode, "nodeCoinsFx");
    m_gemFx = below<engine::Node>(m_topBarNode, "nodeGemFx");
    m_xpFx = below<engine::Node>(m_topBarNode, "nodeXpFx");
    // The starting amounts are written directly, without the roll-up that later changes get.
    updateGems(m_playerProgressManager.getCurrentGems());
    updateCredits(m_playerProgressManager.getCurrentCredits());
}

// The stars and the ruby progress, big and small, with the updater that moves them.
void TopBar::initExperienceBars() {
    m_txtStars = below<BitmapText>(m_topBarNode, "txtStarsValue");
    m_txtRubyPercentageBig = below<BitmapText>(m_topBarNode, "txtRubyProgressPercentageBig");
    m_txtRubyPercentageSmall = below<BitmapText>(m_topBarNode, "txtRubyProgressPercentageSmall");
    m_rubyBarBig = below<ClippingProgressBar>(m_topBarNode, "rubyProgressBarBig");
    m_rubyBarSmall = below<ClippingProgressBar>(m_topBarNode, "rubyProgressBarSmall");
    m_rubyBarBlastBig = below<ClippingProgressBar>(m_topBarNode, "rubyProgressBarBlastBig");
    m_rubyBarBlastSmall = below<ClippingProgressBar>(m_topBarNode, "rubyProgressBarBlastSmall");
    m_regularNode = below<engine::Node>(m_topBarNode, "regularNode");
    // The regular display is the default; the blast display appears when an experience offer is
    // found active or starts.
    showNode(m_regularNode, true);
    m_blastNode = below<engine::Node>(m_topBarNode, "blastNode");
    showNode(m_blastNode, false);
    // The percentage labels are looked up a second time as plain nodes, because
    // `getRubyGlobalPosition` uses them as positions and not as texts.
    m_rubyTargetBig = below<engine::Node>(m_topBarNode, "txtRubyProgressPercentageBig");
    m_rubyTargetSmall = below<engine::Node>(m_topBarNode, "txtRubyProgressPercentageSmall");
    m_regularProgressBig = below<engine::Node>(m_topBarNode, "nodeRegularProgressBarBig");
    m_regularProgressSmall = below<engine::Node>(m_topBarNode, "nodeRegularProgressBarSmall");
    m_regularExperienceUpdater = std::make_unique<ExperienceUpdater>(
        m_txtStars, m_txtRubyPercentageBig, m_rubyBarBig, m_txtRubyPercentageSmall, m_rubyBarSmall,
        m_playerProgressManager.getCurrentStars(), m_playerProgressManager.getCurrentXp(), m_experienceManager);
}

// The level-up blast shown over the progress bars, with its own updater and tooltips.
void TopBar::initLevelBlast() {
    m_levelBlastBig = below<engine::Node>(m_topBarNode, "nodeLevelBlastBig");
    m_levelBlastSmall = below<engine::Node>(m_topBarNode, "nodeLevelBlastSmall");
    // Index 0 is the small blast and index 1 the big one, here and in m_blastTexts.
    // `playSwitchTextAnimation` hands a timeline's index to `endAnimation`, which picks the label
    // by it, so the two must keep the same order.
    m_blastTimelines = {engine::SceneLoader::getNodeTimeline(m_levelBlastSmall), engine::SceneLoader::getNodeTimeline(m_levelBlastBig)};
    m_blastTexts = {below<BitmapText>(m_levelBlastSmall, "txtLevelBlast"),
                    below<BitmapText>(m_levelBlastBig, "txtLevelBlast")};
    m_tooltipBig = below<engine::Node>(m_levelBlastBig, "nodeMessage");
    m_tooltipSmall = below<engine::Node>(m_levelBlastSmall, "nodeMessage");
    m_tooltipBackground = below<engine::Node>(m_tooltipBig, "Background");
    // The updater takes the big label first, hence index 1 before 0. It shares m_txtStars with the
    // regular updater; the two don't contradict each other because they start from the same values
    // and `updateExperience` gives both the same target.
    m_blastExperienceUpdater = std::make_unique<ExperienceUpdater>(
        m_txtStars, m_blastTexts[1], m_rubyBarBlastBig, m_blastTexts[0], m_rubyBarBlastSmall,
        m_playerProgressManager.getCurrentStars(), m_playerProgressManager.getCurrentXp(), m_experienceManager);
}

// In a game the scene button goes back to the lobby; in the lobby it is the shop button.
void TopBar::initMenuAndSceneButton(TopBarType kind) {
    m_btnMenu = below<Button>(m_topBarNode, "btnMenu");
    if (m_btnMenu != nullptr) {
        m_btnMenu->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { btnMenuPressed(sender, type); });
    }
    m_dropDownMenu = DropDownMenu::create(m_topBarNode);
    // Looked up for both kinds of bar, since `setBuyButtonsEnabled` refers to it and
    // `handleUIEvent` compares it with the scene button.
    m_btnShop = below<Button>(m_topBarNode, "btnShop");
    Button* btnBack = below<Button>(m_topBarNode, "btnBack");
    if (kind == TopBarType::InGame) {
        showNode(m_btnShop, false);
        m_sceneButton = btnBack;
        if (m_sceneButton != nullptr) {
            m_sceneButton->addTouchEventListener(
                [this](engine::Ref* sender, Widget::TouchEventType type) { btnBackPressed(sender, type); });
        }
    } else {
        showNode(btnBack, false);
        m_sceneButton = m_btnShop;
        if (m_sceneButton != nullptr) {
            m_sceneButton->addTouchEventListener(
                [this](engine::Ref* sender, Widget::TouchEventType type) { btnBuyCoinsPressed(sender, type); });
        }
        // As a shop button it has to wait for the store. The back button above has no such
        // condition.
        setEnabled(m_sceneButton, isStoreReady());
    }
    // Starts with the wide layout, so that just one size of each display is visible from the
    // beginning.
    switchExpProgress(false);
}

// The buy-coins button and its half-price deal, enabled once the store's products are verified.
void TopBar::initBuyCoinsButtons() {
    m_buyCoinsButtonNode = direct<engine::Node>(m_topBarNode, "nodeBuyCoinsButton");
    m_buyCoinsNode = direct<engine::Node>(m_buyCoinsButtonNode, "nodeBuyCoins");
    m_buyCoinsDealNode = direct<engine::Node>(m_buyCoinsButtonNode, "nodeBuyCoinsDeal");
    // Hidden until the check further down finds a promotion to show.
    showNode(m_buyCoinsDealNode, false);
    m_btnBuyCoins = direct<Button>(m_buyCoinsNode, "btnBuyCoins");
    m_btnHalfBuyCoins = direct<Button>(m_buyCoinsDealNode, "btnHalfBuyCoins");
    m_btnHalfDeal = direct<Button>(m_buyCoinsDealNode, "btnHalfDeal");
    // Both buttons lead to the same shop; the second one merely stands beside the deal.
    for (Button* button : {m_btnBuyCoins, m_btnHalfBuyCoins}) {
        if (button != nullptr) {
            button->addTouchEventListener(
                [this](engine::Ref* sender, Widget::TouchEventType type) { btnBuyCoinsPressed(sender, type); });
        }
    }
    if (m_btnHalfDeal != nullptr) {
        m_btnHalfDeal->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { btnDealPressed(sender, type); });
    }
    for (Button* button : {m_btnBuyCoins, m_btnHalfBuyCoins, m_btnHalfDeal}) {
        setEnabled(button, isStoreReady());
    }
    m_txtDealTimer = direct<BitmapText>(m_btnHalfDeal, "txtDealTimer");

    m_buyCoinsTimeline = engine::SceneLoader::getNodeTimeline(m_buyCoinsButtonNode);
    if (isStoreReady()) {
        playBuyCoinsGlow();
    }
    // Called once directly because the scheduled check first runs after a full interval, and a
    // running promotion would otherwise show up late.
    checkAndUpdateDealButtonStatus(0);
    schedule([this](float dt) { checkAndUpdateDealButtonStatus(dt); }, kDealCheckInterval, kDealCheckKey);
}

void TopBar::listenToProgressAndOffers() {
    addListener(PlayerProgressManager::kCreditsUpdatedEvent, 1, &TopBar::onCreditsUpdated);
    addListener(PlayerProgressManager::kGemsUpdatedEvent, 1, &TopBar::onGemsUpdated);
    addListener(IconFlyAnimationEvent::kEventName, 1, &TopBar::onShowIconFlyAnimation);
    addListener(SpecialOfferHandler::kOfferStartEvent, 2, &TopBar::onOfferStart);
    addListener(SpecialOfferHandler::kOfferEndEvent, 2, &TopBar::onOfferEnd);
    addListener(SpecialOfferHandler::kOfferTimerTickEvent, 2, &TopBar::onOfferTimerTick);
    // An offer that began before this bar was built sent its start event too early to be heard, so
    // the current state is asked for once.
    if (SpecialOfferHandler::isOfferActive(SpecialOfferType::XP_MULTIPLIER)) {
        startXPOfferDisplay(SpecialOfferHandler::getXpMultiplier());
    }
    addListener(PurchaseShopListener::ShopProductsRequestSuccessEvent, 1, &TopBar::onProductsRequestSuccess);
    addTouchOffer();
    // Comes after the possible start of the offer display, which prepares m_offerTimeText, the
    // caption that `endAnimation` writes for this state.
    playSwitchTextAnimation(TopBarXPOfferState::TimeLeft);
}

// Wraps a member function as an event callback and keeps the listener for the destructor. A
// fixed-priority listener registered by another way would not be removed with the bar.
void TopBar::addListener(const std::string& eventName, int priority, void (TopBar::*handler)(engine::CustomEvent*)) {
    auto* listener =
        engine::CustomEventListener::create(eventName, [this, handler](engine::CustomEvent* event) { (this->*handler)(event); });
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, priority);
    m_eventListeners.emplace_back(listener);
}

bool TopBar::isStoreReady() const { return PurchaseShopHandler::getInstance()->isProductsVerified(); }

// --- Credits and gems -----------------------------------------------------------------------

void TopBar::updateCredits(long long credits) { hudtext::showAmount(m_txtCredits, credits, true); }

void TopBar::updateGems(long long gems) { hudtext::showAmount(m_txtGems, gems, true); }

// Rolls the label to the amount the progress manager holds now, so an event serves as a signal and
// need not carry the number.
void TopBar::animateCredits(bool playSound) {
    m_creditsAnimator->animateLabelToNumber(m_txtCredits, CommonModuleUtils::getTextBounds(m_txtCredits),
                                            m_playerProgressManager.getCurrentCredits(), kRollUpDuration, playSound,
                                            0, "TopBar-Coins");
}

// The counter rolls for each such event. The data's `animate` flag is passed on as the sound
// switch, and `showParticles` decides on the coin effect; without data there is neither.
void TopBar::onCreditsUpdated(engine::CustomEvent* event) {
    const auto* data = static_cast<const CurrencyUpdateData*>(event->getUserData());
    animateCredits(data != nullptr && data->animate);
    if (data != nullptr && data->showParticles) {
        showNode(m_coinsFx, true);
        playParticleFx();
    }
}

// Follows the same path as the credits, with its own label, animator and effect node.
void TopBar::onGemsUpdated(engine::CustomEvent* event) {
    const auto* data = static_cast<const CurrencyUpdateData*>(event->getUserData());
    m_gemsAnimator->animateLabelToNumber(m_txtGems, CommonModuleUtils::getTextBounds(m_txtGems),
                                         m_playerProgressManager.getCurrentGems(), kRollUpDuration,
                                         data != nullptr && data->animate, 0, "TopBar-Gems");
    if (data != nullptr && data->showParticles) {
        showNode(m_gemFx, true);
        playParticleFx();
    }
}

// --- Experience -----------------------------------------------------------------------------

void TopBar::updateExperience(int starLevel, double experience, bool showEffect) {
    // Both updaters get the target although one display is hidden, so the hidden one is up to date
    // when an offer starts or ends.
    m_regularExperienceUpdater->update(starLevel, experience);
    m_blastExperienceUpdater->update(starLevel, experience);
    if (showEffect) {
        showNode(m_xpFx, true);
        playParticleFx();
    }
}

// Regular bar and level blast change size together. Other methods read the current layout back
// from these nodes' visibility, so it should be changed here and not node by node.
void TopBar::switchExpProgress(bool narrow) {
    showNode(m_regularProgressSmall, narrow);
    showNode(m_levelBlastSmall, narrow);
    showNode(m_regularProgressBig, !narrow);
    showNode(m_levelBlastBig, !narrow);
}

engine::Vec2 TopBar::getRubyGlobalPosition() const {
    // The end point follows the layout: the big label while the wide bar is visible, otherwise the
    // small one. Without a target node the result is the zero vector.
    const bool wide = m_regularProgressBig != nullptr && m_regularProgressBig->isVisible();
    const engine::Node* target = wide ? m_rubyTargetBig : m_rubyTargetSmall;
    return target != nullptr ? target->getWorldPosition() : engine::Vec2();
}

// --- Effects --------------------------------------------------------------------------------

void TopBar::playParticleFx() {
    if (!m_timeline || m_timeline->isPlaying()) {
        return;  // the node just shown is hidden at the end of the running play
    }
    m_timeline->play(kParticleFxAnimation, false);
    // All three nodes are hidden, not just the one that started the play, because another may have
    // been shown meanwhile without a callback of its own.
    m_timeline->setLastFrameCallback([this] {
        showNode(m_coinsFx, false);
        showNode(m_gemFx, false);
        showNode(m_xpFx, false);
    });
}

// --- Buttons --------------------------------------------------------------------------------

void TopBar::setBackButtonCallback(BackButtonCallback callback) { m_backButtonCallback = std::move(callback); }

// Covers the shop button as well, which in the lobby is also the scene button. Callers have to
// take the store's readiness into account themselves, as nothing is checked here.
void TopBar::setBuyButtonsEnabled(bool enabled) {
    for (Button* button : {m_btnShop, m_btnBuyCoins, m_btnHalfBuyCoins, m_btnHalfDeal}) {
        setEnabled(button, enabled);
    }
}

void TopBar::playBuyCoinsGlow() {
    if (m_buyCoinsTimeline != nullptr) {
        // The glow loops until `enableButtons` halts it.
        m_buyCoinsTimeline->play(kBuyCoinsGlowAnimation, true);
    }
}

void TopBar::enableButtons(bool enabled) {
    // Remembered for `onProductsRequestSuccess`, so that a store that becomes ready later doesn't
    // enable buttons the owner has switched off.
    m_areButtonsEnabled = enabled;
    setEnabled(m_btnMenu, enabled);
    setEnabled(m_sceneButton, enabled);
    const bool buyEnabled = enabled && isStoreReady();
    // Has to follow the scene button's line. In the lobby both reach the same shop button: with
    // `enabled` true and the store not ready, the line above turns it on and this call turns it
    // off again.
    setBuyButtonsEnabled(buyEnabled);
    if (buyEnabled) {
        playBuyCoinsGlow();
    } else if (m_buyCoinsTimeline != nullptr) {
        // Frame 0 takes the glow back to its start, so that it doesn't freeze halfway while the
        // buttons are off.
        m_buyCoinsTimeline->pauseAtFrame(0);
    }
}

void TopBar::onProductsRequestSuccess(engine::CustomEvent*) {
    if (m_areButtonsEnabled) {
        playBuyCoinsGlow();
    }
    // With the buttons switched off by the owner this keeps them off; a later
    // `enableButtons(true)` asks the store again and enables them then.
    setBuyButtonsEnabled(m_areButtonsEnabled);
    if (m_dropDownMenu != nullptr) {
        // Told regardless of m_areButtonsEnabled, since the menu remembers the news and applies it
        // by its own open state.
        m_dropDownMenu->enableBuyCreditsButton(true);
    }
}

void TopBar::btnMenuPressed(engine::Ref* sender, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    if (m_dropDownMenu != nullptr) {
        // The menu decides whether to open or close, and ignores the press while it slides.
        m_dropDownMenu->menuButtonPressed();
    }
}

void TopBar::btnBackPressed(engine::Ref* sender, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    SoundsHandler::playSfx(kClickSound);
    // Without a callback the button still clicks but reports nothing to analytics, as no
    // navigation follows.
    if (!m_backButtonCallback) {
        return;
    }
    handleUIEvent(sender);
    // Called last, so nothing here uses the bar after the owner's code has run.
    m_backButtonCallback();
}

// Serves the lobby's shop button and both buy-coins buttons; the node name sent to analytics tells
// them apart.
void TopBar::btnBuyCoinsPressed(engine::Ref* sender, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    dispatch(EventNames::OPEN_PURCHASE_SHOP);
}

void TopBar::btnDealPressed(engine::Ref* sender, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    // The deal button announces the press with an event of its own and does not go through the
    // shop event.
    dispatch(kPromotionButtonPressedEvent);
}

void TopBar::handleUIEvent(engine::Ref* sender) const {
    auto* node = dynamic_cast<engine::Node*>(sender);
    GAME_ASSERT(node != nullptr, "event not sent from a Node object");
    // The bar's kind isn't asked for here but read from the buttons: a scene button that is the
    // shop button means the lobby. The null check matters because two absent buttons would compare
    // equal and be reported as "main_menu".
    const char* location = m_sceneButton != nullptr && m_sceneButton == m_btnShop ? "main_menu" : "level_scene";
    AnalyticsCollector::collectUIEvent(node->getName(), location, "button", "click");
}

// Runs once from `init` and then at each interval, which also moves the deal's countdown. The deal
// shows only when a promotion is active and its store items are validated; otherwise the plain
// button takes its place, so the two nodes are never set visible together.
void TopBar::checkAndUpdateDealButtonStatus(float) {
    const std::shared_ptr<IAPPromoManager> promotion = PurchaseShopHandler::getInstance()->getActiveTimeLimitedIAPPromotion();
    const bool showDeal = promotion != nullptr && promotion->m_isStoreItemsValidated;
    showNode(m_buyCoinsDealNode, showDeal);
    showNode(m_buyCoinsNode, !showDeal);
    if (showDeal && m_txtDealTimer != nullptr) {
        m_txtDealTimer->setString(CommonModuleUtils::getFormattedTimeString(
            static_cast<int>(promotion->getPromotionRemainingTimeInSeconds())));
    }
}

// --- Flights --------------------------------------------------------------------------------

engine::Vec2 TopBar::getCoinGlobalPosition() const {
    // Without the icon the result is the zero vector, as in the two sibling methods.
    return m_coinIcon != nullptr ? m_coinIcon->getWorldPosition() : engine::Vec2();
}

engine::Vec2 TopBar::getGemGlobalPosition() const {
    return m_gemIcon != nullptr ? m_gemIcon->getWorldPosition() : engine::Vec2();
}

void TopBar::onShowIconFlyAnimation(engine::CustomEvent* event) {
    auto* flight = static_cast<IconFlyAnimationEvent*>(event->getUserData());
    GAME_ASSERT(flight != nullptr, "Userdata should not be NULL");
    // The end position is written into the sender's own event object, because the sender doesn't
    // know where the bar's icons are. Types other than coins and gems keep the position they came
    // with.
    if (flight->m_animationType == IconFlyAnimationEvent::COINS) {
        flight->m_endPosition = getCoinGlobalPosition();
    } else if (flight->m_animationType == IconFlyAnimationEvent::GEMS) {
        flight->m_endPosition = getGemGlobalPosition();
    }
    AnimationsContainer::playCollectAnimation(ViewManager::getPopupLayer(), flight);
}

// --- XP offer display -----------------------------------------------------------------------

void TopBar::onOfferStart(engine::CustomEvent* event) {
    const sOfferEventData& offer = offerEventData(event);
    if (offer.type == SpecialOfferType::XP_MULTIPLIER) {
        // The multiplier comes from the event here, whereas `init` asks the handler for it.
        startXPOfferDisplay(offer.multiplier);
    }
}

void TopBar::onOfferEnd(engine::CustomEvent* event) {
    // The end of another kind of offer must not take down the experience display.
    if (offerEventData(event).type != SpecialOfferType::XP_MULTIPLIER) {
        return;
    }
    showNode(m_regularNode, true);
    showNode(m_blastNode, false);
    unscheduleOfferUpdates();
}

void TopBar::onOfferTimerTick(engine::CustomEvent* event) {
    const sOfferEventData& offer = offerEventData(event);
    if (offer.type == SpecialOfferType::XP_MULTIPLIER) {
        // The tick brings its own seconds and ends in the same setter as the scheduled timer, so
        // both sources show the time in the same form.
        setOfferTimeLeft(offer.secondsLeft);
    }
}

void TopBar::startXPOfferDisplay(int multiplier) {
    // The multiplier enters the text as an argument of the localized text, never as its format.
    const std::string description = LocalizationHandler::getLocalizedValue(
        kXpDescriptionKey, 1, TextUtils::formatWithCommas(multiplier, 0).c_str());
    // Both sizes get the text, so a later change of layout needs no new one.
    for (engine::Node* tooltip : {m_tooltipBig, m_tooltipSmall}) {
        if (auto* label = below<BitmapText>(tooltip, "txtDescription")) {
            label->setString(description);
        }
    }
    showNode(m_regularNode, false);
    showNode(m_blastNode, true);
    scheduleOfferUpdates();
    // Set at once because the scheduled timer waits one interval before its first run.
    setOfferTimeLeft(xpOfferSecondsLeft());
}

// Switches the display without touching the tooltips' description, which stays as
// `startXPOfferDisplay` last wrote it.
void TopBar::switchXPOffer(bool on) {
    showNode(m_regularNode, !on);
    showNode(m_blastNode, on);
    if (on) {
        scheduleOfferUpdates();
        setOfferTimeLeft(xpOfferSecondsLeft());
    } else {
        unscheduleOfferUpdates();
    }
}

// Two separate callbacks: one moves on to the next caption, the other renews the remaining time,
// each at its own interval.
void TopBar::scheduleOfferUpdates() {
    schedule([this](float dt) { scheduleOfferAnimation(dt); }, kOfferAnimationInterval, kOfferAnimationKey);
    schedule([this](float dt) { scheduleOfferTimer(dt); }, kOfferTimerInterval, kOfferTimerKey);
}

void TopBar::unscheduleOfferUpdates() {
    unschedule(kOfferAnimationKey);
    unschedule(kOfferTimerKey);
}

void TopBar::scheduleOfferAnimation(float) {
    // The rotation steps to the next enumerator and wraps from Multiplier to TimeLeft, so it
    // doesn't return to None. The cast relies on the enumerators being consecutive, in the order
    // of display, with Multiplier last.
    const TopBarXPOfferState next = m_xpOfferState == TopBarXPOfferState::Multiplier
                                        ? TopBarXPOfferState::TimeLeft
                                        : static_cast<TopBarXPOfferState>(static_cast<int>(m_xpOfferState) + 1);
    playSwitchTextAnimation(next);
}

void TopBar::scheduleOfferTimer(float) { setOfferTimeLeft(xpOfferSecondsLeft()); }

void TopBar::setOfferTimeLeft(int seconds) {
    // From one full day on, whole days are shown and the rest is dropped: 86400 and 172799 both
    // give "1 DAY LEFT", 200000 gives "2 DAYS LEFT", and 86399 is shown as a formatted time.
    if (seconds > kSecondsPerDay - 1) {
        const int days = seconds / kSecondsPerDay;
        m_offerTimeText = CommonModuleUtils::getStdStringWithFormat(days < 2 ? "%d DAY LEFT" : "%d DAYS LEFT", days);
    } else {
        m_offerTimeText = CommonModuleUtils::getFormattedTimeString(seconds);
    }
    // The text is always stored but written to the labels only while they show the time. During
    // another caption or a running switch it would overwrite what is there; `endAnimation` picks
    // up the stored text when its turn comes.
    if (m_xpOfferState == TopBarXPOfferState::TimeLeft && !m_isSwitchingText) {
        for (BitmapText* label : m_blastTexts) {
            setFittedText(label, m_offerTimeText);
        }
    }
}

// Starts a caption change in two halves: the state changes at once, while the label keeps its old
// text until the first animation ends and `endAnimation` replaces it. Asking for the current state
// again replays nothing.
void TopBar::playSwitchTextAnimation(TopBarXPOfferState state) {
    if (state == m_xpOfferState) {
        return;
    }
    m_isSwitchingText = true;
    m_xpOfferState = state;
    for (size_t i = 0; i < m_blastTimelines.size(); ++i) {
        engine::Timeline* timeline = m_blastTimelines[i];
        if (timeline == nullptr) {
            continue;
        }
        // A timeline still busy with the previous change is stopped and its callback replaced, so
        // the old change can't finish on top of the new one.
        timeline->stop();
        timeline->setLastFrameCallback([this, timeline, i] { endAnimation(timeline, static_cast<int>(i)); });
        timeline->play(kFirstTextAnimation, false);
    }
}

// Runs once for each blast timeline, between the two halves of a caption change. The caption is
// chosen by the state at this moment, so both labels end up with the same kind of text.
void TopBar::endAnimation(engine::Timeline* timeline, int index) {
    // Cleared first, so that the end of the second animation doesn't lead back into this method.
    timeline->clearLastFrameCallback();
    std::string caption;
    switch (m_xpOfferState) {
        case TopBarXPOfferState::TimeLeft:
            caption = m_offerTimeText;
            // From here on `setOfferTimeLeft` may write to the labels directly, which lets the
            // countdown move while it is on show.
            m_isSwitchingText = false;
            break;
        case TopBarXPOfferState::Title:
            caption = "LEVEL BLAST";
            break;
        case TopBarXPOfferState::Progress:
            // Takes the blast updater's shown value and not the player's real one, so the caption
            // agrees with the bar; 37.8 reads "37%".
            caption = CommonModuleUtils::getStdStringWithFormat(
                "%i%%", static_cast<int>(m_blastExperienceUpdater->calculateProgressBarPercentage()));
            m_isSwitchingText = true;
            break;
        case TopBarXPOfferState::Multiplier:
            caption = CommonModuleUtils::getStdStringWithFormat("XP X%d", SpecialOfferHandler::getXpMultiplier());
            m_isSwitchingText = true;
            break;
        case TopBarXPOfferState::None:
            break;
    }
    if (index >= 0 && static_cast<size_t>(index) < m_blastTexts.size()) {
        setFittedText(m_blastTexts[index], caption);
    }
    // The blast updater's percentage labels are these same m_blastTexts. Unless frozen, its next
    // step would replace the title, the time or the multiplier with a percentage; in the Progress
    // state it is allowed to keep the number moving.
    m_blastExperienceUpdater->m_isPercentageTextFrozen = m_xpOfferState != TopBarXPOfferState::Progress;
    timeline->play(kSecondTextAnimation, false);
    // Chains the flame after the second half. The callback clears itself before playing, since
    // otherwise the end of the flame would start it again.
    timeline->setLastFrameCallback([timeline] {
        timeline->clearLastFrameCallback();
        timeline->play(kIgniteFlameAnimation, false);
    });
}

// Reads the player's real progress, so the tooltip can be ahead of a bar that is still filling.
// The casts drop fractions, and at level 7 the second line says "NEXT LEVEL: 8".
void TopBar::updateXPTootipNode(engine::Node* tooltip) {
    const int stars = m_playerProgressManager.getCurrentStars();
    const auto achieved = static_cast<long long>(m_playerProgressManager.getCurrentXp());
    const auto limit = static_cast<long long>(m_experienceManager->getXpLimitForStar(stars));
    setFittedText(below<BitmapText>(tooltip, "txtAchievedXpPoints"),
                  TextUtils::formatWithCommas(achieved, 0) + " / " + TextUtils::formatWithCommas(limit, 0));
    setFittedText(below<BitmapText>(tooltip, "txtNextLevel"),
                  CommonModuleUtils::getStdStringWithFormat("NEXT LEVEL: %d", stars + 1));
}

void TopBar::updateXPTootips() {
    updateXPTootipNode(m_tooltipBig);
    updateXPTootipNode(m_tooltipSmall);
}

// Both sizes are switched together, which is why the state of the big tooltip can stand for both
// in `onOfferTouchBegan`.
void TopBar::showOfferTooltips(bool visible) {
    showNode(m_tooltipBig, visible);
    showNode(m_tooltipSmall, visible);
}

void TopBar::showOfferTooltip() {
    // The texts are filled in just before showing, as they are not renewed while the tooltip is
    // open.
    updateXPTootips();
    showOfferTooltips(true);
    scheduleOnce([this](float dt) { hideOfferTooltip(dt); }, kOfferTooltipDuration, kOfferTooltipKey);
}

void TopBar::hideOfferTooltip(float) { showOfferTooltips(false); }

void TopBar::addTouchOffer() {
    // `onOfferTouchBegan` uses m_blastNode without a check of its own and relies on no listener
    // being added when the node is absent.
    if (m_blastNode == nullptr) {
        return;
    }
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        return onOfferTouchBegan(touch->getLocation());
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, m_blastNode);
}

// Returns true to claim the touch, which the listener then swallows. A touch on the visible blast
// bar toggles the tooltip and is claimed. One elsewhere closes an open tooltip, but is claimed
// only on the tooltip's background, so controls beside it still get their tap.
bool TopBar::onOfferTouchBegan(const engine::Vec2& location) {
    if (!m_blastNode->isVisible()) {
        return false;
    }
    // Read before anything is hidden, because the return value at the end depends on whether the
    // tooltip was open when the touch came.
    const bool tooltipShown = m_tooltipBig != nullptr && m_tooltipBig->isVisible();
    const bool narrow = m_levelBlastSmall != nullptr && m_levelBlastSmall->isVisible();
    const ClippingProgressBar* bar = narrow ? m_rubyBarBlastSmall : m_rubyBarBlastBig;
    // A bounding box is given in the coordinates of the node's parent, so the touch is converted
    // to the parent's space and not to the bar's own.
    if (bar != nullptr && bar->getParent() != nullptr &&
        bar->getBoundingBox().containsPoint(bar->getParent()->toNodeSpace(location))) {
        if (tooltipShown) {
            showOfferTooltips(false);
        } else {
            showOfferTooltip();
        }
        return true;
    }
    const bool onBackground = m_tooltipBackground != nullptr && m_tooltipBackground->getParent() != nullptr &&
                              m_tooltipBackground->getBoundingBox().containsPoint(
                                  m_tooltipBackground->getParent()->toNodeSpace(location));
    if (tooltipShown) {
        showOfferTooltips(false);
    }
    return onBackground && tooltipShown;
}
