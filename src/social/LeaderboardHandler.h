#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "services/config/iParseHandler.h"
#include "social/Leaderboard/sLeaderboardData.h"
#include "social/Leaderboard/sLocalNotificationData.h"

namespace engine {
class Node;
class Value;
}

using LeaderboardDataLoadedCallback = std::function<void(bool success, const std::string& message)>;
using LeaderboardPopupCloseCallback = std::function<void()>;

// The only client of the backend's "Leaderboard" table: the player's own row (read, created,
// updated, deleted), the richest players, the player's rank by coins, and the leaderboard's
// reminder records of "LocalNotifications". Every request goes through ParseHandler; each kind
// of request has one callback slot, so a second request before the first answer takes over the
// first one's callback, and every callback is called at most once. Main thread only.
class LeaderboardHandler : public Singleton<LeaderboardHandler>, private iParseHandler {
public:
    using TopNCallback = std::function<void(LeaderboardHandler*, const std::vector<sLeaderboardData>&, bool)>;
    using PlayerDataCallback = std::function<void(LeaderboardHandler*, const sLeaderboardData*, bool)>;
    using PostCallback = std::function<void(LeaderboardHandler*, bool)>;
    using DeleteCallback = std::function<void(LeaderboardHandler*, bool)>;
    using RankCallback = std::function<void(LeaderboardHandler*, int64_t)>;

    static constexpr const char* kTableName = "Leaderboard";
    static constexpr const char* kTablePath = "classes/Leaderboard";
    static constexpr const char* kNotificationsPath = "classes/LocalNotifications";
    static constexpr const char* kCantLoadErrorKey = "LEADERBOARD/ERRORS/CANT_LOAD_LEADERBOARD";
    static constexpr const char* kNotificationTextPrefix = "LEADERBOARD/NOTIFICATIONS/";
    static constexpr int64_t kMaxRows = 1000;

    // Start-up: keeps the device identifier as the player's id and asks for the player's row and
    // the reminder records.
    static void initialize(const std::string& playerId);
    static bool isInitialized() { return hasInstance() && getInstance()->m_isInitialized; }
    static const std::string& getCurrentPlayerId();

    // N is clamped to 1..1000 and the offset to 0 and more, each with a log line when outside.
    static void loadTopN(int64_t count, int64_t offset, const TopNCallback& callback);
    // Uploads the row (its player id is the handler's); the player's row is looked up first when
    // it was not yet, and a failed look-up answers false with nothing uploaded.
    static void postProgress(const sLeaderboardData& row, const PostCallback& callback);
    static void loadPlayerData(const PlayerDataCallback& callback);
    static void deleteProgress(const DeleteCallback& callback);
    // The rank is one more than the number of rows with more coins; -1 when the request failed.
    static void getPlayerRank(int64_t score, const RankCallback& callback);
    // Registers one device reminder per loaded record, its placeholders filled in.
    static void scheduleNotifications(int64_t rank, int32_t level, int64_t coins);
    // A null container is a caller's error.
    static void showLeaderboardPopup(engine::Node* container, unsigned int rowCount,
                                     const LeaderboardDataLoadedCallback& onDataLoaded,
                                     const LeaderboardPopupCloseCallback& onClose);
    static void invalidateLeaderboardLoadCallback() { getInstance()->m_topNCallback = nullptr; }
    static void invalidatePlayerDataLoadCallback() { getInstance()->m_playerDataCallback = nullptr; }
    static void invalidatePlayerRankCallback() { getInstance()->m_rankCallback = nullptr; }

    // The row text sent by POST and PUT, stamped with the current time.
    std::string getPostData(const sLeaderboardData& row) const;
    const std::map<std::string, sLocalNotificationData>& getNotifications() const { return m_notifications; }
    bool isPlayerDataGot() const { return m_bPlayerDataGot; }
    const std::string& getParseId() const { return m_parseID; }

    // Readers of outside rows: a member of another type is read by the engine's conversions.
    static sLeaderboardData parseRow(const engine::Value& row);
    static sLocalNotificationData parseNotification(const engine::Value& record);

private:
    friend class Singleton<LeaderboardHandler>;
    LeaderboardHandler() = default;
    ~LeaderboardHandler() override = default;

    void parseDataRetrievedSuccess(const std::string& tag, const engine::Value& value) override;
    void parseDataRetrievedFailed(const std::string& error) override;
    void failed(const std::string& tag);
    // False, the request failed at once, while the backend client is not set up.
    bool canSend(const std::string& tag);

    void requestPlayerData();
    void postPlayerProgress(const sLeaderboardData& row);
    void onTopN(const engine::Value& results);
    void onPlayerData(const engine::Value& results);
    void onNotifications(const engine::Value& results);

    bool m_isInitialized = false;
    bool m_bPlayerDataGot = false;
    std::string m_playerID;
    std::string m_parseID;
    bool m_isPostInProgress = false;
    TopNCallback m_topNCallback;
    PlayerDataCallback m_playerDataCallback;
    PostCallback m_postCallback;
    DeleteCallback m_deleteCallback;
    RankCallback m_rankCallback;
    std::map<std::string, sLocalNotificationData> m_notifications;
};
