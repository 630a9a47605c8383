/*
 * Builds a round's scene around a strategy and drives it from entry to exit. create() loads the
 * scene, then buildRound() adds backgrounds, strategy, HUD and grid in that order. show() plays
 * the appear animation, whose end calls startRound(); the strategy later reports through
 * onStrategyProcessEnd(), which leads by way of a delay and the disappear animation to
 * finishRound() and removal. A frame event in the scene can call finishRound() earlier, so
 * m_isRoundFinished keeps the report to one. m_bgMusicId says whether the layer still has music to
 * stop.
 */
#include "bonusengine/ui/BonusGameRoundLayer.h"

#include <algorithm>

#include "bonusengine/config/BonusGameHUDAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/strategies/AutoPickStrategy.h"
#include "bonusengine/strategies/CircularWheelSpinStrategy.h"
#include "bonusengine/strategies/PlayerMatchesStrategy.h"
#include "bonusengine/strategies/PlayerPicksStrategy.h"
#include "bonusengine/strategies/PlayerPicksUntilRoundOverStrategy.h"
#include "bonusengine/strategies/RandomNumberStrategy.h"
#include "bonusengine/strategies/VerticalWheelSpinStrategy.h"
#include "bonusengine/ui/FuncFrameEventProcessor.h"
#include "bonusengine/ui/IBonusGameRoundDelegate.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/app/Director.h"
#include "engine/base/Assert.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Layout.h"

namespace {
// The scene's timeline fires this when an animated HUD should appear; without m_hudAnimated,
// show() reveals the HUD itself.
const char* const kShowHudEvent = "ShowHud";
// scaleContent() finds the sprite made by setBackground() under this name.
const char* const kBackgroundName = "nodeBG";
constexpr float kRemoveDelay = 0.1f;  // after the disappear animation
}  // namespace

