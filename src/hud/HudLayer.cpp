/*
 * Builds the game scene's HUD from its scene file and ties its controls to the player's data,
 * sounds and analytics. The panels are built first, since the later steps look for their controls
 * below the bottom panel. Presses change the player's bet or settings where needed and post custom
 * events, which others act on. Bet and max-bet flag live in the player progress manager, and the
 * controls are redrawn from it after a change. Free-spin texts and credits are passed on to the
 * free-spin panel and the top bar.
 */
#include "hud/HudLayer.h"

#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "commonui/NormalPopup.h"
#include "commonui/PopupFactory.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "commonui/ViewManager.h"
#include "core/CrashReportKeys.h"
#include "core/EventNames.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "gamescene/RubySpinItem.h"
#include "hud/HudControls.h"
#include "hud/HudText.h"
#include "hud/topbar/TopBar.h"
#include "level/experience/AbstractExperienceManager.h"
#include "level/settings/ISetIsFastSpin.h"
#include "level/progress/PlayerProgressManager.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsCollector.h"
#include "services/analytics/AnalyticsHandler.h"
#include "store/SpecialOfferButton.h"
#include "store/SpecialOfferHandler.h"
#include "store/SpecialOfferType.h"

namespace {

using hudcontrols::below;
using hudcontrols::direct;
using hudcontrols::isEnded;
using hudcontrols::setEnabled;
using hudcontrols::showNode;

constexpr const char* kClickSound = "btn-click";
constexpr const char* kFastSpinKey = "FastSpinButton";
constexpr const char* k2xShownEvent = "2xWinButtonShown";
constexpr const char* k2xTappedEvent = "2xWinButtonTapped";
constexpr const char* kGemFrame = "Gem_big.png";
constexpr float kGemScale = 0.12f;
constexpr float kGemStagger = 0.05f;
constexpr float kGemFlightSeconds = 0.8f;
constexpr float kAttentionInterval = 5.0f;
constexpr float kMessageLockSeconds = 1.0f;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBadgeColour(255, 234, 119);

using engine::ui::BitmapText;
using engine::ui::Button;
using engine::ui::CheckBox;
using engine::ui::Widget;


// Keeps visibility and touch in step, so a hidden button is also a disabled one. Disabling a
// button that is being held turns its release into a cancel, which spinBtnPressed has to undo.
void setShownAndEnabled(Widget* widget, bool on) {
    if (widget != nullptr) {
        widget->setVisible(on);
        setEnabled(widget, on);
    }
}

void restart(engine::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->resetSystem();
    }
}

void stopEmission(engine::ParticleSystem* effect) {
    if (effect != nullptr) {
        effect->stopSystem();
    }
}

}  // namespace

// --- Life cycle -----------------------------------------------------------------------------

HudLayer* HudLayer::create(PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine,
                           std::shared_ptr<const AbstractExperienceManager> experienceManager,
                           ISetIsFastSpin& setIsFastSpin) {
    // The nothrow form returns null instead of throwing, which the check below relies on.
    auto* layer = new (std::nothrow)
        HudLayer(playerProgressManager, soundEngine, std::move(experienceManager), setIsFastSpin);
    if (layer == nullptr) {
        return nullptr;
    }
    if (!layer->init()) {
        // Not yet in the autorelease pool, so a layer whose init failed has to be deleted by hand.
        delete layer;
        return nullptr;
    }
    // From here the pool holds the reference: the caller has to add the layer to a parent or
    // retain it to keep it.
    layer->autorelease();
    return layer;
}

HudLayer::HudLayer(PlayerProgressManager& playerProgressManager, SoundEngine& soundEngine,
                   std::shared_ptr<const AbstractExperienceManager> experienceManager, ISetIsFastSpin& setIsFastSpin)
    : m_playerProgressManager(playerProgressManager),
      m_soundEngine(soundEngine),
      m_experienceManager(std::move(experienceManager)),
      m_setIsFastSpin(setIsFastSpin) {}

HudLayer::~HudLayer() {
    if (engine::EventDispatcher* dispatcher = getEventDispatcher()) {
        // The listeners call back through a bare pointer to this layer, so they have to be removed
        // before it is gone.
        for (const auto& listener : m_eventListeners) {
            dispatcher->removeEventListener(listener.get());
        }
    }
    SoundsHandler::stopAllSfxs(false);
    m_experienceManager.reset();
}

bool HudLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Sets m_rootNode and m_bottomPanel, which the steps below search, so it has to come first.
    engine::ui::Layout* topPanel = buildPanels();
    m_freeSpinPanel.init(this);
    addListener(kUpdateFreeSpinCountEvent, &HudLayer::onUpdateFreeSpinCount);
    initTopBar(topPanel);
    initSpinButtons();
    initBetButtons();
    initGambleButton();
    initInfoButton();
    initSpinButtonEffects();
    findMessageTexts();
    initFastSpinCheckBox();
    initMaxBetCheckBox();
    // The texts come after the controls were found, because writing to a control that is still
    // null would show nothing.
    setSpinButtonText(true);
    displayDefaultTexts();
    // Also posts the bet-changed event, so listeners that are already registered learn the
    // starting bet while the HUD is still being built.
    updateBet();
    addListener("CoinsFountainAnimationEvent", &HudLayer::onCoinsFountain);
    return true;
}

