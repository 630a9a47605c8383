/*
 * Plays a gamble in which the player stakes the amount shown on the colour or suit of the next
 * card. A stake is decided as soon as its button is released, then the flip animation reveals it.
 * A win multiplies the amount, sends the card to the history and deals the next one; a loss is
 * reported at once or after a delay, depending on m_fallback. m_touchEnabled is the lock for the
 * whole round: buttons and the back key act only while it is set. Results reach the owner through
 * the callback as a change from the starting amount, and the layer leaves its own removal to the
 * owner.
 */
#include "minigames/blackred/BRGame.h"

#include <algorithm>
#include <new>
#include <utility>

#include "commonui/CommonModuleUtils.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/editor/SceneLoader.h"
#include "engine/editor/Timeline.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/textures/TextureCache.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/blackred/BRGameSimulator.h"
#include "minigames/blackred/Card.h"
#include "minigames/blackred/UserActions.h"
#include "services/analytics/AnalyticsHandler.h"

namespace {

constexpr float kPressedScale = 0.9f;

// Ties a button's node name to its stake. The names both find the buttons in the scene and
// identify the one touched, so they must match the scene's. The enum values are compared as
// numbers with the card's colour or type.
struct StakeButton {
    const char* name;
    UserActions choice;
};
constexpr StakeButton kStakeButtons[] = {{"btnRed", UserActions::Red},     {"btnBlack", UserActions::Black},
                                         {"btnSpade", UserActions::Spade}, {"btnDiamond", UserActions::Diamond},
                                         {"btnClub", UserActions::Club},   {"btnHeart", UserActions::Heart}};

void logLine(const std::string& line) { AnalyticsHandler::postCrashlyticsCustomLog(line); }

}  // namespace

BRGame* BRGame::create(ResultCallback callback) {
    // Required here because callBack later calls it without a test.
    if (!callback) {
        engine::log(engine::LogLevel::Error, "BRGame", "create: a gamble needs a result callback");
        return nullptr;
    }
    engine::RefPtr<BRGame> layer = NodeCreation::adopt(new (std::nothrow) BRGame());
    if (!layer) {
        return nullptr;
    }
    layer->m_callback = std::move(callback);
    if (!layer->init()) {
        return nullptr;
    }
    // The local reference is given up, so the caller has to add the layer to a parent to keep it.
    return NodeCreation::autoreleased(layer);
}

BRGame::~BRGame() {
    ListenerHelpers::unregister(*this, m_keyboardListener);
    ListenerHelpers::unregister(*this, m_touchListener);
    // Set only once init has retained the placeholder, so the release always matches a retain.
    if (m_cardPlaceholder != nullptr) {
        m_cardPlaceholder->release();
    }
    if (m_timeLine != nullptr) {
        // The frame callback captures this layer, so it is cleared first in case something else
        // still holds the timeline.
        m_timeLine->clearFrameEventCallback();
        m_timeLine->release();
    }
    if (!m_sheetPath.empty()) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(m_sheetPath);
    }
}