BonusGameRoundLayer* BonusGameRoundLayer::create(const BonusGameRoundAssetsConfig& roundConfig,
                                                 const std::vector<BonusGameBoxAssetsConfig>& boxConfigs,
                                                 const std::vector<BonusGameHUDAssetsConfig>& hudConfigs,
                                                 int32_t levelIndex, int64_t bet, const GenericBonusGameData& roundData,
                                                 GenericBonusGameOutput& output) {
    // createElement() is not used here because it needs a default constructor, and this layer
    // takes its records by reference when constructed.
    auto* layer = new BonusGameRoundLayer(roundConfig, levelIndex, bet, roundData, output);
    if (!layer->init(boxConfigs, hudConfigs)) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BonusGameRoundLayer::BonusGameRoundLayer(const BonusGameRoundAssetsConfig& roundConfig, int32_t levelIndex,
                                         int64_t bet, const GenericBonusGameData& roundData,
                                         GenericBonusGameOutput& output)
    : m_levelIndex(levelIndex),
      m_currentBet(bet),
      m_roundConfig(roundConfig),
      m_bonusGameData(roundData),
      m_bonusGameOutput(output) {
    GAME_ASSERT(m_currentBet > 0, "current bet should be > 0");
    GAME_ASSERT(!m_bonusGameData.boxes.empty(), "Boxes are empty!");
}

BonusGameRoundLayer::~BonusGameRoundLayer() {
    // The strategy goes first (its queue dropped, its running command cancelled); the timeline
    // may outlive the layer for the rest of the frame and must not call back into it.
    m_strategy.reset();
    if (m_timeline) m_timeline->clearLastFrameCallback();
    // Music handed over by finishRound() has already left m_bgMusicId, so it plays on after the
    // layer is gone.
    stopBgMusic();
}

const engine::Size& BonusGameRoundLayer::getContentSize() const {
    const auto& children = getChildren();
    // This override reports the first child's size rather than the visible size the base class
    // sets; Node's own size is the answer while there are no children.
    return children.empty() ? engine::Node::getContentSize() : children.front()->getContentSize();
}

bool BonusGameRoundLayer::init(const std::vector<BonusGameBoxAssetsConfig>& boxConfigs,
                               const std::vector<BonusGameHUDAssetsConfig>& hudConfigs) {
    if (!BonusGameBasicLayer::init(m_roundConfig.m_csbFile)) {
        return false;
    }
    return buildRound(boxConfigs, hudConfigs);
}

std::shared_ptr<IBonusGameStrategy> BonusGameRoundLayer::makeStrategy() const {
    const auto& data = m_bonusGameData;
    switch (data.gameType) {
        case GenericBonusGameType::PlayerPicks:
            return std::make_shared<PlayerPicksStrategy>(m_levelIndex, m_currentBet, data, m_bonusGameOutput,
                                                         m_roundConfig);
        case GenericBonusGameType::PlayerMatches:
            return std::make_shared<PlayerMatchesStrategy>(m_levelIndex, m_currentBet, data, m_bonusGameOutput,
                                                           m_roundConfig);
        case GenericBonusGameType::WheelSpin:
            return std::make_shared<CircularWheelSpinStrategy>(m_levelIndex, m_currentBet, data, m_bonusGameOutput,
                                                               m_roundConfig);
        case GenericBonusGameType::PlayerPicksUntilRoundOver:
            return std::make_shared<PlayerPicksUntilRoundOverStrategy>(m_levelIndex, m_currentBet, data,
                                                                       m_bonusGameOutput, m_roundConfig);
        case GenericBonusGameType::VerticalWheelSpin:
            return std::make_shared<VerticalWheelSpinStrategy>(m_levelIndex, m_currentBet, data, m_bonusGameOutput,
                                                               m_roundConfig);
        case GenericBonusGameType::AutoPick:
            return std::make_shared<AutoPickStrategy>(m_levelIndex, m_currentBet, data, m_bonusGameOutput,
                                                      m_roundConfig);
        case GenericBonusGameType::RandomNumber:
            return std::make_shared<RandomNumberStrategy>(m_levelIndex, m_currentBet, data, m_bonusGameOutput,
                                                          m_roundConfig);
    }
    GAME_ASSERT(false, "'m_bonusGameData.gameType' is not supported at the moment");
}

bool BonusGameRoundLayer::buildRound(const std::vector<BonusGameBoxAssetsConfig>& boxConfigs,
                                     const std::vector<BonusGameHUDAssetsConfig>& hudConfigs) {
    m_centerContainer = UIChildCaster::getChildByName<engine::ui::Layout>(m_csbNode, "centerContainer");
    if (m_centerContainer == nullptr) {
        return contentError("the round has no 'centerContainer' layout");
    }
    setBackground(m_centerContainer, m_roundConfig.m_background, engine::Director::getInstance()->getVisibleSize());

    m_strategy = makeStrategy();
    // Set before the strategy builds or starts anything, so that its reports have somewhere to go.
    m_strategy->setDelegate(this);

    const BonusGameGridAssetsConfig& grid = m_roundConfig.m_gridConfig;
    engine::Node* gridHost = UIChildCaster::findChildByNameRecursively<engine::Node>(m_centerContainer, grid.m_gridNodeName);
    if (gridHost == nullptr) {
        return contentError("the round has no grid host '" + grid.m_gridNodeName + "'");
    }
    setBackground(gridHost, grid.m_background, engine::Size::ZERO);
    gridHost->setScale(grid.m_gridScale);

    // A negative index means a round without a HUD. With two HUD configs, 0 and 1 are valid, 2
    // fails the assertion and -1 skips this block.
    if (m_roundConfig.m_hudIndex >= 0) {
        GAME_ASSERT(static_cast<size_t>(m_roundConfig.m_hudIndex) < hudConfigs.size(),
                    "'hud_index' is out of the HUDs' range");
        if (!m_strategy->initHUD(m_csbNode, hudConfigs[static_cast<size_t>(m_roundConfig.m_hudIndex)])) {
            return contentError("the round's HUD cannot be built");
        }
    }
    m_strategy->createGrid(gridHost, this, boxConfigs, m_bonusGameData.boxes);
    // The result of createGrid() is read back through getGrid(); a null grid fails the whole
    // build.
    if (m_strategy->getGrid() == nullptr) {
        return contentError("the round's grid cannot be built");
    }
    m_strategy->initExtraPanels(m_centerContainer);
    // The recursion covers the nodes present at this moment, so it has to follow the creation of
    // the grid.
    enableCascadeOpacity(gridHost, true, true);

    // This event can report the round's end while the disappear animation is still playing; the
    // finishRound() call after that animation then finds the round already finished.
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(
        m_roundConfig.m_endRoundEventName, [this](const engine::TimelineEvent*) {
            finishRound();
            return true;
        }));
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(kShowHudEvent, [this](const engine::TimelineEvent*) {
        m_strategy->processShow(true);
        return true;
    }));
    // The strategy's processors are asked last, after the particle, end-round and HUD ones, so an
    // event handled by one of those does not reach them.
    for (auto& processor : m_strategy->addRoundFrameProcessors()) {
        addFrameEventProcessor(std::move(processor));
    }
    // Comes after setBackground(), since the scaling also has to correct the container's
    // background.
    scaleContent();
    return true;
}

