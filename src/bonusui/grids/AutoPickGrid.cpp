/*
 * Draws a winner by weight and runs a highlight around the boxes until it lands there. selectBox
 * sets m_busy and plays the preselection, onPreselected draws and picks the box and starts the
 * roulette, and onRouletteStopped clears m_busy and has the winner flash and open. Without a round
 * animator the same stages follow one another directly. placeBoxes has to succeed before a
 * selection, since it builds the selector over m_boxes. Callbacks that run later hold the grid and
 * its boxes weakly and skip whatever has gone.
 */
#include "bonusui/grids/AutoPickGrid.h"

#include <algorithm>
#include <cmath>

#include "bonusengine/config/BonusGameAutoPickConfig.h"
#include "bonusengine/config/BonusGameRoundAssetsConfig.h"
#include "bonusengine/ui/FuncFrameEventProcessor.h"
#include "bonusui/WeightedRandomSelector.h"
#include "bonusui/algorithms/BoxesPlacingAlgorithmFixedPosition.h"
#include "bonusui/animators/IRoundAnimator.h"
#include "bonusui/boxes/AutoPickBoxElement.h"
#include "bonusui/grids/IBoxesGridListener.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/WeakRef.h"

AutoPickGrid* AutoPickGrid::create(engine::Node* hostNode, const BonusGameRoundAssetsConfig& roundConfig) {
    auto* grid = new AutoPickGrid(roundConfig);
    if (!grid->init(hostNode)) {
        grid->release();
        return nullptr;
    }
    // A caller that wants to keep the grid must take its own reference, as the one from new is
    // given up here.
    grid->autorelease();
    return grid;
}

bool AutoPickGrid::placeBoxes(int64_t bet, const std::vector<BonusGameBoxAssetsConfig>& boxAssets,
                              const std::vector<BonusGameBox>& logicBoxes) {
    // The old selector goes first, so a failed placement leaves none and canSelectBox answers
    // false.
    m_selector.reset();
    const PlacingAlgorithms algorithms = {
        {BonusGameGridAssetsConfig::GridType::FIXED_POSITION, std::make_shared<BoxesPlacingAlgorithmFixedPosition>()},
    };
    auto makeBox = [&](const BonusGameBox& logic, const BonusGameBoxAssetsConfig& look, int32_t) -> IBoxElement* {
        return AutoPickBoxElement::create(bet, logic, look, m_roundConfig);
    };
    const bool placed = buildAndPlaceBoxes(boxAssets, logicBoxes, algorithms, makeBox);
    if (placed) m_selector = std::make_shared<WeightedRandomSelector>(m_boxes);
    return placed;
}

std::vector<std::shared_ptr<IFrameEventProcessor>> AutoPickGrid::addRoundFrameProcessors() {
    // The round scene holds the processor; it must not keep the grid alive nor reach a gone one.
    engine::WeakRef<AutoPickGrid> self(this);
    return {std::make_shared<FuncFrameEventProcessor>(kStartRouletteEvent, [self](const engine::TimelineEvent*) {
        // Target 0 without slowing down is planned as one full lap. The preview passes no callback
        // and leaves m_busy as it is.
        if (AutoPickGrid* grid = self.get()) grid->doRouletteAnimation(false, 0, nullptr);
        return true;
    })};
}

void AutoPickGrid::onBoxPicked(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxPicked(this, box);
}

void AutoPickGrid::onBoxOpened(IBoxElement* box) {
    if (m_listener != nullptr) m_listener->onBoxOpened(this, box);
}

// --- Selecting ---------------------------------------------------------------------------------

bool AutoPickGrid::canSelectBox() const { return m_selector != nullptr && m_selector->hasSelectableEntry(); }

void AutoPickGrid::selectBox() {
    if (m_busy || !m_pickingAllowed) return;
    if (!canSelectBox()) {
        contentError("no box is left to draw");
        return;
    }
    // Set before the animation starts, so another selectBox call during the preselection or the
    // roulette returns at the top.
    m_busy = true;
    engine::WeakRef<AutoPickGrid> self(this);
    auto preselected = [self] {
        if (AutoPickGrid* grid = self.get()) grid->onPreselected();
    };
    if (m_roundAnimator == nullptr) {
        preselected();
        return;
    }
    m_roundAnimator->playBoxPreselectionAnimation(std::move(preselected));
}

void AutoPickGrid::onPreselected() {
    // The animator and the picked box run code outside this class, which could drop the last other
    // reference to the grid; this one keeps it alive until the method ends.
    engine::RefPtr<AutoPickGrid> keep(this);
    if (m_roundAnimator != nullptr) m_roundAnimator->playBoxSelectionAnimation();
    const int32_t winner = m_selector->getRandomIndex();
    // An index outside m_boxes ends the selection, and m_busy is cleared so that later calls are
    // not blocked.
    if (winner < 0 || static_cast<size_t>(winner) >= m_boxes.size()) {
        m_busy = false;
        contentError("the draw gave box " + std::to_string(winner) + " of " + std::to_string(m_boxes.size()));
        return;
    }
    // The strategy learns the pick (and stops picking) before the roulette starts.
    m_boxes[static_cast<size_t>(winner)]->pickBox();
    engine::WeakRef<AutoPickGrid> self(this);
    doRouletteAnimation(true, winner, [self, winner] {
        if (AutoPickGrid* grid = self.get()) grid->onRouletteStopped(winner);
    });
}

