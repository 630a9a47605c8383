#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

// The placement scheduler, so far as the lobby and the popup queue ask it: whether a placement
// runs now, and the request to show what a named moment schedules. The placement tables come
// with the placement scheduler; until then the order list is empty, so no placement ever runs
// and every request ends at once.
class PlacementHandler {
public:
    using PlacementsEndFuncCB = std::function<void()>;

    static bool isPlacementRunning() { return false; }

    // Lower-cases the name, writes the request's crash-report lines and calls `onEnd` once;
    // with no placement order configured it is called at once, inside this call.
    static void showPlacementAt(const std::string& placementName, engine::Node* parent,
                                const PlacementsEndFuncCB& onEnd);

    PlacementHandler() = delete;
};
