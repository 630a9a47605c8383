#pragma once

#include <string>
#include <utility>

#include "levelassets/winanimations/WinBorderAnimationDataParent.h"

// The circular border's timing in frames: a straight piece plays its begin frames before the next
// cell starts and its ending frames while that one begins; a corner piece likewise. The pictures
// are the frames of the sheet named after the animation.
struct CircularWinBorderAnimationData : WinBorderAnimationDataParent {
    CircularWinBorderAnimationData(WinBorderAnimationId borderId, int lineBegin, int lineEnding, int curveBegin,
                                   int curveEnding, std::string name)
        : WinBorderAnimationDataParent(WinBorderAnimationType::Circular, borderId),
          lineBeginFrameCount(lineBegin),
          lineEndingFrameCount(lineEnding),
          curveBeginFrameCount(curveBegin),
          curveEndingFrameCount(curveEnding),
          animationName(std::move(name)) {}

    int lineBeginFrameCount;
    int lineEndingFrameCount;
    int curveBeginFrameCount;
    int curveEndingFrameCount;
    std::string animationName;
};
