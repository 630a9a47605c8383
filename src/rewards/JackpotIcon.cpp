/*
 * Runs a jackpot tab built from three editor scenes, each with its own timeline: the hidden tab,
 * the open panel with the amount, and the eligibility message. init loads the parts, then applies
 * the connection state, the eligibility and the stored open state in that order, since
 * updateEligible reads the first and getPrefix the second. Later, connection and win events stop
 * or restart the count, and updateEligible changes the look. Button animations are chained through
 * last-frame callbacks, so visibility and the stored state change when an animation ends, not at
 * the press. update counts down the message's closing time.
 */
#include "rewards/JackpotIcon.h"

#include <new>

#include "commonui/CommonModuleUtils.h"
#include "commonui/NodeCreation.h"
#include "commonui/RequiredNode.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/services/KeyValueStore.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "rewards/JackpotCounting.h"
#include "rewards/JackpotSystemHandler.h"
#include "rewards/JackpotWinNotificationData.h"

namespace {

// Starts `timeline` at `frame` and lets it run to `endFrame` once (a backward range lands on its end).
void playTo(engine::Timeline* timeline, int frame, int endFrame) { timeline->playRange(frame, endFrame, false); }

// Goes to the end frame of `animation` and stays there.
void restAtEndOf(engine::Timeline* timeline, const std::string& animation) {
    const engine::TimelineAnimation* found = timeline->getAnimation(animation);
    GAME_ASSERT(found != nullptr, "Animation " + animation + " not found in the jackpot tab");
    // Start and end are the same frame, so the timeline shows the final pose without playing the
    // way there.
    playTo(timeline, found->endFrame, found->endFrame);
}

// `then` runs once, at the timeline's next last frame, after the callback has cleared itself.
void onLastFrameOnce(engine::Timeline* timeline, std::function<void()> then) {
    timeline->setLastFrameCallback([timeline, then = std::move(then)] {
        // Clearing drops this very function: what runs afterwards must be a copy.
        const std::function<void()> next = then;
        // The callback goes before `next` runs, because `next` may start a loop on the same
        // timeline: with "Idle_gold" looping, a callback still in place would fire again at each
        // pass.
        timeline->clearLastFrameCallback();
        // runEligibilityCloseAnimation passes nullptr as it has no follow-up, and calling an empty
        // std::function throws.
        if (next) {
            next();
        }
    });
}

void playOnce(engine::Timeline* timeline, const std::string& animation, std::function<void()> then) {
    // Registered before play, so that even a very short animation finds its callback in place.
    onLastFrameOnce(timeline, std::move(then));
    timeline->play(animation, false);
}

}  // namespace

