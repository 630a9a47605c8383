/*
 * Deals a round's boxes and looks to slots, builds one element per slot, and later opens, reveals
 * and counts them. buildAndPlaceBoxes is the core: it drops the old boxes, picks the placing
 * algorithm, gets two parallel index lists from buildIndices, calls the kind's factory for each
 * slot and then places the result. m_boxes and m_heldBoxes are filled and cleared together; the
 * first gives plain pointers in slot order, the second keeps those elements alive. Errors go
 * through contentError, and a failed build leaves both lists empty.
 */
#include "bonusui/grids/IBoxesGrid.h"

#include <algorithm>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/logic/BonusGameBox.h"
#include "bonusui/algorithms/IBoxesPlacingAlgorithm.h"
#include "bonusui/algorithms/IIndicesShuffleStrategy.h"
#include "bonusui/algorithms/IndicesShuffleStrategyManual.h"
#include "bonusui/algorithms/IndicesShuffleStrategyNoRepeat.h"
#include "bonusui/algorithms/IndicesShuffleStrategyNone.h"
#include "bonusui/algorithms/IndicesShuffleStrategyRandom.h"
#include "bonusui/algorithms/IndicesShuffleStrategyReverse.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/boxes/IBoxElement.h"
#include "engine/base/Log.h"

namespace {

const char* const kLogTag = "bonusengine";

using ShuffleKind = BonusGameGridAssetsConfig::ShuffleStrategy;

// The map is keyed by number, so a kind without a strategy is simply not found, and shuffle can
// name it in the log.
int32_t keyOf(ShuffleKind kind) { return static_cast<int32_t>(kind); }

}  // namespace

// Both records are kept by reference, the grid record being a part of the round record, so the
// round record must outlive the grid.
IBoxesGrid::IBoxesGrid(const BonusGameRoundAssetsConfig& roundConfig)
    : m_roundConfig(roundConfig), m_gridConfig(roundConfig.m_gridConfig) {
    m_shuffleStrategies[keyOf(ShuffleKind::NONE)] = std::make_shared<IndicesShuffleStrategyNone>();
    m_shuffleStrategies[keyOf(ShuffleKind::REVERSE)] = std::make_shared<IndicesShuffleStrategyReverse>();
    m_shuffleStrategies[keyOf(ShuffleKind::RANDOM)] = std::make_shared<IndicesShuffleStrategyRandom>();
    m_shuffleStrategies[keyOf(ShuffleKind::NO_REPEAT)] = std::make_shared<IndicesShuffleStrategyNoRepeat>();
    m_shuffleStrategies[keyOf(ShuffleKind::MANUAL)] = std::make_shared<IndicesShuffleStrategyManual>();
}

// A box may still be held by its parent node after the grid is gone, and must not report to it
// then. The pointers are still good here because m_heldBoxes is destroyed only after this body.
IBoxesGrid::~IBoxesGrid() {
    for (IBoxElement* box : m_boxes) box->setListener(nullptr);
}

bool IBoxesGrid::init(engine::Node* hostNode) {
    if (!engine::Node::init() || hostNode == nullptr) {
        return false;
    }
    // Held weakly, so the grid does not keep the scene alive; buildAndPlaceBoxes checks for a host
    // that has gone. The content size is copied once and does not follow later changes.
    m_hostNode = hostNode;
    setContentSize(hostNode->getContentSize());
    return true;
}

std::vector<std::shared_ptr<IFrameEventProcessor>> IBoxesGrid::addRoundFrameProcessors() { return {}; }

// Returns false so that a caller can log and fail in one statement.
bool IBoxesGrid::contentError(const std::string& message) const {
    engine::log(engine::LogLevel::Error, kLogTag, "%s: %s", m_roundConfig.m_csbFile.c_str(), message.c_str());
    return false;
}

// --- Dealing -----------------------------------------------------------------------------------

bool IBoxesGrid::shuffle(ShuffleKind kind, const std::vector<int32_t>& input, std::vector<int32_t>& output,
                         const std::string& parameters, const char* what) const {
    const auto found = m_shuffleStrategies.find(keyOf(kind));
    if (found == m_shuffleStrategies.end() || found->second == nullptr) {
        return contentError(std::string("no shuffle strategy ") + std::to_string(keyOf(kind)) + " for the " + what);
    }
    if (!found->second->shuffle(input, output, parameters)) {
        return contentError(std::string("the shuffle of the ") + what + " cannot read \"" + parameters + "\"");
    }
    return true;
}

