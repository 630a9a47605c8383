/*
 * Turns a ring of sectors and borders as one piece: both hang on a single child node at the
 * wheel's centre, so turning that child turns them all. placeBoxes has to come before spinTo,
 * because it makes the spin strategy to which spinTo and update pass their work. The per-frame
 * update is not started here by placing; it runs only between setUpdateStep(true) and
 * setUpdateStep(false).
 */
#include "bonusui/grids/PieWheel.h"

#include <map>

#include "bonusengine/config/BonusGameGridAssetsConfig.h"
#include "bonusui/algorithms/BoxesPlacingAlgoCircularWheel.h"
#include "bonusui/algorithms/CircularWheelSpinStrategyDefault.h"
#include "bonusui/boxes/IBoxElement.h"
#include "bonusui/boxes/SectorBoxElement.h"
#include "bonusui/grids/PieBorder.h"
#include "engine/base/Log.h"

PieWheel::PieWheel(const BonusGameGridAssetsConfig& gridConfig, int wheelIndex)
    : m_wheelIndex(wheelIndex), m_gridConfig(gridConfig) {}

PieWheel::~PieWheel() { unscheduleUpdate(); }

PieWheel* PieWheel::create(const engine::Size& size, const BonusGameGridAssetsConfig& gridConfig, int wheelIndex) {
    auto* wheel = new PieWheel(gridConfig, wheelIndex);
    // Nothing else owns the wheel yet, so a failed init gives back the reference that came with
    // new.
    if (!wheel->init(size)) {
        wheel->release();
        return nullptr;
    }
    wheel->autorelease();
    return wheel;
}

bool PieWheel::init(const engine::Size& size) {
    if (!engine::Node::init()) return false;
    setContentSize(size);
    m_rotatingNode = engine::Node::create();
    // A node turns about its own position, so a wheel of 400 by 400 gets its pivot at (200, 200).
    m_rotatingNode->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(m_rotatingNode);
    return true;
}

void PieWheel::hold(engine::Node* node) {
    if (node->getParent() == m_rotatingNode) return;
    // Moved, not cleaned up: a sector keeps playing what it plays.
    engine::RefPtr<engine::Node> keep(node);
    // Leaving the old parent may drop the last reference to the node; `keep` holds it until the
    // new parent has taken it.
    node->removeFromParent(false);
    m_rotatingNode->addChild(node);
}

bool PieWheel::placeBoxes(const std::vector<IBoxElement*>& boxes, const std::vector<PieBorder*>& borders,
                          float sectorAngle, std::string& error) {
    m_sectorAngle = sectorAngle;
    m_boxes.clear();
    for (IBoxElement* box : boxes) {
        hold(box);
        m_boxes.push_back(box);
    }
    // Sector i lies between border i - 1 and border i; sector 0 after the last border.
    for (size_t i = 0; i < borders.size(); ++i) {
        hold(borders[i]);
        auto* sector = i < boxes.size() ? dynamic_cast<SectorBoxElement*>(boxes[i]) : nullptr;
        // With four borders, sector 0 gets borders 0 and 3, and sector 2 gets borders 2 and 1. A
        // box that is not a SectorBoxElement is still placed but gets no borders.
        if (sector != nullptr) sector->setBorders(borders[i], borders[i == 0 ? borders.size() - 1 : i - 1]);
    }
    const std::map<BonusGameGridAssetsConfig::GridType, std::shared_ptr<const IBoxesPlacingAlgorithm>> algorithms = {
        {BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL, std::make_shared<BoxesPlacingAlgoCircularWheel>()},
    };
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    if (m_wheelIndex < 0 || static_cast<size_t>(m_wheelIndex) >= m_gridConfig.m_wheelConfigs.size()) {
        error = "the grid has no wheel " + std::to_string(m_wheelIndex);
        return false;
    }
    m_spinStrategy = std::make_shared<CircularWheelSpinStrategyDefault>(
        this, m_gridConfig.m_wheelConfigs[static_cast<size_t>(m_wheelIndex)]);
    const auto algorithm = algorithms.find(m_gridConfig.m_type);
    if (algorithm == algorithms.end()) {
        error = kUnregisteredGridTypeError;
        return false;
    }
    return algorithm->second->placeBoxes(m_gridConfig, this, m_boxes);
}

bool PieWheel::spinTo(const IBoxElement* box, std::function<void()> done) {
    if (m_spinStrategy == nullptr) {
        engine::log(engine::LogLevel::Error, "bonusengine", "%s", kNoSpinStrategyError);
        return false;
    }
    m_spinStrategy->spinTo(box, std::move(done));
    return true;
}

void PieWheel::update(float dt) {
    engine::Node::update(dt);
    // The last frame of a spin may end the round and take this wheel down.
    engine::RefPtr<PieWheel> keep(this);
    if (m_spinStrategy != nullptr) m_spinStrategy->doStep(dt);
}

void PieWheel::setUpdateStep(bool on) {
    if (on) {
        scheduleUpdate();
    } else {
        unscheduleUpdate();
    }
}