JackpotIcon* JackpotIcon::create(int gameId, bool isEligible) {
    // The RefPtr owns the new icon while init runs, so an early return releases it.
    engine::RefPtr<JackpotIcon> icon = NodeCreation::adopt(new (std::nothrow) JackpotIcon());
    if (!icon || !icon->init(gameId, isEligible)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(icon);
}

// The three handlers capture `this`, so they must not outlive the icon. The pointers are still
// null if Layer::init failed.
JackpotIcon::~JackpotIcon() {
    JackpotCounting::removeListener(m_winListener);
    JackpotCounting::removeListener(m_playerWinListener);
    JackpotCounting::removeListener(m_internetStateListener);
}

// Centres the part in this layer by the layer's own content size, which init therefore sets before
// the first call.
engine::Node* JackpotIcon::loadPart(const char* scene) {
    engine::Node* part = engine::SceneLoader::createNode(scene);
    GAME_ASSERT(part != nullptr, std::string("Scene ") + scene + " not loaded");
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    part->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    part->setPosition(engine::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    part->setContentSize(visible);
    addChild(part);
    return part;
}

// The timeline runs as an action on `node`, the root of the same scene; `missing` is the
// assertion's text. Callers keep the raw pointer to start animations later.
engine::Timeline* JackpotIcon::loadTimeline(const char* scene, engine::Node* node, const char* missing) {
    engine::Timeline* timeline = engine::SceneLoader::createTimeline(scene);
    GAME_ASSERT(timeline != nullptr, missing);
    node->runAction(timeline);
    return timeline;
}

bool JackpotIcon::init(int gameId, bool isEligible) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_gameId = gameId;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    setContentSize(visible);
    m_hiddenNode = loadPart(kHiddenScene);
    m_singleNode = loadPart(kSingleScene);
    m_eligibilityNode = loadPart(kEligibilityScene);
    m_hiddenNode->setVisible(false);
    m_singleNode->setVisible(true);

    // The panels span the screen's width whatever its shape.
    const float scale = visible.width / RequiredNode::descendant<engine::Node>(m_hiddenNode, "topPanel")->getContentSize().width;
    // The factor is taken from the hidden part's panel and shared by all three: a panel 960 wide
    // in a view 1440 wide gives 1.5.
    for (engine::Node* part : {m_hiddenNode, m_singleNode, m_eligibilityNode}) {
        RequiredNode::descendant<engine::Node>(part, "topPanel")->setScale(scale);
    }

    m_rewardBg = RequiredNode::descendant<engine::Node>(m_singleNode, "rewardBg");
    m_noNetworkOffNode = RequiredNode::descendant<engine::Node>(m_eligibilityNode, "nodeEligibilityNoNetworkOff");
    m_noNetworkOnNode = RequiredNode::descendant<engine::Node>(m_eligibilityNode, "nodeEligibilityNoNetworkOn");
    m_showButton = RequiredNode::descendant<engine::ui::Button>(m_hiddenNode, "btnShowJackpotPanel");
    m_hideButton = RequiredNode::descendant<engine::ui::Button>(m_singleNode, "btnHideJackpotPanel");
    m_rewardAmountText = RequiredNode::descendant<engine::ui::BitmapText>(m_singleNode, "txtRewardAmount");
    m_messageText = RequiredNode::descendant<engine::ui::BitmapText>(m_eligibilityNode, "txtMessage");
    m_rewardAmountBounds = RequiredNode::descendant<engine::ui::Layout>(m_singleNode, "txtRewardAmountBounds");
    m_messageBounds = RequiredNode::descendant<engine::ui::Layout>(m_eligibilityNode, "txtMessageBounds");
    m_messageBg = RequiredNode::descendant<engine::Node>(m_eligibilityNode, "messageBg");
    // isOffline answers from the visibility of the "On" node's parent, so hiding both parents here
    // means online until updateJackpotUI decides.
    m_noNetworkOffNode->getParent()->setVisible(false);
    m_noNetworkOnNode->getParent()->setVisible(false);
    m_showButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onOpenButtonPressed(sender, type); });
    m_hideButton->addTouchEventListener(
        [this](engine::Ref* sender, engine::ui::TouchEventType type) { onHideButtonPressed(sender, type); });

    m_hiddenNodeTimeline = loadTimeline(kHiddenScene, m_hiddenNode, "Timeline for Jackpot_ui_hidden.csb not found!");
    m_singleNodeTimeline = loadTimeline(kSingleScene, m_singleNode, "Timeline for Jackpot_ui_singletab.csb not found!");
    m_eligibilityNodeTimeline =
        loadTimeline(kEligibilityScene, m_eligibilityNode, "Timeline for JackpotEligibility.csb not found!");
    // The backward range 90 to 61 lands on frame 61, the not-eligible look, which matches
    // m_isEligible's initial false.
    playTo(m_eligibilityNodeTimeline, kEligibleChangeEndFrame, kNotEligibleFrame);

    // This text is also a signal: updateJackpotUI starts the count only when the label shows it,
    // so without this line an icon created online would get no animator.
    m_rewardAmountText->setString(JackpotCounting::noInternetText());
    CommonModuleUtils::autofitString(m_rewardAmountText, m_rewardAmountBounds->getContentSize(), 0.0f);

    m_internetStateListener = JackpotCounting::listen(JackpotSystemHandler::kJackpotInternetStateEvent,
                                                      [this](engine::CustomEvent*) { updateJackpotUI(); });
    m_winListener = JackpotCounting::listen(JackpotWinNotificationData::kJackpotWinEvent,
                                            [this](engine::CustomEvent* event) { jackpotWon(event); });
    // Both kinds of win restart the cycle's count, so they share one handler.
    m_playerWinListener = JackpotCounting::listen(JackpotWinNotificationData::kPlayerWinEvent,
                                                  [this](engine::CustomEvent* event) { jackpotWon(event); });

    // Must come before updateEligible, which asks isOffline and so depends on the visibility set
    // here.
    updateJackpotUI();
    // The message counts as open from construction, so its closing time starts now.
    activateEligibilitySchedule();
    scheduleUpdate();
    addTouchBlocker();
    // m_isEligible is still false here: passing false while online changes nothing, while passing
    // true plays the change to gold.
    updateEligible(isEligible);
    // Comes after updateEligible because the resting animations are picked by getPrefix. With
    // nothing stored the panel starts open.
    updateTabState(engine::KeyValueStore::getInstance()->getBool(kIconOpenKey, true));
    return true;
}

void JackpotIcon::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Runs whatever the tab's state; when the panel was restored open, the hidden node is
    // invisible and the animation goes unseen.
    m_hiddenNodeTimeline->play("Appear_" + getPrefix(), false);
}

// --- Network and amount ------------------------------------------------------------------------

