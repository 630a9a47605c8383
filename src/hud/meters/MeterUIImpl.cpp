/*
 * Builds one meter's view from its scene and drives it through one timeline, whose last-frame
 * callback links an animation to the step that follows it. Building loads the scene, looks up the
 * nodes, sets up the widgets and registers the listeners last; resetting removes the listeners and
 * drops the node pointers but leaves the scene on its layer. Most messages are events named after
 * the meter. An animated progress update runs from the bar's movement to its updated event, then
 * through an optional flash and emptying, and ends with the completion event. Showing, flashing
 * and resetting share the one callback, so a new sequence replaces the pending one.
 */
#include "hud/meters/MeterUIImpl.h"

#include <cstdint>
#include <utility>

#include "commonui/HandleParticleSystem.h"
#include "commonui/UIChildCaster.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutComponent.h"
#include "commonui/ClippingProgressBar.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterFlowAnimationManager.h"
#include "level/modes/GameModeManager.h"
#include "level/parser/LevelParser.h"
#include "level/data/Meter.h"
#include "level/data/MeterExitPoint.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

// These names must match the animations in the meter's csb file, since the timeline is asked for
// them by name.
constexpr const char* kAppear = "meter_Appear";
constexpr const char* kIdle = "meter_Idle";
constexpr const char* kDisappear = "meter_Disappear";
constexpr const char* kMoveToDestination1 = "markerMoveToDestination1";
constexpr const char* kMoveToDestination2 = "markerMoveToDestination2";
constexpr const char* kNoMove = "markerNoMove";
constexpr const char* kReset = "markerReset";
constexpr const char* kDestination1Highlight = "destination1Highlight";
constexpr const char* kDestination2Highlight = "destination2Highlight";
constexpr const char* kSingleFlash = "thirdMeterSectionFX_singleFlash";
constexpr const char* kTripleFlash = "thirdMeterSectionFX_tripleFlash";
// Minus pi over 180: a rotation of 90 degrees becomes about -1.571 radians, so the direction is
// reversed together with the change of unit.
constexpr float kDegreesToReversedRadians = -0.017453292f;

// The flag travels as the pointer value itself, 1 for true and null for false. Nothing is
// allocated, and a receiver may only compare the pointer, not dereference it.
void* flagData(bool flag) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(flag ? 1 : 0)); }

}  // namespace

MeterUIImpl::MeterUIImpl(MeterSoundManager& meterSoundManager, const GameModeManager& gameModeManager,
                         const Meter& meter)
    : m_meterSoundManager(meterSoundManager),
      m_gameModeManager(gameModeManager),
      m_meter(meter),
      m_eventDispatcher(engine::Director::getInstance()->getEventDispatcher()),
      m_meterContent(nullptr),
      m_isShown(false),
      m_isShowAnimationFinished(false),
      m_meterActivateButtonPressedListener(nullptr),
      m_meterActivateButtonEnabledListener(nullptr),
      m_meterProgressBarUpdatedListener(nullptr),
      m_progressBarAnimationCompletedListener(nullptr),
      m_activateButtonTooltipNode(nullptr),
      m_meterNode(nullptr),
      m_touchArea(nullptr),
      m_progressBarNode(nullptr),
      m_exitPointGlow(nullptr),
      m_reachedExitPointStartValue(0),
      m_meterType(eMeterType::unidirectional),
      m_bonusWheelButtonShowListener(nullptr),
      m_bonusWheelButtonHideListener(nullptr),
      m_bonusWheelButtonAnimationListener(nullptr),
      m_meterProgressBarUpdatingListener(nullptr),
      m_activateButtonNode(nullptr),
      m_progressBarContent(nullptr),
      m_meterTooltipNode(nullptr) {}

// The listeners and the timeline callback capture this object, so they have to be gone before it
// is.
MeterUIImpl::~MeterUIImpl() { reset(); }

// ---- building

