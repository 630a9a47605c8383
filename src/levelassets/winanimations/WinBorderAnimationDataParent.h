#pragma once

#include "levelassets/winanimations/WinBorderAnimationId.h"
#include "levelassets/winanimations/WinBorderAnimationType.h"

// What every code-drawn border record has: its drawing type and which border it is. The type
// tells a reader which record it holds.
struct WinBorderAnimationDataParent {
    WinBorderAnimationDataParent(WinBorderAnimationType borderType, WinBorderAnimationId borderId)
        : type(borderType), id(borderId) {}
    virtual ~WinBorderAnimationDataParent() = default;

    WinBorderAnimationType type;
    WinBorderAnimationId id;
};
