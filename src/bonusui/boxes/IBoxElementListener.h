#pragma once

class IBoxElement;

// Told by a box about the player's pick and about the end of its opening; the grid listens.
class IBoxElementListener {
public:
    // Picked by the player's tap or by the game's draw.
    virtual void onBoxPicked(IBoxElement* box) = 0;
    // The box has shown its reward ("RewardShownEvent" of its opening).
    virtual void onBoxOpened(IBoxElement* box) = 0;

protected:
    // Never deleted through this interface: the grid that implements it is reference counted.
    ~IBoxElementListener() = default;
};
