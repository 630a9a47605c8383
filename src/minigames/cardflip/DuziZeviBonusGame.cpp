/*
 * Runs a card-picking bonus as a layer: a level is dealt onto the board's buttons, each tap turns
 * a card, and findWin() decides whether play goes on, moves to a higher level or ends with a win.
 * A win then passes through a chain of delayed steps: onSuccess(), startNumberAnimation(),
 * update() on each frame, endNumberAnimation() and closedDialog(), which pays. m_selectionLock is
 * set as soon as an outcome is known and cleared only after a new level is dealt, so no tap can
 * start a second outcome. The simulator works on the deal held in m_turned and m_cardValues.
 */
#include "minigames/cardflip/DuziZeviBonusGame.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "commonui/ListenerHelpers.h"
#include "commonui/NodeCreation.h"
#include "commonui/SoundsHandler.h"
#include "commonui/TextUtils.h"
#include "commonui/UIChildCaster.h"
#include "core/ConfigRule.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/services/FileUtils.h"
#include "engine/textures/SpriteFrameCache.h"
#include "engine/ui/BitmapText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/BonusGamesParser.h"
#include "minigames/MiniGameScreen.h"
#include "minigames/cardflip/DuziZeviBonusGameSimulator.h"
#include "minigames/cardflip/DuziZeviCardNode.h"

namespace {

constexpr float kPulseHalfSeconds = 0.3f;
constexpr unsigned kPulseCount = 3;
constexpr float kPulseUp = 1.2f;
constexpr float kPulseDown = 1.0f;
// A label wider than a screen's width / 2.2 pulses up to the screen's width instead.
constexpr float kPulseRoomFactor = 2.2f;
constexpr float kPulseNarrowing = 0.2f;
constexpr float kBeforeCloseSeconds = 0.1f;

std::string buttonName(int index) {
    // "ButtonCard" plus the longest int and the terminator takes 22 characters, so the name always
    // fits.
    char name[24];
    std::snprintf(name, sizeof(name), "ButtonCard%d", index);
    return name;
}

// The loaded data has passed these rules already; data handed in any other way is held to them
// here, since the board cannot deal a level that does not fill it or leads nowhere.
bool isPlayable(const DuziZeviData& data) {
    // Declared outside the try so that it lasts through the whole check. A contract violation
    // becomes a logged false, which createWithCallback() turns into a null result.
    ScopedConfigValidation validation;
    try {
        BonusGamesParser::checkPlayableCardLevels(data.levels);
        return true;
    } catch (const engine::ContractViolation& violation) {
        engine::log(engine::LogLevel::Error, "DuziZeviBonusGame", "createWithCallback: %s", violation.what());
        return false;
    }
}

}  // namespace

DuziZeviBonusGame* DuziZeviBonusGame::createWithCallback(Callback callback, int64_t bet, const DuziZeviData& data) {
    engine::RefPtr<DuziZeviBonusGame> layer = NodeCreation::adopt(new (std::nothrow) DuziZeviBonusGame());
    if (!layer || !isPlayable(data)) {
        return nullptr;
    }
    // The data must be in place before init(), which already reads it for the reward label and the
    // first deal. Until the end the RefPtr owns the layer, so each early return frees it.
    layer->m_data = data;
    layer->m_callback = std::move(callback);
    if (!layer->init(bet)) {
        return nullptr;
    }
    return NodeCreation::autoreleased(layer);
}

DuziZeviBonusGame::~DuziZeviBonusGame() {
    ListenerHelpers::unregister(*this, m_touchListener);
    // The path is set only if this layer's sheet was loaded, so a failed load removes nothing.
    if (!m_sheetPath.empty()) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(m_sheetPath);
    }
}

bool DuziZeviBonusGame::init(int64_t bet) {
    if (!engine::Layer::init()) {
        return false;
    }
    if (engine::SpriteFrameCache::getInstance()->addSpriteFramesFromFile(kSpriteSheet)) {
        // The full path is kept so that the destructor need not resolve the name again, when the
        // search paths may have changed.
        m_sheetPath = engine::FileUtils::getInstance()->fullPathFor(kSpriteSheet);
    }

    engine::Node* root = MiniGameScreen::loadScene(*this, kSceneFile);
    if (root == nullptr) {
        return false;
    }
    m_board = UIChildCaster::getChildByName<engine::Node>(root, "bg");
    m_goalLabel = UIChildCaster::getChildByName<engine::ui::Text>(m_board, "BmpLblGoal");
    m_winLabel = UIChildCaster::getChildByName<engine::ui::BitmapText>(m_board, "BmpLblBonus");
    if (m_board == nullptr || m_goalLabel == nullptr || m_winLabel == nullptr) {
        return false;
    }
    // Every button is checked here because placeCards() looks them up again and uses them without
    // a null test.
    for (int i = 0; i < kCardCount; ++i) {
        if (UIChildCaster::getChildByName<engine::ui::Button>(m_board, buttonName(i)) == nullptr) {
            return false;
        }
    }

    m_bet = bet;
    updateRewardLabel();
    placeCards();
    return true;
}

