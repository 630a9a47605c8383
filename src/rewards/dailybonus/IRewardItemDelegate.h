#pragma once

class IRewardItem;

// How a day item reports its collect to the popup that shows it: first that the collect began
// (the popup locks its other controls), then that the item's own part of it is over.
class IRewardItemDelegate {
public:
    virtual ~IRewardItemDelegate() = default;
    virtual void onCollectButtonPressed(IRewardItem* item) = 0;
    virtual void onProcessReward(IRewardItem* item) = 0;
};