// The scene file scaled to the screen's width: the top panel for the top bar, the bottom panel
// for the controls, and the container bonus games open in.
engine::ui::Layout* HudLayer::buildPanels() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    m_rootNode = engine::SceneLoader::createNode(kSceneFile);
    GAME_ASSERT(m_rootNode != nullptr, "LevelHUD.csb is missing");
    m_rootNode->setContentSize(visible);
    engine::ui::applyLayout(m_rootNode);

    auto* topPanel = direct<engine::ui::Layout>(m_rootNode, "topPanel");
    // The width check keeps the division from a zero divisor. A screen 1920 wide and a panel 1280
    // wide give a scale of 1.5, used for the bottom panel too.
    if (topPanel != nullptr && topPanel->getContentSize().width > 0) {
        m_panelScale = visible.width / topPanel->getContentSize().width;
        topPanel->setScale(m_panelScale);
        // Above the bonus-game container, which is added at 2, so the top bar stays in front of an
        // open bonus game.
        topPanel->setLocalZOrder(3);
    }
    m_bottomPanel = direct<engine::ui::Layout>(m_rootNode, "bottomPanel");
    if (m_bottomPanel != nullptr) {
        m_bottomPanel->setScale(m_panelScale);
    }
    addChild(m_rootNode);
    m_bonusGameContainer = engine::Layer::create();
    m_rootNode->addChild(m_bonusGameContainer, 2);
    return topPanel;
}

void HudLayer::initTopBar(engine::ui::Layout* topPanel) {
    m_topBar = TopBar::create(topPanel, m_playerProgressManager, m_experienceManager, TopBarType::InGame);
    if (m_topBar != nullptr) {
        m_topBar->setBackButtonCallback([this] { backButtonPressed(); });
    }
}

void HudLayer::initSpinButtons() {
    m_btnSpin = below<Button>(m_bottomPanel, "btnSpin");
    m_btnSpinAuto = below<Button>(m_bottomPanel, "btnSpinAuto");
    if (m_btnSpin != nullptr) {
        m_btnSpin->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { spinBtnPressed(sender, type); });
    }
    if (m_btnSpinAuto != nullptr) {
        m_btnSpinAuto->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { spinAutoBtnPressed(sender, type); });
    }
    // Starts with the manual button shown and the auto-spin button hidden, whatever the scene file
    // has set.
    setManualSpinMode();
    addListener(kResetSpinButtonEvent, &HudLayer::onResetSpinButton);

    // Both labels are children of the one spin button; setSpinButtonText shows one and hides the
    // other.
    m_btnSpinText = direct<engine::Node>(m_btnSpin, "btnSpinText");
    m_btnStopText = direct<engine::Node>(m_btnSpin, "btnStopText");
}

void HudLayer::initBetButtons() {
    m_txtBetValue = below<BitmapText>(m_bottomPanel, "txtBetValue");
    m_btnBetMinus = below<Button>(m_bottomPanel, "btnBetMinus");
    m_btnBetPlus = below<Button>(m_bottomPanel, "btnBetPlus");
    if (m_btnBetMinus != nullptr) {
        m_btnBetMinus->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { btnBetMinusTapped(sender, type); });
    }
    if (m_btnBetPlus != nullptr) {
        m_btnBetPlus->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { btnBetPlusTapped(sender, type); });
    }
}

// The double-up button comes from its own scene, placed on the bottom panel and held at its
// first frame until a win may be doubled.
void HudLayer::initGambleButton() {
    m_gambleButtonNode = engine::SceneLoader::createNode(kGambleSceneFile);
    if (m_gambleButtonNode != nullptr && m_bottomPanel != nullptr) {
        m_gambleButtonNode->setPosition(engine::Vec2(0, 0));
        // The gamble scene is added below the bottom panel, so it takes on the panel's scale and
        // its shift for the banner.
        m_bottomPanel->addChild(m_gambleButtonNode, 10);
    }
    m_bonusWheelButtonNode = below<engine::Node>(m_bottomPanel, "bonusWheelButtonNode");
    m_btnGamble = below<Button>(m_gambleButtonNode, "btnGamble");
    if (m_btnGamble != nullptr) {
        m_btnGamble->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { btn2xWinPressed(sender, type); });
    }
    m_timeLine2xWin = engine::SceneLoader::createTimeline(kGambleSceneFile);
    GAME_ASSERT(m_timeLine2xWin, "Timeline is not loaded!!!");
    m_timeLine2xWin->pauseAtFrame(0);
    m_gambleButtonNode->runAction(m_timeLine2xWin.get());
}

void HudLayer::initInfoButton() {
    m_btnInfo = below<Button>(m_bottomPanel, "btnInfo");
    if (m_btnInfo != nullptr) {
        m_btnInfo->addTouchEventListener(
            [this](engine::Ref* sender, Widget::TouchEventType type) { btnInfoPressed(sender, type); });
    }
}