void AutoPickGrid::onRouletteStopped(int32_t winner) {
    m_busy = false;
    // The index was drawn before the roulette ran, so it is checked again against the boxes the
    // grid holds now.
    if (static_cast<size_t>(winner) >= m_boxes.size()) return;
    engine::WeakRef<IBoxElement> box(m_boxes[static_cast<size_t>(winner)]);
    auto flashThenOpen = [box] {
        IBoxElement* flashed = box.get();
        if (flashed == nullptr) return;
        // The box is looked up anew after the flash, since it may have gone while the flash
        // played.
        flashed->flashBox([box] {
            if (IBoxElement* opened = box.get()) opened->openBox(nullptr, false);
        });
    };
    if (m_roundAnimator == nullptr) {
        flashThenOpen();
        return;
    }
    m_roundAnimator->playBoxSelectedAnimation(std::move(flashThenOpen));
}

// --- The roulette ------------------------------------------------------------------------------

std::vector<AutoPickGrid::RouletteStep> AutoPickGrid::planRoulette(int32_t boxCount, bool slowDown,
                                                                   int32_t targetIndex,
                                                                   const BonusGameAutoPickConfig& config) {
    std::vector<RouletteStep> steps;
    // No boxes means no steps, which also keeps n from being a zero divisor below.
    if (boxCount <= 0) return steps;
    const int64_t n = boxCount;
    const bool clockwise = config.m_clockwise;
    // The last step's number: it lands on the target, after two more laps when slowing down.
    int64_t last = targetIndex != 0 ? (clockwise ? targetIndex : n - targetIndex) : n;
    // With 8 boxes and target 3, clockwise gives 3 + 16 = 19, and 19 % 8 is 3. The other way gives
    // 5 + 16 = 21, whose lap position 5 maps back to box 8 - 5 = 3.
    if (slowDown) last += 2 * n;

    std::vector<double> delays(static_cast<size_t>(last + 1));
    if (slowDown) {
        // The first lap runs at one pace, every later step a little longer than the one before.
        double sum = 0;
        for (int64_t i = 0; i <= last; ++i) {
            const double l = i <= n ? 1.0 : static_cast<double>(i - n + 1);
            // With n = 8 and last = 19, steps 0 to 8 use l = 1 and step 19 uses l = 12. The fourth
            // root flattens the growth: the last wait is about 1.86 times the first, not 12 times.
            delays[static_cast<size_t>(i)] = std::pow(l / static_cast<double>(last + 1), 0.25);
            sum += delays[static_cast<size_t>(i)];
        }
        // Dividing by the sum makes the waits add up to the configured duration, whatever the
        // number of steps.
        for (double& delay : delays) delay = delay / sum * config.m_rouletteDuration;
    } else {
        // A preview lap over 8 boxes has 9 steps, as box 0 is lit at both ends, and each waits an
        // eighth of the preview duration.
        std::fill(delays.begin(), delays.end(), static_cast<double>(config.m_roulettePreviewDuration) / n);
    }
    steps.reserve(delays.size());
    for (int64_t i = 0; i <= last; ++i) {
        const int64_t lap = i % n;
        RouletteStep step;
        // Counting backwards, lap position 0 would give n, one past the last box; the second
        // modulo folds it to 0.
        step.box = static_cast<int32_t>(clockwise ? lap : (n - lap) % n);
        // The minimum applies after the scaling, so with many boxes the roulette can take longer
        // than configured.
        step.delay = std::max(kMinStepDelay, static_cast<float>(delays[static_cast<size_t>(i)]));
        steps.push_back(step);
    }
    return steps;
}

void AutoPickGrid::doRouletteAnimation(bool slowDown, int32_t targetIndex, std::function<void()> done) {
    const std::vector<RouletteStep> steps =
        planRoulette(static_cast<int32_t>(m_boxes.size()), slowDown, targetIndex, m_gridConfig.m_autoPickConfig);
    std::vector<engine::Action*> actions;
    actions.reserve(2 * steps.size() + 1);
    for (const RouletteStep& step : steps) {
        // The sequence plays over many frames, so each step holds its box weakly and a box that
        // has gone is passed over while the timing stays the same.
        engine::WeakRef<IBoxElement> box(m_boxes[static_cast<size_t>(step.box)]);
        actions.push_back(engine::CallFunction::create([box] {
            if (IBoxElement* highlighted = box.get()) highlighted->highlightBox(nullptr);
        }));
        actions.push_back(engine::Delay::create(step.delay));
    }
    // The closing call is added even when the plan is empty, so the sequence has at least one
    // action and can still report its end.
    actions.push_back(engine::CallFunction::create([done = std::move(done)] {
        if (done) done();
    }));
    runAction(engine::Sequence::createWithActions(actions));
}
