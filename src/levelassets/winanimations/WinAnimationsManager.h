#pragma once

#include "levelassets/winanimations/WinAnimationsData.h"
#include "levelassets/winanimations/WinBorderAnimationDataParent.h"
#include "levelassets/winanimations/WinBorderAnimationId.h"

// The code-drawn win borders of the app, read once from "data/WinAnimations.json" (through the
// search paths) when the manager is made. A missing or broken file stops the game after a
// crash-report line that names it: without the file no circular border can be drawn.
class WinAnimationsManager {
public:
    static constexpr const char* kWinAnimationsFile = "data/WinAnimations.json";

    WinAnimationsManager();
    WinAnimationsManager(const WinAnimationsManager&) = delete;
    WinAnimationsManager& operator=(const WinAnimationsManager&) = delete;

    WinAnimationsData getWinBorderAnimationsDataList() const { return m_winAnimationsData; }
    // std::out_of_range for an id the file does not define.
    const WinBorderAnimationDataParent* getWinBorderAnimationDataById(WinBorderAnimationId id) const;

private:
    WinAnimationsData m_winAnimationsData;
};
