// The spin flow of the grid layer: start, the ordered stop, tension, landings and the end.

#include <algorithm>
#include <utility>

#include "commonui/SoundsHandler.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Assert.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/services/Value.h"
#include "gamescene/FormatText.h"
#include "gamescene/GridLayer.h"
#include "gamescene/SpinItem.h"
#include "gamescene/SpinLine.h"
#include "level/spinsettings/SpinSettingsManager.h"
#include "levelassets/GridAnimationManager.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelReelAnimationManager.h"
#include "levelassets/SoundEngine.h"
#include "services/analytics/AnalyticsHandler.h"
#include "spin/Spinner.h"
#include "spin/grid/ReelNudgeDirection.h"
#include "spin/grid/SimulationGrid.h"

namespace {

// The timer for the ordinary stop is scheduled under this key, so fastStopAllReels can cancel it
// by the same key.
constexpr const char* kRegularStopKey = "regularStopSpin";
constexpr const char* kFastStopKey = "fastStopSpin";
// stopSpin marks its sequence with this tag and later uses the tag to stop a sequence that is
// still running.
constexpr int kStopSequenceTag = 7742;
// The detector's start position equals this when no reel starts the tension. It needs its own
// test, because every reel index is greater than -1 and would otherwise pass the comparison with
// the start reel.
constexpr int kInvalidTensionSequenceReelIndex = -1;
constexpr const char* kNoSpinDomain = "GE-7796, GE-7535, GE-6782 App is stuck in the level scene player can not spin";

}  // namespace

// --- Spin start -----------------------------------------------------------------------------------

void GridLayer::startSpin() {
    // This has to run before either start method: it stops all actions, so running it later would
    // kill the cascading sequence just started.
    onStartSpin();
    if (m_isCascadingSpin) {
        startCascadingSpin();
    } else {
        startRegularSpin();
    }
}

void GridLayer::onStartSpin() {
    stopAllActions();
    // Stopping every action also ended the last stop sequence.
    m_spinLineStoppingActionSequence = nullptr;
    // A timer left from the previous spin would call completeStuckReel in the middle of the new
    // one and could force a reel that is spinning normally.
    for (int reel = 0; reel < static_cast<int>(m_spinLines.size()); ++reel) {
        unschedule(stuckReelKey(reel));
    }
    // Clearing the flag lets the new spin post one stuck reel report of its own.
    m_isStuckReelErrorPosted = false;
    m_stickyTileViewManager.onStarSpin();
    m_levelReelAnimationManager.stopPlayingAnimationsAndStartReelSpinsAnimations();
    m_gridStatus = GridStatus::Spinning;
}

// Starts the reels one after another in a single sequence. The delay stands between reels and not
// before the first, so with three reels and a delay d they start at 0, d and 2d. Unlike a regular
// spin, no stop timer is scheduled here.
void GridLayer::startCascadingSpin() {
    std::vector<engine::Action*> steps;
    for (size_t reel = 0; reel < m_spinLines.size(); ++reel) {
        if (reel > 0) {
            steps.push_back(engine::Delay::create(m_spinSettingsManager.getDelayBetweenEachReelSpinning()));
        }
        SpinLine* line = m_spinLines[reel];
        steps.push_back(engine::CallFunction::create([line] { line->startCascadingSpin(); }));
    }
    runAction(engine::Sequence::createWithActions(steps));
}

void GridLayer::startRegularSpin() {
    resetSpinningChecker();
    for (SpinLine* line : m_spinLines) {
        line->startSpin();
    }
    // The flag must be cleared for each regular spin. Left set, it would keep the short stop
    // delays, suppress tension and make fastStopAllReels return early.
    m_isFastStop = false;
    // The timer only begins the stop sequence. That sequence also waits before its first reel, so
    // the first reel stops after this delay plus the delay between reels.
    scheduleOnce([this](float dt) { regularStopSpin(dt); }, m_spinSettingsManager.getDelayBeforeFirstReelStopping(),
                 kRegularStopKey);
}

// Lists every reel as not yet landed and zeroes the counter. Landings then take their index out of
// the list, and postLogIfNoSpin reads what is left.
void GridLayer::resetSpinningChecker() {
    m_noSpinCounter = 0;
    m_spinningSpinLineIndices.clear();
    for (int reel = 0; reel < static_cast<int>(m_spinLines.size()); ++reel) {
        m_spinningSpinLineIndices.push_back(reel);
    }
}

