#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "bonusui/grids/IBoxesGrid.h"

struct BonusGameAutoPickConfig;
class WeightedRandomSelector;

// The grid of an auto-pick round: the game picks. Asked to select, it draws the winner by the
// boxes' weights, reports the pick at once and then runs the roulette: a highlight that steps
// around the boxes, two extra laps slowing down, until it stops on the winner, which flashes
// ("FlashMatched") and opens. The round scene's "StartRoulette" frame event runs one quick
// preview lap. Boxes stand in the round scene's placeholders.
class AutoPickGrid : public IBoxesGrid {
public:
    static constexpr const char* kStartRouletteEvent = "StartRoulette";
    // No step of the roulette is shorter, however many boxes share its time.
    static constexpr float kMinStepDelay = 0.095f;

    // One step of the roulette: the box it highlights and the wait after.
    struct RouletteStep {
        int32_t box = 0;
        float delay = 0.0f;
    };
    // The steps of a roulette over `boxCount` boxes that ends on `targetIndex`: with `slowDown`
    // (a selection) two more laps whose steps grow longer, over the configured run time; without
    // (the preview) one lap from box 0 back to it, at an even pace.
    static std::vector<RouletteStep> planRoulette(int32_t boxCount, bool slowDown, int32_t targetIndex,
                                                  const BonusGameAutoPickConfig& config);

    // Null when `hostNode` is null.
    static AutoPickGrid* create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig);

    bool placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                    const std::vector<BonusGameBox>& logicBoxes) override;
    // Nothing while a roulette runs, while picking is off or when no box can be drawn.
    void selectBox() override;
    std::vector<std::shared_ptr<IFrameEventProcessor>> addRoundFrameProcessors() override;

    void onBoxPicked(IBoxElement* box) override;
    void onBoxOpened(IBoxElement* box) override;

    // Highlights the steps of planRoulette on the grid's own clock; `done` after the last wait.
    void doRouletteAnimation(bool slowDown, int32_t targetIndex, std::function<void()> done);

    // From selectBox until the roulette has stopped.
    bool isBusy() const { return m_busy; }
    // Some box is left to draw: its weight is not 0 and it was not drawn already without
    // reselection. A round whose boxes are used up ends without another selection.
    bool canSelectBox() const;

protected:
    using IBoxesGrid::IBoxesGrid;

private:
    void onPreselected();
    void onRouletteStopped(int32_t winner);

    bool m_busy = false;
    std::shared_ptr<WeightedRandomSelector> m_selector;  // over the boxes
};
