#pragma once

#include <cstdint>

#include "commonui/BasicNotification.h"

namespace engine::ui {
class ImageView;
}

// The in-game banner that tells the player their new leaderboard rank. Its background and shine
// grow with the message, so a long rank still sits inside the banner.
class LeaderboardNotificationRank : public BasicNotification {
public:
    static constexpr const char* kName = "LeaderboardNotificationRank";
    static constexpr const char* kScene = "NotificationRank.csb";
    static constexpr const char* kTextKey = "LEADERBOARD_NOTIFICATION_RANK_TXT";

    // Null when the scene cannot be set up or its message label has no width.
    static LeaderboardNotificationRank* create(int64_t rank);
    bool init(int64_t rank);
    // The banner's own place in its scene, moved by the offset.
    void alignIntoParentNode(engine::Node* parent, const engine::Vec2& offset) override;

private:
    LeaderboardNotificationRank();
};
