/*
 * Builds a card from its editor scene, draws the face for a number and plays its animations.
 * init() must succeed before anything is drawn or played, because the drawing and animation
 * methods use the sprites and the timeline without a null test. Flip and fly run on the timeline,
 * while the way out is a plain action that ends by removing the card.
 */
#include "minigames/blackred/Card.h"

#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/scene/Sprite.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr int kClubs = 1;
constexpr int kSpades = 2;
constexpr int kDiamonds = 3;
constexpr int kHearts = 4;

}  // namespace

Card* Card::create() { return ::engine::createObject<Card>(); }

Card::~Card() {
    // The pointer is still null if init() failed early. The callback is cleared first, so a
    // timeline that something else still holds cannot call into a destroyed card.
    if (m_timeline != nullptr) {
        m_timeline->clearLastFrameCallback();
        m_timeline->release();
    }
}

bool Card::init() {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Node* root = engine::SceneLoader::createNode(kSceneFile);
    if (root == nullptr) {
        return false;  // the loader has named the file
    }
    const engine::Size size = root->getContentSize();
    // Shifting the scene by half its size puts the card's centre at this node's origin.
    root->setPosition(-size.width / 2, -size.height / 2);
    addChild(root);

    engine::Node* content = UIChildCaster::getChildByName<engine::Node>(root, "content");
    m_animated = UIChildCaster::getChildByName<engine::Node>(content, "nodeBigCard_animated");
    m_cardBody = UIChildCaster::getChildByName<engine::Node>(m_animated, "cardBody");
    engine::Node* face = UIChildCaster::getChildByName<engine::Node>(m_animated, "cardContent");
    m_suit = UIChildCaster::getChildByName<engine::Sprite>(face, "suit");
    m_letter = UIChildCaster::getChildByName<engine::Sprite>(face, "letter");
    if (m_animated == nullptr || m_cardBody == nullptr || m_suit == nullptr || m_letter == nullptr) {
        return false;
    }

    m_timeline = engine::SceneLoader::createTimeline(kSceneFile);
    GAME_ASSERT(m_timeline != nullptr, "Timeline is not loaded!!!");
    // The card keeps its own reference because playAnimation() and the destructor use the timeline
    // long after init().
    m_timeline->retain();
    runAction(m_timeline);
    m_timeline->pauseAtFrame(0);
    return true;
}

void Card::setCardKindAndNumber(int cardNumber) {
    m_cardNumber = cardNumber;
    m_cardKind = getCardKindNumber(cardNumber);
    m_cardLevel = getCardLevelNumber(cardNumber);
}

void Card::initWithNo(int cardNumber) {
    // Card 30 has kind 30 / 13 + 1 = 3 and level 30 % 13 + 1 = 5, so it shows "card-3.png" and
    // "card_letter_5.png" in red.
    setCardKindAndNumber(cardNumber);
    m_suit->setSpriteFrame(CommonModuleUtils::getStdStringWithFormat("card-%d.png", m_cardKind));
    m_letter->setSpriteFrame(CommonModuleUtils::getStdStringWithFormat("card_letter_%d.png", m_cardLevel));
    m_letter->setColor(getCardColor() == kBlack ? engine::Color3B::BLACK : engine::Color3B::RED);
}

int Card::getColorOfKind(int kind) { return kind == kClubs || kind == kSpades ? kBlack : kRed; }

// These codes must stay equal to the suit values of UserActions, since choices are compared with
// them as plain numbers.
int Card::getTypeOfKind(int kind) {
    switch (kind) {
        case kClubs:
            return 7;
        case kSpades:
            return 4;
        case kDiamonds:
            return 6;
        case kHearts:
            return 5;
        default:
            return 0;
    }
}

void Card::playAnimation(const char* name, std::function<void()> done) {
    m_timeline->setLastFrameCallback(std::move(done));
    m_timeline->play(name, false);
}

void Card::runFlipAnimation(std::function<void()> done) { playAnimation("card_flip", std::move(done)); }

void Card::runFlyAnimation(std::function<void()> done) { playAnimation("card_fly", std::move(done)); }

void Card::runOutAnimation() {
    AnalyticsHandler::postCrashlyticsCustomLog("Card::runOutAnimation start");
    // The scaling runs on the inner node, leaving the card's own scale and position free for other
    // actions. Removal comes 1.5 + 0.5 = 2 seconds after the call, so the "end" log below marks
    // the action being started, not finished.
    m_animated->runAction(engine::Sequence::create(engine::Delay::create(kOutDelaySeconds),
                                                   engine::ScaleTo::create(kOutSeconds, 0.0f),
                                                   engine::CallFunction::create([this] { endOutAnimation(); })));
    AnalyticsHandler::postCrashlyticsCustomLog("Card::runOutAnimation end");
}

void Card::endOutAnimation() {
    // Called from an action of a child: the card stays alive until the call returns.
    engine::RefPtr<Card> keep(this);
    removeFromParent(true);
}

void Card::showFace() { m_cardBody->setVisible(true); }
