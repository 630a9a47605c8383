#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/base/Ref.h"

class JackpotHandler;
struct JackpotModel;

// The simulated progressive jackpots: one JackpotHandler per game whose jackpot file parsed,
// the 60-second check that lets other players win a cycle that runs out, the catch-up of the
// time the app was away, and the 20-second network poll whose answer decides whether the
// player can win and whether the widgets show numbers. There is no server: values and the
// catch-up trust the device clock.
//
// Every operation is static and creates the single instance on first use (empty, connected).
// Per-game queries need a configured game: callers ask isJackpotConfigured first, and a lookup
// never adds a game. destroyInstance frees every handler with its timers, so the next launch in
// the same process starts from nothing. Main thread only.
class JackpotSystemHandler : public engine::Ref, public Singleton<JackpotSystemHandler> {
public:
    static constexpr const char* kLastCheckTimeKey = "LAST_CHECK_TIME";
    static constexpr const char* kJackpotDataResetEvent = "JACKPOT_DATA_RESET";
    static constexpr const char* kJackpotInternetStateEvent = "JACKPOT_INTERNET_STATE";
    static constexpr float kCheckInterval = 60.0f;
    static constexpr float kConnectionPollInterval = 20.0f;

    // --- Life cycle ----------------------------------------------------------------------------
    static JackpotSystemHandler* getInstance();
    static void destroyInstance();
    bool init();
    // Start-up, with the map from game id to its jackpot file: loads the jackpots, catches up on
    // the time since the last run, checks the network at once and starts its poll. It posts no
    // "JACKPOT_DATA_RESET".
    static void initialize(std::map<int, std::string> jackpotFiles);
    // The lobby's reload: every jackpot anew (an unchanged game keeps its running cycle), the
    // check restarted, then "JACKPOT_DATA_RESET".
    static void reinnitializeJackpots(const std::map<int, std::string>& jackpotFiles);
    // Going to the background (and quitting by the back button): "LAST_CHECK_TIME" stored and
    // flushed, the check stopped; the poll and pending fake wins stay.
    static void onEnterBackground();
    // The return: the catch-up, the check restarted, then "JACKPOT_DATA_RESET".
    static void onEnterForeground();

    // --- Queries -------------------------------------------------------------------------------
    static bool getConnectionState();
    static bool isJackpotConfigured(int gameId);
    static int64_t getCurrentJackpotValue(int gameId);
    static std::shared_ptr<JackpotModel> getJackpotModel(int gameId);
    static int64_t getMinJackpotValue(int gameId);
    static int64_t getMaxJackpotValue(int gameId);
    static int getJackpotRemainingTime(int gameId);
    // The player's win was presented: a new cycle at now, then "JACKPOT_DATA_RESET".
    static void restartJackpot(int gameId);

    // --- Steps (public for the handlers and for tests that drive one step) ---------------------
    void _checkJackpotWinStatus(float dt);
    void _checkConnection(float dt);
    void _postFakePlayerWonNotification(int gameId, int64_t amount);
    // The catch-up over minutesAway minutes of a cycle that had run minutesSpent whole minutes.
    void _simulateAndGetCurrentMinutesSpentForJackpot(int gameId, float probability, int minutesSpent, int minutesAway);

private:
    friend class Singleton<JackpotSystemHandler>;

    JackpotSystemHandler() = default;
    ~JackpotSystemHandler() override;

    void _loadJackpotData(const std::map<int, std::string>& jackpotFiles);
    void _reinnitializeJackpotData(const std::map<int, std::string>& jackpotFiles);
    void _onEnterForeground();
    void _onEnterBackground();
    void _saveLastCheckTime();
    double _getLastCheckTime(double defaultValue) const;
    void _scheduleCheck();
    void _postResetNotification();
    void _postInternetStateNotification();

    bool _isJackpotConfigured(int gameId) const;
    std::shared_ptr<JackpotModel> _getJackpotModel(int gameId) const;
    JackpotHandler* _getJackpotHandler(int gameId) const;

    bool m_isConnected = true;
    std::map<int32_t, std::shared_ptr<JackpotHandler>> m_jackpotHandlers;
};