void HudLayer::initSpinButtonEffects() {
    m_maxBetParticleEffect = below<engine::ParticleSystem>(m_bottomPanel, "maxBetParticleEffect");
    // Each of the four effects is stopped once found, so none plays until a press, a top bet or
    // the attention timer starts it.
    stopEmission(m_maxBetParticleEffect);
    m_autoSpinParticleEffect = below<engine::ParticleSystem>(m_bottomPanel, "autoSpinParticleEffect");
    stopEmission(m_autoSpinParticleEffect);
    m_attentionSpinParticleEffect = below<engine::ParticleSystem>(m_bottomPanel, "attentionSpinParticleEffect");
    stopEmission(m_attentionSpinParticleEffect);
    m_pressedSpinParticleEffect = below<engine::ParticleSystem>(m_bottomPanel, "pressedSpinParticleEffect");
    stopEmission(m_pressedSpinParticleEffect);
    scheduleSpinButtonAttentionEffect();
}

void HudLayer::findMessageTexts() {
    m_txtMessage = below<BitmapText>(m_bottomPanel, "txtMessage");
    m_imgNotificationBg = below<engine::ui::ImageView>(m_bottomPanel, "imgNotificationBg");
    m_txtWinAmount = below<BitmapText>(m_bottomPanel, "txtWinAmount");
}

// Registers a member function for a custom event and keeps the listener, so that the destructor
// can remove it. A listener registered on the dispatcher directly would be missed there and could
// call into a deleted layer.
void HudLayer::addListener(const std::string& eventName, void (HudLayer::*handler)(engine::CustomEvent*)) {
    engine::CustomEventListener* listener = engine::CustomEventListener::create(
        eventName, [this, handler](engine::CustomEvent* event) { (this->*handler)(event); });
    getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    m_eventListeners.emplace_back(listener);
}

// Some callers pass the address of a local variable, so a handler has to read the data during the
// call and must not keep the pointer.
void HudLayer::dispatch(const char* eventName, void* userData) {
    getEventDispatcher()->dispatchCustomEvent(eventName, userData);
}

void HudLayer::onResetSpinButton(engine::CustomEvent* /*event*/) { setManualSpinMode(); }

void HudLayer::onUpdateFreeSpinCount(engine::CustomEvent* event) {
    // The event has to carry a pointer to an int. Zero is a valid count; a negative one is not.
    GAME_ASSERT(event->getUserData() != nullptr, "Userdata should not be NULL");
    const int count = *static_cast<const int*>(event->getUserData());
    GAME_ASSERT(count >= 0, "freeSpinCount must be positive");
    m_freeSpinPanel.updateSpinCountWithText(count);
}

// --- Spin buttons ---------------------------------------------------------------------------

void HudLayer::setSpinMode(bool autoSpin) {
    // The mode also goes into the crash reports, so a report tells whether auto-spin was on.
    AnalyticsHandler::setCrashlyticsCustomKey(CrashReportKeys::SPIN_MODE, autoSpin ? "AutoSpin" : "Default");
    m_isAutoSpinActivated = autoSpin;
    // The two buttons get opposite states, so one of them is shown and usable at a time.
    setShownAndEnabled(m_btnSpin, !autoSpin);
    setShownAndEnabled(m_btnSpinAuto, autoSpin);
}

void HudLayer::setManualSpinMode() { setSpinMode(false); }

void HudLayer::activateAutoSpin(bool isActivated) { setSpinMode(isActivated); }

void HudLayer::spinBtnPressed(engine::Ref* sender, Widget::TouchEventType type) {
    // The hold disables the spin button when it switches to auto-spin, and the engine reports a
    // release on a disabled button as a cancel; a release inside the button is still a release.
    if (type == Widget::TouchEventType::Canceled && m_isAutoSpinActivated) {
        // The touch's end point decides: inside the button it counts as a release and keeps
        // auto-spin, outside it stays a cancel and goes back to manual mode.
        if (const auto* button = dynamic_cast<const Widget*>(sender);
            button != nullptr && button->hitTest(button->getTouchEndPosition())) {
            type = Widget::TouchEventType::Ended;
        }
    }
    switch (type) {
        case Widget::TouchEventType::Began: {
            const float life = m_autoSpinParticleEffect != nullptr ? m_autoSpinParticleEffect->getLife() : 0.0f;
            // Holding the button runs this sequence, and a release before its end stops it. The
            // switch to auto-spin comes after the effect's life plus one second: a life of 0.5 s
            // needs a hold of 1.5 s.
            m_holdAction = runAction(engine::Sequence::create(
                engine::CallFunction::create([this] {
                    stopEmission(m_attentionSpinParticleEffect);
                    stopEmission(m_pressedSpinParticleEffect);
                    if (m_autoSpinParticleEffect != nullptr) {
                        m_autoSpinParticleEffect->setVisible(true);
                        m_autoSpinParticleEffect->resetSystem();
                    }
                    // The id is kept so that an early release can cut the sound short.
                    m_holdSfxId = SoundsHandler::playSfx(m_soundEngine.getAutospinStartSfx());
                }),
                engine::Delay::create(life),
                engine::CallFunction::create([this] { stopEmission(m_autoSpinParticleEffect); }),
                engine::Delay::create(1.0f), engine::CallFunction::create([this] {
                    setSpinMode(true);
                    // Forgotten once the hold has succeeded, so the release that follows does not
                    // stop the start sound.
                    m_holdSfxId = -1;
                    SoundsHandler::playSfx(m_soundEngine.getSpinButtonSoundNames().spinButtonAuto);
                })));
            break;
        }
        case Widget::TouchEventType::Moved:
            break;
        case Widget::TouchEventType::Ended:
        case Widget::TouchEventType::Canceled:
            if (m_autoSpinParticleEffect != nullptr) {
                m_autoSpinParticleEffect->setVisible(false);
                m_autoSpinParticleEffect->stopSystem();
            }
            SoundsHandler::stopSfx(m_holdSfxId, false);
            m_holdSfxId = -1;
            // The press effect belongs to a manual spin; after a full hold the flag is already set
            // and the effect is left out.
            if (!m_isAutoSpinActivated) {
                restart(m_pressedSpinParticleEffect);
            }
            // Stopping an action that already ended is harmless: the reference keeps it alive.
            if (m_holdAction) {
                stopAction(m_holdAction.get());
                m_holdAction.reset();
            }
            SoundsHandler::playSfx(m_soundEngine.getSpinButtonSoundNames().spinButtonPressed);
            // A release posts the spin event in both modes: a short tap asks for a spin in manual
            // mode, a completed hold asks for one with auto-spin on. A cancel posts nothing and
            // makes sure the HUD is in manual mode.
            if (type == Widget::TouchEventType::Ended) {
                dispatch(kSpinPressedEvent);
            } else {
                setManualSpinMode();
            }
            break;
    }
}