bool MeterUIImpl::init(engine::Node* meterUILayer, const MeterConfigData& config) {
    GAME_ASSERT(meterUILayer != nullptr, "meterUILayer should be defined if meters are defined");
    // The name comes from a downloaded level definition and becomes a file and a folder name.
    if (!LevelParser::isPlainFileName(m_meter.getName())) {
        AnalyticsHandler::postCrashlyticsCustomLog("MeterUIImpl::init: meter name \"" + m_meter.getName() +
                                                   "\" is not a plain file name");
        // Nothing has been built yet, so a plain return is enough here; only a failure after the
        // scene has joined the layer needs discardBuild.
        return false;
    }
    if (!initMeterUI(meterUILayer)) {
        return false;
    }
    // The node was named after the meter in initMeterUI, so a meter called "gold" takes its
    // timeline from the same "MeterUI/gold.csb" as its nodes.
    engine::Timeline* timeline = engine::SceneLoader::createTimeline("MeterUI/" + m_meterNode->getName() + ".csb");
    if (timeline != nullptr) {
        HandleParticleSystem::setFrameEventCallFunc(timeline);
        m_meterNode->runAction(timeline);
    }
    m_timeline = timeline;
    initMeterType();
    m_isShowAnimationFinished = false;
    // Has to precede the widget setup below, which uses the content node and the bar without
    // checking them for null.
    if (!findRequiredNodes()) {
        discardBuild();
        return false;
    }
    initMeterTooltip(m_meterTooltipNode);
    initMeterActivateButton();
    initMeterActivateButtonTooltip();
    initProgressBar();
    m_touchArea = m_meterContent->getChildByName("touchArea");
    if (m_touchArea == nullptr) {
        m_touchArea = m_progressBarNode;
    }
    initMarkerNode();
    initExitPointMarkers();
    initConfig();
    // The name is set before the assignment, because m_ownSoundManager is assigned from the
    // manager that has just received it.
    m_meterSoundManager.setMeterName(m_meter.getName());
    m_ownSoundManager = m_meterSoundManager;
    m_meterFlowAnimationManager = std::make_shared<MeterFlowAnimationManager>(
        config.getMeterTileConfigSet(), m_ownSoundManager, m_meterNode, m_meterContent);
    // Comes last, so no handler of this view runs before its nodes and widgets are in place, and
    // no failed build leaves a listener behind.
    addListeners();
    return true;
}

bool MeterUIImpl::initMeterUI(engine::Node* meterUILayer) {
    // An earlier build may still be on the layer, because reset does not remove its scene. Without
    // this the layer would hold two children of the same name.
    if (meterUILayer->getChildByName(m_meter.getName()) != nullptr) {
        meterUILayer->removeChildByName(m_meter.getName(), true);
    }
    const std::string file = "MeterUI/" + m_meter.getName() + ".csb";
    engine::Node* node = engine::SceneLoader::createNode(file);
    if (node == nullptr) {
        AnalyticsHandler::postCrashlyticsCustomLog("MeterUIImpl::initMeterUI: " + file + " could not be loaded");
        return false;
    }
    // The size is set before the layout is applied, so that the children are arranged for the
    // visible screen area.
    node->setContentSize(engine::Director::getInstance()->getVisibleSize());
    engine::ui::applyLayout(node);
    // This name is what the duplicate check above finds on the next build, and what init uses for
    // the timeline's file.
    node->setName(m_meter.getName());
    meterUILayer->addChild(node);
    m_meterNode = node;
    return true;
}

void MeterUIImpl::initMeterType() {
    GAME_ASSERT(m_timeline != nullptr, "initMeterType: m_timeline should be created");
    // The type is not read from the meter's data: a timeline that has the markerReset animation
    // makes the meter bidirectional.
    m_meterType = m_timeline->hasAnimation(kReset) ? eMeterType::bidirectional : eMeterType::unidirectional;
    if (m_meterType == eMeterType::bidirectional) {
        validateBiDirectionalMeter();
    }
}

// Stops at the first missing animation with a log entry and an assertion. It returns no result, so
// it does not make init fail.
void MeterUIImpl::validateBiDirectionalMeter() const {
    for (const char* animation : {kDestination1Highlight, kDestination2Highlight, kMoveToDestination1,
                                  kMoveToDestination2, kNoMove, kAppear, kIdle, kDisappear}) {
        if (!m_timeline->hasAnimation(animation)) {
            const char* message = "Invalid csb provided for bidirectional meter.";
            AnalyticsHandler::postCrashlyticsCustomLog(message);
            GAME_ASSERT(false, message);
            return;
        }
    }
}

