#pragma once

// The placement scheduler, so far as the lobby asks it: whether a placement runs now. Placements
// come with the placement scheduler; until then none ever runs.
class PlacementHandler {
public:
    static bool isPlacementRunning() { return false; }

    PlacementHandler() = delete;
};
