#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <string>

namespace slothost {

struct StubOptions {
    std::filesystem::path resources;   // the build's resources/ folder
    std::optional<int> downloadLevel;  // a level the catalogue offers for download, served by the stub
    std::filesystem::path workFolder;  // an existing temporary folder for the archives
    // GameAnalytics' "server_ts". Called on a server thread: it must be safe to call there
    // (the host's manual clock is the main thread's, so hand over a copy it keeps in an atomic).
    // Without one the system clock answers.
    std::function<double()> clockSeconds;
    int maxRequests = 500;
    std::string resolution = "HDR";  // the graphics folder the game downloads into
    int sourceLevel = 1;             // the bundled level whose files a download brings
    // The stub is the more-games download location: the common settings table names it, and it
    // serves the shipped games configuration and the promoted games' pictures.
    bool moreGames = false;
};

// The one server the headless host's game talks to, so that nothing leaves the machine. It
// listens on 127.0.0.1 only, on a port the system picks, and answers a fixed set of routes on
// its own threads, one request at a time, keeping each connection open for the next request:
//  - GameAnalytics: POST <ga>/<game key>/init gives {"enabled": true, "server_ts": the clock},
//    POST <ga>/<game key>/events gives 200; nothing is checked (the signature neither).
//  - the backend's tables, <parse>/classes/<name>: 404, so every module keeps its shipped copy;
//    but with a download level N, "Levels" answers the shipped catalogue's rows plus a record N
//    whose part and button URLs are the stub's, and those URLs serve level 1's parts.
//  - with moreGames, the backend's "Settings" table answers the shipped settings row with
//    "MoreGamesPath" <base>/more/, which serves "Config-android.plist" (the shipped one) and
//    "Resources-<resolution>-New.zip" (the files of the shipped download/<resolution>/ folder);
//  - the leaderboard, <parse>/classes/Leaderboard: a table kept for the run, as the backend keeps
//    it (rows created, read by player, ranked by coins, counted above a score, updated, deleted);
//    <parse>/classes/LocalNotifications: no records.
//  - anything else: 404. Past `maxRequests` requests every one gets 503 (counted as refused).
// writeConfigurationPlist gives the game the two base URLs.
class LoopbackStub {
public:
    // What one answered request was, for a trace: never a configuration value or a body.
    // Route kinds: "ga init", "ga events", "levels", "settings", "leaderboard", "notifications",
    // "table", "part <k>/<m>", "button", "more config", "more resources", "other", "refused".
    using RequestObserver = std::function<void(const std::string& route, int status)>;

    explicit LoopbackStub(StubOptions options);
    ~LoopbackStub();  // stops and joins
    LoopbackStub(const LoopbackStub&) = delete;
    LoopbackStub& operator=(const LoopbackStub&) = delete;

    // Zips the parts (with a download level), binds and serves. False with the reason, nothing
    // left running, when the download level is used, a part cannot be packed or no port is free.
    bool start(std::string& error);
    void stop();  // idempotent; the port is closed when it returns

    int port() const;            // -1 before start
    std::string baseUrl() const;  // "http://127.0.0.1:<port>"
    std::string gameAnalyticsUrl() const;  // the value for "GA_BASE_URL", with its trailing '/'
    std::string parseUrl() const;          // the value for "PARSE_BASE_URL_RELEASE", with its trailing '/'
    // A property list of "GA_BASE_URL" and "PARSE_BASE_URL_RELEASE", for the configuration store to
    // merge. False when the file cannot be written.
    bool writeConfigurationPlist(const std::filesystem::path& file) const;

    int requestCount() const;  // every request that reached a route, refused ones included
    int refusedCount() const;  // the ones past the limit
    // Called on a server thread once per answered request, one call at a time, after the
    // answer is made and before it is sent; may be set or cleared at any time but from inside
    // the observer. The host hands each call to its main thread itself, without waiting for it:
    // stop() waits for the call that runs.
    void setRequestObserver(RequestObserver observer);

    // The index may take a downloaded level: inside the catalogue's id range, not bundled
    // (resources/levels/level<n>/) and not a row of the shipped catalogue. Otherwise false with why.
    static bool isDownloadIndexFree(const std::filesystem::path& resources, int level, std::string& why);
    // The games of the shipped catalogue that open after days of play, with those days, as the
    // catalogue reads its rows; false with why when it cannot be read.
    static bool shippedDayWaits(const std::filesystem::path& resources, std::map<int, int>& days, std::string& why);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

}  // namespace slothost