// A scene without one of these is invalid: the typed lookups report what is missing and the
// caller shows nothing rather than a meter without a bar or a panel.
bool MeterUIImpl::findRequiredNodes() {
    auto* rootPanel = UIChildCaster::getChildByName<engine::ui::Layout>(m_meterNode, "rootPanel");
    if (rootPanel == nullptr) {
        return false;
    }
    m_meterContent = UIChildCaster::getChildByName<engine::Node>(rootPanel, "allContent");
    if (m_meterContent == nullptr) {
        return false;
    }
    // The panel's size stands for the whole meter, and initConfig later takes the widget offset
    // from it.
    m_meterSize = rootPanel->getContentSize();
    // The glow is optional, so a null result is kept and reinitExitPointGlowPosition checks for
    // it.
    m_exitPointGlow = m_meterContent->getChildByName("exitPointGlow");
    m_meterTooltipNode = UIChildCaster::getChildByName<engine::Node>(m_meterContent, "nodeMeterTip");
    if (m_meterTooltipNode == nullptr) {
        return false;
    }
    // The container is optional too. Without it the bar is looked up directly under the content
    // node, and initMarkerNode sets up no marker.
    m_progressBarContent = m_meterContent->getChildByName("progressBarContent");
    engine::Node* barParent = m_progressBarContent != nullptr ? m_progressBarContent : m_meterContent;
    m_progressBarNode = UIChildCaster::getChildByName<ClippingProgressBar>(barParent, "meterProgressBar");
    return m_progressBarNode != nullptr;
}

// The pointer is saved first because reset clears m_meterNode. Reset runs before the removal, so
// the listeners and the timeline callback are detached while the scene still exists.
void MeterUIImpl::discardBuild() {
    engine::Node* node = m_meterNode;
    reset();
    if (node != nullptr) {
        node->removeFromParent(true);
    }
}

void MeterUIImpl::initMeterTooltip(engine::Node* tooltipNode) { m_meterTooltip.init(tooltipNode); }

void MeterUIImpl::initMeterActivateButton() {
    m_activateButtonNode = m_meterContent->getChildByName("nodeActivatorButton");
    m_meterActivateButton.init(m_activateButtonNode, m_meter.getName());
    // The button starts hidden; the request goes out as an event, after the button has been
    // initialised.
    setActivationButtonShownState(false);
}

void MeterUIImpl::initMeterActivateButtonTooltip() {
    m_activateButtonTooltipNode = m_meterContent->getChildByName("nodeButtonTip");
    if (m_activateButtonTooltipNode != nullptr) {
        m_meterActivateButtonTooltip.init(m_activateButtonTooltipNode);
        // The scene's own position is kept as the base for the bonus-wheel offset. Each move
        // starts from it, so offsets do not add up and hiding the wheel button restores it
        // exactly.
        m_activateButtonTooltipPosition = m_activateButtonTooltipNode->getPosition();
    }
}

void MeterUIImpl::initProgressBar() { m_meterProgressBar.init(m_progressBarNode, m_meter.getName()); }

void MeterUIImpl::initMarkerNode() {
    if (m_progressBarContent == nullptr) {
        return;
    }
    if (engine::Node* marker = m_progressBarContent->getChildByName("markerNode")) {
        m_meterMarker.init(m_progressBarNode, marker, m_meter.getName());
    }
}

void MeterUIImpl::initExitPointMarkers() {
    const engine::Node* markerTemplate = m_meterContent->getChildByName("exitPointMarker");
    if (markerTemplate == nullptr) {
        return;
    }
    const std::vector<Meter>& currentMeters = m_gameModeManager.getCurrentMeters();
    GAME_ASSERT(!currentMeters.empty(), "!currentMeters->empty()");
    const auto& exitPoints = m_meter.getExitPointsSortedByDistanceFromStart();
    // A single exit point gets no marker; marks are placed only when there are several to tell
    // apart.
    if (exitPoints.size() < 2) {
        return;
    }
    for (const auto& exitPoint : exitPoints) {
        const int value = exitPoint->getExitPoint();
        // The two ends of the bar are not marked: exit points 0, 40 and 100 produce one marker, at
        // 40.
        if (value != 0 && value != 100) {
            initExitPointMarker(value, markerTemplate);
        }
    }
}

