#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

// The round of a pie wheel: each spin lands on a sector drawn by weight, and a sector landed on
// twice pays twice. Its end has no pause and no reveal of the other sectors. A wheel with nothing
// left to draw ends the round as if its spins were used up.
class CircularWheelSpinStrategy : public IBonusGameStrategy {
public:
    CircularWheelSpinStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                              GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~CircularWheelSpinStrategy() override = default;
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
