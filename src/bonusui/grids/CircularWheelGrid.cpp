/*
 * Builds a wheel of equal sectors and draws one of them as the winner. init makes the wheel in the
 * host scene; placeBoxes derives the sector angles, lets the base class deal and build the
 * sectors, and gets control back through WheelPlacing, which adds the borders and gives both to
 * the wheel. From selectBox on, control runs through callbacks: preselection animation, draw and
 * pick, spin, selected animation, opening. m_spinning is set at the start of that chain and keeps
 * a second selection out, while the callbacks hold weak references because the grid may go away
 * before they run.
 */
#include "bonusui/grids/CircularWheelGrid.h"

#include <algorithm>
#include <cmath>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusui/WeightedRandomSelector.h"
#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/boxes/SectorBoxElement.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "bonusui/grids/PieBorder.h"
#include "bonusui/grids/PieWheel.h"
#include "commonui/UIChildCaster.h"
#include "engine/base/WeakRef.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const float kDegreesPerRadian = 57.29578f;
// Rewards drawn for a 90-degree sector keep their size; narrower sectors shrink them.
constexpr double kScalePerDegree = 0.01111;

}  // namespace

// Hands the built sectors to the wheel: the one placing step the base runs for this grid.
class CircularWheelGrid::WheelPlacing : public IBoxesPlacingAlgorithm {
public:
    // A plain reference is enough: the object is made inside placeBoxes for one build and goes
    // with that call's local map.
    explicit WheelPlacing(CircularWheelGrid& grid) : m_grid(grid) {}
    // The record and the node are ignored, since the grid reads its own wheel record and knows its
    // own wheel.
    bool placeBoxes(const BonusGameGridAssetsConfig& /*config*/, engine::Node* /*node*/,
                    const std::vector<IBoxElement*>& boxes) const override {
        return m_grid.placeOnWheel(boxes);
    }

private:
    CircularWheelGrid& m_grid;
};