// Places a copy of the template's picture on the bar at the height that belongs to the value. The
// template itself is only read, so it can serve every exit point.
void MeterUIImpl::initExitPointMarker(int value, const engine::Node* markerTemplate) {
    const auto* templateSprite = dynamic_cast<const engine::Sprite*>(markerTemplate);
    engine::Sprite* marker =
        templateSprite != nullptr ? engine::Sprite::createFromFrame(templateSprite->getSpriteFrame()) : nullptr;
    if (marker == nullptr) {
        return;  // a template without a picture places nothing
    }
    // The marker becomes a child of the bar and turns with it, so the bar's rotation is used
    // twice: to turn the offsets, and negated at the end to keep the picture upright. A bar at 90
    // degrees gives its marker -90.
    const float rotation = m_progressBarNode->getRotation();
    const float angle = rotation * kDegreesToReversedRadians;
    const engine::Rect barBox = m_progressBarNode->getBoundingBox();
    // The share of the bar's height is taken as a negative y before turning. If the maximum were
    // 100, a value of 25 on a bar 200 high would give (0, -50), which is then rotated by the bar's
    // angle.
    const engine::Vec2 offset =
        engine::Vec2(0, static_cast<float>(value) / -m_progressBarMaxPercentage * barBox.size.height)
            .rotateByAngle(m_progressBarNode->getAnchorPoint(), angle);
    // Half the template's box is turned by the same angle and added to the offset, so both parts
    // of the position follow the bar's direction.
    const engine::Rect templateBox = markerTemplate->getBoundingBox();
    const engine::Vec2 half = engine::Vec2(templateBox.size.width * 0.5f, templateBox.size.height * 0.5f)
                                  .rotateByAngle(markerTemplate->getAnchorPoint(), angle);
    marker->setAnchorPoint(markerTemplate->getAnchorPoint());
    marker->setScaleX(markerTemplate->getScaleX());
    marker->setScaleY(markerTemplate->getScaleY());
    marker->setContentSize(markerTemplate->getContentSize());
    marker->setPosition(half + offset);
    marker->setRotation(-rotation);
    marker->setName("exitPointMarker_" + std::to_string(value));
    m_progressBarNode->addChild(marker);
}

// Needs the panel size from findRequiredNodes. A vertical meter 120 wide stores {120, 0} for both
// widgets; any other meter stores the default configuration.
void MeterUIImpl::initConfig() {
    const MeterWidgetConfig offset = isVertical() ? MeterWidgetConfig{m_meterSize.width, 0.0f} : MeterWidgetConfig{};
    m_widgetConfigs[kBonusWheelWidget] = offset;
    m_widgetConfigs[kRankNotifyWidget] = offset;
}

void MeterUIImpl::addListeners() {
    // A listener still set here means that init was run twice without a reset; overwriting the
    // pointer would leave the old listener registered with no way to remove it.
    GAME_ASSERT(m_meterActivateButtonPressedListener == nullptr, "m_meterActivateButtonEventListener is not reseted");
    m_meterActivateButtonPressedListener =
        listen(MeterEvents::kActivateButtonPressed, [this](engine::CustomEvent*) { onMeterActivateButtonTouched(); });
    GAME_ASSERT(m_meterActivateButtonEnabledListener == nullptr, "m_meterActivateButtonEnabledListener is not reseted");
    // The sound is played even while the meter is still appearing, but the tooltip waits. If the
    // button is active when that animation ends, onShowAnimationFinish shows the tooltip instead.
    m_meterActivateButtonEnabledListener = listen(MeterEvents::kActivateButtonEnabled, [this](engine::CustomEvent*) {
        m_ownSoundManager.playMeterActivateSound();
        if (m_isShowAnimationFinished) {
            m_meterActivateButtonTooltip.show();
        }
    });
    // The wheel button's events are app-wide, not per meter.
    m_bonusWheelButtonAnimationListener = m_eventDispatcher->addCustomEventListener(
        kBonusWheelButtonAnimation, [this](engine::CustomEvent* event) { onBonusWheelButtonAnimation(event); });
    m_bonusWheelButtonShowListener = m_eventDispatcher->addCustomEventListener(
        kBonusWheelButtonShows, [this](engine::CustomEvent* event) { onBonusWheelButtonShows(event); });
    m_bonusWheelButtonHideListener = m_eventDispatcher->addCustomEventListener(
        kBonusWheelButtonHide, [this](engine::CustomEvent*) { onBonusWheelButtonHide(); });
    // Keeps the glow level with the bar while the bar is moving, one recalculation for each
    // updating event.
    m_meterProgressBarUpdatingListener =
        listen(MeterEvents::kProgressBarUpdating, [this](engine::CustomEvent*) { reinitExitPointGlowPosition(); });
}

