#pragma once

#include <cstddef>

#include "../support/AdFill.h"
#include "ads/AdsHandler.h"
#include "platform/RecordingJavaPart.h"

// Rewarded videos as a test scripts them: one is loaded or not, and the one shown ends as the
// test says (watched to its end, closed early, failed). The Java part records each request.
class ScriptedAds {
public:
    enum class Ending { Watched, ClosedEarly, Failed };

    explicit ScriptedAds(platform::RecordingJavaPart& javaPart) : m_javaPart(javaPart) {}

    void load(bool ready) { adfill::reportVideo(ready); }
    size_t videosShown() const { return m_javaPart.messagesNamed("showVideoAd").size(); }
    // The video shown ends; another one is loaded afterwards when `reload`.
    void end(Ending ending, bool reload = true) {
        load(reload);
        AdsHandler* ads = AdsHandler::getInstance();
        if (ending == Ending::Failed) {
            ads->notifyAdFailed(kVideo, 0);
        } else {
            ads->notifyAdClosed(kVideo, ending == Ending::Watched);
        }
    }

private:
    static constexpr unsigned kVideo = 0;
    platform::RecordingJavaPart& m_javaPart;
};
