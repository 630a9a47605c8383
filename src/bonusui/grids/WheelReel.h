#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

struct BonusGameGridAssetsConfig;
class IBoxElement;
class IVerticalReelSpinStrategy;

// One reel of a vertical wheel: holds its boxes, stacked from its bottom edge up, and the spin
// strategy that scrolls them, which it drives from its per-frame update once the boxes are
// placed. The reel's content size is the window the boxes are seen through.
class WheelReel : public engine::Node {
public:
    static constexpr const char* kNoSpinStrategyError = "'m_spinStrategy' should be initialized here";

    // Null when the node cannot be made. `gridConfig` outlives the reel; `reelIndex` names its
    // record among the grid's reel records.
    static WheelReel* create(const engine::Size& size, const BonusGameGridAssetsConfig& gridConfig, int reelIndex);

    using engine::Node::init;
    virtual bool init(const engine::Size& size);
    // Takes the boxes, already children of this reel and placed on it, and starts the per-frame
    // motion. False, with nothing started, when the grid has no record for this reel.
    bool placeBoxes(const std::vector<IBoxElement*>& boxes);
    // Scrolls to `box` (one of this reel's); `done` once the reel has stopped on it.
    void spinTo(IBoxElement* box, std::function<void()> done);
    virtual void onUpdate(float dt);

    const std::vector<IBoxElement*>& getBoxes() const { return m_boxes; }
    IVerticalReelSpinStrategy* getSpinStrategy() const { return m_spinStrategy.get(); }

protected:
    WheelReel(const BonusGameGridAssetsConfig& gridConfig, int reelIndex);
    ~WheelReel() override;

    void update(float dt) override;

private:
    const BonusGameGridAssetsConfig& m_gridConfig;
    int m_reelIndex = 0;
    std::vector<IBoxElement*> m_boxes;  // children, lowest first
    std::shared_ptr<IVerticalReelSpinStrategy> m_spinStrategy;
};