// Works on a half-built or already reset view as well: the listeners, the timeline and the flow
// manager may all be null. The addresses of the members are listed so that removeListener can
// clear the members themselves.
void MeterUIImpl::reset() {
    for (engine::EventListener** listener :
         {&m_meterActivateButtonPressedListener, &m_meterActivateButtonEnabledListener,
          &m_bonusWheelButtonShowListener, &m_bonusWheelButtonHideListener, &m_bonusWheelButtonAnimationListener,
          &m_meterProgressBarUpdatingListener, &m_meterProgressBarUpdatedListener,
          &m_progressBarAnimationCompletedListener}) {
        removeListener(*listener);
    }
    m_meterTooltip.reset();
    m_meterActivateButtonTooltip.reset();
    m_meterMarker.reset();
    m_meterProgressBar.reset();
    // The button is reset by an event under the meter's name, unlike the widgets above, which are
    // called directly.
    m_eventDispatcher->dispatchCustomEvent(eventName(MeterEvents::kButtonReset));
    // The scene stays on the layer until the next build; its timeline must not call this view.
    if (m_timeline != nullptr) {
        m_timeline->clearLastFrameCallback();
        m_timeline = nullptr;
    }
    m_meterFlowAnimationManager.reset();
    // These pointers do not own their nodes. Once they are null, touch tests report outside and
    // the bar value reads as 0 instead of reaching into a scene that may be removed.
    m_meterNode = nullptr;
    m_touchArea = nullptr;
    m_progressBarNode = nullptr;
    m_meterContent = nullptr;
    m_exitPointGlow = nullptr;
    m_activateButtonTooltipNode = nullptr;
    m_activateButtonNode = nullptr;
    m_progressBarContent = nullptr;
    m_meterTooltipNode = nullptr;
    // Lets showMeterUI work again after the next build; init clears the flag for the finished show
    // animation.
    m_isShown = false;
}

// ---- showing and hiding

void MeterUIImpl::showMeterUI(std::function<void()> onShown) {
    // A second call while the meter is shown changes nothing and does not run the callback it was
    // given.
    if (m_isShown) {
        return;
    }
    GAME_ASSERT(static_cast<bool>(onShown), "onShown should be callable");
    // Installed before the animation starts. When meter_Appear reaches its last frame, the caller
    // is told first, and only then does the view change to its idle loop.
    setLastFrameCallback([this, onShown = std::move(onShown)] {
        MeterUIImpl* self = this;  // the callback is replaced from inside
        onShown();
        self->onShowAnimationFinish();
    });
    m_isShown = true;
    m_meterTooltip.show();
    play(kAppear, false);
    m_meterProgressBar.activate();
}

void MeterUIImpl::onShowAnimationFinish() {
    play(kIdle, true);
    // Without this the end of a later animation would report the meter as shown once more.
    clearLastFrameCallback();
    if (isMeterButtonActive()) {
        m_meterActivateButtonTooltip.show();
    }
    // From now on the button-enabled listener shows the tooltip itself.
    m_isShowAnimationFinished = true;
}

void MeterUIImpl::hideMeterUI() {
    if (!m_isShown) {
        return;
    }
    // Cancels whatever waits for a last frame, so that the end of meter_Disappear cannot continue
    // it. A meter hidden while still appearing therefore never runs its onShown.
    clearLastFrameCallback();
    m_meterTooltip.hide();
    m_isShown = false;
    play(kDisappear, false);
    m_meterProgressBar.deactivate();
    m_meterActivateButtonTooltip.hide();
}

// ---- button state, spin start, settings

void MeterUIImpl::setActivationButtonShownState(bool shown) {
    m_eventDispatcher->dispatchCustomEvent(eventName(MeterEvents::kButtonShownStateChange), flagData(shown));
}

void MeterUIImpl::setMeterButtonActivationState(bool active) {
    m_eventDispatcher->dispatchCustomEvent(eventName(MeterEvents::kButtonActiveStateChange), flagData(active));
}

void MeterUIImpl::onSpinStart() {
    m_eventDispatcher->dispatchCustomEvent(eventName(MeterEvents::kOnSpinStart));
    hideMeterTooltip();
}

bool MeterUIImpl::isMeterButtonActive() const { return m_meterActivateButton.isActive(); }

