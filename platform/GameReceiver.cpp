/*
 * Records the app-level messages it accepts and answers the request for the load start time.
 * onMessage changes state under the mutex, copies the start time out and answers after unlocking,
 * so native code may call back into the receiver while handling the answer. The start time is
 * taken at construction and stays until setGameLoadStartTime replaces it.
 */
#include "platform/GameReceiver.h"

#include "engine/base/Clock.h"
#include "platform/DesktopJavaPart.h"

namespace platform {

GameReceiver::GameReceiver() : m_gameLoadStartTime(engine::Clock::nowMilliseconds()) {}

bool GameReceiver::onMessage(const CppMessage& message, const DesktopJavaPart& javaPart) {
    int64_t loadStart = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (message.method == "removeSplashScreen") {
            m_splashScreenRemoved = true;
        } else if (message.method != "getGameLoadStartTime" && message.method != "initializeAnalytics") {
            // Leaves before push_back, so receivedMethods lists accepted messages only.
            return false;
        }
        m_received.push_back(message.method);
        loadStart = m_gameLoadStartTime;
    }
    if (message.method == "getGameLoadStartTime") {
        // A double holds whole numbers exactly up to 2^53, so an epoch time such as 1700000000000
        // loses nothing in the cast.
        engine::ValueMap answer{{"gameLoadStartTime", engine::Value(static_cast<double>(loadStart))}};
        javaPart.callNative("getGameLoadStartTime", engine::Value(std::move(answer)));
    }
    return true;
}

int64_t GameReceiver::gameLoadStartTime() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_gameLoadStartTime;
}

void GameReceiver::setGameLoadStartTime(int64_t epochMilliseconds) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gameLoadStartTime = epochMilliseconds;
}

bool GameReceiver::isSplashScreenRemoved() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_splashScreenRemoved;
}

std::vector<std::string> GameReceiver::receivedMethods() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

}  // namespace platform
