/*
 * Checks an exit point's position and gives every copy its own property objects. The move
 * operations clone as well, so only the AbstractTrigger part is really moved.
 */
#include "level/data/MeterExitPoint.h"

#include <utility>

#include "core/ConfigRule.h"

MeterExitPoint::MeterExitPoint(int exitPoint, int priority) : m_exitPoint(exitPoint), m_priority(priority) {
    CONFIG_RULE(m_exitPoint >= 0, "Exit point must be non negative");
    CONFIG_RULE(m_exitPoint <= 100, "Exit point must be less then 100");
}

MeterExitPoint::MeterExitPoint(const MeterExitPoint& other)
    : AbstractTrigger(other), m_exitPoint(other.m_exitPoint), m_priority(other.m_priority) {
    m_gameModeProperties.addPropertyClones(other.m_gameModeProperties);
}

MeterExitPoint::MeterExitPoint(MeterExitPoint&& other)
    : AbstractTrigger(std::move(other)), m_exitPoint(other.m_exitPoint), m_priority(other.m_priority) {
    // Moving the base affects only the AbstractTrigger part of the source, so its derived members
    // can still be read here.
    m_gameModeProperties.addPropertyClones(other.m_gameModeProperties);
}

MeterExitPoint& MeterExitPoint::operator=(const MeterExitPoint& other) {
    // Without this test, self-assignment would empty the container and then clone from the emptied
    // one.
    if (this != &other) {
        AbstractTrigger::operator=(other);
        m_exitPoint = other.m_exitPoint;
        m_priority = other.m_priority;
        // Starting from a fresh container makes the clones replace the earlier properties instead
        // of joining them.
        m_gameModeProperties = GameModePropertyContainer();
        m_gameModeProperties.addPropertyClones(other.m_gameModeProperties);
    }
    return *this;
}

MeterExitPoint& MeterExitPoint::operator=(MeterExitPoint&& other) {
    if (this != &other) {
        AbstractTrigger::operator=(std::move(other));
        m_exitPoint = other.m_exitPoint;
        m_priority = other.m_priority;
        m_gameModeProperties = GameModePropertyContainer();
        m_gameModeProperties.addPropertyClones(other.m_gameModeProperties);
    }
    return *this;
}

MeterExitPoint::~MeterExitPoint() = default;
