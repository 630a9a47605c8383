#pragma once

#include "commands/Command.h"

class GridProvider;
class MeterDetector;
class MeterUIManager;

// Rebuilds the meter views of the current game mode, sets each bar to its meter's fill without
// animation and shows them all; completes when the last one has appeared, after touches outside
// the meters start hiding their tooltips. With no meter view at all it completes at once.
class MeterUIShowCommand : public Command {
public:
    MeterUIShowCommand(MeterDetector& meterDetector, MeterUIManager& meterUIManager, GridProvider& gridProvider);
    ~MeterUIShowCommand() override;

    void updateMeterProgressValue();

protected:
    void virtualStart() override;

private:
    MeterDetector& m_meterDetector;
    MeterUIManager& m_meterUIManager;
    GridProvider& m_gridProvider;
};
