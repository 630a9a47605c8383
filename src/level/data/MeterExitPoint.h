#pragma once

#include "level/data/AbstractTrigger.h"
#include "level/modes/GameModePropertyContainer.h"

// One exit point of a meter: reaching this position on the gauge changes the game mode as a
// trigger would. Copies (and moves) get clones of the properties, so no two exit points share a
// property object; the transition description itself is copied as AbstractTrigger copies.
class MeterExitPoint : public AbstractTrigger {
public:
    // The position must lie on the gauge, 0 to 100; the parser fills the other fields.
    MeterExitPoint(int exitPoint, int priority);
    MeterExitPoint(const MeterExitPoint& other);
    MeterExitPoint(MeterExitPoint&& other);
    MeterExitPoint& operator=(const MeterExitPoint& other);
    MeterExitPoint& operator=(MeterExitPoint&& other);
    ~MeterExitPoint();

    int getExitPoint() const { return m_exitPoint; }
    int getPriority() const { return m_priority; }
    // The properties the target game mode receives.
    const GameModePropertyContainer& getGameModeProperties() const { return m_gameModeProperties; }
    void setGameModeProperties(const GameModePropertyContainer& properties) { m_gameModeProperties = properties; }

private:
    int m_exitPoint;
    int m_priority;
    GameModePropertyContainer m_gameModeProperties;
};