// Only switches back to manual mode and posts no spin event, so the tap that ends auto-spin does
// not also ask for a spin.
void HudLayer::spinAutoBtnPressed(engine::Ref* /*sender*/, Widget::TouchEventType type) {
    if (isEnded(type)) {
        setManualSpinMode();
    }
}

void HudLayer::setSpinButtonText(bool spin) {
    showNode(m_btnSpinText, spin);
    showNode(m_btnStopText, !spin);
}

// --- Bets -----------------------------------------------------------------------------------

void HudLayer::setMaxBetFlag(bool selected) {
    // Changes the stored wish only. Callers set it before updateBet, because the checkbox is
    // redrawn from it there.
    m_playerProgressManager.m_playerData.isMaxBetSelected = selected;
    m_playerProgressManager.backupUser();
}

void HudLayer::btnBetMinusTapped(engine::Ref* /*sender*/, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    // A fixed bet must not be changed by hand, so whoever sets one has to keep both bet buttons
    // disabled.
    GAME_ASSERT(m_playerProgressManager.getFixedBet() == 0, "btnBetMinus should be disabled when fixed bet is set");
    SoundsHandler::playSfx(SoundEngine::m_defaultDecrBetSfx);
    m_playerProgressManager.moveToPrevValidBet();
    const int top = static_cast<int>(m_playerProgressManager.getCurrentValidBets().size()) - 1;
    // With five valid bets the top index is 4. A step down to 3 clears the max-bet flag; if the
    // bet is still at the top, the flag stays.
    if (m_playerProgressManager.getPlayerCurrentBetIndex() < top) {
        setMaxBetFlag(false);
    }
    updateBet();
    displayUpdateBetTexts();
}

void HudLayer::btnBetPlusTapped(engine::Ref* /*sender*/, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    GAME_ASSERT(m_playerProgressManager.getFixedBet() == 0, "btnBetPlus should be disabled when fixed bet is set");
    m_playerProgressManager.moveToNextValidBet();
    const int top = static_cast<int>(m_playerProgressManager.getCurrentValidBets().size()) - 1;
    // Reaching the top bet with the plus button counts as choosing the max bet: the flag is set,
    // and sound and effect are those of ticking the checkbox.
    if (m_playerProgressManager.getPlayerCurrentBetIndex() < top) {
        SoundsHandler::playSfx(SoundEngine::m_defaultIncrBetSfx);
    } else {
        setMaxBetFlag(true);
        SoundsHandler::playSfx(SoundEngine::m_defaultMaxBetBtnSfx);
        restart(m_maxBetParticleEffect);
    }
    updateBet();
    displayUpdateBetTexts();
}

// Does not change the bet itself. It has to follow each change of it, so that the text, the
// buttons and the listeners of the event all see the same value.
void HudLayer::updateBet() {
    updateBetValueText();
    updateBetButtonsState();
    dispatch(kBetChangedEvent);
}

void HudLayer::updateBetValueText() {
    hudtext::showAmount(m_txtBetValue, m_playerProgressManager.getPlayerCurrentBet(), true);
}

void HudLayer::updateBetButtonsState() {
    const int index = m_playerProgressManager.getPlayerCurrentBetIndex();
    // The size is cast before the subtraction, so an empty list gives -1 instead of wrapping
    // round. With one valid bet the top index is 0, and at index 0 both buttons are disabled.
    const int top = static_cast<int>(m_playerProgressManager.getCurrentValidBets().size()) - 1;
    setEnabled(m_btnBetMinus, index > 0);
    setEnabled(m_btnBetPlus, index < top);
    updateMaxBetCheckboxState();
}

void HudLayer::updateMaxBetCheckboxState() {
    if (m_maxBetCheckbox == nullptr) {
        return;
    }
    const int top = static_cast<int>(m_playerProgressManager.getCurrentValidBets().size()) - 1;
    // Ticked only when the player asked for the max bet and the bet is at the top. If the bet
    // falls while the flag stays set, the box shows unticked, and it is ticked again once the bet
    // is back at the top.
    m_maxBetCheckbox->setSelected(m_playerProgressManager.m_playerData.isMaxBetSelected &&
                                  m_playerProgressManager.getPlayerCurrentBetIndex() >= top);
}