bool BRGame::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    if (engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(kSpriteSheet)) {
        // The full path is stored so the destructor can name the same sheet even if the search
        // paths have changed by then. It stays empty when the sheet was not added, and then
        // nothing is removed.
        m_sheetPath = engine::FileUtils::getInstance()->fullPathFor(kSpriteSheet);
    }
    engine::Node* root = MiniGameScreen::loadScene(*this, kSceneFile);
    if (root == nullptr) {
        return false;
    }
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    root->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);

    engine::Node* container = UIChildCaster::getChildByName<engine::Node>(root, "container");
    engine::Node* centerContainer = UIChildCaster::getChildByName<engine::Node>(container, "centerContainer");
    engine::Node* topPanel = UIChildCaster::getChildByName<engine::Node>(container, "topPanel");
    engine::Node* bottomPanel = UIChildCaster::getChildByName<engine::Node>(container, "bottomPanel");
    engine::Node* allContent = UIChildCaster::getChildByName<engine::Node>(centerContainer, "allContent");
    if (topPanel == nullptr || bottomPanel == nullptr || allContent == nullptr) {
        return false;
    }
    const float panelWidth = topPanel->getContentSize().width;
    // Both panels shrink by the top panel's ratio on narrow screens: a 1280 wide panel on a 960
    // wide screen gets 0.75. Wider screens leave them as they are.
    if (panelWidth > 0 && visible.width < panelWidth) {
        topPanel->setScale(visible.width / panelWidth);
        bottomPanel->setScale(visible.width / panelWidth);
    }

    // Read before the root moves, because the slots below are shifted by its distance from the
    // screen's centre. An x of 600 on a 1280 wide screen gives 600 - 640 = -40, so each slot goes
    // 40 to the right.
    const float rootX = root->getPositionX();
    root->setPosition(visible.width / 2, visible.height / 2);

    engine::Node* winElements = UIChildCaster::getChildByName<engine::Node>(allContent, "nodeWinElements");
    engine::Node* bounds = UIChildCaster::getChildByName<engine::Node>(winElements, "txtWinAmountBounds");
    m_winAmountLabel = UIChildCaster::getChildByName<engine::ui::BitmapText>(winElements, "txtWinAmount");
    m_btnTakeWin = UIChildCaster::getChildByName<engine::ui::Button>(winElements, "collectButton");
    m_btnClose = UIChildCaster::getChildByName<engine::ui::Button>(root, "btnClose");
    m_cardPlaceholder = UIChildCaster::getChildByName<engine::Node>(allContent, "nodeBigCard_animated");
    m_multiplierNode = UIChildCaster::getChildByName<engine::Node>(allContent, "nodeSelectedMode");
    m_multiplierLabel = UIChildCaster::getChildByName<engine::ui::BitmapText>(m_multiplierNode, "txtXn");
    if (bounds == nullptr || m_winAmountLabel == nullptr || m_btnTakeWin == nullptr || m_btnClose == nullptr ||
        m_cardPlaceholder == nullptr || m_multiplierLabel == nullptr) {
        // The placeholder is not retained yet, so the pointer is cleared to keep the destructor
        // from releasing it.
        m_cardPlaceholder = nullptr;
        return false;
    }
    m_winAmountBounds = bounds->getBoundingBox().size;
    m_cardParent = m_cardPlaceholder->getParent();
    m_cardZOrder = m_cardPlaceholder->getLocalZOrder();
    // The scene's parent holds the placeholder until the next line removes it, so it must be
    // retained first. It is never shown again, but each deal reads its position.
    m_cardPlaceholder->retain();
    m_cardPlaceholder->removeFromParent(true);
    allContent->reorderChild(m_multiplierNode, 1);
    m_multiplierNode->setVisible(false);

    // The slots keep their place on the screen when the root moved to the screen's centre.
    std::vector<engine::Node*> slots;
    for (int slot = 1; slot <= static_cast<int>(kHistorySize); ++slot) {
        engine::Node* node = UIChildCaster::getChildByName<engine::Node>(
            allContent, CommonModuleUtils::getStdStringWithFormat("card_%d", slot));
        if (node == nullptr) {
            return false;
        }
        node->setPositionX(node->getPositionX() - static_cast<float>(static_cast<int>(rootX - visible.width / 2)));
        slots.push_back(node);
    }
    // The gap between the first two slots serves as the step for every history card, so the slots
    // must be evenly spaced and at least two.
    m_slotSpacing = slots[1]->getPositionX() - slots[0]->getPositionX();

    engine::Node* colourButtons = UIChildCaster::getChildByName<engine::Node>(bottomPanel, "nodeX2buttons");
    engine::Node* suitButtons = UIChildCaster::getChildByName<engine::Node>(bottomPanel, "nodeX4buttons");
    if (colourButtons == nullptr || suitButtons == nullptr) {
        return false;
    }

    // Lives from init to the destructor, while the touch listener comes and goes with onEnter and
    // onExit.
    m_keyboardListener = ListenerHelpers::registerBackKeyListener(*getEventDispatcher(), this);

    m_timeLine = engine::SceneLoader::createTimeline(kSceneFile);
    GAME_ASSERT(m_timeLine != nullptr, "Timeline is not loaded!!!");
    m_timeLine->retain();
    runAction(m_timeLine);
    // The timeline rests on its first frame until a win plays its animation.
    m_timeLine->pauseAtFrame(0);

    initState();
    if (m_currentCard == nullptr) {
        return false;  // the card's scene is missing
    }
    setWinMarks(kDefaultAmount);
    return true;
}

// Connects the buttons, shuffles the deck and deals the first card. A stake button the scene lacks
// is skipped, so that stake cannot be made. The card needs the placeholder and its parent, which
// init has set by now.
void BRGame::initState() {
    std::vector<engine::ui::Button*> buttons{m_btnTakeWin, m_btnClose};
    for (const StakeButton& stake : kStakeButtons) {
        buttons.push_back(UIChildCaster::findChildByNameRecursively<engine::ui::Button>(this, stake.name));
    }
    for (engine::ui::Button* button : buttons) {
        if (button != nullptr) {
            button->addTouchEventListener(
                [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchCallback(sender, type); });
        }
    }
    m_deck = BRGameSimulator::orderedDeck();
    BRGameSimulator::shuffleCards(m_deck);
    dealCard();
}