// --- Stop sequence ----------------------------------------------------------------------------------

void GridLayer::regularStopSpin(float dt) {
    // The timer may fire on a grid that has already stopped. Returning here keeps it from reaching
    // the assertion in stopSpin.
    if (m_gridStatus == GridStatus::Stopped) {
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog("[GE-7742 GE-7825] StopSpin is called from regular stop spin");
    stopSpin(dt);
}

void GridLayer::fastStopSpin(float dt) {
    if (m_gridStatus == GridStatus::Stopped) {
        return;
    }
    AnalyticsHandler::postCrashlyticsCustomLog("[GE-7742 GE-7825] StopSpin is called from fast stop spin");
    stopSpin(dt);
}

// Builds one sequence that stops the spinning reels in index order, with a wait before each one.
// It can run twice in a spin, first for the regular stop and then for a fast stop; the second run
// replaces the sequence of the first.
void GridLayer::stopSpin(float dt) {
    if (m_gridStatus == GridStatus::Stopped) {
        AnalyticsHandler::postCrashlyticsCustomLog(formatText(
            "[GE-7742 GE-7825] StopSpin is called after the spin has already stopped. dt = %f", static_cast<double>(dt)));
        GAME_ASSERT(false, "[GE-7742 GE-7825] stopSpin is called after the spin has already stopped.");
        return;
    }
    float delay = getDelayBetweenEachReelStopping();
    m_gridStatus = GridStatus::Stopping;
    postSpinLineStoppingActionSequenceCrashlyticsCustomLog("before stopAction");
    // The old sequence must go before a new one starts, or both would call stopReel for the same
    // reels. The pointer is non-null only from here until the sequence's last step, the next stop
    // or the next spin start clears it.
    if (m_spinLineStoppingActionSequence != nullptr) {
        stopActionByTag(kStopSequenceTag);
        m_spinLineStoppingActionSequence = nullptr;
    }
    // Makes the first stopReel of the new sequence measure the height again instead of using the
    // value from an earlier one.
    m_isMaxInvisibleReelHeightCalculated = false;

    std::vector<engine::Action*> steps;
    for (int reel = 0; reel < static_cast<int>(m_spinLines.size()); ++reel) {
        // Reels that were already told to stop, or have landed, are left out. If a fast stop
        // arrives when reels 0 and 1 are no longer spinning, the new sequence starts with reel 2.
        if (m_spinLines[static_cast<size_t>(reel)]->getSpinLineStatus() != SpinLineStatus::Spinning) {
            continue;
        }
        // Once the tension delay is chosen it stays for all later reels. With five reels, tension
        // from reel 3, a normal delay d and a tension delay T, the stops come at d, 2d, 3d, 3d+T
        // and 3d+2T.
        if (isTensionSequenceEnabled(reel)) {
            delay = kTensionSequenceDelay;
        }
        steps.push_back(engine::Delay::create(delay));
        steps.push_back(engine::CallFunction::create([this, reel] { stopReel(reel); }));
    }
    // The last step clears the pointer, so a later stopSpin does not treat a finished sequence as
    // running. If no reel is spinning, this is the sequence's only step.
    steps.push_back(engine::CallFunction::create([this] {
        postSpinLineStoppingActionSequenceCrashlyticsCustomLog("in callback");
        m_spinLineStoppingActionSequence = nullptr;
    }));
    engine::Action* sequence = engine::Sequence::createWithActions(steps);
    sequence->setTag(kStopSequenceTag);
    m_spinLineStoppingActionSequence = sequence;
    postSpinLineStoppingActionSequenceCrashlyticsCustomLog("");
    runAction(sequence);
}

// Measures the invisible height when the first reel of a sequence stops and gives the same value
// to the reels after it, so they all stop against one common height.
void GridLayer::stopReel(int reel) {
    if (!m_isMaxInvisibleReelHeightCalculated) {
        m_maxInvisibleReelHeight = getMaxInvisibleReelHeightForGrid();
        m_isMaxInvisibleReelHeightCalculated = true;
    }
    m_spinLines[static_cast<size_t>(reel)]->stopSpin(m_maxInvisibleReelHeight);
    // A watchdog for this reel. onSpinlineStopped cancels it when the reel lands; otherwise
    // completeStuckReel runs after the timeout.
    scheduleOnce([this, reel](float) { completeStuckReel(reel); }, kStuckReelTimeout, stuckReelKey(reel));
}

// Each reel has its own key, such as "completeStuckReel2" for reel 2, so a landing cancels only
// that reel's watchdog.
std::string GridLayer::stuckReelKey(int reel) { return "completeStuckReel" + std::to_string(reel); }

float GridLayer::getDelayBetweenEachReelStopping() const {
    return m_isFastStop ? m_spinSettingsManager.getDelayBetweenEachReelFastStopping()
                        : m_spinSettingsManager.getDelayBetweenEachReelStopping();
}

// A fast stop switches tension off whatever the detector says. With start reel 3, the answer is
// false for 2 and true for 3 and above. Callers pass either a reel index or the number of landed
// reels, which is the index of the next reel when they land in order.
bool GridLayer::isTensionSequenceEnabled(int reel) {
    TensionDetector& detector = m_spinner.getTensionDetector();
    if (!detector.isTensionSequenceEnabled() || m_isFastStop) {
        return false;
    }
    const int startReel = detector.getStartReelPosition();
    return startReel != kInvalidTensionSequenceReelIndex && reel >= startReel;
}

int GridLayer::getMaxInvisibleReelHeightForGrid() const {
    int height = 0;
    for (const SpinLine* line : m_spinLines) {
        height = std::max(height, line->getInvisibleReelHeight());
    }
    return height;
}

void GridLayer::fastStopAllReels() {
    // A stopped grid has nothing to stop; marking it Stopping would leave it there for good.
    if (m_isCascadingSpin || m_isFastStop || m_gridStatus == GridStatus::Stopped) {
        return;
    }
    // The status changes at once, before the short delay, while the stop itself waits for the
    // timer. A second request in that time is turned away by m_isFastStop.
    m_gridStatus = GridStatus::Stopping;
    m_isFastStop = true;
    // Cancels a regular stop that has not begun. If it has begun, stopSpin replaces its sequence
    // when the fast timer fires.
    unschedule(kRegularStopKey);
    scheduleOnce([this](float dt) { fastStopSpin(dt); }, kFastStopDelay, kFastStopKey);
}

// --- A reel has landed ------------------------------------------------------------------------------

void GridLayer::onSpinlineStoppedEvent(engine::CustomEvent* event) {
    // Read by value: the address is only valid during this dispatch.
    const int reel = *static_cast<const int*>(event->getUserData());
    // Takes the reel off the list of those still awaited. A cascading spin does not refill that
    // list, so the index may be absent, and removing by value then changes nothing.
    m_spinningSpinLineIndices.remove(reel);
    onSpinlineStopped(reel);
}

void GridLayer::onSpinlineStopped(int reel) {
    unschedule(stuckReelKey(reel));
    // Counting first makes the counter equal the index of the next reel in order, which the
    // tension methods below rely on.
    ++m_stoppedSpinLinesCount;
    if (!m_isCascadingSpin) {
        playTensionSequenceAnimation();
    }
    // The reel that landed, not the landing's ordinal: reels may land out of order.
    m_levelReelAnimationManager.startReelStopAnimationSequence(reel);
    runScaleOnReelStop(reel, [this] { onReelStopScaleCompleted(); });
    // The counter returns to zero after the last reel, so the next spin counts from the start.
    if (m_stoppedSpinLinesCount == static_cast<int>(m_spinLines.size())) {
        m_stoppedSpinLinesCount = 0;
    }
}

// Moves the tension effect on by one reel per landing. With five reels and start reel 3, the third
// landing starts the loop on reel 3 without a finish sound, the fourth plays the finish sound and
// moves the loop to reel 4, and the fifth plays only the finish sound.
void GridLayer::playTensionSequenceAnimation() {
    stopTensionSequenceAnimationAndSFX();
    if (!isTensionSequenceEnabled(m_stoppedSpinLinesCount)) {
        return;
    }
    playTensionSequenceFinishSfx();
    playTensionSequenceOnNextReel();
}

void GridLayer::stopTensionSequenceAnimationAndSFX() {
    // This empties the whole border layer, so anything else placed on it disappears at each
    // landing of a regular spin too.
    m_tileBorderAnimationLayer->removeAllChildren();
    SoundsHandler::stopSfx(m_soundEngine.getTensionSequenceStartSfx());
}

void GridLayer::playTensionSequenceFinishSfx() {
    if (m_stoppedSpinLinesCount != m_spinner.getTensionDetector().getStartReelPosition()) {
        SoundsHandler::playSfx(m_soundEngine.getTensionSequenceFinishSfx());
    }
}

void GridLayer::playTensionSequenceOnNextReel() {
    // After the last landing the counter equals the number of reels, and using it as an index
    // would run past the end.
    if (m_stoppedSpinLinesCount >= static_cast<int>(m_spinLines.size())) {
        return;
    }
    const SpinLine* line = m_spinLines[static_cast<size_t>(m_stoppedSpinLinesCount)];
    // The animation name depends on the reel's height: a reel with 3 rows plays "loop_3", so the
    // asset needs a loop for each row count in use.
    m_gridAnimationManager.createSkeletonAnimation(m_levelAssetsData.tensionSequenceName,
                                                   line->getReelCenterPosition(), m_tileBorderAnimationLayer, -1,
                                                   formatText("loop_%d", line->getRowCount()), true);
    SoundsHandler::playSfx(m_soundEngine.getTensionSequenceStartSfx());
}

void GridLayer::runScaleOnReelStop(int reel, std::function<void()> completion) {
    const std::vector<SpinItem*> items = getScaleOnReelStopSpinItems(reel);
    // A reel with nothing to scale must still report completion, because onReelStopScaleCompleted
    // waits for one call per reel before it ends the spin.
    if (items.empty()) {
        completion();
        return;
    }
    runAction(m_gridAnimationManager.getReelStopScaleAnimation(items, std::move(completion)));
}

// Picks the items of one reel that should bounce: those whose view asks for the scale animation
// and whose position does not hold a stuck tile. Rows come from the simulation grid and are mapped
// to the items on the spin line.
std::vector<SpinItem*> GridLayer::getScaleOnReelStopSpinItems(int reel) const {
    std::vector<SpinItem*> items;
    const SpinLine* line = m_spinLines[static_cast<size_t>(reel)];
    const StickyTileProcessor& sticky = m_spinner.getStickyTileProcessor();
    m_spinner.getSpinnerStateContainer().getSimulationGrid().iterateOverReelWith(
        [&](const SimulationTile&, const TilePosition& position) {
            SpinItem* item = line->getSpinItemByRow(position.row);
            // A tall symbol covers several rows and bounces once.
            if (item->getTileView().programmaticReelStopAnimationId == ProgrammaticAnimationId::Scale &&
                !sticky.isTileAtPositionStuck(position) && std::find(items.begin(), items.end(), item) == items.end()) {
                items.push_back(item);
            }
        },
        reel);
    return items;
}

// --- End of the spin ----------------------------------------------------------------------------------

void GridLayer::onReelStopScaleCompleted() {
    // Only the last completion goes on. With five reels the first four calls return here, and the
    // fifth resets the counter and then nudges the reels or ends the spin.
    if (++m_reelStopScaleCompletedCount < static_cast<int>(m_spinLines.size())) {
        return;
    }
    m_reelStopScaleCompletedCount = 0;
    const std::vector<ReelNudgeDirection>& directions = m_spinner.getReelNudgeDirections();
    const bool nudges = std::any_of(directions.begin(), directions.end(),
                                    [](ReelNudgeDirection direction) { return direction != ReelNudgeDirection::None; });
    if (nudges) {
        runNudgeActions([this] { endSpin(); });
    } else {
        endSpin();
    }
}

void GridLayer::endSpin() {
    AnalyticsHandler::postCrashlyticsCustomLog("[GE-7742 GE-7825] Grid status set to `GridStatus::Stopped`");
    // The status is set before the event goes out, so listeners already see a stopped grid. From
    // here on, late stop timers return without acting.
    m_gridStatus = GridStatus::Stopped;
    getEventDispatcher()->dispatchCustomEvent(kSpinEndedEvent);
    m_stickyTileViewManager.stopStuckTileAnimations();
}

void GridLayer::runNudgeActions(std::function<void()> completion) {
    // The name is copied into the callback, which runs after this method has returned.
    const std::string sound = m_soundEngine.getReelSoundNames().reelNudge;
    runAction(engine::Sequence::create(engine::Delay::create(kNudgeDelay), engine::CallFunction::create([sound] {
                                           if (!sound.empty()) {
                                               SoundsHandler::playSfx(sound);
                                           }
                                       }),
                                       getReelNudgeAction(), engine::CallFunction::create(std::move(completion))));
}

// Joins the nudges of the affected reels so that they run together. At least one direction within
// the reel count must differ from None; onReelStopScaleCompleted checks the directions before it
// takes this path.
engine::Action* GridLayer::getReelNudgeAction() {
    const std::vector<ReelNudgeDirection>& directions = m_spinner.getReelNudgeDirections();
    std::vector<engine::Action*> rellNudgeActions;
    for (size_t reel = 0; reel < m_spinLines.size() && reel < directions.size(); ++reel) {
        if (directions[reel] != ReelNudgeDirection::None) {
            rellNudgeActions.push_back(m_spinLines[reel]->getNudgeAction());
        }
    }
    GAME_ASSERT(!rellNudgeActions.empty(), "rellNudgeActions shouldn't be empty");
    return engine::Spawn::createWithActions(rellNudgeActions);
}

// --- Diagnostics --------------------------------------------------------------------------------------

void GridLayer::postSpinLineStoppingActionSequenceCrashlyticsCustomLog(const std::string& note) const {
    // Only the address is logged, to tell one sequence from another; the action behind it is not
    // read.
    AnalyticsHandler::postCrashlyticsCustomLog(
        formatText("[GE-7742 GE-7825] GridLayer::stopSpin address of m_spinLineStoppingActionSequence: %p %s",
                   static_cast<const void*>(m_spinLineStoppingActionSequence), note.c_str()));
}

// Counts its own calls, not time, while a regular spin is stopping and reels are still awaited. At
// the threshold it posts the report and starts counting again.
void GridLayer::postLogIfNoSpin() {
    if (m_gridStatus != GridStatus::Stopping || m_spinningSpinLineIndices.empty() || m_isCascadingSpin) {
        return;
    }
    if (++m_noSpinCounter >= kNoSpinLogThreshold) {
        postEventErrorLog();
        resetSpinningChecker();
    }
}

void GridLayer::postEventErrorLog() {
    const std::string log = getErrorLog();
    AnalyticsHandler::postNonFatalError(
        {{"message", engine::Value(log)}, {"domain", engine::Value(kNoSpinDomain)}, {"errorCode", engine::Value("0")}});
    AnalyticsHandler::postCrashlyticsCustomLog(log);
}

// Writes one header and three lines for each awaited reel. With two of five reels landed, the
// header shows 2 and nine lines follow for reels 2, 3 and 4, if they landed in order.
std::string GridLayer::getErrorLog() const {
    std::string log = formatText(
        "SPINLINE_STOPPED_EVENT didn't called for all Spin Lines, stopped Spin Lines Count: '%d'.\n",
        m_stoppedSpinLinesCount);
    for (int reel : m_spinningSpinLineIndices) {
        log += getReelCompleteStopLog(reel) + getReelEventDispatchedLog(reel) + getReelReachedToDestinationLog(reel);
    }
    return log;
}

// This and the next two methods show how far a reel got: whether its complete stop was called, its
// event dispatched and its items brought to their destinations.
std::string GridLayer::getReelCompleteStopLog(int reel) const {
    return formatText(m_spinLines[static_cast<size_t>(reel)]->isCompleteStopCalled()
                          ? "Complete stop function called for '%d' reel.\n"
                          : "No complete stop function call for '%d' reel.\n",
                      reel);
}

std::string GridLayer::getReelEventDispatchedLog(int reel) const {
    return formatText(m_spinLines[static_cast<size_t>(reel)]->isStoppedEventDispatched()
                          ? "Spin line stopped event dispatched for '%d' reel.\n"
                          : "No event dispatched for '%d' reel.\n",
                      reel);
}

std::string GridLayer::getReelReachedToDestinationLog(int reel) const {
    return formatText(m_spinLines[static_cast<size_t>(reel)]->isSpinItemsReachedDestinationPoints()
                          ? "Spin items of '%d' reel reached to destination points, but Event didn't called.\n"
                          : "Event didn't called for '%d' reel, and Spin Items didn't Reach to destination points.\n",
                      reel);
}

void GridLayer::completeStuckReel(int reel) {
    SpinLine* line = m_spinLines[static_cast<size_t>(reel)];
    if (line->isStoppedEventDispatched()) {
        return;
    }
    // One report per spin is enough, since it covers all awaited reels. It is posted before the
    // reel is forced, so it shows the state in which the reel got stuck.
    if (!m_isStuckReelErrorPosted) {
        m_isStuckReelErrorPosted = true;
        postEventErrorLog();
    }
    line->forceCompleteStop();
}
