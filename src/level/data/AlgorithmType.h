#pragma once

// How a pay table or trigger rule counts matching tiles.
enum class AlgorithmType {
    LeftToRight = 0,
    RightToLeft = 1,
    AllDirections = 2,
    NonConsecutiveWinLine = 3,
    Scatter = 4,
    Precise = 5,
};