// Puts the card at m_deckPosition where the placeholder stood, at its drawing order. It overwrites
// m_currentCard without removing the old card, so callers must first hand that one to the history
// or take it off. A null m_currentCard afterwards means that no card could be made.
void BRGame::dealCard() {
    Card* card = Card::create();
    if (card == nullptr) {
        m_currentCard = nullptr;
        return;
    }
    card->initWithNo(m_deck[static_cast<size_t>(m_deckPosition)]);
    card->setPosition(m_cardPlaceholder->getPosition());
    m_cardParent->addChild(card, m_cardZOrder);
    m_currentCard = card;
}

void BRGame::setWinMarks(int64_t amount) {
    // A negative amount counts as 0. Both amounts start equal, so closing before any stake reports
    // a change of 0.
    m_initialAmount = std::max<int64_t>(amount, 0);
    m_currentAmount = m_initialAmount;
    setTitle();
}

void BRGame::setTitle() {
    m_winAmountLabel->setString(TextUtils::formatWithCommas(m_currentAmount, 0));
    CommonModuleUtils::autofitString(m_winAmountLabel, m_winAmountBounds, 0);
}

// --- Play ---------------------------------------------------------------------------------------

void BRGame::touchCallback(engine::Ref* sender, engine::ui::TouchEventType type) {
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr || !m_touchEnabled) {
        return;
    }
    const std::string& name = button->getName();
    const bool closing = button == m_btnTakeWin || button == m_btnClose;
    // Runs for every touch phase, so the button can return to its size as well as shrink.
    if (closing) {
        CommonModuleUtils::applyTouchEventScale(sender, type, kPressedScale);
    }
    if (type != engine::ui::TouchEventType::Ended) {
        return;
    }
    // Locked from here until finishWinAnimation, so a second button released during the flip or
    // the win animation has no effect.
    m_touchEnabled = false;
    if (closing) {
        SoundsHandler::playSfx(kClickSound, false);
        report(button == m_btnTakeWin ? "BRGame::touchCallback::m_btnTakeWin::%lld"
                                      : "BRGame::touchCallback::m_btnClose::%lld");
        return;
    }
    for (const StakeButton& stake : kStakeButtons) {
        if (name == stake.name) {
            SoundsHandler::playSfx(kClickSound, false);
            const int choice = static_cast<int>(stake.choice);
            // Colour stakes can pay double, suit stakes fourfold.
            if (stake.choice == UserActions::Red || stake.choice == UserActions::Black) {
                onClick2xWin(choice);
            } else {
                onClick4xWin(choice);
            }
            return;
        }
    }
}

void BRGame::report(const char* logFormat) {
    // The change, not the total: a start of 100 doubled twice to 400 reports 300.
    const long long change = m_currentAmount - m_initialAmount;
    // Only literal formats: the amount goes in as an argument.
    logLine(CommonModuleUtils::getStdStringWithFormat(logFormat, change));
    callBack(change);
}

void BRGame::callBack(int64_t change) {
    // The owner may remove the layer from inside the callback.
    engine::RefPtr<BRGame> keep(this);
    m_callback(change);
}

void BRGame::onClick2xWin(int choice) { stake(choice, true); }

void BRGame::onClick4xWin(int choice) { stake(choice, false); }

void BRGame::stake(int choice, bool onColour) {
    SoundsHandler::playSfx(kClickSound, false);
    if (m_currentCard == nullptr) {
        return;  // touch stays off until the owner resumes the game
    }
    SoundsHandler::playSfx(kFlipSound, false);
    // The choice is compared with the card's colour or its suit, depending on the kind of stake.
    // The outcome and the multiplier are fixed here, before the flip; the animations only show
    // them.
    const int card = onColour ? m_currentCard->getCardColor() : m_currentCard->getCardType();
    m_lastStakeWon = choice == card;
    m_multiplier = m_lastStakeWon ? (onColour ? 2 : 4) : 0;
    runFlipAction();
}

void BRGame::runFlipAction() {
    m_multiplierNode->setVisible(false);
    m_currentCard->runFlipAnimation([this] { finishedFlipAction(); });
}

// Runs when the flip has ended. A win updates the amount and leaves touch off until the card has
// flown away. A loss ends in a single report, made either here or by onClose.
void BRGame::finishedFlipAction() {
    if (m_lastStakeWon) {
        logLine("BRGame::finishedFlipAction::win");
        m_currentAmount = BRGameSimulator::multiplyAmount(m_currentAmount, m_multiplier);
        showWinAnimation();
        setTitle();
        return;
    }
    SoundsHandler::playSfx(kFailSound, false);
    // The owner may answer this loss with continueGame, which plays on from m_currentAmount. With
    // a start of 100 grown to 400, the loss reports -100 while the 400 stays in place.
    if (m_fallback) {
        logLine("BRGame::finishedFlipAction::loss::tryfallback");
        // The stake stays as it was: the owner may resume from it.
        callBack(-m_initialAmount);
        return;
    }
    logLine("BRGame::finishedFlipAction::loss::nofallback");
    setTitle();
    // Zeroed so onClose computes the full loss: a start of 100 gives 0 - 100 = -100, whatever had
    // been won in between.
    m_currentAmount = 0;
    // Touch is still off during the wait, so neither a button nor the back key can report a second
    // result.
    scheduleOnce([this](float dt) { onClose(dt); }, kCloseAfterLossSeconds, "BRGame::onClose");
}