void MeterUIImpl::setReachedExitPointStartValue(int value) {
    // This is the value to which emptying returns the bar: with 25, a bar at 100 goes back to 25
    // and not to 0.
    GAME_ASSERT(value >= 0 && value <= 100, "Invalid reached exit point start value");
    m_reachedExitPointStartValue = value;
}

void MeterUIImpl::runFlowAnimation(const std::map<engine::Vec2, std::string>& tiles, const engine::Size& tileSize,
                                   std::function<void()> onFinished) const {
    if (m_meterFlowAnimationManager != nullptr) {
        m_meterFlowAnimationManager->runFlowAnimation(tiles, tileSize, std::move(onFinished));
    }
}

MeterWidgetConfig MeterUIImpl::getConfig(const std::string& widgetName) const {
    // Only the names stored by initConfig are known; any other widget gets a default
    // configuration, not an error.
    auto found = m_widgetConfigs.find(widgetName);
    return found != m_widgetConfigs.end() ? found->second : MeterWidgetConfig{};
}

void MeterUIImpl::startProgressBarExplosionParticle() const { m_meterProgressBar.startExplosionParticle(); }

// ---- touches

bool MeterUIImpl::isTouchInside(const engine::Touch* touch) const {
    // Before a build and after a reset no touch counts as inside, so onScreenOutOfMeterAreaTouch
    // then returns true for every touch.
    if (m_touchArea == nullptr || m_meterContent == nullptr) {
        return false;
    }
    return m_touchArea->getBoundingBox().containsPoint(m_meterContent->toNodeSpace(touch->getLocation()));
}

bool MeterUIImpl::onScreenMeterAreaTouch(const engine::Touch* touch) {
    const bool inside = isTouchInside(touch);
    if (inside) {
        onMeterTouched();
    }
    return inside;
}

// The counterpart of onScreenMeterAreaTouch: for one touch exactly one of the two returns true,
// and that one also changes the tooltip.
bool MeterUIImpl::onScreenOutOfMeterAreaTouch(const engine::Touch* touch) {
    const bool outside = !isTouchInside(touch);
    if (outside) {
        hideMeterTooltip();
    }
    return outside;
}

// Only answers the question and leaves the tooltip as it is.
bool MeterUIImpl::isMeterTouched(const engine::Touch* touch) const { return isTouchInside(touch); }

void MeterUIImpl::onMeterTouched() { m_meterTooltip.show(); }

void MeterUIImpl::hideMeterTooltip() { m_meterTooltip.hide(); }

// ---- the bonus-wheel button

void MeterUIImpl::onBonusWheelButtonShows(const engine::CustomEvent* event) {
    if (m_activateButtonTooltipNode == nullptr) {
        return;
    }
    // The event carries a pointer to the wheel button's size, which is read here and not kept. A
    // button 80 high moves the tooltip up by 40; without a size it stays at its base position.
    const auto* buttonSize = static_cast<const engine::Size*>(event->getUserData());
    m_activateButtonTooltipOffset = engine::Vec2(0, buttonSize != nullptr ? buttonSize->height * 0.5f : 0.0f);
    m_activateButtonTooltipNode->setPosition(m_activateButtonTooltipPosition + m_activateButtonTooltipOffset);
    m_activateButtonTooltipNode->setVisible(true);
}

void MeterUIImpl::onBonusWheelButtonHide() {
    if (m_activateButtonTooltipNode == nullptr) {
        return;
    }
    m_activateButtonTooltipOffset = engine::Vec2(0, 0);
    m_activateButtonTooltipNode->setPosition(m_activateButtonTooltipPosition);
    // The animation event may have hidden the tooltip's node, so it is made visible again here.
    m_activateButtonTooltipNode->setVisible(true);
}

void MeterUIImpl::onBonusWheelButtonAnimation(const engine::CustomEvent* event) {
    if (m_activateButtonTooltipNode != nullptr) {
        // The event's data serves as a flag and is never dereferenced: null hides the node,
        // anything else shows it.
        m_activateButtonTooltipNode->setVisible(event->getUserData() != nullptr);
    }
}

// ---- progress, flash and activation sequences

void MeterUIImpl::setMeterProgressValue(int progressValue) { m_meterProgressBar.setProgressValue(progressValue); }