// A failed init releases the new grid at once. A good one is autoreleased, so the caller has to
// attach or retain it to keep it.
CircularWheelGrid* CircularWheelGrid::create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig) {
    auto* grid = new CircularWheelGrid(roundConfig);
    if (!grid->init(hostNode)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool CircularWheelGrid::init(engine::Node* hostNode) {
    if (!IBoxesGrid::init(hostNode)) {
        return false;
    }
    // The pie items node is searched under the dynamic node only, so a node of that name elsewhere
    // in the scene does not count.
    engine::Node* dynamic = UIChildCaster::findChildByNameRecursively<engine::Node>(hostNode, kDynamicNodeName);
    engine::Node* pieItems =
        dynamic != nullptr ? UIChildCaster::findChildByNameRecursively<engine::Node>(dynamic, kPieItemsNodeName)
                           : nullptr;
    if (pieItems == nullptr) {
        return contentError(kNoRotatingNodeError);
    }
    PieWheel* wheel = PieWheel::create(hostNode->getContentSize(), m_gridConfig, 0);
    if (wheel == nullptr) {
        return contentError("the wheel cannot be made");
    }
    // With this anchor the middle of the wheel, not its corner, lies on the origin of the pie
    // items node.
    wheel->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    pieItems->addChild(wheel);
    m_wheels.emplace_back(wheel);
    return true;
}

PieWheel* CircularWheelGrid::getWheel() const { return m_wheels.empty() ? nullptr : m_wheels.front().get(); }

// --- Placing -----------------------------------------------------------------------------------

bool CircularWheelGrid::placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                   const std::vector<BonusGameBox>& logicBoxes) {
    // Cleared before anything can fail: without a selector canSelectBox is false, so a failed
    // placing leaves nothing to draw from.
    m_selector.reset();
    dropBorders();
    if (m_gridConfig.m_wheelConfigs.empty()) {
        return contentError("the grid has no wheel record");
    }
    const BonusGameGridWheelConfig& wheel = m_gridConfig.m_wheelConfigs.front();
    // The slots are the box looks dealt, as many as the round's "boxes" counts add up to.
    int64_t slots = 0;
    // Negative counts are taken as 0, as in buildIndices, so the angle fits the number of looks
    // dealt: counts {3, -1, 5} give 8 slots.
    for (int32_t count : m_roundConfig.m_boxesPerIndex) slots += std::max(0, count);
    // Eight slots give a half angle of pi / 8, about 0.3927 radians, hence a sector of 45 degrees
    // and a reward scale of about 0.5. No slots would divide by zero, so the angle is then 0.
    m_halfAngle = slots > 0 ? static_cast<float>(kPi / static_cast<double>(slots)) : 0.0f;
    m_sectorAngle = 2 * (m_halfAngle * kDegreesPerRadian);
    const float sectorScale = static_cast<float>(static_cast<double>(m_sectorAngle) * kScalePerDegree);
    const bool fireWheel = wheel.m_wheelType == kFireWheelType;

    auto makeSector = [&](const BonusGameBox& logic, const BonusGameBoxAssetsConfig& look, int32_t) -> IBoxElement* {
        SectorBoxElement* sector = SectorBoxElement::create(bet, logic, look, m_roundConfig, m_halfAngle,
                                                            sectorScale, wheel.m_pickerAngle);
        // Only a box with extra picks on a fire wheel gets the fire background. If that cannot be
        // set, the null result makes the base drop the whole build, not just this sector.
        if (sector != nullptr && fireWheel && logic.extraPicks > 0 && !sector->setIsFireSector(wheel.m_fireSectorBg)) {
            return nullptr;
        }
        return sector;
    };
    // With a single entry, a record of another grid type ends in the base's unregistered type
    // error.
    const PlacingAlgorithms algorithms = {
        {BonusGameGridAssetsConfig::GridType::CIRCULAR_WHEEL, std::make_shared<WheelPlacing>(*this)},
    };
    // placeOnWheel runs inside this call. The base takes back only boxes on failure, so borders
    // made before the error have to be dropped here.
    if (!buildAndPlaceBoxes(boxAssets, logicBoxes, algorithms, makeSector)) {
        dropBorders();
        return false;
    }
    // Made last, over the final m_boxes, because onPreselected uses the drawn index directly as an
    // index into that list.
    m_selector = std::make_shared<WeightedRandomSelector>(m_boxes);
    return true;
}

bool CircularWheelGrid::placeOnWheel(const std::vector<IBoxElement*>& boxes) {
    PieWheel* wheel = getWheel();
    if (wheel == nullptr) {
        return contentError("the grid has no wheel");
    }
    const BonusGameGridWheelConfig& config = m_gridConfig.m_wheelConfigs.front();
    std::vector<PieBorder*> borders;
    borders.reserve(boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        PieBorder* border = PieBorder::create(config.m_pieBorderCsb);
        if (border == nullptr) {
            return contentError("the wheel's border \"" + config.m_pieBorderCsb + "\" cannot be built");
        }
        // Each border stands half a sector past the middle of its sector. With a picker angle of
        // 90 and eight slots, the borders are at 112.5, 157.5, 202.5 and so on.
        border->setRotation(config.m_pickerAngle + m_halfAngle * kDegreesPerRadian +
                            m_sectorAngle * static_cast<float>(i));
        // Recorded before the wheel takes it, so that dropBorders finds it even when a later
        // border or the wheel's own placing fails.
        m_borders.emplace_back(border);
        borders.push_back(border);
    }
    std::string error;
    if (!wheel->placeBoxes(boxes, borders, m_sectorAngle, error)) {
        return contentError(error);
    }
    return true;
}

void CircularWheelGrid::dropBorders() {
    for (const auto& border : m_borders) border->removeFromParent();
    m_borders.clear();
}

// --- Selecting ---------------------------------------------------------------------------------

bool CircularWheelGrid::canSelectBox() const { return m_selector != nullptr && m_selector->hasSelectableEntry(); }

void CircularWheelGrid::selectBox() {
    // A selection at the wrong moment is ignored silently, while an empty draw below is logged as
    // an error.
    if (m_spinning || !m_pickingAllowed) return;
    if (!canSelectBox()) {
        contentError(kNothingToDrawError);
        return;
    }
    // Set before the animation starts, so that a second call during the preselection is turned
    // away too.
    m_spinning = true;
    engine::WeakRef<CircularWheelGrid> self(this);
    auto preselected = [self] {
        if (CircularWheelGrid* grid = self.get()) grid->onPreselected();
    };
    if (m_roundAnimator == nullptr) {
        preselected();
        return;
    }
    m_roundAnimator->playBoxPreselectionAnimation(std::move(preselected));
}

void CircularWheelGrid::onPreselected() {
    // The pick report below reaches the listener, which may let go of the grid; this reference
    // keeps it alive to the end of the method.
    engine::RefPtr<CircularWheelGrid> keep(this);
    if (m_roundAnimator != nullptr) m_roundAnimator->playBoxSelectionAnimation();
    const int32_t winner = m_selector->getRandomIndex();
    PieWheel* wheel = getWheel();
    // Checked before pickBox, so a failed draw reports no pick. Clearing m_spinning lets the grid
    // accept another selection.
    if (winner < 0 || static_cast<size_t>(winner) >= m_boxes.size() || wheel == nullptr ||
        !wheel->hasSpinStrategy()) {
        m_spinning = false;
        contentError("the draw gave box " + std::to_string(winner) + " of " + std::to_string(m_boxes.size()) +
                     (wheel == nullptr ? " and the grid has no wheel" : "") +
                     (wheel != nullptr && !wheel->hasSpinStrategy() ? std::string(" on an unplaced wheel") : ""));
        return;
    }
    IBoxElement* box = m_boxes[static_cast<size_t>(winner)];
    // The strategy learns the pick (and stops picking) before the wheel turns.
    box->pickBox();
    engine::WeakRef<CircularWheelGrid> self(this);
    engine::WeakRef<IBoxElement> won(box);
    wheel->spinTo(box, [self, won] {
        CircularWheelGrid* grid = self.get();
        if (grid != nullptr && won.get() != nullptr) grid->onWheelStopped(won.get());
    });
}

void CircularWheelGrid::onWheelStopped(IBoxElement* box) {
    engine::WeakRef<CircularWheelGrid> self(this);
    engine::WeakRef<IBoxElement> won(box);
    auto open = [self, won] {
        // Clear first: an opening that reports at once may lead straight to the next selection.
        if (CircularWheelGrid* grid = self.get()) grid->m_spinning = false;
        // The box is opened as a picked one, hence false for the argument that openAllBoxes uses
        // for openings without a pick.
        if (IBoxElement* opened = won.get()) opened->openBox(nullptr, false);
    };
    if (m_roundAnimator == nullptr) {
        open();
        return;
    }
    m_roundAnimator->playBoxSelectedAnimation(std::move(open));
}

// Passes the report on without opening the box: that waits for onWheelStopped, once the wheel has
// come to rest.
void CircularWheelGrid::onBoxPicked(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxPicked(this, box);
}

void CircularWheelGrid::onBoxOpened(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxOpened(this, box);
}