// Example: look counts {2, 1} give the look slots {0, 0, 1}, and boxes with 1 and 2 instances give
// the logic slots {0, 1, 1}. Each list repeats an index as often as its count says, and a negative
// count adds nothing.
bool IBoxesGrid::buildIndices(const std::vector<BonusGameBox>& logicBoxes, std::vector<int32_t>& boxIndices,
                              std::vector<int32_t>& assetsIndices) const {
    boxIndices.clear();
    assetsIndices.clear();
    std::vector<int32_t> assetsSlots;
    for (size_t look = 0; look < m_roundConfig.m_boxesPerIndex.size(); ++look) {
        assetsSlots.insert(assetsSlots.end(), static_cast<size_t>(std::max(0, m_roundConfig.m_boxesPerIndex[look])),
                           static_cast<int32_t>(look));
    }
    std::vector<int32_t> logicSlots;
    for (size_t box = 0; box < logicBoxes.size(); ++box) {
        logicSlots.insert(logicSlots.end(), static_cast<size_t>(std::max(0, logicBoxes[box].instances)),
                          static_cast<int32_t>(box));
    }
    if (!shuffle(m_gridConfig.m_assetsShuffleStrategy, assetsSlots, assetsIndices,
                 m_gridConfig.m_assetsShuffleParameters, "box looks")) {
        assetsIndices.clear();
        return false;
    }
    // The looks, not the logic instances, set how many positions are offered: 3 looks and 5
    // instances offer the positions 0, 1 and 2.
    std::vector<int32_t> positions(assetsSlots.size());
    for (size_t slot = 0; slot < positions.size(); ++slot) positions[slot] = static_cast<int32_t>(slot);
    std::vector<int32_t> order;
    // Positions are shuffled rather than the logic slots themselves, so a manual order names slots
    // and not logic boxes.
    if (!shuffle(m_gridConfig.m_boxesShuffleStrategy, positions, order, m_gridConfig.m_boxesShuffleParameters,
                 "boxes")) {
        assetsIndices.clear();
        return false;
    }
    boxIndices.reserve(order.size());
    for (int32_t position : order) {
        // More slots than logic instances, or a manual order naming a slot that is not there.
        if (position < 0 || static_cast<size_t>(position) >= logicSlots.size()) {
            boxIndices.clear();
            assetsIndices.clear();
            return contentError("slot " + std::to_string(position) + " has no logic box: the round has " +
                                std::to_string(logicSlots.size()) + " box instances");
        }
        // With logic slots {0, 1, 1}, the order {2, 0, 1} gives the box indices {1, 0, 1}.
        boxIndices.push_back(logicSlots[static_cast<size_t>(position)]);
    }
    return true;
}

// --- Building ----------------------------------------------------------------------------------

bool IBoxesGrid::buildAndPlaceBoxes(const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                                    const std::vector<BonusGameBox>& logicBoxes, const PlacingAlgorithms& algorithms,
                                    const BoxFactory& makeBox, engine::Node* boxesNode) {
    // Done before any check, so every early return below leaves the grid empty instead of showing
    // the previous round's boxes.
    dropBoxes();
    const auto algorithm = algorithms.find(m_gridConfig.m_type);
    if (algorithm == algorithms.end() || algorithm->second == nullptr) {
        return contentError(kUnregisteredGridTypeError);
    }
    engine::Node* host = m_hostNode.get();
    if (host == nullptr) {
        return contentError("the grid's host node is gone");
    }
    std::vector<int32_t> boxIndices;
    std::vector<int32_t> assetsIndices;
    if (!buildIndices(logicBoxes, boxIndices, assetsIndices)) {
        return false;
    }
    // Spare looks are simply not used, but too few would make the loop read past the end of
    // assetsIndices.
    if (assetsIndices.size() < boxIndices.size()) {
        return contentError(std::to_string(boxIndices.size()) + " slots but " + std::to_string(assetsIndices.size()) +
                            " box looks dealt");
    }
    for (size_t slot = 0; slot < boxIndices.size(); ++slot) {
        const int32_t logicIndex = boxIndices[slot];
        const int32_t lookIndex = assetsIndices[slot];
        // Only the look needs a check here. The logic index comes from the slots that buildIndices
        // made out of logicBoxes itself.
        if (lookIndex < 0 || static_cast<size_t>(lookIndex) >= boxAssets.size()) {
            dropBoxes();
            return contentError("slot " + std::to_string(slot) + " shows box look " + std::to_string(lookIndex) +
                                " of " + std::to_string(boxAssets.size()));
        }
        const BonusGameBox& logicBox = logicBoxes[static_cast<size_t>(logicIndex)];
        IBoxElement* box = makeBox(logicBox, boxAssets[static_cast<size_t>(lookIndex)], logicIndex);
        // Nothing is logged here because the factory has already given the reason. The boxes of
        // the earlier slots go too, so no half-built round remains.
        if (box == nullptr) {
            dropBoxes();
            return false;
        }
        (boxesNode != nullptr ? boxesNode : this)->addChild(box);
        // The grid listens before the placing starts, and both lists get the box in the same step,
        // so dropBoxes can undo any failure from here on.
        box->setListener(this);
        m_boxes.push_back(box);
        m_heldBoxes.emplace_back(box);
    }
    if (!algorithm->second->placeBoxes(m_gridConfig, boxesNode != nullptr ? boxesNode : host, m_boxes)) {
        // The algorithm has said why; this says which round.
        dropBoxes();
        return contentError("the boxes cannot be placed on the grid");
    }
    return true;
}

