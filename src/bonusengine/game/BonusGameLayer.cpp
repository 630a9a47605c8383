/*
 * Runs one bonus game from its appear animation to the handover of its result. show plays the
 * appear animation, whose end enters round 0. A finished round reports to onRoundFinished, which
 * either plays the switch to the next round or, on -1, leads through finishGame to
 * processFinishOutput. The rounds are built with the layer's m_bonusGameOutput, which finishGame
 * hands on, by way of the success popup if there is one. m_currentRoundIndex ties these steps
 * together: it stops a round from being entered twice and a finished one from being chosen again.
 */
#include "bonusengine/game/BonusGameLayer.h"

#include <string>
#include <utility>

#include "bonusengine/config/BonusGameAssetsConfig.h"
#include "bonusengine/ui/BonusGameRoundLayer.h"
#include "bonusengine/ui/BonusGameSuccessPopup.h"
#include "bonusengine/ui/FuncFrameEventProcessor.h"
#include "commonui/ListenerHelpers.h"
#include "commonui/SoundsHandler.h"
#include "commonui/UIChildCaster.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/events/EventListener.h"
#include "gamescene/IBonusGamePlacer.h"
#include "services/analytics/ContextLogManager.h"

namespace {
const char* const kLogTag = "bonusengine";
}

BonusGameLayer* BonusGameLayer::create(int32_t levelIndex, int64_t bet, const std::vector<GenericBonusGameData>& rounds,
                                       const BonusGameAssetsConfig& assetsConfig, FinishCallback finishCallback,
                                       std::shared_ptr<IBonusGamePlacer> placer) {
    auto* layer =
        new BonusGameLayer(levelIndex, bet, rounds, assetsConfig, std::move(finishCallback), std::move(placer));
    // A failed init gives up the reference that new created, so the destructor also has to cope
    // with a layer whose init stopped midway.
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BonusGameLayer::BonusGameLayer(int32_t levelIndex, int64_t bet, const std::vector<GenericBonusGameData>& rounds,
                               const BonusGameAssetsConfig& assetsConfig, FinishCallback finishCallback,
                               std::shared_ptr<IBonusGamePlacer> placer)
    : m_levelIndex(levelIndex),
      m_currentBet(bet),
      m_roundsData(rounds),
      m_assetsConfig(assetsConfig),
      m_finishCallback(std::move(finishCallback)),
      m_bonusGamePlacer(std::move(placer)) {
    GAME_ASSERT(!m_roundsData.empty(), "'roundsData' has no rounds specified");
    // init pairs the two lists by index, so round i needs its own entry i in the assets.
    GAME_ASSERT(m_assetsConfig.m_roundConfigs.size() == m_roundsData.size(),
                "rounds count defined in assets doesn't match rounds count in bonus game");
}

BonusGameLayer::~BonusGameLayer() {
    // Expires first, so that guarded callbacks arriving during the rest of the teardown do
    // nothing.
    m_alive.reset();
    if (m_timeline) m_timeline->clearLastFrameCallback();
    // The rounds go before the sounds resume: their strategies stop what they run.
    m_roundLayers.clear();
    stopBgMusic();
    // The flag is set in show, so a layer that was created but never shown leaves the slot's
    // sounds alone.
    if (m_soundsPaused) SoundsHandler::resumeAll();
    ListenerHelpers::unregister(*this, m_touchListener);
}

// Wraps an action for callers that may outlive the layer, such as the sound service. The wrapper
// holds only a weak pointer to m_alive: it does not keep the layer alive, and it skips the action
// once the layer is gone.
std::function<void()> BonusGameLayer::guard(std::function<void()> action) const {
    std::weak_ptr<int> alive = m_alive;
    return [alive, action = std::move(action)] {
        if (!alive.expired()) action();
    };
}

bool BonusGameLayer::init() {
    if (!BonusGameBasicLayer::init(m_assetsConfig.m_csbFile)) {
        return false;
    }
    m_roundsContainer = UIChildCaster::getChildByName<engine::Node>(m_csbNode, m_assetsConfig.m_roundNodeName);
    if (m_roundsContainer == nullptr) {
        return contentError("the game has no rounds container '" + m_assetsConfig.m_roundNodeName + "'");
    }
    // All rounds are built up front, so one broken round fails the creation before anything is
    // shown.
    for (size_t index = 0; index < m_roundsData.size(); ++index) {
        const BonusGameRoundAssetsConfig& roundConfig = m_assetsConfig.m_roundConfigs[index];
        BonusGameRoundLayer* round =
            BonusGameRoundLayer::create(roundConfig, m_assetsConfig.m_boxConfigs, m_assetsConfig.m_hudConfigs,
                                        m_levelIndex, m_currentBet, m_roundsData[index], m_bonusGameOutput);
        if (round == nullptr) {
            return contentError("round " + std::to_string(index) + " cannot be built from '" + roundConfig.m_csbFile +
                                "'");
        }
        round->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        round->setDelegate(this);
        m_roundLayers.emplace_back(round);
    }

    // The slot under the game gets no touch while the layer is up.
    m_touchListener = engine::TouchListener::create();
    m_touchListener->setSwallowTouches(true);
    // Swallowing applies to a touch that this handler claims, hence the constant true.
    m_touchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    m_touchListener->retain();
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener, m_csbNode);

    // Lets the switch animation enter the next round partway through. The target is read from
    // m_nextRoundIndex when the event fires, so onRoundFinished has to set it before it starts the
    // animation.
    addFrameEventProcessor(std::make_shared<FuncFrameEventProcessor>(m_assetsConfig.m_roundSwitchEventName,
                                                                     [this](const engine::TimelineEvent*) {
                                                                         enterRound(m_nextRoundIndex);
                                                                         return true;
                                                                     }));
    return true;
}

