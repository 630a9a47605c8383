#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/JavaReceiver.h"

namespace platform {

// "ndk-receiver-game": the app's own Java activity. Answers "getGameLoadStartTime" with
// {"gameLoadStartTime": the moment the app started loading, epoch milliseconds as a real}.
class GameReceiver : public JavaReceiver {
public:
    static constexpr const char* kName = "ndk-receiver-game";

    GameReceiver();  // the load start is the engine clock's time now
    std::string name() const override { return kName; }
    bool onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) override;

    int64_t gameLoadStartTime() const;
    void setGameLoadStartTime(int64_t epochMilliseconds);
    bool isSplashScreenRemoved() const;
    std::vector<std::string> receivedMethods() const;

private:
    mutable std::mutex m_mutex;
    int64_t m_gameLoadStartTime = 0;
    bool m_splashScreenRemoved = false;
    std::vector<std::string> m_received;
};

}  // namespace platform