bool JackpotIcon::isOffline() const { return m_noNetworkOnNode->getParent()->isVisible(); }

void JackpotIcon::updateJackpotUI() {
    const bool connected = JackpotSystemHandler::getConnectionState();
    if (connected) {
        // The label's text tells whether a count is running. A repeated "connected" event finds a
        // number there and leaves the running animator alone.
        if (m_rewardAmountText->getString() == JackpotCounting::noInternetText()) {
            addNumberAnimator(m_gameId);
        }
    } else {
        JackpotCounting::showNoInternet(this, m_rewardAmountText, m_rewardAmountBounds->getContentSize());
    }
    // These two flags are also the state that isOffline reads.
    m_noNetworkOnNode->getParent()->setVisible(!connected);
    m_noNetworkOffNode->getParent()->setVisible(!connected);
}

void JackpotIcon::addNumberAnimator(int gameId) {
    JackpotCounting::restartCount(this, m_rewardAmountText, gameId, m_rewardAmountBounds->getContentSize(),
                                  m_rewardBg->getContentSize(), kAnimatorName);
}

void JackpotIcon::jackpotWon(engine::CustomEvent* event) {
    // Offline the label has to keep its text; once the connection returns, updateJackpotUI starts
    // the count from the value at that time.
    if (!JackpotSystemHandler::getConnectionState()) {
        return;
    }
    // The events carry wins of other games too, and those leave this count untouched.
    if (JackpotCounting::gameIdOfWin(event) == m_gameId) {
        addNumberAnimator(m_gameId);
    }
}

// --- Eligibility -------------------------------------------------------------------------------

void JackpotIcon::updateEligible(bool isEligible) {
    const bool old = m_isEligible;
    // Stored before any animation starts, since getPrefix takes gold or silver from it.
    m_isEligible = isEligible;
    if (isOffline()) {
        // Offline a closed message is opened even if the eligibility is the same as before,
        // because it then reports the missing network.
        if (!m_isEligibilityOpen) {
            runEligibilityOpenAnimation();
        }
        return;
    }
    if (isEligible == old) {
        return;
    }
    // Only the part now on screen plays the change.
    engine::Timeline* tab = m_singleNode->isVisible() ? m_singleNodeTimeline : m_hiddenNodeTimeline;
    if (isEligible) {
        tab->play("Eligibility_off_to_on", false);
    } else {
        playTo(tab, kEligibleChangeEndFrame, kNotEligibleFrame);
    }
    // A closed message opens directly in the new look, so it needs no change animation.
    if (!m_isEligibilityOpen) {
        runEligibilityOpenAnimation();
        return;
    }
    // The countdown is halted while the change plays and starts afresh at its last frame. A change
    // arriving 2.5 s into the 3 s thus leaves the message open for 3 s after the change, not for
    // the remaining 0.5 s.
    m_eligibilityCloseTimer = kEligibilityCloseSeconds;
    m_isEligibilityScheduleStopped = true;
    engine::Timeline* panel = m_eligibilityNodeTimeline;
    onLastFrameOnce(panel, [this] { activateEligibilitySchedule(); });
    if (isEligible) {
        panel->play("Eligibility_off_to_on", false);
    } else {
        playTo(panel, kEligibleChangeEndFrame, kNotEligibleFrame);
    }
}

void JackpotIcon::runEligibilityOpenAnimation() {
    playOnce(m_eligibilityNodeTimeline, "Appear_" + getPrefix(), [this] { activateEligibilitySchedule(); });
    // Set as the animation starts, so updateEligible and the touch listener already treat the
    // message as open; the full closing time is set at the last frame.
    m_isEligibilityOpen = true;
}

void JackpotIcon::runEligibilityCloseAnimation() {
    if (!m_isEligibilityOpen) {
        return;
    }
    playOnce(m_eligibilityNodeTimeline, "Disappear_" + getPrefix(), nullptr);
    // Cleared at once rather than at the last frame: a second close call returns early and update
    // stops counting.
    m_isEligibilityOpen = false;
}

void JackpotIcon::update(float dt) {
    if (!m_isEligibilityOpen || m_isEligibilityScheduleStopped) {
        return;
    }
    // Seconds are subtracted per frame, so at 60 frames a second the 3 s last about 180 calls.
    m_eligibilityCloseTimer -= dt;
    if (m_eligibilityCloseTimer <= 0.0f) {
        // Stopped before closing, so the timeout fires once.
        m_isEligibilityScheduleStopped = true;
        scheduleEligibilityClose(dt);
    }
}

void JackpotIcon::scheduleEligibilityClose(float) { runEligibilityCloseAnimation(); }

// The lock acts only on activateEligibilitySchedule; a countdown already running goes on unless
// deactivateEligibilitySchedule is called as well.
void JackpotIcon::lockSchedule() { m_isScheduleLocked = true; }

