#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

// The round of retries on a random-number display: each retry rolls the numbers and settles on a
// box drawn by weight, which pays again when drawn again. Retries end it, never its open boxes;
// a display with nothing left to draw ends it as if its retries were used up.
class RandomNumberStrategy : public IBonusGameStrategy {
public:
    RandomNumberStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                     GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~RandomNumberStrategy() override = default;
    void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                    const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    float initHUDTopBar() override;
    IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                  const GenericBonusGameData& gameData, BonusGameHUD* hud) override;
    bool checkEndCondition(const BonusGameBox& box) const override;
    Boxes detectWinnings(IBoxElement* box) const override;
    bool isMultiPickBoxClaimAllowed() const override;

protected:
    bool selectsByDraw() const override { return true; }
    bool hasNothingLeftToDraw() const override;
};