void MeterUIImpl::setMeterProgressValueAnimated(int progressValue, bool completeMeter) {
    // A sequence cut short by a hide never heard its end; its listener must not hear this one.
    removeListener(m_meterProgressBarUpdatedListener);
    // Registered before moveMarker starts the bar, so that even a bar which reports its end at
    // once is heard.
    m_meterProgressBarUpdatedListener =
        listen(MeterEvents::kProgressBarUpdated, [this, completeMeter](engine::CustomEvent*) {
            // Gone before the reaction, so a new sequence started from it keeps its own listener.
            removeListener(m_meterProgressBarUpdatedListener);
            // The movement animation loops and would not stop on its own, so the marker is
            // returned to idle before the flash or the completion event.
            stopMarkerMoveAnimation();
            if (completeMeter) {
                completeMeterUI();
            } else {
                dispatchMeterProgressBarAnimationCompletedEvent();
            }
        });
    moveMarker(progressValue);
}

void MeterUIImpl::moveMarker(int value) {
    // Read before the bar is given its new value, because the direction depends on where it stood.
    // From 40 to 60 the markerMoveToDestination1 loop plays, from 60 to 40
    // markerMoveToDestination2, and from 40 to 40 markerNoMove plays once.
    const int old = currentBarValue();
    m_meterProgressBar.setProgressValueAnimated(value);
    if (old < value) {
        play(kMoveToDestination1, true);
    } else if (value < old) {
        play(kMoveToDestination2, true);
    } else {
        play(kNoMove, false);
    }
}

void MeterUIImpl::stopMarkerMoveAnimation() { play(kIdle, true); }

// With a visible activation button the meter only flashes and stays full, since pressing the
// button is what empties it. Without one it flashes and empties straight away.
void MeterUIImpl::completeMeterUI() {
    if (m_activateButtonNode != nullptr && m_activateButtonNode->isVisible()) {
        playMeterSingleFlashAnimation();
    } else {
        playMeterTripleFlashAndEmptyAnimationSequence();
    }
}

void MeterUIImpl::playMeterSingleFlashAnimation() {
    m_ownSoundManager.playMeterSectionFullSound();
    // The callback is cleared before the event goes out. A handler may start another sequence with
    // its own callback, and clearing afterwards would erase that one.
    setLastFrameCallback([this] {
        clearLastFrameCallback();
        dispatchMeterProgressBarAnimationCompletedEvent();
    });
    play(kSingleFlash, false);
}

// Reached in two ways: when a full meter has no visible button, and when the button is pressed.
// Either way the sequence ends with the completion event.
void MeterUIImpl::playMeterTripleFlashAndEmptyAnimationSequence() {
    m_ownSoundManager.playMeterFullSound();
    if (m_meterType == eMeterType::unidirectional) {
        playUnidirectionalMeterFlashAndEmptyAnimationSequence();
    } else {
        playBidirectionalMeterFlashAndEmptyAnimationSequence();
    }
}

void MeterUIImpl::playUnidirectionalMeterFlashAndEmptyAnimationSequence() {
    setLastFrameCallback([this] { onProgressBarTripleFlashFinish(); });
    play(kTripleFlash, false);
}

void MeterUIImpl::playBidirectionalMeterFlashAndEmptyAnimationSequence() {
    // The side of the start value decides which highlight plays: with a start of 50, a bar at 80
    // lights destination 2 and a bar at 20 destination 1. A bar exactly at 50 has no side, hence
    // the assertion.
    const int value = currentBarValue();
    GAME_ASSERT(value != m_reachedExitPointStartValue,
                "Invalid progress value on bidirectional meter flash and empty animation.");
    setLastFrameCallback([this] { onProgressBarTripleFlashFinish(); });
    // The marker rises towards destination 1, but a value above the start lights destination 2.
    play(value > m_reachedExitPointStartValue ? kDestination2Highlight : kDestination1Highlight, false);
}

void MeterUIImpl::onProgressBarTripleFlashFinish() {
    // Cleared first, because emptying a bidirectional meter installs a new last-frame callback
    // that a later clear would remove.
    clearLastFrameCallback();
    emptyMeter();
}

void MeterUIImpl::emptyMeter() {
    if (m_meterType == eMeterType::unidirectional) {
        // Passing false ends the run after this movement: the bar's end leads directly to the
        // completion event and not to another flash and another emptying.
        setMeterProgressValueAnimated(m_reachedExitPointStartValue, false);
        m_ownSoundManager.playMeterEmptySound();
    } else {
        resetBidirectionalProgressBar();
    }
}

