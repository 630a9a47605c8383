#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/SingletonRegistry.h"

class IEngineDelegate;
namespace engine {
class Node;
}

// The placement scheduler as the lobby and the popup queue ask it: whether a placement runs
// now, and the request to show what a named moment schedules. No placement table is read, so
// the order list is empty, every request ends at once and a placement runs only while the host
// or a test says one does.
class PlacementHandler {
public:
    using PlacementsEndFuncCB = std::function<void()>;

    static bool isPlacementRunning() { return s_isPlacementRunning; }
    // The scheduler's running state, as the host or a test sets it.
    static void setPlacementRunning(bool isRunning) { s_isPlacementRunning = isRunning; }
    // Start-up: keeps the player's wallet as the placements see it.
    static void initializePlacement(const std::shared_ptr<IEngineDelegate>& engine) {
        s_engineDelegate = engine;
        SingletonRegistry::remember(&destroyInstance);
    }
    static const std::shared_ptr<IEngineDelegate>& getEngineDelegate() { return s_engineDelegate; }
    static void destroyInstance() {
        SingletonRegistry::forget(&destroyInstance);
        s_engineDelegate.reset();
        s_isPlacementRunning = false;
    }

    // Lower-cases the name, writes the request's crash-report lines and calls `onEnd` once;
    // with no placement order configured it is called at once, inside this call.
    static void showPlacementAt(const std::string& placementName, engine::Node* parent,
                                const PlacementsEndFuncCB& onEnd);

    PlacementHandler() = delete;

private:
    static inline std::shared_ptr<IEngineDelegate> s_engineDelegate;
    static inline bool s_isPlacementRunning = false;
};
