#pragma once

// The time of the last counted share (one answered with the waiting days tracked), kept in the
// key-value store across launches. Static only; main thread.
class XPlatformShareUtils {
public:
    static constexpr const char* kShareTimeKey = "XPlatformShare_Time_";  // epoch seconds, 0 for none

    // Now, flushed at once.
    static void setShareTime();
    static int getShareTime();
    // Seconds from `since` to now; also written to the engine log.
    static double getResultTimeLeft(int since);

    XPlatformShareUtils() = delete;
};
