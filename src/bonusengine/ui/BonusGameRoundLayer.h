#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bonusengine/strategies/IBonusGameStrategyDelegate.h"
#include "bonusengine/ui/BonusGameBasicLayer.h"
#include "engine/audio/AudioEngine.h"

struct BonusGameBoxAssetsConfig;
struct BonusGameHUDAssetsConfig;
struct BonusGameRoundAssetsConfig;
struct GenericBonusGameData;
class GenericBonusGameOutput;
class IBonusGameRoundDelegate;
class IBonusGameStrategy;

namespace engine::ui {
class Layout;
}

// The screen of one bonus round: its scene with background, grid and HUD, run by the strategy of
// the round's game type. It tells its delegate (the bonus game layer) when the round starts, when
// it ends and which round comes next, and hands its music over when the round keeps it playing.
// The round's records and the outcome outlive the layer.
class BonusGameRoundLayer : public BonusGameBasicLayer, public IBonusGameStrategyDelegate {
public:
    // Null, with one log line naming the scene, when the round cannot be built (no scene, no
    // "centerContainer", no grid host, no HUD or grid).
    static BonusGameRoundLayer* create(const BonusGameRoundAssetsConfig& roundConfig,
                                       const std::vector<BonusGameBoxAssetsConfig>& boxConfigs,
                                       const std::vector<BonusGameHUDAssetsConfig>& hudConfigs, int32_t levelIndex,
                                       int64_t bet, const GenericBonusGameData& roundData,
                                       GenericBonusGameOutput& output);

    const engine::Size& getContentSize() const override;

    using BonusGameBasicLayer::init;
    virtual bool init(const std::vector<BonusGameBoxAssetsConfig>& boxConfigs,
                      const std::vector<BonusGameHUDAssetsConfig>& hudConfigs);
    void onStrategyProcessEnd(IBonusGameStrategy* strategy, bool roundOver) override;

    void setDelegate(IBonusGameRoundDelegate* delegate) { m_delegate = delegate; }
    // Adds the layer to `container` and plays the round's entry; the round starts when its
    // appear animation ends.
    void show(engine::Node* container);
    void startRound();
    // Reports the end of the round to the delegate once; false without a delegate.
    bool finishRound();
    void processRoundEnd(IBonusGameStrategy* strategy);

    // A sprite "nodeBG" behind the other children of `node`, at its centre, scaled up (never
    // down) to cover `minimumSize`; nothing for an empty name.
    static void setBackground(engine::Node* node, const std::string& imageName, const engine::Size& minimumSize);
    void playBgMusic(const std::string& name);
    void stopBgMusic();

    bool isRoundFinished() const { return m_isRoundFinished; }
    IBonusGameStrategy* getStrategy() const { return m_strategy.get(); }
    const BonusGameRoundAssetsConfig& getRoundConfig() const { return m_roundConfig; }

    ~BonusGameRoundLayer() override;

protected:
    friend class BasicCSBElement;
    BonusGameRoundLayer(const BonusGameRoundAssetsConfig& roundConfig, int32_t levelIndex, int64_t bet,
                        const GenericBonusGameData& roundData, GenericBonusGameOutput& output);

private:
    bool buildRound(const std::vector<BonusGameBoxAssetsConfig>& boxConfigs,
                    const std::vector<BonusGameHUDAssetsConfig>& hudConfigs);
    std::shared_ptr<IBonusGameStrategy> makeStrategy() const;
    void scaleContent();

    IBonusGameRoundDelegate* m_delegate = nullptr;
    int32_t m_bgMusicId = engine::AudioEngine::kInvalidAudioId;
    int32_t m_levelIndex;
    int64_t m_currentBet;
    const BonusGameRoundAssetsConfig& m_roundConfig;
    const GenericBonusGameData& m_bonusGameData;
    GenericBonusGameOutput& m_bonusGameOutput;
    std::shared_ptr<IBonusGameStrategy> m_strategy;
    engine::ui::Layout* m_centerContainer = nullptr;  // in the scene
    bool m_isRoundFinished = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // sound callbacks hold it weakly
};