bool HudLayer::isMaxBetBtnSelected() const { return m_maxBetCheckbox != nullptr && m_maxBetCheckbox->isSelected(); }

void HudLayer::initMaxBetCheckBox() {
    m_maxBetCheckbox = below<CheckBox>(m_bottomPanel, "maxBetCheckbox");
    if (m_maxBetCheckbox != nullptr) {
        m_maxBetCheckbox->addEventListener(
            [this](engine::Ref* sender, CheckBox::EventType type) { maxBetCheckboxPressed(sender, type); });
    }
    updateMaxBetCheckboxState();
}

// Ticking moves the bet to the top at once. Unticking clears the flag alone and leaves the bet
// where it is, so no bet update follows.
void HudLayer::maxBetCheckboxPressed(engine::Ref* /*sender*/, CheckBox::EventType type) {
    if (type == CheckBox::EventType::Selected) {
        setMaxBetFlag(true);
        m_playerProgressManager.setToMaxBet();
        updateBet();
        SoundsHandler::playSfx(SoundEngine::m_defaultMaxBetBtnSfx);
        restart(m_maxBetParticleEffect);
    } else {
        setMaxBetFlag(false);
        SoundsHandler::playSfx(kClickSound);
    }
}

void HudLayer::initFastSpinCheckBox() {
    m_fastSpinCheckBox = below<CheckBox>(m_bottomPanel, "fastSpinCheckBox");
    if (m_fastSpinCheckBox != nullptr) {
        m_fastSpinCheckBox->addEventListener(
            [this](engine::Ref* sender, CheckBox::EventType type) { fastSpinCheckboxPressed(sender, type); });
    }
    // The stored choice is applied to the spin setting even when the scene has no checkbox.
    const bool on = m_playerProgressManager.getIsFastSpinSelected();
    if (m_fastSpinCheckBox != nullptr) {
        m_fastSpinCheckBox->setSelected(on);
    }
    m_setIsFastSpin.setIsFastSpin(on);
    AnalyticsHandler::setCrashlyticsCustomKey(kFastSpinKey, on ? "Enabled" : "Disabled");
}

void HudLayer::fastSpinCheckboxPressed(engine::Ref* /*sender*/, CheckBox::EventType type) {
    const bool on = type == CheckBox::EventType::Selected;
    AnalyticsHandler::setCrashlyticsCustomKey(kFastSpinKey, on ? "Enabled" : "Disabled");
    // The choice goes to the running game's spin setting and to the player's progress; the second
    // is what initFastSpinCheckBox reads back.
    m_setIsFastSpin.setIsFastSpin(on);
    m_playerProgressManager.setIsFastSpinSelected(on);
    SoundsHandler::playSfx(on ? SoundEngine::m_defaultFastBtnSfx : std::string(kClickSound));
}

// --- Controls -------------------------------------------------------------------------------

void HudLayer::enableButtons(bool enabled) {
    // The spin and auto-spin buttons are left out on purpose of this switch: they keep their state
    // while the other controls are locked.
    setEnabled(m_fastSpinCheckBox, enabled);
    setEnabled(m_btnBetPlus, enabled);
    setEnabled(m_btnBetMinus, enabled);
    setEnabled(m_btnInfo, enabled);
    setEnabled(m_maxBetCheckbox, enabled);
    if (m_topBar != nullptr) {
        m_topBar->enableButtons(enabled);
    }
    if (m_specialOfferButton != nullptr) {
        m_specialOfferButton->enableButtons(enabled);
    }
    m_areButtonsEnabled = enabled;
    if (enabled) {
        // Has to come after the buttons were enabled above, since it disables minus at the lowest
        // bet and plus at the highest again.
        updateBetButtonsState();
        scheduleSpinButtonAttentionEffect();
    } else {
        cancelSpinButtonAttentionEffect();
    }
}

void HudLayer::scheduleSpinButtonAttentionEffect() {
    // Ends a running timer first, so repeated calls do not stack up effects. The first burst comes
    // five seconds after the latest call.
    cancelSpinButtonAttentionEffect();
    m_attentionAction = runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::Delay::create(kAttentionInterval),
                                 engine::CallFunction::create([this] { restart(m_attentionSpinParticleEffect); }))));
}

void HudLayer::cancelSpinButtonAttentionEffect() {
    if (!m_attentionAction) {
        return;
    }
    // Stops a burst that is already playing as well, since ending the timer alone would let it go
    // on.
    stopEmission(m_attentionSpinParticleEffect);
    stopAction(m_attentionAction.get());
    m_attentionAction.reset();
}

void HudLayer::show2xWinButton() {
    AnalyticsHandler::postCustomEvent(k2xShownEvent, "1", true);
    m_is2xWinButtonShown = true;
    m_timeLine2xWin->stop();
    // The callback is stored in the timeline, so it takes a plain pointer: a counted reference
    // would make the timeline keep itself alive.
    engine::Timeline* timeline = m_timeLine2xWin.get();
    timeline->setLastFrameCallback([this, timeline] {
        timeline->clearLastFrameCallback();
        // The idle loop starts only if the button is still meant to be shown when the appear
        // animation ends.
        if (m_is2xWinButtonShown) {
            timeline->play("Idle", true);
        }
    });
    timeline->play("Appear", false);
}