void BRGame::showWinAnimation() {
    m_multiplierLabel->setString(CommonModuleUtils::getStdStringWithFormat("X%d", m_multiplier));
    m_multiplierNode->setVisible(true);
    // Set before the animation starts, so its sound event cannot be missed.
    m_timeLine->setFrameEventCallback([this](engine::TimelineEvent* frame) { onFrameEvent(frame); });
    m_timeLine->play("win_showing", false);
    // The next card depends on the end of this flight, not on the end of the timeline.
    m_currentCard->runFlyAnimation([this] { finishWinAnimation(); });
    // The card in flight joins the history only in finishWinAnimation, so this shift moves just
    // the earlier cards.
    runMoveCardsAnimation();
}

void BRGame::onFrameEvent(engine::TimelineEvent* frame) {
    if (frame == nullptr) {
        return;
    }
    if (frame->getEvent() == kWinSoundFrame) {
        playWinOrFailSound();
    }
}

void BRGame::playWinOrFailSound() { SoundsHandler::playSfx(m_lastStakeWon ? kWinSound : kFailSound, false); }

void BRGame::runMoveCardsAnimation() {
    // A full history gives up its front card before the rest move, which leaves room for the one
    // now in flight.
    if (m_faceCardList.size() >= kHistorySize) {
        removeOutCardFromFaceList();
    }
    for (size_t i = 0; i < m_faceCardList.size(); ++i) {
        if (Card* card = m_faceCardList[i]) {
            // Each card starts a little later than the one before it in the list, and all of them
            // move by one slot.
            card->runAction(engine::Sequence::create(
                engine::Delay::create(kHistoryMoveDelaySeconds + kHistoryMoveStaggerSeconds * static_cast<float>(i)),
                engine::MoveBy::create(kHistoryMoveSeconds, engine::Vec2(m_slotSpacing, 0))));
        }
    }
}

void BRGame::removeOutCardFromFaceList() {
    Card* out = m_faceCardList.front();
    // Only the pointer leaves the list; the card stays in the scene and plays its way out.
    m_faceCardList.erase(m_faceCardList.begin());
    if (out == nullptr) {
        logLine("BRGame::removeOutCardFromFaceList outCard is not valid");
        return;
    }
    out->runOutAnimation();
}

void BRGame::finishWinAnimation() {
    m_multiplierNode->setVisible(false);
    // Must come before dealCard, which overwrites m_currentCard. After continueGame the pointer is
    // null here, and the code that walks the list checks each entry for that.
    addFaceCardList(m_currentCard);
    // The deck is never shuffled again: after its last card the first ones come up.
    m_deckPosition = (m_deckPosition + 1) % Card::kDeckSize;
    dealCard();
    // Touch comes back last, once the new card is in place.
    m_touchEnabled = true;
}

// Resumes after a loss that was reported with m_fallback set. The lost card is taken off instead
// of joining the history, and the amount stays as it was. With m_fallback cleared, the next loss
// closes the game.
void BRGame::continueGame() {
    m_fallback = false;
    if (m_currentCard != nullptr) {
        m_currentCard->removeFromParent(true);
        m_currentCard = nullptr;
    }
    finishWinAnimation();
}

// Serves both the delayed close after a loss and the back key, so the time argument is ignored.
void BRGame::onClose(float /*dt*/) {
    logLine("BRGame::onClose");
    callBack(m_currentAmount - m_initialAmount);
}

// --- Life -----------------------------------------------------------------------------------------

void BRGame::onEnter() {
    engine::Layer::onEnter();
    MiniGameScreen::enter(this, kMusic, m_musicId, m_touchListener);
}

void BRGame::onExit() {
    MiniGameScreen::leave(*this, m_musicId, m_touchListener);
    // leave has just removed the children, cards included, so these pointers must not be used
    // again.
    m_currentCard = nullptr;
    m_faceCardList.clear();
    // Comes after the children are gone, since textures they still used would not count as unused.
    engine::TextureCache::getInstance()->removeUnusedTextures();
    engine::Layer::onExit();
}

// Accepting every touch is what makes the listener swallow it.
bool BRGame::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }

void BRGame::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (key != engine::KeyCode::Back) {
        return;
    }
    // Stopped even while the game is locked, so a back key pressed during an animation does not
    // reach another listener.
    event->stopPropagation();
    if (m_touchEnabled) {
        // Locked before the report, so a repeated back key cannot send a second one.
        m_touchEnabled = false;
        onClose(0);
    }
}
