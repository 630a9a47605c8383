#pragma once

#include "bonusengine/strategies/IBonusGameStrategy.h"

class PlayerMatchesCounterPanel;

// The round in which the player uncovers boxes, without a limit of picks, until enough copies of
// one box are found: the match wins that box and ends the round. Outcome-multiplier boxes win as
// soon as they are uncovered. The counter panel beside the grid ticks each box kind found.
class PlayerMatchesStrategy : public IBonusGameStrategy {
public:
    PlayerMatchesStrategy(int32_t levelId, int64_t bet, const GenericBonusGameData& gameData,
                          GenericBonusGameOutput& output, const BonusGameRoundAssetsConfig& roundConfig);

    void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) override;
    void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) override;
    ~PlayerMatchesStrategy() override = default;
    void initExtraPanels(engine::Node* node) override;
    void createGrid(engine::Node* hostNode, BasicCSBElement* target,
                    const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    float initHUDTopBar() override;
    IGameDescriptionElement* initRoundDescription(const BonusGameHUDAssetsConfig& hudConfig,
                                                  const GenericBonusGameData& gameData, BonusGameHUD* hud) override;
    bool checkEndCondition(const BonusGameBox& box) const override;
    Boxes detectWinnings(IBoxElement* box) const override;
    void endRound(Callback done) override;

    // The picked boxes (in pick order) that match `box` once enough copies are found; else none.
    Boxes detectMatches(const IBoxElement* box) const;
    PlayerMatchesCounterPanel* getCounterPanel() const { return m_counterPanel.get(); }

private:
    Boxes m_matchedBoxes;
    engine::WeakRef<PlayerMatchesCounterPanel> m_counterPanel;  // child of the round layer
};
