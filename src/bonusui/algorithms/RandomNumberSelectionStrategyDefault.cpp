#include "bonusui/algorithms/RandomNumberSelectionStrategyDefault.h"

#include <random>
#include <utility>

#include "bonusengine/config/BonusGameGridRandomItemConfig.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/grids/IBoxesGrid.h"
#include "engine/actions/InstantActions.h"
#include "engine/base/Assert.h"
#include "engine/base/Random.h"

RandomNumberSelectionStrategyDefault::RandomNumberSelectionStrategyDefault(IBoxesGrid* grid,
                                                                           const BonusGameGridRandomItemConfig& config)
    : m_config(config), m_grid(grid) {
    GAME_ASSERT(grid != nullptr, kNoGridError);
    const std::vector<IBoxElement*>& boxes = grid->getBoxes();
    GAME_ASSERT(!boxes.empty(), kNoBoxesError);
    m_order.resize(boxes.size());
    for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = static_cast<int32_t>(i);
    switchBox(boxes.front());
}

void RandomNumberSelectionStrategyDefault::select(IBoxElement* target, std::function<void()> done) {
    // The target is what the rolling stops on: refused here rather than when the time is up.
    GAME_ASSERT(target != nullptr, kNoBoxToShowError);
    m_target = target;
    m_callback = std::move(done);
    m_switchTimer = 0;
    m_timeLeft = m_config.m_selectionDuration;
}

void RandomNumberSelectionStrategyDefault::doStep(float dt) {
    if (m_target == nullptr) return;
    m_timeLeft -= dt;
    m_switchTimer -= dt;
    if (m_switchTimer < 0) {
        switchBox(selectNextBoxToShow());
        m_switchTimer = m_config.m_boxSwitchInterval;
    }
    if (m_timeLeft < 0) stopSelection();
}

void RandomNumberSelectionStrategyDefault::switchBox(IBoxElement* box) {
    GAME_ASSERT(box != nullptr, kNoBoxToShowError);
    if (box == m_shownBox) return;
    box->setVisible(true);
    if (m_shownBox != nullptr) m_shownBox->setVisible(false);
    m_shownBox = box;
}

IBoxElement* RandomNumberSelectionStrategyDefault::selectNextBoxToShow() {
    IBoxesGrid* grid = m_grid.get();
    if (grid == nullptr || grid->getBoxes().size() != m_order.size()) return m_shownBox;
    ++m_position;
    if (m_position >= m_order.size()) {
        m_position = 0;
        // A fresh generator for each cycle, as the shuffles of the grids draw.
        std::mt19937 generator(engine::Random::deviceSeed());
        const size_t n = m_order.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            std::uniform_int_distribution<size_t> draw(0, n - 1 - i);
            const size_t k = draw(generator);
            if (k != 0) std::swap(m_order[i], m_order[i + k]);
        }
    }
    return grid->getBoxes()[static_cast<size_t>(m_order[m_position])];
}

void RandomNumberSelectionStrategyDefault::stopSelection() {
    switchBox(m_target);
    // No frame after this one shows another box; the round hears of the end a frame later.
    m_target = nullptr;
    auto finish = [callback = std::move(m_callback)] {
        if (callback) callback();
    };
    m_callback = nullptr;
    IBoxesGrid* grid = m_grid.get();
    if (grid == nullptr) {
        finish();
        return;
    }
    // Stepped from the per-frame update, an action runs in the same frame; one started by an
    // action runs in the next.
    engine::WeakRef<engine::Node> target(grid);
    grid->runAction(engine::CallFunction::create([target, finish = std::move(finish)] {
        if (engine::Node* node = target.get()) node->runAction(engine::CallFunction::create(finish));
    }));
}
