#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-common-module": the app's common module. It draws the native loading screen
// over the GL view and opens the mail app for feedback; here it keeps that screen's state for the
// host and tests (where it was asked to appear, the last progress it was given and whether it
// was removed) and the addresses feedback mails were asked for.
class CommonReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-common-module";

    struct LoadingScreen {
        int xPos = 0;  // screen pixels
        int yPos = 0;
        int width = 0;
        int height = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        std::optional<int> progress;  // the last "setLoadingUIProgress", none since it was shown
        bool removed = false;
    };

    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    // The screen of the last "showLoadingUI"; none before the first.
    std::optional<LoadingScreen> loadingScreen() const;
    // Whether a loading screen is on show: asked for and not removed since.
    bool isLoadingScreenShown() const;
    // The watchdog time of the last "setWatchDogTimer", in milliseconds; none before the first.
    std::optional<int> watchDogTimer() const;
    // The "email" of every "sendFeedbackByMail", in order ("" when it had none).
    std::vector<std::string> feedbackMails() const;

private:
    mutable std::mutex m_mutex;
    std::optional<LoadingScreen> m_loadingScreen;
    std::optional<int> m_watchDogTimer;
    std::vector<std::string> m_feedbackMails;
};

}  // namespace platform
