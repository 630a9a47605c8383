/*
 * Holds the boxes of one reel and steps the strategy that scrolls them. placeBoxes has to succeed
 * before spinTo, since it makes the strategy and starts the per-frame update.
 */
#include "bonusui/grids/WheelReel.h"

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/VerticalReelSpinStrategyDefault.h"
#include "engine/base/Assert.h"

WheelReel::WheelReel(const BonusGameGridAssetsConfig& gridConfig, int reelIndex)
    : m_gridConfig(gridConfig), m_reelIndex(reelIndex) {}

WheelReel::~WheelReel() { unscheduleUpdate(); }

WheelReel* WheelReel::create(const engine::Size& size, const BonusGameGridAssetsConfig& gridConfig, int reelIndex) {
    auto* reel = new WheelReel(gridConfig, reelIndex);
    if (!reel->init(size)) {
        reel->release();
        return nullptr;
    }
    reel->autorelease();
    return reel;
}

bool WheelReel::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    return true;
}

bool WheelReel::placeBoxes(const std::vector<IBoxElement*>& boxes) {
    // Checked before any member changes, so a refused call leaves the reel as it was.
    if (m_reelIndex < 0 || static_cast<size_t>(m_reelIndex) >= m_gridConfig.m_reelConfigs.size()) return false;
    m_boxes = boxes;
    m_spinStrategy = std::make_shared<VerticalReelSpinStrategyDefault>(
        this, m_boxes, m_gridConfig.m_reelConfigs[static_cast<size_t>(m_reelIndex)]);
    // The update is not tied to a spin: the strategy is stepped on each frame from here on,
    // between spins too.
    scheduleUpdate();
    return true;
}

void WheelReel::spinTo(IBoxElement* box, std::function<void()> done) {
    // Spinning an unplaced reel is a caller's error, not a state to recover from.
    GAME_ASSERT(m_spinStrategy != nullptr, kNoSpinStrategyError);
    m_spinStrategy->spinTo(box, std::move(done));
}

void WheelReel::update(float dt) { onUpdate(dt); }

void WheelReel::onUpdate(float dt) {
    // The strategy's callback may take the round, and this reel with it, down.
    const std::shared_ptr<IVerticalReelSpinStrategy> strategy = m_spinStrategy;
    // The local share keeps the strategy alive until doStep returns, even if this reel and its
    // member are destroyed meanwhile.
    if (strategy != nullptr) strategy->doStep(dt);
}