void HudLayer::hide2xWinButton() {
    // A second call returns here, so the disappear animation does not start over.
    if (!m_is2xWinButtonShown) {
        return;
    }
    m_is2xWinButtonShown = false;
    m_timeLine2xWin->stop();
    // Cleared before the next animation plays; otherwise a callback left from an unfinished appear
    // would run at the end of the disappear animation.
    m_timeLine2xWin->clearLastFrameCallback();
    m_timeLine2xWin->play("Disappear", false);
}

void HudLayer::btn2xWinPressed(engine::Ref* sender, Widget::TouchEventType type) {
    // The flag turns false when hiding starts, so a tap during the disappear animation no longer
    // posts the event.
    if (!isEnded(type) || !m_is2xWinButtonShown) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    AnalyticsHandler::postCustomEvent(k2xTappedEvent, "1", true);
    dispatch(kX2ButtonPressedEvent);
    hide2xWinButton();
}

// Acts on the button's parent and so on everything placed beside the button. The shown flag and
// the timeline keep their state.
void HudLayer::set2xWinButtonVisible(bool visible) {
    if (m_btnGamble != nullptr) {
        showNode(m_btnGamble->getParent(), visible);
    }
}

// Changes only how strongly the button is drawn, not its visibility or the shown flag. Each call
// that makes it opaque also reports it as shown.
void HudLayer::set2xButtonOpacity(bool opaque) {
    if (opaque) {
        AnalyticsHandler::postCustomEvent(k2xShownEvent, "1", true);
    }
    if (m_btnGamble != nullptr) {
        m_btnGamble->setOpacity(opaque ? 255 : 0);
    }
}

void HudLayer::btnInfoPressed(engine::Ref* sender, Widget::TouchEventType type) {
    if (!isEnded(type)) {
        return;
    }
    handleUIEvent(sender);
    SoundsHandler::playSfx(kClickSound);
    dispatch(kOpenPayTablePopupEvent);
}

void HudLayer::handleUIEvent(engine::Ref* sender) const {
    // The sender has to be a scene node, because its name in the scene file is what analytics
    // receives. Renaming a button there changes the reported name.
    const auto* node = dynamic_cast<const engine::Node*>(sender);
    GAME_ASSERT(node != nullptr, "event not sent from a Node object");
    AnalyticsCollector::collectUIEvent(node->getName(), "hud_layer", "button", "click");
}

void HudLayer::backButtonPressed() {
    // The controls are locked before the event goes out, so they do not answer further taps while
    // the main menu is opening.
    enableButtons(false);
    dispatch(EventNames::OPEN_LOADING_SCENE_FOR_MAIN_MENU);
}

void HudLayer::adjustForBannerView(const engine::Vec2& offset) {
    // Only the latest offset is remembered. Two shifts of 50 without a discard between them would
    // move the panel by 100, and the discard would take back 50.
    m_bannerOffset = offset;
    if (m_bottomPanel != nullptr) {
        m_bottomPanel->setPosition(m_bottomPanel->getPosition() + offset);
    }
}

void HudLayer::discardBannerViewAdjustment() {
    if (m_bottomPanel != nullptr) {
        m_bottomPanel->setPosition(m_bottomPanel->getPosition() - m_bannerOffset);
    }
    // With the offset at zero a further discard moves nothing, so callers may discard without
    // knowing whether a shift is in place.
    m_bannerOffset = engine::Vec2(0, 0);
}

engine::Vec2 HudLayer::getBonusWheelButtonPosition() const {
    // Without the marker node in the scene the position falls back to the origin.
    if (m_bonusWheelButtonNode == nullptr || m_bonusWheelButtonNode->getParent() == nullptr) {
        return engine::Vec2(0, 0);
    }
    // The parent's transform holds the bottom panel's scale already: scaling again would put the
    // button off its place on any screen wider or narrower than the scene file.
    return m_bonusWheelButtonNode->getParent()->toWorldSpace(m_bonusWheelButtonNode->getPosition());
}

void HudLayer::setBonusGameContainer() {
    // Later bonus games go into this new, empty layer, so a pointer to the former container has to
    // be fetched again. The order 2 is the one buildPanels uses, below the top panel.
    m_bonusGameContainer = engine::Layer::create();
    m_rootNode->addChild(m_bonusGameContainer, 2);
}

// --- Messages and wins ----------------------------------------------------------------------

void HudLayer::displayMessage(const std::string& text) {
    // While the bet message holds the lock, other messages are dropped, not queued, and their
    // event is not posted either.
    if (m_isMessageLocked) {
        return;
    }
    if (m_txtMessage != nullptr) {
        m_txtMessage->setString(text);
    }
    showNode(m_imgNotificationBg, !text.empty());
    if (!text.empty() && m_txtMessage != nullptr) {
        // Fitting the text changes its scale, which the background's width is worked out from, so
        // the order matters.
        CommonModuleUtils::autofitStringInBounds(m_txtMessage, 0);
        fitMessageBgSize();
    }
    bool isEmpty = text.empty();
    dispatch(kInformationTextEvent, &isEmpty);
}

