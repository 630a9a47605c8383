#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class KeyValueStore;
}

// Counts what the player does on each machine between two reports (spins, seconds, the sums bet
// and won) in the key-value store, so the counts survive a restart, and reports them to
// analytics level by level, setting each reported counter back to zero. Main thread only.
//
// Per-level keys are "<counter>_<level index>". A stored sum that is not a number counts as 0
// with one log line; the next addition or report rewrites it.
class PlayerActionsManager {
public:
    static constexpr const char* kSpinsCounter = "Spins";
    static constexpr const char* kTimeSpentCounter = "TimeSpent";
    static constexpr const char* kTotalBetCounter = "TotalBet";
    static constexpr const char* kTotalWinCounter = "TotalWin";
    static constexpr const char* kFirstRunNoOfSpins = "FirstRunNoOfSpins";
    static constexpr const char* kLoadTimeEvent = "LoadTime";

    // Where the events go; the application's sink is the analytics entry point.
    class IAnalyticsSink {
    public:
        virtual ~IAnalyticsSink() = default;
        virtual void postCustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters,
                                     bool sendNow) = 0;
        virtual void postCustomEvent(const std::string& name, const std::string& value, bool sendNow) = 0;
        virtual void endGameAnalyticsSession() = 0;
    };

    // The engine's key-value store; events go to AnalyticsHandler.
    PlayerActionsManager();
    // The store must outlive this object.
    PlayerActionsManager(engine::KeyValueStore* store, std::shared_ptr<IAnalyticsSink> analytics);

    void addToUserSpinCount(int levelIndex);
    // The stored seconds count whole: 2.9 stored and 5 added store 7.
    void addToTimeSpentInLevel(long seconds, int levelIndex);
    void addToBetAmount(long long amount, int levelIndex);
    void addToWinAmount(long long amount, int levelIndex);
    void logLoadingTime(float seconds) const;
    // Reports and clears the counters of every level of the catalogue, then ends the analytics
    // session. "FirstRunNoOfSpins" goes out in the first report of each application version only.
    void logUserActions();

    // "<counter>_<level index>".
    static std::string getKey(const char* counterName, int levelIndex);
    // The key of the first-report flag of an application version.
    static std::string getFirstRunKey(const std::string& appVersion);

private:
    long long readSum(const std::string& key) const;
    // Whole seconds; 0 for damage, which `damaged` then reports.
    long readSeconds(const std::string& key, bool* damaged = nullptr) const;
    void addToSum(const char* counterName, long long amount, int levelIndex);

    engine::KeyValueStore* m_store;
    std::shared_ptr<IAnalyticsSink> m_analytics;
};
