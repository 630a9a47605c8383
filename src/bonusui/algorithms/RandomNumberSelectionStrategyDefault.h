#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "bonusui/algorithms/IRandomNumberSelectionStrategy.h"
#include "engine/base/WeakRef.h"

struct BonusGameGridRandomItemConfig;
class IBoxesGrid;

// The rolling number: every switch interval the next box is shown and the one before hidden,
// cycling through the grid's boxes (in list order the first time, then in a fresh random order
// each cycle) until the selection time is over; then the won box is shown. The order and the
// place in it carry over from one selection to the next, so the same box may show twice in a
// row where two cycles meet.
class RandomNumberSelectionStrategyDefault : public IRandomNumberSelectionStrategy {
public:
    static constexpr const char* kNoGridError = "'grid' cannot be nullptr here";
    static constexpr const char* kNoBoxesError = "grid must have at least 1 box";
    static constexpr const char* kNoBoxToShowError = "cannot switch to nullptr box!";

    // Shows the grid's first box. `grid` holds its boxes already and, like `config`, outlives
    // the strategy.
    RandomNumberSelectionStrategyDefault(IBoxesGrid* grid, const BonusGameGridRandomItemConfig& config);

    // A null target is refused at once: there would be nothing to stop on.
    void select(IBoxElement* target, std::function<void()> done) override;
    void doStep(float dt) override;

    // The box on show.
    IBoxElement* getShownBox() const { return m_shownBox; }

private:
    void switchBox(IBoxElement* box);
    IBoxElement* selectNextBoxToShow();
    void stopSelection();

    IBoxElement* m_target = nullptr;
    std::function<void()> m_callback;
    const BonusGameGridRandomItemConfig& m_config;
    float m_timeLeft = 0;
    float m_switchTimer = 0;
    engine::WeakRef<IBoxesGrid> m_grid;
    IBoxElement* m_shownBox = nullptr;
    std::vector<int32_t> m_order;  // a permutation of the grid's box indices
    uint32_t m_position = 0;       // in m_order, of the box on show
};
