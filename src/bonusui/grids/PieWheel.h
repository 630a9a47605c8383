#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

struct BonusGameGridAssetsConfig;
class ICircularWheelSpinStrategy;
class IBoxElement;
class PieBorder;

// The turning pie of a circular wheel round: a node centred on the wheel whose rotating child
// carries the sectors and the borders between them, turned by the spin strategy from this
// node's per-frame update while a spin runs.
class PieWheel : public engine::Node {
public:
    static constexpr const char* kUnregisteredGridTypeError =
        "Placing algorithm is not registered for current grid (PieWheel) type";
    static constexpr const char* kNoSpinStrategyError = "'m_spinStrategy' should be initialized";

    // `gridConfig` is the round's grid record, which outlives the wheel; `wheelIndex` names its
    // wheel record.
    static PieWheel* create(const engine::Size& size, const BonusGameGridAssetsConfig& gridConfig, int wheelIndex);

    using engine::Node::init;
    bool init(const engine::Size& size);

    // Puts the sectors and borders (slot order, as many of each) on the rotating node, gives each
    // sector its two borders, turns sector i by i sectors and makes the spin strategy. False,
    // with the reason in `error`, for a grid type other than the wheel's or no wheel record.
    bool placeBoxes(const std::vector<IBoxElement*>& boxes, const std::vector<PieBorder*>& borders,
                    float sectorAngle, std::string& error);
    bool hasSpinStrategy() const { return m_spinStrategy != nullptr; }
    // Turns until `box` is at the picker, then `done`. False (nothing turns, `done` never
    // runs) when the boxes were never placed.
    bool spinTo(const IBoxElement* box, std::function<void()> done);

    void update(float dt) override;
    // The spin strategy runs the per-frame update while the wheel turns.
    void setUpdateStep(bool on);

    engine::Node* getRotatingNode() const { return m_rotatingNode; }
    const std::vector<IBoxElement*>& getBoxes() const { return m_boxes; }
    float getSectorAngle() const { return m_sectorAngle; }
    const std::shared_ptr<ICircularWheelSpinStrategy>& getSpinStrategy() const { return m_spinStrategy; }

protected:
    PieWheel(const BonusGameGridAssetsConfig& gridConfig, int wheelIndex);
    ~PieWheel() override;

private:
    // Makes `node` a child of the rotating node.
    void hold(engine::Node* node);

    int m_wheelIndex;
    float m_sectorAngle = 0.0f;  // degrees
    const BonusGameGridAssetsConfig& m_gridConfig;
    std::vector<IBoxElement*> m_boxes;  // children of the rotating node
    std::shared_ptr<ICircularWheelSpinStrategy> m_spinStrategy;
    engine::Node* m_rotatingNode = nullptr;  // child
};
