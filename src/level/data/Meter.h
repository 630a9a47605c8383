#pragma once

#include <memory>
#include <string>
#include <vector>

class MeterExitPoint;

// A gauge from 0 to 100 that a game mode carries. Its exit points are kept farthest from the
// start first, the order in which the meter logic and the priority checks visit them. Nothing
// changes after construction; copies share the exit point objects.
class Meter {
public:
    // Sorts the exit points and checks the meter's own rules.
    Meter(int start, const std::string& name, const std::vector<MeterExitPoint>& exitPoints);

    int getStart() const { return m_start; }
    const std::string& getName() const { return m_name; }
    const std::vector<std::shared_ptr<MeterExitPoint>>& getExitPointsSortedByDistanceFromStart() const {
        return m_exitPointsSortedByDistanceFromStart;
    }

    // Shared copies of `exitPoints`, in the same order.
    static std::vector<std::shared_ptr<MeterExitPoint>> getExitPointPointers(
        const std::vector<MeterExitPoint>& exitPoints);

private:
    // Largest |exit point - start| first; exit points at equal distance keep the order given.
    static std::vector<MeterExitPoint> sortExitPointByDistanceFromStart(int start,
                                                                        std::vector<MeterExitPoint> exitPoints);

    int m_start;
    std::string m_name;
    std::vector<std::shared_ptr<MeterExitPoint>> m_exitPointsSortedByDistanceFromStart;
};
