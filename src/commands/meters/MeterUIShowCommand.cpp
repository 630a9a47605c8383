/*
 * Prepares the meter views, then starts all their appearances in one loop without waiting between
 * them. Completion hangs on the callback of the last view alone.
 */
#include "commands/meters/MeterUIShowCommand.h"

#include <memory>

#include "gamescene/GridProvider.h"
#include "hud/meters/MeterUI.h"
#include "hud/meters/MeterUIManager.h"
#include "level/data/Meter.h"
#include "spin/meters/MeterDetector.h"

MeterUIShowCommand::MeterUIShowCommand(MeterDetector& meterDetector, MeterUIManager& meterUIManager,
                                       GridProvider& gridProvider)
    : m_meterDetector(meterDetector), m_meterUIManager(meterUIManager), m_gridProvider(gridProvider) {}

MeterUIShowCommand::~MeterUIShowCommand() = default;

void MeterUIShowCommand::virtualStart() {
    // Has to run first: the fill values and the loop below both work on the views that the manager
    // holds after this call.
    m_gridProvider.initMeters();
    updateMeterProgressValue();
    // A copy of the container, so the loop does not depend on the manager's own list staying
    // unchanged while views are being shown.
    const MeterUIManager::MeterUIs meterUIs = m_meterUIManager.getMeterUIs();
    if (meterUIs.empty()) {
        // Only the last view's appearance would complete the command.
        complete();
        return;
    }
    for (size_t i = 0; i < meterUIs.size(); ++i) {
        // With three views, indexes 0 and 1 get an empty callback and index 2 gets the one that
        // completes.
        if (i + 1 < meterUIs.size()) {
            meterUIs[i]->showMeterUI([] {});
        } else {
            meterUIs[i]->showMeterUI([this] {
                m_meterUIManager.addScreenOutOfMeterAreaTouchListener();
                complete();
            });
        }
    }
}

void MeterUIShowCommand::updateMeterProgressValue() {
    for (const std::shared_ptr<MeterUI>& meterUI : m_meterUIManager.getMeterUIs()) {
        meterUI->setMeterProgressValue(m_meterDetector.getMeterFillPercent(meterUI->getMeter().getName()));
    }
}