// Works even while the message lock is held, and leaves the lock as it is.
void HudLayer::clearMessage() {
    if (m_txtMessage != nullptr) {
        m_txtMessage->setString("");
    }
    showNode(m_imgNotificationBg, false);
    bool isEmpty = true;
    dispatch(kInformationTextEvent, &isEmpty);
}

void HudLayer::fitMessageBgSize() {
    if (m_txtMessage == nullptr || m_imgNotificationBg == nullptr) {
        return;
    }
    const engine::Size background = m_imgNotificationBg->getContentSize();
    // The width is the text's drawn width plus the background's height, which leaves half a height
    // at each end of a centred text. A text 300 wide at scale 0.5 on a background 40 high gives
    // 190.
    m_imgNotificationBg->setContentSize(engine::Size(
        m_txtMessage->getContentSize().width * m_txtMessage->getScaleX() + background.height, background.height));
}

void HudLayer::displayDefaultTexts() {
    // The hint to hold the spin button makes no sense once auto-spin runs, so the message is left
    // empty then.
    displayMessage(m_isAutoSpinActivated ? std::string() : LocalizationHandler::_getLocalizedValue("MESSAGE_HOLD_SPIN"));
    displayTotalWinAmount(0);
    m_freeSpinPanel.updateWinText(0);
}

void HudLayer::displayUpdateBetTexts() {
    displayMessage(LocalizationHandler::_getLocalizedValue("MESSAGE_LEVEL_UP_FASTER"));
    // Set after the message is shown, since displayMessage would refuse the text otherwise.
    m_isMessageLocked = true;
    if (m_txtMessage == nullptr) {
        return;
    }
    // Drops the timer of an earlier tap, so the lock lasts a full second from the latest one: taps
    // at 0 and 0.8 s free the message at 1.8 s.
    m_txtMessage->stopAllActions();
    m_txtMessage->runAction(engine::Sequence::create(engine::Delay::create(kMessageLockSeconds),
                                                     engine::CallFunction::create([this] { m_isMessageLocked = false; })));
}

void HudLayer::displayTotalWinMessage(long long win, int multiplier) {
    const std::string winText = TextUtils::formatWithCommas(win, -1);
    // A multiplier below 2 is left out of the message: 1 names the win alone, 3 names the win and
    // the multiplier.
    if (multiplier < 2) {
        displayMessage(LocalizationHandler::getLocalizedValue("MESSAGE_GAME_PAYS", 1, winText.c_str()));
        return;
    }
    const std::string multiplierText = TextUtils::formatWithCommas(multiplier, -1);
    displayMessage(
        LocalizationHandler::getLocalizedValue("MESSAGE_GAME_PAYS_MULT", 2, winText.c_str(), multiplierText.c_str()));
}

void HudLayer::displayTotalWinAmount(long long amount) { hudtext::showAmount(m_txtWinAmount, amount, false); }

// The first amount is not used. The total win and the free-spin panel's win count to the same
// target over the same time, so they end together.
void HudLayer::animateTotalWinAmount(long long /*first*/, long long target, float duration) {
    hudtext::animateAmount(m_txtWinAmount, target, duration);
    m_freeSpinPanel.animateWinAmount(target, duration);
}

void HudLayer::winInBadgeMode(bool on) {
    if (m_txtWinAmount == nullptr) {
        return;
    }
    // Switching off writes fixed values and does not restore remembered ones, so a scale or colour
    // set elsewhere is lost.
    m_txtWinAmount->setScale(on ? 0.75f : 1.0f);
    // An anchor below the middle lifts the smaller text by 0.08 of its height.
    m_txtWinAmount->setAnchorPoint(on ? engine::Vec2(0.5f, 0.42f) : engine::Vec2(0.5f, 0.5f));
    m_txtWinAmount->setColor(on ? kBadgeColour : kWhite);
}

void HudLayer::winInFreeSpinMode(long long win, long long totalWin) {
    m_freeSpinPanel.updateWinText(win);
    m_freeSpinPanel.updateTotalWinText(totalWin);
}

engine::FiniteAction* HudLayer::getFreeSpinPanelAction(bool appear) const {
    return m_freeSpinPanel.getFreeSpinPanelAction(appear);
}

void HudLayer::reinitSpinPanel(int multiplier) {
    // The current bet is passed in each case; the panel shows it only when the multiplier is below
    // 2.
    m_freeSpinPanel.reinitSpinPanel(multiplier, m_playerProgressManager.getPlayerCurrentBet());
}

void HudLayer::updateFreeSpinLabel(int count) { m_freeSpinPanel.updateSpinCountWithText(count); }

void HudLayer::animateFreeSpinLabel(int count) { m_freeSpinPanel.animateSpinCountText(count); }

void HudLayer::updateCreditsText(long long credits) {
    if (m_topBar != nullptr) {
        m_topBar->updateCredits(credits);
    }
}

void HudLayer::onCreditsUpdated(bool playSound) {
    if (m_topBar != nullptr) {
        // Takes no amount, unlike updateCreditsText: the top bar is only told to animate.
        m_topBar->animateCredits(playSound);
    }
}

void HudLayer::updateXp(int starLevel, double experience) {
    if (m_topBar != nullptr) {
        m_topBar->updateExperience(starLevel, experience, false);
    }
}

void HudLayer::switchExpProgress(bool narrow) {
    if (m_topBar != nullptr) {
        m_topBar->switchExpProgress(narrow);
    }
}

