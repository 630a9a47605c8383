/*
 * Plays a one-pick bonus from a shuffled prize list through to the payout. Setting up deals the
 * prizes onto the objects' labels and loops the idle frames; the first click then fixes the prize
 * and starts that object's reveal. From there the timeline drives the flow: the last frame of the
 * reveal starts the closing frames, and their last frame starts the delay that ends in the payout.
 * The deal is settled before the player sees the objects, so a click only reads it.
 */
#include "minigames/pickanobject/BonusGamePickAnObject.h"

#include <string>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/pickanobject/BonusGamePickAnObjectSimulator.h"

namespace {

// Object k reveals over frames 50 + 60 (k - 1) to 100 + 60 (k - 1), then closes over 7 more.
constexpr int kFirstRevealFrame = 50;
// For object 3 the reveal runs from 50 + 60 x 2 = 170 to 220 and the closing from 221 to 227.
// These numbers have to agree with the frames laid out in the scene file.
constexpr int kRevealStride = 60;
constexpr int kRevealLength = 50;
// Added to the first closing frame, so 6 covers seven frames: object 1 closes over 101 to 107.
constexpr int kClosingLength = 6;

std::string numbered(const char* prefix, int k, const char* suffix = "") {
    return prefix + std::to_string(k) + suffix;
}

// The content size of "labelNode" is the box the text has to fit. If either node is missing the
// text keeps its size.
void fitLabel(engine::Node* objectNode, int k) {
    engine::Node* labelNode = UIChildCaster::findChildByNameRecursively<engine::Node>(objectNode, "labelNode");
    auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(
        labelNode, numbered("rewardLabel", k));
    if (labelNode != nullptr && label != nullptr) {
        CommonModuleUtils::autofitString(label, labelNode->getContentSize(), 0.0f);
    }
}

}  // namespace

// The RefPtr owns the layer while it is set up, so a failed init frees it on return. On success
// the caller gets an autoreleased pointer and has to add or retain the layer to keep it.
BonusGamePickAnObject* BonusGamePickAnObject::createWithCallback(Callback callback, std::vector<int64_t> prizes) {
    engine::RefPtr<BonusGamePickAnObject> layer = NodeCreation::adopt(new (std::nothrow) BonusGamePickAnObject());
    if (!layer || !layer->init(std::move(callback), std::move(prizes))) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

BonusGamePickAnObject::~BonusGamePickAnObject() {
    ListenerHelpers::unregister(*this, m_touchListener);
    // Balances the retain in init; the pointer is still null when init failed before making the
    // timeline.
    if (m_timeline != nullptr) {
        m_timeline->release();
    }
}

bool BonusGamePickAnObject::init(Callback callback, std::vector<int64_t> prizes) {
    if (!engine::Layer::init() || prizes.size() < kObjectCount) {
        return false;  // every object needs a prize
    }
    m_callback = std::move(callback);
    m_prizes = std::move(prizes);
    // Has to come before the labels are written, since label and payout both read entry k - 1.
    // With more than five prizes the whole list is shuffled and only the first five entries are
    // dealt.
    BonusGamePickAnObjectSimulator::shuffle(m_prizes);

    engine::Node* root = MiniGameScreen::loadScene(*this, kSceneFile);
    if (root == nullptr) {
        return false;
    }
    engine::Node* bg = UIChildCaster::findChildByNameRecursively<engine::Node>(root, "bg");
    m_panel = UIChildCaster::findChildByNameRecursively<engine::Node>(bg, "panel");
    if (m_panel == nullptr) {
        return false;
    }
    for (int k = 1; k <= kObjectCount; ++k) {
        engine::Node* object = objectNode(k);
        auto* button =
            UIChildCaster::findChildByNameRecursively<engine::ui::Button>(object, numbered("m_objectBtn", k));
        auto* label = UIChildCaster::findChildByNameRecursively<engine::ui::BitmapText>(object,
                                                                                        numbered("rewardLabel", k));
        if (button == nullptr || label == nullptr) {
            return false;
        }
        m_objectButtons[k - 1] = button;
        button->addClickEventListener([this](engine::Ref* sender) { clickCallback(sender); });
        label->setString(TextUtils::formatWithCommas(m_prizes[k - 1], -1));
        fitLabel(object, k);
    }

    m_timeline = engine::SceneLoader::createTimeline(kSceneFile);
    if (m_timeline == nullptr) {
        return false;
    }
    // The member is used for later ranges and in the destructor, so it holds its own reference
    // besides the running action.
    m_timeline->retain();
    m_panel->runAction(m_timeline);
    m_timeline->playRange(0, kIdleEndFrame, true);
    return true;
}

engine::Node* BonusGamePickAnObject::objectNode(int object) const {
    return UIChildCaster::findChildByNameRecursively<engine::Node>(m_panel, numbered("object", object, "Node"));
}

// Finds the object by comparing the sender with the stored buttons; a sender that is none of them
// changes nothing and leaves the pick open.
void BonusGamePickAnObject::clickCallback(engine::Ref* sender) {
    if (sender == nullptr || m_picked) {
        return;
    }
    for (int k = 1; k <= kObjectCount; ++k) {
        if (m_objectButtons[k - 1] != sender) {
            continue;
        }
        // Set before the animation starts, so a second tap during the reveal can neither change
        // the prize nor restart the frames.
        m_picked = true;
        SoundsHandler::playSfx(kWinSound);
        m_wonPrize = m_prizes[k - 1];
        const int start = kFirstRevealFrame + kRevealStride * (k - 1);
        playClickAnimation(start, start + kRevealLength);
        return;
    }
}

// Drops the old callback and stops the idle loop before the new range starts. The end frame is
// captured by value because the closing range is worked out from it later: 100 gives 101 to 107.
void BonusGamePickAnObject::playClickAnimation(int startFrame, int endFrame) {
    m_timeline->clearLastFrameCallback();
    m_timeline->pause();
    m_timeline->playRange(startFrame, endFrame, false);
    m_timeline->setLastFrameCallback(
        [this, endFrame] { endAnimation(endFrame + 1, endFrame + 1 + kClosingLength); });
}

void BonusGamePickAnObject::endAnimation(int startFrame, int endFrame) {
    m_timeline->clearLastFrameCallback();
    m_timeline->pause();
    m_timeline->playRange(startFrame, endFrame, false);
    m_timeline->setLastFrameCallback([this] {
        m_timeline->clearLastFrameCallback();
        autoFitLabels();
        runAction(engine::Sequence::create(engine::Delay::create(kCloseDelaySeconds),
                                           engine::CallFunction::create([this] { close(); })));
    });
}

// Runs once the closing frames are over and fits all five labels again, not just the picked one.
void BonusGamePickAnObject::autoFitLabels() {
    for (int k = 1; k <= kObjectCount; ++k) {
        fitLabel(objectNode(k), k);
    }
}

// Pays whatever the pick stored; the amount is still 0 if this is called before a pick.
void BonusGamePickAnObject::close() {
    stopAllActions();
    MiniGameScreen::payAndClose(*this, m_callback, m_wonPrize);
}

void BonusGamePickAnObject::onEnter() {
    engine::Layer::onEnter();
    MiniGameScreen::enter(this, kMusic, m_musicId, m_touchListener);
}

void BonusGamePickAnObject::onExit() {
    MiniGameScreen::leave(*this, m_musicId, m_touchListener);
    // These are unowned pointers into the scene that only init fills, so once the layer has left,
    // no sender matches an object.
    m_panel = nullptr;
    m_objectButtons.fill(nullptr);
    engine::Layer::onExit();
}

bool BonusGamePickAnObject::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
