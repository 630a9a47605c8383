#pragma once

class IRiggingAlgorithm;

// A rigging candidate: the tile to place, how many of it, and the algorithm (owned by a rule)
// that chooses where. A count of 0 means the rule cannot be rigged.
struct RigData {
    RigData(int tileId, int minTileCountToRig, IRiggingAlgorithm* algorithm);

    int tileId;
    int m_minTileCountToRig;
    IRiggingAlgorithm* m_algorithm;
};
