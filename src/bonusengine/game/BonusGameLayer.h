#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "bonusengine/logging/LogManager.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/outcome/GenericBonusGameOutput.h"
#include "bonusengine/ui/BonusGameBasicLayer.h"
#include "bonusengine/ui/IBonusGameRoundDelegate.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/RefPtr.h"

struct BonusGameAssetsConfig;
class BonusGameRoundLayer;
class IBonusGamePlacer;

namespace engine {
class TouchListener;
}

// The layer of one generic bonus game over the slot: it places itself through the caller's
// placer, pauses the slot's sounds, shows the rounds one after another with the round switch,
// plays the end sequence and the success popup, hands the outcome to the finish callback and asks
// the placer to remove it one frame later. The assets record outlives the layer.
//
// Going away (removed, or destroyed mid-round) it releases its rounds, whose strategies drop their
// queues and cancel their running commands, and resumes the sounds `show` paused.
class BonusGameLayer : public BonusGameBasicLayer, public IBonusGameRoundDelegate {
public:
    using FinishCallback = std::function<void(const GenericBonusGameOutput&)>;

    // Null, with one log line, when the game's scene, its rounds container or a round cannot be
    // built; nothing of the slot is touched then.
    static BonusGameLayer* create(int32_t levelIndex, int64_t bet, const std::vector<GenericBonusGameData>& rounds,
                                  const BonusGameAssetsConfig& assetsConfig, FinishCallback finishCallback,
                                  std::shared_ptr<IBonusGamePlacer> placer);
    ~BonusGameLayer() override;

    using BonusGameBasicLayer::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onRoundStarted(BonusGameRoundLayer* roundLayer) override;
    void onRoundFinished(BonusGameRoundLayer* roundLayer, int32_t nextRound) override;
    void onRoundBgMusicStarted(BonusGameRoundLayer* roundLayer, int32_t audioId) override;
    void onRoundBgMusicEnded(BonusGameRoundLayer* roundLayer, int32_t audioId, int32_t nextRound) override;

    // Puts the layer over the slot and starts the game.
    void show();
    // Round `roundNumber`, or the end of the game for -1; the round shown now is ignored.
    void enterRound(int32_t roundNumber);
    void finishGame();
    void processFinishOutput(const GenericBonusGameOutput& output);
    void playBgMusic(const std::string& name);
    void stopBgMusic();

    int32_t getCurrentRoundIndex() const { return m_currentRoundIndex; }
    const GenericBonusGameOutput& getOutput() const { return m_bonusGameOutput; }
    const std::vector<engine::RefPtr<BonusGameRoundLayer>>& getRoundLayers() const { return m_roundLayers; }

protected:
    BonusGameLayer(int32_t levelIndex, int64_t bet, const std::vector<GenericBonusGameData>& rounds,
                   const BonusGameAssetsConfig& assetsConfig, FinishCallback finishCallback,
                   std::shared_ptr<IBonusGamePlacer> placer);

private:
    // `action` wrapped so that it does nothing once the layer is gone.
    std::function<void()> guard(std::function<void()> action) const;
    void playDisappear(std::function<void()> done);

    int32_t m_levelIndex;
    int64_t m_currentBet;
    int32_t m_currentRoundIndex = -1;
    int32_t m_nextRoundIndex = 0;
    int32_t m_bgMusicId = engine::AudioEngine::kInvalidAudioId;
    std::vector<GenericBonusGameData> m_roundsData;
    const BonusGameAssetsConfig& m_assetsConfig;
    BonusGameRoundLayer* m_currentRoundLayer = nullptr;
    GenericBonusGameOutput m_bonusGameOutput;
    FinishCallback m_finishCallback;
    LogManager m_logManager;
    engine::TouchListener* m_touchListener = nullptr;  // retained
    engine::Node* m_roundsContainer = nullptr;          // in the scene
    std::vector<engine::RefPtr<BonusGameRoundLayer>> m_roundLayers;
    std::shared_ptr<IBonusGamePlacer> m_bonusGamePlacer;
    bool m_soundsPaused = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // callbacks hold it weakly
};
