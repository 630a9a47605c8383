#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "engine/base/Ref.h"

struct JackpotModel;

// The jackpots of the configured games and the network state that decides whether the player
// can win one. It keeps, per game id, the jackpot's model and its current value as they were
// registered; the values do not move over time. The system starts connected.
//
// Every operation is static and creates the single instance on first use. Per-game queries
// need a configured game: callers ask isJackpotConfigured first, and a lookup never adds a game.
// Main thread only.
class JackpotSystemHandler : public engine::Ref, public Singleton<JackpotSystemHandler> {
public:
    static JackpotSystemHandler* getInstance();
    bool init();
    // Start-up: keeps the map from level number to jackpot file path; the files are not read.
    static void initialize(std::map<int, std::string> jackpotFiles);

    static constexpr const char* kLastCheckTimeKey = "LAST_CHECK_TIME";
    // Going to the background (and quitting by the back button): the moment is stored, flushed,
    // as "LAST_CHECK_TIME" in seconds since the epoch.
    static void onEnterBackground();
    // The return: the jackpots are announced anew ("JACKPOT_DATA_RESET"); the values stay as
    // they were.
    static void onEnterForeground();

    static bool getConnectionState();
    static bool isJackpotConfigured(int gameId);
    static int64_t getCurrentJackpotValue(int gameId);
    static std::shared_ptr<JackpotModel> getJackpotModel(int gameId);
    static int64_t getMinJackpotValue(int gameId);
    static int64_t getMaxJackpotValue(int gameId);
    // A new cycle for the game: its value drops back to the minimum.
    static void restartJackpot(int gameId);

    // Stand-ins for the jackpot files and the network poll: the model is kept under its game
    // id (replacing an earlier one) with a current value within its bounds; the connection
    // state is what the next queries report.
    static void registerJackpot(const std::shared_ptr<JackpotModel>& model, int64_t currentValue);
    static void setConnectionState(bool isConnected);

    static constexpr const char* kJackpotDataResetEvent = "JACKPOT_DATA_RESET";
    // Level id to the path of its jackpot file. It keeps the map and announces the reset
    // ("JACKPOT_DATA_RESET", no user data) so that the counters show the current values again;
    // the files are not read and the jackpots do not restart.
    static void reinnitializeJackpots(const std::map<int, std::string>& jackpotFiles);
    static const std::map<int, std::string>& getJackpotFiles() { return getInstance()->m_jackpotFiles; }

private:
    friend class Singleton<JackpotSystemHandler>;
    struct Jackpot {
        std::shared_ptr<JackpotModel> model;
        int64_t currentValue = 0;
    };

    JackpotSystemHandler() = default;
    ~JackpotSystemHandler() override = default;

    const Jackpot& jackpot(int gameId) const;

    bool m_isConnected = true;
    std::map<int32_t, Jackpot> m_jackpots;
    std::map<int, std::string> m_jackpotFiles;
};
