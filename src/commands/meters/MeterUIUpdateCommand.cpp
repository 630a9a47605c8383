/*
 * Splits its work between construction and start. The constructor records, per meter name, the
 * fill to show and whether an exit point counts as reached; starting registers one listener per
 * view and then sets each bar moving towards its recorded fill. Each end-of-animation event lowers
 * a shared counter, and the one that brings it to zero drops the listeners and completes the
 * command.
 */
#include "commands/meters/MeterUIUpdateCommand.h"

#include <memory>

#include "engine/base/Assert.h"
#include "hud/meters/MeterConfigData.h"
#include "hud/meters/MeterEventNameProvider.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIImpl.h"
#include "hud/meters/MeterUIManager.h"
#include "level/modes/GameMode.h"
#include "level/modes/GameModeProperty.h"
#include "level/modes/GameModeManager.h"
#include "level/data/Meter.h"
#include "spin/meters/MeterDetector.h"

MeterUIUpdateCommand::MeterUIUpdateCommand(MeterDetector& meterDetector, MeterUIManager& meterUIManager,
                                           const GameModeManager& gameModeManager,
                                           const std::map<std::string, MeterConfigData>& meterConfigs)
    : m_meterDetector(meterDetector),
      m_meterUIManager(meterUIManager),
      m_gameModeManager(gameModeManager),
      m_meterConfigs(meterConfigs) {
    // In a game mode without meters the detector knows none, and the command's start condition
    // skips it; the views of the last meter mode may still be there.
    if (!m_gameModeManager.getActiveTransitionGameMode()->hasProperty(GameModeProperty::Type::Meters)) {
        return;
    }
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIManager.getMeterUIs()) {
        const std::string& name = meterUI->getMeter().getName();
        // The result is stored now and not asked again at start, so later changes in the detector
        // do not alter what this command shows.
        m_meterNameToExitPointReached[name] = isMeterButtonEnabled(name) ? m_meterDetector.isNewExitPointReached(name)
                                                                         : m_meterDetector.isAnyExitPointReached(name);
        m_meterNameToProgressValue[name] = getProgressValue(meterUI->getMeter());
    }
}

MeterUIUpdateCommand::~MeterUIUpdateCommand() = default;

bool MeterUIUpdateCommand::isExitPointReached(const std::string& meterName) const {
    // A lookup with find leaves the map unchanged; a meter that was not recorded counts as not
    // reached.
    auto found = m_meterNameToExitPointReached.find(meterName);
    return found != m_meterNameToExitPointReached.end() && found->second;
}

int MeterUIUpdateCommand::getProgressValue(const Meter& meter) const {
    return m_meterDetector.getMeterFillPercent(meter.getName());
}

bool MeterUIUpdateCommand::isMeterButtonEnabled(const std::string& /*meterName*/) const {
    // The lookup uses the game mode's name, not the meter's. A mode without an entry counts as
    // having no button, so the constructor then asks for any reached exit point.
    auto found = m_meterConfigs.find(m_gameModeManager.getActiveTransitionGameMode()->getName());
    return found != m_meterConfigs.end() && found->second.getShowMeterActivateButton();
}

void MeterUIUpdateCommand::virtualStart() {
    // Listeners come before the animations, because a bar may report its end during the call that
    // starts it, and that event would otherwise be missed.
    addMeterProgressBarUpdatedListener();
    // The copy keeps the views alive and the loop valid even if the manager's list changes while a
    // callback runs.
    const MeterUIManager::MeterUIs meterUIs = m_meterUIManager.getMeterUIs();
    if (meterUIs.empty()) {
        // No bar would report its end.
        complete();
        return;
    }
    // A view that cannot animate reports its bar's end at once, so the command may end, and be
    // dropped, inside this loop.
    const std::weak_ptr<bool> alive = m_guard.token();
    for (const std::shared_ptr<MeterUI>& meterUI : meterUIs) {
        const std::string& name = meterUI->getMeter().getName();
        // Unlike the two recorded values, the start value is read from the detector at this
        // moment, and it is set before the animation begins.
        meterUI->setReachedExitPointStartValue(m_meterDetector.getReachedExitPointStartValue(name));
        // The index operator adds 0 and false for a name that the constructor did not record, for
        // example when the active mode has no Meters property but views are still there.
        meterUI->setMeterProgressValueAnimated(m_meterNameToProgressValue[name], m_meterNameToExitPointReached[name]);
        // The token has to be tested first: once it has expired the command is gone, and
        // isComplete() would read a destroyed object.
        if (alive.expired() || isComplete()) {
            return;
        }
    }
}

void MeterUIUpdateCommand::addMeterProgressBarUpdatedListener() {
    // Leftover listeners from an earlier start would lower the counter twice for one bar.
    GAME_ASSERT(m_meterProgressBarAnimationCompletedListeners.empty(),
                "m_meterProgressBarAnimationCompletedListeners.empty()");
    const MeterUIManager::MeterUIs& meterUIs = m_meterUIManager.getMeterUIs();
    // The counter and the listeners come from the same list, one per view. With two views the
    // first event leaves 1 and the second reaches 0.
    m_leftMeterCountToUpdate = static_cast<int>(meterUIs.size());
    for (const std::shared_ptr<MeterUI>& meterUI : meterUIs) {
        m_meterProgressBarAnimationCompletedListeners.push_back(ListenerRegistration::addCustomEventListener(
            MeterEventNameProvider::getMeterEventName(meterUI->getMeter().getName(),
                                                      MeterUIImpl::kProgressBarAnimationCompletedEvent),
            [this](engine::CustomEvent*) { onMeterProgressBarAnimationCompleted(); }));
    }
}

void MeterUIUpdateCommand::onMeterProgressBarAnimationCompleted() {
    --m_leftMeterCountToUpdate;
    GAME_ASSERT(m_leftMeterCountToUpdate >= 0, "m_leftMeterCountToUpdate >=0");
    if (m_leftMeterCountToUpdate == 0) {
        // The listeners go first because complete() may lead to this command being dropped, after
        // which its members must not be touched.
        removeMeterProgresAnimationCompletedListeners();
        complete();
    }
}

void MeterUIUpdateCommand::removeMeterProgresAnimationCompletedListeners() {
    // Dropped from inside one of their own dispatches, which the dispatcher allows.
    m_meterProgressBarAnimationCompletedListeners.clear();
}
