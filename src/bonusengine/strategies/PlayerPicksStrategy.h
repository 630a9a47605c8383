#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

// The round the player taps box by box until the picks run out, a completing box ends it or every
// box is open.
class PlayerPicksStrategy : public IBonusGameStrategy {
public:
    PlayerPicksStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                        GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~PlayerPicksStrategy() override = default;
    void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                    const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    float initHUDTopBar() override;
    IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                  const GenericBonusGameData& gameData, BonusGameHUD* hud) override;
    bool checkEndCondition(const BonusGameBox& box) const override;
    Boxes detectWinnings(IBoxElement* box) const override;
};
