#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

// The round of a vertical reel: each spin stops on a box drawn by weight, and a box stopped on
// twice pays twice. Its end has no pause and no reveal of the other boxes. A reel with nothing
// left to draw ends the round as if its spins were used up.
class VerticalWheelSpinStrategy : public IBonusGameStrategy {
public:
    VerticalWheelSpinStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                              GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~VerticalWheelSpinStrategy() override = default;
    void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                    const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    float initHUDTopBar() override;
    IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                  const GenericBonusGameData& gameData, BonusGameHUD* hud) override;
    bool checkEndCondition(const BonusGameBox& box) const override;
    Boxes detectWinnings(IBoxElement* box) const override;
    const HintPopUpTextConfig& getHintPopUpTextConfig() const override;
    void endRound(Callback done) override;
    bool isMultiPickBoxClaimAllowed() const override;

protected:
    bool selectsByDraw() const override { return true; }
    bool hasNothingLeftToDraw() const override;
};
