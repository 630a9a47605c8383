#pragma once

#include <map>
#include <string>

#include "commands/Command.h"

class GameModeManager;
class MeterConfigData;
class MeterDetector;
class MeterUIManager;

// Shows the meters' activate buttons when the current game mode offers them, and makes active
// exactly the buttons of meters waiting for activation (not while free spins are about to
// start); completes at once.
class MeterActivateButtonUpdateCommand : public Command {
public:
    MeterActivateButtonUpdateCommand(MeterDetector& meterDetector, MeterUIManager& meterUIManager,
                                     const std::map<std::string, MeterConfigData>& meterConfigs,
                                     const GameModeManager& gameModeManager);
    ~MeterActivateButtonUpdateCommand() override;

    void setMeterButtonActivationState();

protected:
    void virtualStart() override;

private:
    MeterDetector& m_meterDetector;
    MeterUIManager& m_meterUIManager;
    const std::map<std::string, MeterConfigData>& m_meterConfigs;
    const GameModeManager& m_gameModeManager;
};