void BonusGameRoundLayer::scaleContent() {
    if (!m_roundConfig.m_scaleContent) return;
    const float contentWidth = m_centerContainer->getContentSize().width;
    if (contentWidth <= 0) return;
    // Content is shrunk to fit but not enlarged: a visible width of 800 with content 1000 wide
    // gives 0.8, while a visible width of 1200 gives 1.
    const float factor = std::min(engine::Director::getInstance()->getVisibleSize().width / contentWidth, 1.0f);
    m_centerContainer->setScale(factor);
    // The background keeps covering the window inside the shrunk container.
    if (engine::Node* background = m_centerContainer->getChildByName(kBackgroundName)) {
        // Dividing cancels the container's scale: with a factor of 0.8, a background at scale 1
        // goes to 1.25, and 1.25 * 0.8 is 1 again on screen.
        background->setScale(background->getScaleX() / factor, background->getScaleY() / factor);
    }
}

void BonusGameRoundLayer::setBackground(engine::Node* node, const std::string& imageName,
                                        const engine::Size& minimumSize) {
    if (node == nullptr || imageName.empty()) return;
    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setTexture(imageName);
    sprite->setName(kBackgroundName);
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const engine::Size& area = node->getContentSize();
    sprite->setPosition(engine::Vec2(area.width / 2, area.height / 2));
    node->addChild(sprite, -1);
    const engine::Size& own = sprite->getContentSize();
    // An image without a size would make the divisions below divide by zero; the sprite stays,
    // unscaled.
    if (own.width <= 0 || own.height <= 0) return;
    if (minimumSize.width > own.width || minimumSize.height > own.height) {
        // The larger ratio covers both sides and keeps the proportions: a 400 by 300 image for 800
        // by 900 gets max(2, 3) = 3 and becomes 1200 by 900. A zero minimum, as used for the grid
        // host, leaves the image at its own size.
        sprite->setScale(std::max(minimumSize.width / own.width, minimumSize.height / own.height));
    }
}

