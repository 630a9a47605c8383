#pragma once

#include <vector>

#include "level/data/Trigger.h"
#include "level/data/Winlines.h"

class SlotGrid;
class SpinnerStateContainer;

// Finds the reel from which the view plays the tension sequence: the reel after the one on
// which a trigger came within one tile of firing, the earliest over all triggers. A trigger that
// comes that close only on the last reel gives no tension, and a grid holding a mega tile wider
// than one reel never does. Only runs when the level's presentation enables the sequence.
class TensionDetector {
public:
    explicit TensionDetector(SpinnerStateContainer& spinnerStateContainer);

    void setWinlines(const Winlines* winlines);
    void setTriggers(const std::vector<Trigger>* triggers);
    void setTensionSequenceEnabled(bool enabled) { m_isTensionSequenceEnabled = enabled; }
    bool isTensionSequenceEnabled() const { return m_isTensionSequenceEnabled; }

    void detectTension(const SlotGrid& grid);
    // -1 when there is no tension; asking while the sequence is disabled is a contract violation.
    int getStartReelPosition() const;
    // Takes the reel after `tensionReel` when it is earlier than the one found so far.
    void updateStartReelPosition(int tensionReel, int reelsCount);

private:
    bool hasWideMegaTile() const;

    SpinnerStateContainer* m_spinnerStateContainer;
    const Winlines* m_winlines = nullptr;
    const std::vector<Trigger>* m_triggers = nullptr;
    int m_startReel = -1;
    bool m_isTensionSequenceEnabled = false;
};