void BonusGameLayer::onEnter() {
    BonusGameBasicLayer::onEnter();
    ContextLogManager::getInstance()->contextRunning(this, true);
}

void BonusGameLayer::onExit() {
    ContextLogManager::getInstance()->contextClosed(this, true);
    BonusGameBasicLayer::onExit();
}

void BonusGameLayer::show() {
    m_bonusGamePlacer->placeBonusGameLayer(this, m_assetsConfig.m_showHudTopBar);
    SoundsHandler::pauseAll();
    m_soundsPaused = true;
    SoundsHandler::unmute();
    // Guarded because the appear sound may end after the layer is gone. The music waits for that
    // sound while round 0 waits for the animation, so either can come first.
    const auto startMusic = guard([this] {
        if (!m_assetsConfig.m_backgroundMusic.empty()) playBgMusic(m_assetsConfig.m_backgroundMusic);
    });
    SoundsHandler::playSfxWithCallback(m_assetsConfig.m_appearSfx,
                                       [startMusic](int, const std::string&) { startMusic(); });
    playAnimationSafe(
        m_assetsConfig.m_appearAnimationName,
        [this] {
            // Cleared before the round is entered, so that a callback set from there on is not
            // wiped.
            m_timeline->clearLastFrameCallback();
            enterRound(0);
        },
        false);
}

void BonusGameLayer::enterRound(int32_t roundNumber) {
    GAME_ASSERT(static_cast<size_t>(m_bonusGameOutput.getRoundsPlayed()) <= m_roundsData.size(),
                "Rounds played cannot be more then the number of rounds defined");
    // A switch can ask for the same round twice. Going from 0 to 1, the frame event enters round
    // 1, and the animation's last frame then calls enterRound(1) again and returns here; without
    // the event, the last frame alone does the work. The index must not start at 0, or show could
    // not enter the first round.
    if (roundNumber == m_currentRoundIndex) return;
    m_currentRoundIndex = roundNumber;
    // -1 marks the end of the game and has to be handled before the range checks below, which it
    // would fail.
    if (roundNumber == -1) {
        finishGame();
        return;
    }
    GAME_ASSERT(roundNumber >= 0 && static_cast<size_t>(roundNumber) < m_roundsData.size(),
                "Cannot play Round that is out of bounds");
    GAME_ASSERT(static_cast<size_t>(roundNumber) < m_assetsConfig.m_roundConfigs.size(),
                "Cannot play Round that is out of assets bounds");
    m_roundLayers[static_cast<size_t>(roundNumber)]->show(m_roundsContainer);
}

void BonusGameLayer::onRoundStarted(BonusGameRoundLayer* roundLayer) {
    // onRoundFinished expects its report to come from the layer remembered here.
    m_currentRoundLayer = roundLayer;
    m_bonusGamePlacer->hideViviDozaComponents();
}

void BonusGameLayer::playDisappear(std::function<void()> done) {
    if (!m_assetsConfig.m_disappearSfx.empty()) SoundsHandler::playSfx(m_assetsConfig.m_disappearSfx);
    playAnimationSafe(m_assetsConfig.m_disappearAnimationName, std::move(done), false);
}

void BonusGameLayer::onRoundFinished(BonusGameRoundLayer* roundLayer, int32_t nextRound) {
    GAME_ASSERT(roundLayer == m_currentRoundLayer, "finished round is not current round. Check the logic");
    // In round 2, a next round of 1 or 2 is turned into -1 while 3 passes. Values below -1 also
    // end the game here.
    if (nextRound != -1 && nextRound <= m_currentRoundIndex) {
        // A round already played has reported its end and cannot run again: the game ends here
        // rather than wait for a round that never starts.
        engine::log(engine::LogLevel::Error, kLogTag, "%s: round %d names round %d as the next one; the game ends",
                    m_assetsConfig.m_csbFile.c_str(), m_currentRoundIndex, nextRound);
        nextRound = -1;
    }
    m_nextRoundIndex = nextRound;
    if (nextRound == -1) {
        stopBgMusic();
        // Here the popup comes up over the still visible game, and finishGame's popup callback
        // plays the disappear animation afterwards. Otherwise that animation runs now and the
        // popup follows it.
        if (!m_assetsConfig.m_successPopupConfig.m_showAfterEndTransition) {
            enterRound(-1);
            return;
        }
        playDisappear([this] {
            m_timeline->clearLastFrameCallback();
            enterRound(-1);
        });
        return;
    }
    if (!m_assetsConfig.m_roundSwitchSfx.empty()) SoundsHandler::playSfx(m_assetsConfig.m_roundSwitchSfx);
    playAnimationSafe(
        m_assetsConfig.m_roundSwitchAnimationName,
        [this] {
            m_timeline->clearLastFrameCallback();
            enterRound(m_nextRoundIndex);
        },
        false);
}