// The listener is cleared before the box leaves its parent, so that a box which outlives the
// grid's reference no longer reports. m_heldBoxes is cleared after the loop, since it keeps the
// plain pointers in m_boxes valid.
void IBoxesGrid::dropBoxes() {
    for (IBoxElement* box : m_boxes) {
        box->setListener(nullptr);
        box->removeFromParent();
    }
    m_boxes.clear();
    m_heldBoxes.clear();
}

// --- Selecting and the end of a round ----------------------------------------------------------

void IBoxesGrid::allowPicking(bool allowed) {
    // The flag is stored besides being passed to the boxes, because a grid that draws for itself
    // has to ask it too, as the wheel's selectBox does.
    m_pickingAllowed = allowed;
    for (IBoxElement* box : m_boxes) {
        box->setPickable(allowed && box->getState() == IBoxElement::eBoxState::closed);
    }
}

int32_t IBoxesGrid::getClosedBoxCount() const {
    int32_t closed = 0;
    // The comparison adds 1 for a closed box and 0 for one in another state.
    for (const IBoxElement* box : m_boxes) closed += box->getState() == IBoxElement::eBoxState::closed;
    return closed;
}

// Tests for no closed box, so a box that was only revealed counts as opened here.
bool IBoxesGrid::areAllBoxesOpened() const { return getClosedBoxCount() == 0; }

void IBoxesGrid::showUnrevealedBoxes(std::function<void()> done) {
    // A reveal may finish at once and its completion may take the round down.
    engine::RefPtr<IBoxesGrid> keep(this);
    // A copy, because a reveal can set off code that empties m_heldBoxes during the loop; it also
    // keeps the boxes alive until the loop ends.
    const std::vector<engine::RefPtr<IBoxElement>> boxes = m_heldBoxes;
    const IBoxElement* last = nullptr;
    for (const auto& box : boxes) {
        // The last closed box is found beforehand because it alone carries the completion. With
        // the states closed, opened, closed, opened that is the third box.
        if (box->getState() == IBoxElement::eBoxState::closed) last = box.get();
    }
    if (last == nullptr) {
        if (done) done();
        return;
    }
    for (const auto& box : boxes) {
        // Applied to boxes that are already open as well, so no box takes a tap once the reveal
        // has begun.
        box->setPickable(false);
        if (box->getState() != IBoxElement::eBoxState::closed) continue;
        // The completion is moved out once, for the last closed box; the others get an empty
        // function.
        box->revealReward(box.get() == last ? std::move(done) : std::function<void()>());
    }
}

void IBoxesGrid::openAllBoxes(bool openedWithoutPick) {
    // The same precautions as in showUnrevealedBoxes: an opening reports to the listener, which
    // may drop the boxes or the grid.
    engine::RefPtr<IBoxesGrid> keep(this);
    const std::vector<engine::RefPtr<IBoxElement>> boxes = m_heldBoxes;
    for (const auto& box : boxes) {
        box->setPickable(false);
        // The state is read just before each opening, so a box that an earlier opening has already
        // changed is skipped.
        if (box->getState() == IBoxElement::eBoxState::closed) box->openBox(nullptr, openedWithoutPick);
    }
}

// --- Round animations --------------------------------------------------------------------------

void IBoxesGrid::applyBoxAnimation(IBoxElement& box, std::function<void()> done) {
    // Without an animator the completion still has to run, or a caller waiting for it would never
    // go on. It may be empty, hence the test.
    if (m_roundAnimator == nullptr) {
        if (done) done();
        return;
    }
    m_roundAnimator->playBoxAppliedAnimation(box, std::move(done));
}

void IBoxesGrid::applyMultiplierAnimation(std::function<void()> done, const GenericBonusGameOutput& output) {
    if (m_roundAnimator == nullptr) {
        if (done) done();
        return;
    }
    m_roundAnimator->playApplyMultiplierAnimation(std::move(done), output);
}
