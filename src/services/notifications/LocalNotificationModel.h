#pragma once

#include <string>

// One pending reminder for the device to show while the app is not running.
class LocalNotificationModel {
public:
    LocalNotificationModel() = default;

    const std::string& getKey() const { return m_key; }
    void setKey(const std::string& key) { m_key = key; }
    const std::string& getBodyText() const { return m_bodyText; }
    void setBodyText(const std::string& bodyText) { m_bodyText = bodyText; }
    long getTimeStamp() const { return m_timeStamp; }  // seconds since the epoch, when registered
    void setTimeStamp(long timeStamp) { m_timeStamp = timeStamp; }
    double getDelay() const { return m_delay; }  // seconds from registration; always above 0
    void setDelay(double delay) { m_delay = delay; }
    bool getShouldLoop() const { return m_shouldLoop; }  // the device repeats it every delay
    void setShouldLoop(bool shouldLoop) { m_shouldLoop = shouldLoop; }

private:
    std::string m_key;
    std::string m_bodyText;
    long m_timeStamp = 0;
    double m_delay = 0;
    bool m_shouldLoop = false;
};