void BonusGameLayer::onRoundBgMusicStarted(BonusGameRoundLayer* /*roundLayer*/, int32_t audioId) {
    // A valid id means the round brought its own music, which replaces the layer's; otherwise the
    // layer's music plays on.
    if (audioId != engine::AudioEngine::kInvalidAudioId) stopBgMusic();
}

void BonusGameLayer::onRoundBgMusicEnded(BonusGameRoundLayer* /*roundLayer*/, int32_t audioId, int32_t nextRound) {
    // A valid id is music still running from the round. The layer takes it over and is from then
    // on the one to stop it.
    if (audioId != engine::AudioEngine::kInvalidAudioId) {
        stopBgMusic();
        m_bgMusicId = audioId;
        return;
    }
    // The end marker -1 fails this test, so no new music starts after the last round.
    if (nextRound < 0 || static_cast<size_t>(nextRound) >= m_assetsConfig.m_roundConfigs.size()) return;
    const std::string& music = m_assetsConfig.m_roundConfigs[static_cast<size_t>(nextRound)].m_backgroundMusic;
    // A next round without music leaves the current music playing.
    if (music.empty()) return;
    stopBgMusic();
    playBgMusic(music);
}

void BonusGameLayer::finishGame() {
    m_bonusGamePlacer->showViviDozaComponents();
    const BonusGameSuccessPopupAssetsConfig& popupConfig = m_assetsConfig.m_successPopupConfig;
    if (popupConfig.m_csbFile.empty()) {
        processFinishOutput(m_bonusGameOutput);
        return;
    }
    BonusGameSuccessPopup* popup = BonusGameSuccessPopup::create(
        popupConfig, m_bonusGameOutput, [weak = std::weak_ptr<int>(m_alive), this](const GenericBonusGameOutput& output) {
            // Checked before any member is touched, since the popup may call back after the layer
            // is gone.
            if (weak.expired()) return;
            if (m_assetsConfig.m_successPopupConfig.m_showAfterEndTransition) {
                processFinishOutput(output);
                return;
            }
            // The output is copied because the reference is only sure to be valid during this
            // call, while the animation ends later.
            playDisappear(guard([this, copy = output] {
                m_timeline->clearLastFrameCallback();
                processFinishOutput(copy);
            }));
        });
    if (popup == nullptr) {
        // Logged by the popup; the game ends as without a popup scene.
        processFinishOutput(m_bonusGameOutput);
        return;
    }
    popup->showPopup(this);
}

void BonusGameLayer::processFinishOutput(const GenericBonusGameOutput& output) {
    if (m_finishCallback) m_finishCallback(output);
    const TransitionReward& transition = output.getTransitionReward();
    // Multipliers alone do not count as a transition: a multiplier of 3 with no free spins and an
    // empty game mode gives false, although isValidReward would be true.
    const bool isTransition = transition.freeSpinCount > 0 || !transition.gameMode.empty();
    // Held by the action, so that the layer is alive until the placer has removed it.
    engine::RefPtr<BonusGameLayer> self(this);
    std::shared_ptr<IBonusGamePlacer> placer = m_bonusGamePlacer;
    // The removal runs as an action, so the popup or timeline callback that led here can return
    // before the layer is taken down.
    runAction(engine::CallFunction::create([self, placer, isTransition] {
        // Removing the layer may destroy this action together with its captures. The local copies
        // keep the layer and the placer alive until the call has returned.
        const engine::RefPtr<BonusGameLayer> layer = self;
        const std::shared_ptr<IBonusGamePlacer> keep = placer;
        keep->removeBonusGameLayer(layer.get(), isTransition);
    }));
}

// Overwrites the stored id without stopping what it named, so music already playing has to be
// stopped first, as onRoundBgMusicEnded does.
void BonusGameLayer::playBgMusic(const std::string& name) { m_bgMusicId = SoundsHandler::playMusic(name, true); }

void BonusGameLayer::stopBgMusic() {
    if (m_bgMusicId == engine::AudioEngine::kInvalidAudioId) return;
    SoundsHandler::stopMusic(m_bgMusicId);
    // Forgetting the id makes a second call harmless, such as the destructor's after
    // onRoundFinished has already stopped the music.
    m_bgMusicId = engine::AudioEngine::kInvalidAudioId;
}