// Unlocking starts nothing by itself: the countdown resumes with the next
// activateEligibilitySchedule.
void JackpotIcon::unlockSchedule() { m_isScheduleLocked = false; }

void JackpotIcon::deactivateEligibilitySchedule() {
    m_eligibilityCloseTimer = kEligibilityCloseSeconds;
    m_isEligibilityScheduleStopped = true;
}

void JackpotIcon::activateEligibilitySchedule() {
    // Stops first, so that under the lock the schedule ends up halted with a full timer.
    deactivateEligibilitySchedule();
    if (!m_isScheduleLocked) {
        m_eligibilityCloseTimer = kEligibilityCloseSeconds;
        m_isEligibilityScheduleStopped = false;
    }
}

// A touch on the open message closes it and is swallowed; with the message closed, or outside its
// background, the touch passes on to what lies beneath.
void JackpotIcon::addTouchBlocker() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (!m_isEligibilityOpen) {
            return false;
        }
        // getBoundingBox is in the parent's coordinates, so the touch is converted into that space
        // too.
        const engine::Vec2 local = m_messageBg->getParent()->touchToNodeSpace(touch);
        if (!m_messageBg->getBoundingBox().containsPoint(local)) {
            return false;
        }
        runEligibilityCloseAnimation();
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                 m_eligibilityNode);
}

// The content size is unscaled: the factor init puts on the topPanel nodes is not included.
float JackpotIcon::getBgHeight() const { return m_rewardBg->getContentSize().height; }

float JackpotIcon::getBgWidth() const { return m_rewardBg->getContentSize().width; }

// --- The tab -----------------------------------------------------------------------------------

void JackpotIcon::onOpenButtonPressed(engine::Ref*, engine::ui::TouchEventType eventType) {
    if (eventType == engine::ui::TouchEventType::Ended) {
        runOpenAnimation();
    }
}

void JackpotIcon::onHideButtonPressed(engine::Ref*, engine::ui::TouchEventType eventType) {
    if (eventType == engine::ui::TouchEventType::Ended) {
        runCloseAnimation();
    }
}

void JackpotIcon::runOpenAnimation() {
    // The two parts animate one after the other: the hidden tab leaves first, and its last frame
    // starts the panel.
    playOnce(m_hiddenNodeTimeline, "Disappear_" + getPrefix(), [this] {
        m_hiddenNode->setVisible(false);
        playOnce(m_singleNodeTimeline, "Appear_" + getPrefix(), [this] {
            // Eligibility is read when the panel has appeared, so a change made during the
            // animation decides whether the gold loop starts.
            if (m_isEligible) {
                m_singleNodeTimeline->play("Idle_gold", true);
            }
        });
        m_singleNode->setVisible(true);
        // save stores m_singleNode's visibility, so it has to follow setVisible.
        save();
    });
}

void JackpotIcon::runCloseAnimation() {
    // Nothing to close while the panel is invisible, which includes the first half of
    // runOpenAnimation.
    if (!m_singleNode->isVisible()) {
        return;
    }
    playOnce(m_singleNodeTimeline, "Disappear_" + getPrefix(), [this] {
        m_singleNode->setVisible(false);
        m_hiddenNodeTimeline->play("Appear_" + getPrefix(), false);
        m_hiddenNode->setVisible(true);
        save();
    });
}

// Sets both parts without playing or saving. Open and not eligible, for instance, rests the hidden
// tab at the end of "Disappear_silver" and the panel at the end of "Appear_silver".
void JackpotIcon::updateTabState(bool isOpen) {
    const std::string look = getPrefix();
    restAtEndOf(m_hiddenNodeTimeline, (isOpen ? "Disappear_" : "Appear_") + look);
    restAtEndOf(m_singleNodeTimeline, (isOpen ? "Appear_" : "Disappear_") + look);
    m_hiddenNode->setVisible(!isOpen);
    m_singleNode->setVisible(isOpen);
}

void JackpotIcon::save() {
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setBool(kIconOpenKey, m_singleNode->isVisible());
    store->flush();
}

void JackpotIcon::load() { updateTabState(engine::KeyValueStore::getInstance()->getBool(kIconOpenKey, true)); }

void JackpotIcon::runSwitchHiddenAnimation(bool isGold) {
    const std::string newLook = isGold ? "gold" : "silver";
    // The look comes from the argument, not from m_isEligible: true plays "Disappear_silver", then
    // "Appear_gold". `newLook` is captured by value because the callback runs after this call has
    // returned.
    playOnce(m_hiddenNodeTimeline, std::string("Disappear_") + (isGold ? "silver" : "gold"),
             [this, newLook] { m_hiddenNodeTimeline->play("Appear_" + newLook, false); });
}
