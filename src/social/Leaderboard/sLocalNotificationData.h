#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One leaderboard reminder of the backend's "LocalNotifications" table: its id is also the key
// of the device notification, its texts are already localized.
struct sLocalNotificationData {
    static constexpr const char* kNoText = "<NO TEXT SET>";

    std::string notificationId;
    std::vector<std::string> texts;
    int32_t intervalSeconds = 0;
    std::string module;

    // One of the texts, drawn from lrand48; kNoText without texts.
    std::string getRandomText() const;
};