void BonusGameRoundLayer::show(engine::Node* container) {
    GAME_ASSERT(container != nullptr, "container shouldn't be nullptr");
    container->addChild(this);
    m_strategy->enterRound();
    m_strategy->updateHUDOnRoundEnter(m_csbNode);
    // The sound's callback may arrive after the layer is destroyed. It therefore tests this weak
    // pointer before it reads any member, and the order of the two tests in its first line
    // matters.
    std::weak_ptr<int> alive = m_alive;
    SoundsHandler::playSfxWithCallback(m_roundConfig.m_appearSfx, [this, alive](int, const std::string&) {
        if (alive.expired() || m_roundConfig.m_backgroundMusic.empty()) return;
        playBgMusic(m_roundConfig.m_backgroundMusic);
        if (m_delegate != nullptr) m_delegate->onRoundBgMusicStarted(this, m_bgMusicId);
    });
    // If the scene lacks this animation, the completion runs inside this call, and the round
    // starts before the HUD is shown below.
    playAnimationSafe(
        m_roundConfig.m_appearAnimationName,
        [this] {
            // Without an idle animation, startRound() leaves the timeline's completion as it is;
            // clearing it here keeps a further last frame from starting the round again.
            m_timeline->clearLastFrameCallback();
            startRound();
        },
        false);
    if (!m_roundConfig.m_hudAnimated) {
        m_strategy->processShow(false);
    }
}

void BonusGameRoundLayer::startRound() {
    m_strategy->startRound();
    if (m_delegate != nullptr) m_delegate->onRoundStarted(this);
    // The idle loop has no completion and runs until another animation, such as the disappear one,
    // replaces it.
    playAnimationSafe(m_roundConfig.m_idleAnimationName, nullptr, true);
}

void BonusGameRoundLayer::onStrategyProcessEnd(IBonusGameStrategy* strategy, bool roundOver) {
    // A strategy may report steps that do not end the round; the layer waits for the one that
    // does.
    if (!roundOver) return;
    runAction(engine::Sequence::create(engine::Delay::create(m_roundConfig.m_endDelay),
                                       engine::CallFunction::create([this, strategy] { processRoundEnd(strategy); })));
}

void BonusGameRoundLayer::processRoundEnd(IBonusGameStrategy* /*strategy*/) {
    // A scene without a disappear animation goes straight to the short delay, so the round still
    // ends.
    playAnimationSafe(
        m_roundConfig.m_disappearAnimationName,
        [this] {
            m_timeline->clearLastFrameCallback();
            // The report comes before the removal, because removeFromParent() may destroy the
            // layer and no member may be used after it.
            runAction(engine::Sequence::create(engine::Delay::create(kRemoveDelay), engine::CallFunction::create([this] {
                                                   finishRound();
                                                   removeFromParent(true);
                                               })));
        },
        false);
}

bool BonusGameRoundLayer::finishRound() {
    if (m_isRoundFinished) return true;
    // The round is left unmarked here, so a later call can still report it once a delegate is set.
    if (m_delegate == nullptr) return false;
    if (!m_roundConfig.m_disappearSfx.empty()) SoundsHandler::playSfx(m_roundConfig.m_disappearSfx);
    const int32_t nextRound = m_strategy->getNextRoundToPlay();
    // Without m_overrideBgMusic the music stops and its id is reset, so the delegate receives
    // kInvalidAudioId below; with it, the delegate receives the id of the music still playing.
    if (!m_roundConfig.m_overrideBgMusic) stopBgMusic();
    // Marked first: what the delegate starts may reach this round's end events again.
    m_isRoundFinished = true;
    const int32_t handedMusic = m_bgMusicId;
    m_bgMusicId = engine::AudioEngine::kInvalidAudioId;  // the game takes a kept music over
    // The local copy sends both reports to the same delegate even if the first one changes
    // m_delegate. The second still passes this layer, which must therefore outlive
    // onRoundFinished().
    IBonusGameRoundDelegate* delegate = m_delegate;
    delegate->onRoundFinished(this, nextRound);
    delegate->onRoundBgMusicEnded(this, handedMusic, nextRound);
    return true;
}

void BonusGameRoundLayer::playBgMusic(const std::string& name) { m_bgMusicId = SoundsHandler::playMusic(name, true); }

void BonusGameRoundLayer::stopBgMusic() {
    // The reset id makes a repeated call harmless, as when the destructor follows finishRound().
    if (m_bgMusicId == engine::AudioEngine::kInvalidAudioId) return;
    SoundsHandler::stopMusic(m_bgMusicId);
    m_bgMusicId = engine::AudioEngine::kInvalidAudioId;
}
