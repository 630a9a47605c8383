#pragma once

// Receives the player's fast-spin option (the HUD's switch).
class ISetIsFastSpin {
public:
    virtual void setIsFastSpin(bool isFastSpin) = 0;
    virtual ~ISetIsFastSpin() = default;
};