void DuziZeviBonusGame::updateRewardLabel() {
    int64_t min = 0;
    int64_t max = 0;
    // The range is shown as multipliers; the bet comes in only when startNumberAnimation() works
    // out the total.
    DuziZeviBonusGameSimulator::getMinMaxRewardForLevel(m_currentLevel, min, max, m_data);
    const std::string low = TextUtils::formatWithCommas(min, -1);
    const std::string high = TextUtils::formatWithCommas(max, -1);
    char text[160];
    std::snprintf(text, sizeof(text), "Level %d: Win %sx to %sx Credits!", m_currentLevel, low.c_str(), high.c_str());
    m_goalLabel->setString(text);
}

void DuziZeviBonusGame::placeCards() {
    // The values must be dealt before the loop, which copies one onto each card node.
    DuziZeviBonusGameSimulator::selectAndShuffleCards(m_currentLevel, m_turned, m_cardValues, m_data);
    for (int i = 0; i < kCardCount; ++i) {
        auto* button = UIChildCaster::getChildByName<engine::ui::Button>(m_board, buttonName(i));
        // The tag is the card's index: touchCallback() uses it to find the card, and onSelect()
        // passes it on to the simulator.
        button->setTag(i);
        // Levels are passed to the card node less one, so level 1 becomes 0.
        DuziZeviCardNode* card = DuziZeviCardNode::create(m_currentLevel - 1);
        card->setBonusValue(m_cardValues[static_cast<size_t>(i)]);
        const engine::Size size = button->getContentSize();
        card->setPosition({size.width / 2, size.height / 2});
        // The card hangs below its button, so onHigherLevel() can remove it and leave the button
        // for the next deal.
        button->addChild(card);
        m_cards[static_cast<size_t>(i)] = card;
        button->addTouchEventListener(
            [this](engine::Ref* sender, engine::ui::TouchEventType type) { touchCallback(sender, type); });
    }
}

void DuziZeviBonusGame::touchCallback(engine::Ref* sender, engine::ui::TouchEventType touchType) {
    if (touchType != engine::ui::TouchEventType::Ended || m_selectionLock) {
        return;
    }
    auto* button = dynamic_cast<engine::ui::Button*>(sender);
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= kCardCount) {
        return;
    }
    // The tap counts only if runFlip() returns true; otherwise the deal is not evaluated.
    if (m_cards[static_cast<size_t>(button->getTag())]->runFlip()) {
        onSelect(button->getTag());
    }
}

void DuziZeviBonusGame::onSelect(int cardIndex) {
    // A negative result leads to the next level, zero lets the player go on picking with no lock,
    // and a positive one is the winning multiplier. On a win, m_pair holds the indices of the
    // cards that onSuccess() scales.
    const int32_t result = DuziZeviBonusGameSimulator::findWin(cardIndex, m_turned, m_cardValues, m_pair);
    if (result < 0) {
        m_selectionLock = true;
        SoundsHandler::playSfx(kHigherWinSound);
        scheduleOnce([this](float dt) { onHigherLevel(dt); }, kDecisionDelaySeconds, "onHigherLevel");
    } else if (result == 0) {
        SoundsHandler::playSfx(kNoWinSound);
    } else {
        m_winningMultiplier = result;
        // Locked before the delay, so taps during the wait are ignored. On this path the lock is
        // never released, because the layer goes on to close.
        m_selectionLock = true;
        SoundsHandler::playSfx(kNumbersWinSound);
        scheduleOnce([this](float dt) { onSuccess(dt); }, kDecisionDelaySeconds, "onSuccess");
    }
}

void DuziZeviBonusGame::onHigherLevel(float /*dt*/) {
    // The level goes up first because both the label and the new deal read it. The old cards are
    // removed before placeCards() refills the same slots, and the lock opens last, when every slot
    // holds a card again.
    ++m_currentLevel;
    for (DuziZeviCardNode*& card : m_cards) {
        card->removeFromParent(true);
        card = nullptr;
    }
    updateRewardLabel();
    placeCards();
    m_selectionLock = false;
}

void DuziZeviBonusGame::onSuccess(float /*dt*/) {
    for (DuziZeviCardNode* card : m_cards) {
        // Called on the card directly rather than through touchCallback(), so revealing the rest
        // cannot trigger another outcome.
        card->runFlip();  // the rest of the deal is revealed; turned cards stay as they are
    }
    for (int index : m_pair) {
        m_cards[static_cast<size_t>(index)]->runScaleAction();
    }
    scheduleOnce([this](float dt) { startNumberAnimation(dt); }, kRevealSeconds, "startNumberAnimation");
}