void MeterUIImpl::resetBidirectionalProgressBar() {
    // The bar jumps to its start value without animation; what is seen moving is the markerReset
    // animation, and its last frame reports completion.
    m_meterProgressBar.setProgressValue(m_reachedExitPointStartValue);
    setLastFrameCallback([this] {
        clearLastFrameCallback();
        dispatchMeterProgressBarAnimationCompletedEvent();
    });
    play(kReset, false);
}

// The shared end of each progress sequence. The activation listener in
// onMeterActivateButtonTouched waits for this same event.
void MeterUIImpl::dispatchMeterProgressBarAnimationCompletedEvent() const {
    m_eventDispatcher->dispatchCustomEvent(eventName(kProgressBarAnimationCompletedEvent));
}

void MeterUIImpl::onMeterActivateButtonTouched() {
    m_meterActivateButtonTooltip.hide();
    // Drops a wait left from an earlier press, so that one completion cannot start the activation
    // twice.
    removeListener(m_progressBarAnimationCompletedListener);
    // Activation is announced only once the meter has flashed and emptied. The listener is
    // registered before that sequence starts and removes itself when called; otherwise every later
    // progress update would announce an activation again.
    m_progressBarAnimationCompletedListener =
        listen(kProgressBarAnimationCompletedEvent, [this](engine::CustomEvent*) {
            removeListener(m_progressBarAnimationCompletedListener);
            m_eventDispatcher->dispatchCustomEvent(eventName(kActivationStartedEvent));
        });
    playMeterTripleFlashAndEmptyAnimationSequence();
    // The event's name is the same for all meters, so the meter's name is sent as data. It points
    // to a local variable, so a listener that needs it after this call must copy it.
    std::string meterName = m_meter.getName();
    m_eventDispatcher->dispatchCustomEvent(kAnyActivateButtonPressedEvent, &meterName);
}

void MeterUIImpl::reinitExitPointGlowPosition() {
    if (m_exitPointGlow == nullptr || m_progressBarNode == nullptr) {
        return;
    }
    // The glow's height is the filled part of the bar: with a bar 200 high, a maximum of 100 and a
    // value of 25, it sits at 50.
    const float y = m_progressBarNode->getBoundingBox().size.height / m_progressBarMaxPercentage *
                    static_cast<float>(currentBarValue());
    if (auto* container = UIChildCaster::getChildByName<engine::Node>(m_exitPointGlow, "glowContainer")) {
        container->setPosition(engine::Vec2(0, y));
    }
}

// ---- helpers

int MeterUIImpl::currentBarValue() const {
    // The percentage is cut to a whole number, so 40.7 counts as 40 when moveMarker compares it
    // with the new value.
    return m_progressBarNode != nullptr ? static_cast<int>(m_progressBarNode->getPercent()) : 0;
}

void MeterUIImpl::play(const char* animation, bool loop) const {
    // The timeline is null after a reset, and the request is then ignored; the two callback
    // helpers below do the same.
    if (m_timeline != nullptr) {
        m_timeline->play(animation, loop);
    }
}

void MeterUIImpl::setLastFrameCallback(std::function<void()> callback) const {
    if (m_timeline != nullptr) {
        m_timeline->setLastFrameCallback(std::move(callback));
    }
}

void MeterUIImpl::clearLastFrameCallback() const {
    if (m_timeline != nullptr) {
        m_timeline->clearLastFrameCallback();
    }
}

// Adding the meter's name keeps the events of several meters apart on the one dispatcher.
std::string MeterUIImpl::eventName(const char* name) const {
    return MeterEventNameProvider::getMeterEventName(m_meter.getName(), name);
}

// The caller has to keep the returned pointer, as it is the only means of removing the listener.
// The callbacks capture the view, so each must be removed before the view is destroyed.
engine::EventListener* MeterUIImpl::listen(const char* name,
                                           std::function<void(engine::CustomEvent*)> callback) const {
    return m_eventDispatcher->addCustomEventListener(eventName(name), std::move(callback));
}

// Takes the pointer by reference and clears the caller's own member, which makes a second removal
// do nothing.
void MeterUIImpl::removeListener(engine::EventListener*& listener) {
    if (listener != nullptr) {
        m_eventDispatcher->removeEventListener(listener);
        listener = nullptr;
    }
}
