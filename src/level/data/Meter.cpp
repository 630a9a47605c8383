/*
 * Builds a meter by ordering its exit points, copying each one into its own shared object, and
 * only then applying the checks in the constructor body.
 */
#include "level/data/Meter.h"

#include <algorithm>
#include <cstdlib>

#include "core/ConfigRule.h"
#include "level/data/MeterExitPoint.h"

Meter::Meter(int start, const std::string& name, const std::vector<MeterExitPoint>& exitPoints)
    : m_start(start),
      m_name(name),
      m_exitPointsSortedByDistanceFromStart(getExitPointPointers(sortExitPointByDistanceFromStart(start, exitPoints))) {
    // The start is checked with the exit points' own wording.
    CONFIG_RULE(m_start >= 0, "Exit point must be non negative");
    CONFIG_RULE(m_start <= 100, "Exit point must be less then 100");
    CONFIG_RULE(!m_name.empty(), "Name can not be empty");
    // An empty list passes through sorting and copying without effect and is refused here.
    CONFIG_RULE(!m_exitPointsSortedByDistanceFromStart.empty(), "Exit point can not be empty");
}

std::vector<MeterExitPoint> Meter::sortExitPointByDistanceFromStart(int start, std::vector<MeterExitPoint> exitPoints) {
    // The stable sort keeps ties in the order given: with start 50, the points 40, 0 and 100 lie
    // 10, 50 and 50 away and come out as 0, 100, 40.
    std::stable_sort(exitPoints.begin(), exitPoints.end(), [start](const MeterExitPoint& lhs, const MeterExitPoint& rhs) {
        return std::abs(lhs.getExitPoint() - start) > std::abs(rhs.getExitPoint() - start);
    });
    return exitPoints;
}

std::vector<std::shared_ptr<MeterExitPoint>> Meter::getExitPointPointers(const std::vector<MeterExitPoint>& exitPoints) {
    std::vector<std::shared_ptr<MeterExitPoint>> pointers;
    pointers.reserve(exitPoints.size());
    for (const MeterExitPoint& exitPoint : exitPoints) {
        pointers.push_back(std::make_shared<MeterExitPoint>(exitPoint));
    }
    return pointers;
}
