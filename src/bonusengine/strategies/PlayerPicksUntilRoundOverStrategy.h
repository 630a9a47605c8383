#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

// The round the player taps until enough completing boxes are found (or every box is open): picks
// do not count and the top bar does not show them. A completing box shows the completes-round
// screen while it is applied.
class PlayerPicksUntilRoundOverStrategy : public IBonusGameStrategy {
public:
    PlayerPicksUntilRoundOverStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                                      GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~PlayerPicksUntilRoundOverStrategy() override = default;
    void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                    const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    float initHUDTopBar() override;
    IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                  const GenericBonusGameData& gameData, BonusGameHUD* hud) override;
    bool checkEndCondition(const BonusGameBox& box) const override;
    Boxes detectWinnings(IBoxElement* box) const override;
    void updateHUD() override;
};
