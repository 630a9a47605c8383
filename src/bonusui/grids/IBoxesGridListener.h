#pragma once

class IBoxElement;
class IBoxesGrid;

// Told by a grid about its boxes: the round strategy listens, and counts picks and rewards.
class IBoxesGridListener {
public:
    // Picked by the player's tap or by the grid's own draw, before any animation of the pick.
    virtual void onBoxPicked(IBoxesGrid* grid, IBoxElement* box) = 0;
    // The box has shown its reward.
    virtual void onBoxOpened(IBoxesGrid* grid, IBoxElement* box) = 0;

protected:
    // Never deleted through this interface.
    ~IBoxesGridListener() = default;
};