void DuziZeviBonusGame::startNumberAnimation(float /*dt*/) {
    for (DuziZeviCardNode* card : m_cards) {
        card->setVisible(false);
    }
    if (engine::Node* hint = UIChildCaster::getChildByName<engine::Node>(m_board, "bonusgame1_text")) {
        hint->setVisible(false);
    }
    m_goalLabel->setVisible(false);

    m_countedAmount = 0;
    // The cast makes the product 64-bit: a multiplier of 50 on a bet of 100,000,000 gives
    // 5,000,000,000, more than 32 bits can hold.
    m_totalWin = static_cast<int64_t>(m_winningMultiplier) * m_bet;
    m_winLabel->setString("");
    m_winLabel->setVisible(true);
    m_counterAudioId = SoundsHandler::playSfx(kCounterStartSound, true);
    scheduleUpdate();
}

void DuziZeviBonusGame::update(float /*dt*/) {
    // A total below one step per frame still counts one coin a frame, so the count always ends.
    m_countedAmount += std::max<int64_t>(1, m_totalWin / kCountFrames);
    // The last step may overshoot, and such an amount is not drawn. With a total of 100 and a step
    // of 3, frame 33 shows 99, frame 34 reaches 102, and the exact 100 is written below.
    if (m_countedAmount <= m_totalWin) {
        m_winLabel->setString(TextUtils::formatWithCommas(m_countedAmount, -1));
    }
    if (m_countedAmount < m_totalWin) {
        return;
    }
    m_winLabel->setString(TextUtils::formatWithCommas(m_totalWin, -1));
    // Stopping the updates here ensures that the closing step is scheduled only once.
    unscheduleUpdate();
    SoundsHandler::stopSfx(m_counterAudioId);
    // -1 means no counting sound is running, so onExit() will not stop it a second time.
    m_counterAudioId = -1;
    SoundsHandler::playSfx(kCounterFinishSound);
    scheduleOnce([this](float) { endNumberAnimation(); }, kCountEndPauseSeconds, "endNumberAnimation");
}

void DuziZeviBonusGame::endNumberAnimation() {
    const float width = m_winLabel->getContentSize().width;
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    float up = kPulseUp;
    float down = kPulseDown;
    // With a visible width of 1000 and a label 800 wide, 1000 < 1760 holds, so the label swings
    // between 1.25 and 1.05. A label of zero width fails the test, so the division is never by
    // zero.
    if (visibleWidth < kPulseRoomFactor * width) {
        up = visibleWidth / width;
        down = up - kPulseNarrowing;
    }
    engine::FiniteAction* pulse = engine::Sequence::create(engine::ScaleTo::create(kPulseHalfSeconds, up),
                                                           engine::ScaleTo::create(kPulseHalfSeconds, down));
    // The layer runs the sequence and TargetedAction applies only the pulse to the label. Three
    // pulses of 0.6 s and the 0.1 s delay put closedDialog() 1.9 s after this point.
    runAction(engine::Sequence::create(engine::TargetedAction::create(m_winLabel,
                                                                      engine::Repeat::create(pulse, kPulseCount)),
                                       engine::Delay::create(kBeforeCloseSeconds),
                                       engine::CallFunction::create([this] { closedDialog(); })));
}

// Pays m_totalWin, not m_countedAmount, which may have passed the total in its last step.
void DuziZeviBonusGame::closedDialog() { MiniGameScreen::payAndClose(*this, m_callback, m_totalWin); }

void DuziZeviBonusGame::onEnter() {
    engine::Layer::onEnter();
    MiniGameScreen::enter(this, kMusic, m_musicId, m_touchListener);
}

void DuziZeviBonusGame::onExit() {
    // Reached with a live id when the layer leaves in mid-count; update() would then no longer
    // stop the looping sound.
    if (m_counterAudioId != -1) {
        SoundsHandler::stopSfx(m_counterAudioId, true);
        m_counterAudioId = -1;
    }
    MiniGameScreen::leave(*this, m_musicId, m_touchListener);
    // These nodes are looked up only in init() and onEnter() does not restore them, so a layer
    // that has left the scene cannot be played again.
    m_board = nullptr;
    m_goalLabel = nullptr;
    m_winLabel = nullptr;
    m_cards.fill(nullptr);
    engine::Layer::onExit();
}

bool DuziZeviBonusGame::onTouchBegan(engine::Touch* /*touch*/, engine::Event* /*event*/) { return true; }