void HudLayer::showTopPanel(bool visible) {
    if (m_topBar != nullptr) {
        // Hides the panel that holds the top bar, so whatever else sits in that panel goes with
        // it.
        showNode(m_topBar->getParent(), visible);
    }
}

// --- Gem flights ----------------------------------------------------------------------------

void HudLayer::playRubyTileXpCollectAnimations(const std::vector<RubySpinItem*>& items, int starLevel,
                                               double experience) {
    if (m_topBar == nullptr) {
        return;
    }
    // Start and target are world positions, yet the gems are children of this layer. The two agree
    // as long as the layer is neither moved nor scaled.
    const engine::Vec2 target = m_topBar->getRubyGlobalPosition();
    for (RubySpinItem* item : items) {
        if (item == nullptr) {
            continue;
        }
        const engine::Size size = item->getContentSize();
        const engine::Vec2 start = item->toWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        for (int i = 0; i < kGemsPerRubyItem; ++i) {
            engine::Sprite* gem = createXpCollectionRubySprite();
            gem->setPosition(start);
            addChild(gem);
            engine::BezierConfig path;
            // The first control point lies a quarter of the way across and half a gem above the
            // start, the second halfway to the target. From (100, 100) to (500, 900) they are at x
            // 200, just above y 100, and at (300, 500).
            path.controlPoint1 = engine::Vec2(start.x + 0.25f * (target.x - start.x),
                                              start.y + gem->getBoundingBox().size.height / 2);
            path.controlPoint2 = engine::Vec2((start.x + target.x) / 2, (start.y + target.y) / 2);
            path.endPosition = target;
            // Gem number i leaves i times 0.05 s after the first, so the third starts at 0.10 s.
            // Only the first gem of an item updates the experience; further items repeat that
            // update with the same values.
            gem->runAction(createXpCollectionAction(static_cast<float>(i) * kGemStagger, kGemFlightSeconds, gem, path,
                                                    starLevel, experience, i == 0));
        }
    }
}

engine::Sprite* HudLayer::createXpCollectionRubySprite() {
    engine::Sprite* gem = engine::Sprite::createFromFrameName(kGemFrame);
    gem->setScale(kGemScale);
    // Hidden until its delay is over; the Show step in its action reveals it, so waiting gems do
    // not pile up on the item.
    gem->setVisible(false);
    return gem;
}

engine::FiniteAction* HudLayer::createXpCollectionAction(float delay, float duration, engine::Sprite* sprite,
                                                         const engine::BezierConfig& path, int starLevel,
                                                         double experience, bool isFirst) {
    return engine::Sequence::create(engine::Delay::create(delay), engine::Show::create(),
                                    engine::BezierTo::create(duration, path),
                                    engine::CallFunction::create([this, sprite, starLevel, experience, isFirst] {
                                        // The sprite stays alive while its own action runs.
                                        sprite->removeFromParent();
                                        // The bar moves when the first gem arrives, not when the
                                        // flight starts.
                                        if (isFirst) {
                                            updateXp(starLevel, experience);
                                        }
                                    }),
                                    engine::Delay::create(0.0001f));
}

// --- Special offer -------------------------------------------------------------------------

void HudLayer::showSpecialOfferButton() {
    if (m_topBar == nullptr) {
        return;
    }
    m_specialOfferButton = SpecialOfferHandler::showSpecialOfferButton(
        m_topBar, engine::Vec2(0, 0),
        [this](SpecialOfferButton*, SpecialOfferType type) {
            // The event carries a pointer to this local copy, which is valid only while the event
            // is being dispatched.
            SpecialOfferType pressed = type;
            dispatch(kSpecialOfferButtonPressedEvent, &pressed);
        },
        [this](SpecialOfferButton*) { switchExpProgress(true); },
        [this](SpecialOfferButton*) { switchExpProgress(false); });
    if (m_specialOfferButton == nullptr) {
        return;  // its scene could not be built: the top bar goes without it
    }
    const engine::Size button = m_specialOfferButton->getBoundingBox().size;
    // The button is placed from the panel's top right corner. A panel of 1000 by 200 and a button
    // of 100 by 100 give (910, 153).
    const engine::Size parent = m_topBar->getParent()->getContentSize();
    m_specialOfferButton->setPosition(
        engine::Vec2(parent.width - 0.9f * button.width, parent.height - 0.47f * button.height));
}

// --- Low coins ------------------------------------------------------------------------------

void HudLayer::showLowCoinsPopup() {
    NormalPopup* popup = PopupFactory::createLowCoinsPopup(ViewManager::getPopupLayer());
    if (popup == nullptr) {
        return;
    }
    // A positive answer asks for the shop. A negative one lowers the bet to what the player can
    // still afford, and updateBet then brings the text, the buttons and the listeners in line.
    // Other results change nothing.
    popup->m_pressedButtonCallback = [this](NormalPopup::PressedButtonType pressed) {
        if (pressed == NormalPopup::PressedButtonType::Positive) {
            dispatch(EventNames::OPEN_PURCHASE_MINI_SHOP);
        } else if (pressed == NormalPopup::PressedButtonType::Negative) {
            m_playerProgressManager.reduceToMaxPossibleBet();
            updateBet();
        }
    };
}
