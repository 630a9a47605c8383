#pragma once

#include <cstdint>

// Receiver of the outcome of an ad the advertising manager shows, on the main thread, in the
// frame after the Java part reported it. Numbers are passed as the Java part sends them.
class IAdListener {
public:
    // The kind of ad.
    enum ADS_TYPE : uint32_t { VIDEO = 0, INTERSTITIAL = 1, OFFER_WALL = 2, BANNER = 3 };
    // The Java part's reason for a failure, passed through; the game's own failures (no network
    // with an ad ready, no answer in time, a request while another is waiting) use 0.
    enum FAIL_SUBEVENTS : uint32_t { NATIVE_FAILURE = 0 };

    virtual ~IAdListener() = default;
    virtual void onAdStarted(unsigned adType) = 0;
    // Only for videos, interstitials and the offer wall; giveReward: watched to the end.
    virtual void onAdClosed(unsigned adType, bool giveReward) = 0;
    virtual void onAdFailed(unsigned adType, unsigned failSubevent) = 0;
};
