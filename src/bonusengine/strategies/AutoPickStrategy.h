#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

// The round in which the game picks for the player: the auto-pick grid draws a box by weight and
// its roulette stops on it. A box may be drawn again and pays again. A round whose grid has nothing
// left to draw ends as if its picks were used up.
class AutoPickStrategy : public IBonusGameStrategy {
public:
    AutoPickStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                     GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~AutoPickStrategy() override = default;
    void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                    const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    float initHUDTopBar() override;
    IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                  const GenericBonusGameData& gameData, BonusGameHUD* hud) override;
    bool checkEndCondition(const BonusGameBox& box) const override;
    Boxes detectWinnings(IBoxElement* box) const override;
    const HintPopUpTextConfig& getHintPopUpTextConfig() const override;
    bool isMultiPickBoxClaimAllowed() const override;

protected:
    bool selectsByDraw() const override { return true; }
    bool hasNothingLeftToDraw() const override;
};
