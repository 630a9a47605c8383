#pragma once

// Receiver of the outcome of an ad the advertising manager shows, on the main thread. adType is
// the kind of ad (0 video, 1 interstitial, 2 offer wall, 3 banner); failSubevent is the reason
// the Java part gives for a failure.
class IAdListener {
public:
    virtual ~IAdListener() = default;
    virtual void onAdStarted(unsigned adType) = 0;
    virtual void onAdClosed(unsigned adType, bool giveReward) = 0;
    virtual void onAdFailed(unsigned adType, unsigned failSubevent) = 0;
};
