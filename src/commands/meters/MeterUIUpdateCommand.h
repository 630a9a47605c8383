#pragma once

#include <map>
#include <string>
#include <vector>

#include "commands/CallbackGuard.h"
#include "commands/Command.h"
#include "commands/ListenerRegistration.h"

class GameModeManager;
class Meter;
class MeterConfigData;
class MeterDetector;
class MeterUIManager;

// Animates every meter's bar to its fill after a spin; completes when every bar has finished.
// Whether a bar shows a reached exit point is decided when the command is built: with an
// activate button only an exit point newly reached in this spin counts, without one any reached
// exit point does. With no meter view at all it completes at once; a meter without a view of its
// own reports its end at once.
class MeterUIUpdateCommand : public Command {
public:

    MeterUIUpdateCommand(MeterDetector& meterDetector, MeterUIManager& meterUIManager,
                         const GameModeManager& gameModeManager,
                         const std::map<std::string, MeterConfigData>& meterConfigs);
    ~MeterUIUpdateCommand() override;

    bool isExitPointReached(const std::string& meterName) const;
    int getProgressValue(const Meter& meter) const;
    // The current game mode's setting; the same for every meter.
    bool isMeterButtonEnabled(const std::string& meterName) const;
    void addMeterProgressBarUpdatedListener();
    void onMeterProgressBarAnimationCompleted();
    void removeMeterProgresAnimationCompletedListeners();

protected:
    void virtualStart() override;

private:
    MeterDetector& m_meterDetector;
    MeterUIManager& m_meterUIManager;
    const GameModeManager& m_gameModeManager;
    const std::map<std::string, MeterConfigData>& m_meterConfigs;
    std::vector<ListenerRegistration> m_meterProgressBarAnimationCompletedListeners;
    std::map<std::string, bool> m_meterNameToExitPointReached;
    std::map<std::string, int> m_meterNameToProgressValue;
    int m_leftMeterCountToUpdate = 0;
    CallbackGuard m_guard;
};
