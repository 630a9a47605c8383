/*
 * Keeps what native code asked of the loading screen, the watchdog timer and feedback mail as
 * plain state. onMessage is the only writer and makes no native calls, so it can hold the mutex
 * for the whole message. The getters return copies taken under the same mutex, so a caller's copy
 * does not change with later messages.
 */
#include "platform/CommonReceiver.h"

namespace platform {

namespace {
// A missing key reads as 0, so callers cannot tell it from a key sent with the value 0.
int integerParam(const engine::ValueMap& params, const char* key) {
    auto found = params.find(key);
    return found != params.end() ? found->second.asInt() : 0;
}
}  // namespace

bool CommonReceiver::onMessage(const CppMessage& message, const DesktopJavaPart&) {
    const engine::ValueMap& params = message.params.asValueMap();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (message.method == "showLoadingUI") {
        // Starting from a fresh struct clears the progress and the removed flag of an earlier
        // screen.
        LoadingScreen screen;
        screen.xPos = integerParam(params, "xPos");
        screen.yPos = integerParam(params, "yPos");
        screen.width = integerParam(params, "width");
        screen.height = integerParam(params, "height");
        screen.screenWidth = integerParam(params, "screenWidth");
        screen.screenHeight = integerParam(params, "screenHeight");
        m_loadingScreen = screen;
        return true;
    }
    if (message.method == "setLoadingUIProgress") {
        // Progress for a screen that is not shown moves nothing.
        if (m_loadingScreen && !m_loadingScreen->removed) {
            // A message without "progress" stores 0 here, which differs from the empty optional of
            // a screen that has had no progress message.
            m_loadingScreen->progress = integerParam(params, "progress");
        }
        return true;
    }
    if (message.method == "setWatchDogTimer") {
        m_watchDogTimer = integerParam(params, "watchDogTimer");
        return true;
    }
    if (message.method == "removeLoadingUI") {
        if (m_loadingScreen) {
            // The screen is flagged, not erased, so loadingScreen still returns its last geometry
            // and progress while isLoadingScreenShown turns false.
            m_loadingScreen->removed = true;
        }
        return true;
    }
    if (message.method == "sendFeedbackByMail") {
        const auto email = params.find("email");
        // A missing or non-text address still adds an entry, which keeps one entry for each
        // request.
        m_feedbackMails.push_back(email != params.end() && email->second.isString() ? email->second.asString()
                                                                                     : std::string());
        return true;
    }
    return false;
}

std::optional<CommonReceiver::LoadingScreen> CommonReceiver::loadingScreen() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadingScreen;
}

std::optional<int> CommonReceiver::watchDogTimer() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_watchDogTimer;
}

std::vector<std::string> CommonReceiver::feedbackMails() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_feedbackMails;
}

bool CommonReceiver::isLoadingScreenShown() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loadingScreen && !m_loadingScreen->removed;
}

}  // namespace platform
