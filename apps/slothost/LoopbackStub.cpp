/*
 * Serves the game's analytics, table, leaderboard and file requests over HTTP on the loopback
 * address, from data held in memory. start reads and packs the files, binds a free port, builds
 * the tables whose URLs contain that port, and only then starts the listening thread. From there
 * handle takes the requests one at a time, counts them, lets answer choose the reply and tells the
 * observer. The prepared data stays fixed while the server runs; the leaderboard rows and the
 * counters change. stop waits for the loop to end and joins its thread.
 */
#include "LoopbackStub.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "LevelArchive.h"
#include "commonui/CommonModuleUtils.h"
#include "commonui/GameCommonSettings.h"
#include "core/ConfigurationKeys.h"
#include "engine/base/Json.h"
#include "engine/services/Plist.h"
#include "engine/services/Value.h"
#include "lobby/LevelConfigHandler.h"
#include "social/LeaderboardHandler.h"

namespace fs = std::filesystem;

namespace slothost {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kGameAnalyticsPrefix = "/ga/";
constexpr const char* kParsePrefix = "/parse/";
constexpr const char* kFilesPrefix = "/files/";
constexpr const char* kMoreGamesPrefix = "/more/";
constexpr const char* kJson = "application/json";
constexpr int kStartWaitMs = 5000;
constexpr size_t kWorkers = 2;
constexpr size_t kRequestsPerConnection = 1000000;

// The backend paths the game's leaderboard client asks for, as the stub's server sees them.
std::string leaderboardPath() { return std::string(kParsePrefix) + LeaderboardHandler::kTablePath; }
std::string remindersPath() { return std::string(kParsePrefix) + LeaderboardHandler::kNotificationsPath; }

// The rest of `path` after `prefix` when it is one non-empty segment of `allowed` characters
// only; empty otherwise. The stub's routes are read this way, each request, without a regex.
std::string_view segmentAfter(std::string_view path, std::string_view prefix, bool (*allowed)(unsigned char)) {
    // A path equal to the prefix is refused too, so a match is never empty. After the prefix
    // "/parse/classes/" the path "/parse/classes/Table_1" gives "Table_1", while
    // "/parse/classes/a/b" gives nothing, as '/' is no allowed character. The result points into
    // `path` and is valid only as long as that text.
    if (path.size() <= prefix.size() || path.substr(0, prefix.size()) != prefix) {
        return {};
    }
    const std::string_view rest = path.substr(prefix.size());
    return std::all_of(rest.begin(), rest.end(), allowed) ? rest : std::string_view();
}

// Spelled out as ASCII ranges, so the answer does not depend on the locale as that of std::isalnum
// does.
bool isAlphanumeric(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }
bool isNameCharacter(unsigned char c) { return isAlphanumeric(c) || c == '_'; }

fs::path shippedCatalogue(const fs::path& resources) {
    return resources / LevelConfigHandler::kResourceFolder / LevelConfigHandler::kTableFileName;
}

// The shipped catalogue's rows; false with why when it is no table.
bool readShippedRows(const fs::path& resources, engine::ValueVector& rows, std::string& why) {
    const fs::path path = shippedCatalogue(resources);
    std::string text;
    engine::Value root;
    if (!readFileBytes(path, text) || !engine::plist::parse(text, root) || !root.isMap()) {
        why = "the shipped catalogue '" + path.string() + "' cannot be read";
        return false;
    }
    const auto results = root.asValueMap().find("results");
    if (results == root.asValueMap().end() || !results->second.isVector()) {
        why = "the shipped catalogue '" + path.string() + "' has no rows";
        return false;
    }
    // `rows` is written only on success; a caller's vector stays as it was when the catalogue
    // cannot be used.
    rows = results->second.asValueVector();
    return true;
}

// A row's game id as the catalogue reads it: a row without one is game 0.
int rowLevel(const engine::Value& row) {
    // -1 marks a row that is no map. Level ids start at 0, so such a row never matches one.
    if (!row.isMap()) {
        return -1;
    }
    const auto level = row.asValueMap().find("level");
    return level == row.asValueMap().end() || level->second.isNull() ? 0 : level->second.asInt();
}

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// The size is passed along, so text with a null character inside is written whole.
void writeText(JsonWriter& writer, const std::string& text, bool key) {
    const auto size = static_cast<rapidjson::SizeType>(text.size());
    if (key) {
        writer.Key(text.data(), size);
    } else {
        writer.String(text.data(), size);
    }
}

// Writes a value and, by recursion, whatever it contains. The integer types share one 64-bit path,
// and both kinds of map become JSON objects.
void writeValue(JsonWriter& writer, const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::None:
            writer.Null();
            break;
        case engine::Value::Type::Byte:
        case engine::Value::Type::Integer:
        case engine::Value::Type::Unsigned:
        case engine::Value::Type::Int64:
            writer.Int64(value.asInt64());
            break;
        case engine::Value::Type::Float:
        case engine::Value::Type::Double:
            writer.Double(value.asDouble());
            break;
        case engine::Value::Type::Boolean:
            writer.Bool(value.asBool());
            break;
        case engine::Value::Type::String:
            writeText(writer, value.asString(), false);
            break;
        case engine::Value::Type::Vector:
            writer.StartArray();
            for (const engine::Value& element : value.asValueVector()) {
                writeValue(writer, element);
            }
            writer.EndArray();
            break;
        case engine::Value::Type::Map:
            writer.StartObject();
            for (const auto& [key, member] : value.asValueMap()) {
                writeText(writer, key, true);
                writeValue(writer, member);
            }
            writer.EndObject();
            break;
        case engine::Value::Type::IntKeyMap:
            writer.StartObject();
            for (const auto& [key, member] : value.asIntKeyMap()) {
                // JSON member names are text, so the integer key 5 is written as "5".
                writeText(writer, std::to_string(key), true);
                writeValue(writer, member);
            }
            writer.EndObject();
            break;
    }
}

std::string jsonText(const engine::Value& value) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writeValue(writer, value);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// A file column of a backend row, as the backend sends it.
engine::Value fileObject(const std::string& name, const std::string& url) {
    return engine::Value(engine::ValueMap{{"__type", engine::Value("File")},
                                          {"name", engine::Value(name)},
                                          {"url", engine::Value(url)}});
}

// A reply before it is copied into the server's response. `route` is a label for the observer and
// is not sent to the client.
struct Answer {
    std::string route;
    int status = 404;
    std::string body;
    std::string contentType = "text/plain";
};

Answer notFound(const std::string& route) { return {route, 404, "not found", "text/plain"}; }

// The backend's own error answer for a request it cannot read.
Answer badRequest(const std::string& route) { return {route, 400, R"({"code":107,"error":"invalid JSON"})", kJson}; }

std::string writeDocument(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The stub's "Leaderboard" table: the rows the game created, as the backend keeps them, in memory
// for one run. Only the server's workers touch it, one request at a time.
class LeaderboardTable {
public:
    // Chooses by path and then by method: the table's own path takes GET and POST, a path with a
    // known row id takes PUT and DELETE. Other combinations fall through to the plain 404, while
    // an unknown id gets the backend's JSON error.
    Answer answer(const httplib::Request& request) {
        static const std::string rowPrefix = leaderboardPath() + "/";
        if (request.path == leaderboardPath()) {
            if (request.method == "GET") {
                return query(request);
            }
            if (request.method == "POST") {
                return create(request.body);
            }
        } else if (const std::string_view id = segmentAfter(request.path, rowPrefix, isAlphanumeric); !id.empty()) {
            const auto row =
                std::find_if(m_rows.begin(), m_rows.end(), [id](const Row& r) { return r.id == id; });
            if (row == m_rows.end()) {
                return {kRoute, 404, R"({"code":101,"error":"Object not found."})", kJson};
            }
            if (request.method == "PUT") {
                return update(*row, request.body);
            }
            if (request.method == "DELETE") {
                m_rows.erase(row);
                return {kRoute, 200, "{}", kJson};
            }
        }
        return notFound(kRoute);
    }

private:
    static constexpr const char* kRoute = "leaderboard";
    // One fixed date for each row and change, so equal requests get equal answers in each run.
    static constexpr const char* kDate = "2023-11-14T22:13:20.000Z";
    // `playerId` and `coins` are copies of columns in `json`, kept for filtering and sorting,
    // while `json` is what a query sends back. They must change together, which is why rows are
    // filled through readRow.
    struct Row {
        std::string id;
        std::string playerId;
        double coins = 0;
        std::string json;
    };

    // The row's object with its id, or false when the body is no JSON object.
    static bool readRow(const std::string& body, const std::string& id, Row& row) {
        rapidjson::Document document;
        if (!engine::parseJson(document, body).empty() || !document.IsObject()) {
            return false;
        }
        const auto player = document.FindMember("player_id");
        const auto coins = document.FindMember("coins");
        row.id = id;
        // A missing or wrongly typed column reads as "" or 0 here and does not refuse the request;
        // `json` still carries what the client sent.
        row.playerId = player != document.MemberEnd() && player->value.IsString() ? player->value.GetString() : "";
        row.coins = coins != document.MemberEnd() && coins->value.IsNumber() ? coins->value.GetDouble() : 0;
        // The table's id takes the place of one sent by the client. AddMember does not look for an
        // existing member, so without the removal the object would hold the name twice.
        document.RemoveMember("objectId");
        document.AddMember("objectId", rapidjson::Value(id.c_str(), document.GetAllocator()), document.GetAllocator());
        row.json = writeDocument(document);
        return true;
    }
    Answer create(const std::string& body) {
        Row row;
        // m_lastId only grows, so an id is not given out again after its row is deleted; a refused
        // body uses up a number too. The id must stay purely alphanumeric, or answer would not
        // recognise it in a row's path.
        if (!readRow(body, "hostRow" + std::to_string(++m_lastId), row)) {
            return badRequest(kRoute);
        }
        m_rows.push_back(row);
        return {kRoute, 201, R"({"createdAt":")" + std::string(kDate) + R"(","objectId":")" + row.id + R"("})", kJson};
    }
    Answer update(Row& row, const std::string& body) {
        // Read into a separate Row, so a bad body leaves the stored one untouched. A good one
        // replaces the stored object whole: columns that the body does not name are gone
        // afterwards.
        Row changed;
        if (!readRow(body, row.id, changed)) {
            return badRequest(kRoute);
        }
        row = changed;
        return {kRoute, 200, R"({"updatedAt":")" + std::string(kDate) + R"("})", kJson};
    }
    // A whole-number parameter; the fallback when it is missing or not plain digits.
    static size_t number(const httplib::Request& request, const char* name, size_t fallback) {
        const std::string text = request.get_param_value(name);
        // The limit of nine digits keeps std::stoul in range: 999999999 fits into 32 bits, while a
        // much longer text would make it throw.
        if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), [](unsigned char c) {
                return c >= '0' && c <= '9';
            })) {
            return fallback;
        }
        return static_cast<size_t>(std::stoul(text));
    }
    static Answer results(const std::vector<const Row*>& rows, const std::string& extra = "") {
        // `extra` lands between the closing bracket and the closing brace, so it has to bring its
        // own comma: no rows and a count of 3 give {"results":[],"count":3}.
        std::string text = R"({"results":[)";
        for (size_t i = 0; i < rows.size(); ++i) {
            text += (i ? "," : "") + rows[i]->json;
        }
        return {kRoute, 200, text + "]" + extra + "}", kJson};
    }
    // Answers one of three kinds of query, tried in this order: the rows of one player, a count,
    // or a page of the table sorted by coins. A player_id filter therefore wins over "count" and
    // takes no notice of "skip" and "limit".
    Answer query(const httplib::Request& request) const {
        rapidjson::Document where;
        const bool hasWhere = request.has_param("where");
        if (hasWhere && (!engine::parseJson(where, request.get_param_value("where")).empty() || !where.IsObject())) {
            return badRequest(kRoute);
        }
        std::vector<const Row*> rows;
        if (hasWhere && where.HasMember("player_id")) {
            const rapidjson::Value& player = where["player_id"];
            for (const Row& row : m_rows) {
                // A player_id filter that is no string, such as an operator object, matches no row
                // and gives an empty list.
                if (player.IsString() && row.playerId == player.GetString()) {
                    rows.push_back(&row);
                }
            }
            return results(rows);
        }
        if (request.has_param("count")) {
            const rapidjson::Value* above = nullptr;
            if (hasWhere && where.HasMember("coins") && where["coins"].IsObject() && where["coins"].HasMember("$gt") &&
                where["coins"]["$gt"].IsNumber()) {
                above = &where["coins"]["$gt"];
            }
            int count = 0;
            for (const Row& row : m_rows) {
                // The ?: applies to the whole || test, so without a "$gt" bound each row counts.
                // With rows of 50, 80 and 80 coins and a bound of 50 the count is 2, since the
                // comparison is strict.
                count += above == nullptr || row.coins > above->GetDouble() ? 1 : 0;
            }
            return results({}, ",\"count\":" + std::to_string(count));
        }
        for (const Row& row : m_rows) {
            rows.push_back(&row);
        }
        // A stable sort keeps rows with equal coins in the order they were created, so successive
        // pages fit together as long as no row changes in between.
        std::stable_sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->coins > b->coins; });
        const size_t skip = number(request, "skip", 0);
        const size_t limit = number(request, "limit", 100);
        // Both cuts are limited to what is there: of 5 rows, skip 3 and limit 10 leave 2, and skip
        // 9 leaves none.
        rows.erase(rows.begin(), rows.begin() + static_cast<long>(std::min(skip, rows.size())));
        rows.resize(std::min(limit, rows.size()));
        return results(rows);
    }

    std::vector<Row> m_rows;
    int m_lastId = 0;
};

}  // namespace

// The request handler and the listening thread hold a reference to this object, so it has to stay
// in place until stop has joined the thread.
struct LoopbackStub::Impl {
    // A file the record's URLs name: the path it is served at, its route kind, its bytes.
    struct ServedFile {
        std::string path;
        std::string route;
        std::string body;
        std::string contentType;
    };

    explicit Impl(StubOptions stubOptions) : options(std::move(stubOptions)) {}

    bool prepareDownload(std::string& error);
    bool prepareMoreGames(std::string& error);
    void buildSettingsTable();
    void buildLevelsTable(const engine::ValueVector& shippedRows);
    Answer answer(const httplib::Request& request) const;
    void handle(const httplib::Request& request, httplib::Response& response);
    double serverSeconds() const;
    // True once the listening loop runs; false when it ended or did not start in time.
    bool waitUntilListening() const;

    StubOptions options;
    httplib::Server server;
    std::thread thread;
    int port = -1;
    bool started = false;
    // The listening thread sets this as its last step. It tells whoever waits that the loop is
    // over and will not start running any more.
    std::atomic<bool> listenEnded{false};
    // Atomic because the stub's getters read the counters without taking answerMutex.
    std::atomic<int> requests{0};
    std::atomic<int> refused{0};
    std::mutex answerMutex;  // one request answered at a time, whichever worker reads it
    // Separate from answerMutex, so setting an observer does not have to wait while an answer is
    // being made.
    std::mutex observerMutex;
    RequestObserver observer;
    // Set before the server's threads start and only read by them.
    engine::ValueVector shippedRows;
    std::vector<LevelPart> parts;
    std::vector<std::string> partBytes;  // moved into `files` once the port is known
    std::string buttonPicture;
    std::string levelsBody;  // empty without a download level
    engine::ValueVector settingsRows;
    std::string settingsBody;  // empty without more games
    std::vector<ServedFile> files;
    // Changed by the requests the workers answer, one at a time.
    mutable LeaderboardTable leaderboard;
};

bool LoopbackStub::Impl::prepareDownload(std::string& error) {
    // start calls this only when downloadLevel is set; the optional is read without a further
    // check.
    const int level = *options.downloadLevel;
    std::string why;
    if (!isDownloadIndexFree(options.resources, level, why)) {
        error = "download level " + std::to_string(level) + ": " + why;
        return false;
    }
    // The check above reads the same catalogue but hands back no rows. These are kept because the
    // served table repeats them in front of the new record.
    if (!readShippedRows(options.resources, shippedRows, error)) {
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(options.workFolder, ec)) {
        error = "no work folder '" + options.workFolder.string() + "'";
        return false;
    }
    // The files come from sourceLevel while the archive is made for downloadLevel, so the tile
    // sheet is also packed under the name the download is opened with.
    LevelArchive archive(options.resources, options.sourceLevel, options.resolution, *options.downloadLevel);
    if (!archive.write(options.workFolder, error)) {
        error = "level " + std::to_string(options.sourceLevel) + " cannot be packed: " + error;
        return false;
    }
    parts = archive.parts();
    for (const LevelPart& part : parts) {
        // partBytes and parts run in step: the bytes at an index belong to the part at the same
        // index, and buildLevelsTable pairs them that way.
        partBytes.emplace_back();
        if (!readFileBytes(part.archive, partBytes.back())) {
            error = "cannot read '" + part.archive.string() + "'";
            return false;
        }
    }
    const fs::path button = options.resources / "levels" / ("level" + std::to_string(options.sourceLevel)) / "gfx" /
                            options.resolution / "level_button.png";
    if (!readFileBytes(button, buttonPicture)) {
        buttonPicture.clear();  // the lobby shows its own picture for a game without one
    }
    return true;
}

bool LoopbackStub::Impl::prepareMoreGames(std::string& error) {
    const fs::path settings = options.resources / "ModuleCommonResources" / "ModuleCommonFiles" / "Settings.plist";
    std::string text;
    engine::Value root;
    if (!readFileBytes(settings, text) || !engine::plist::parse(text, root) || !root.isMap()) {
        error = "the shipped settings '" + settings.string() + "' cannot be read";
        return false;
    }
    const auto rows = root.asValueMap().find("results");
    if (rows == root.asValueMap().end() || rows->second.asValueVector().empty()) {
        error = "the shipped settings '" + settings.string() + "' have no row";
        return false;
    }
    settingsRows = rows->second.asValueVector();
    const fs::path module = options.resources / "ModuleInstallationDetectionResources";
    std::string configuration;
    if (!readFileBytes(module / "config" / "Config-android.plist", configuration)) {
        error = "the shipped games configuration cannot be read";
        return false;
    }
    std::vector<ArchiveEntry> entries;
    std::error_code ec;
    // With `ec` passed, a missing folder gives an iterator already at its end instead of an
    // exception. The list then stays empty, which is reported below.
    for (const auto& entry : fs::directory_iterator(module / "download" / options.resolution, ec)) {
        if (entry.is_regular_file(ec)) {
            entries.push_back({entry.path(), entry.path().filename().string()});
        }
    }
    // Sorted here because zip writes the entries in the order it gets them, and the directory walk
    // promises none.
    std::sort(entries.begin(), entries.end(),
              [](const ArchiveEntry& a, const ArchiveEntry& b) { return a.name < b.name; });
    const std::string zipName = "Resources-" + options.resolution + "-New.zip";
    std::string zip;
    // The three steps stop at the first failure. An empty list brings no message of its own, so
    // the colon and the detail are added only when `error` holds one.
    if (entries.empty() || !LevelArchive::zip(entries, options.workFolder / zipName, error) ||
        !readFileBytes(options.workFolder / zipName, zip)) {
        error = "the promoted games' pictures cannot be packed" + (error.empty() ? "" : ": " + error);
        return false;
    }
    // A served path contains no port, so these files can be listed before one is bound. Only the
    // settings row that leads the game to them has to wait for buildSettingsTable.
    files.push_back({std::string(kMoreGamesPrefix) + "Config-android.plist", "more config", configuration,
                     "application/xml"});
    files.push_back({std::string(kMoreGamesPrefix) + zipName, "more resources", zip, "application/zip"});
    return true;
}

void LoopbackStub::Impl::buildSettingsTable() {
    // The first row can be changed without a check because prepareMoreGames refuses settings
    // without rows. Its other columns are served as shipped.
    engine::ValueVector rows = settingsRows;
    rows[0].asValueMap()["MoreGamesPath"] =
        engine::Value("http://" + std::string(kHost) + ":" + std::to_string(port) + kMoreGamesPrefix);
    settingsBody = jsonText(engine::Value(engine::ValueMap{{"results", engine::Value(std::move(rows))}}));
}

// Needs the bound port and the packed parts, so it runs between the bind and the start of the
// thread. It adds one record to the shipped rows and lists each file that the record's URLs name.
void LoopbackStub::Impl::buildLevelsTable(const engine::ValueVector& rows) {
    const int level = *options.downloadLevel;
    // `folder` begins and ends with a slash, so base + folder + name is a URL whose path is
    // exactly folder + name. answer compares paths for equality, so the two must be put together
    // alike.
    const std::string folder = std::string(kFilesPrefix) + "level" + std::to_string(level) + "/";
    const std::string base = "http://" + std::string(kHost) + ":" + std::to_string(port);
    const std::string platform = CommonModuleUtils::getDevicePlatform();
    // The row column each part is fetched through, as the catalogue names them.
    const std::map<std::string, std::string> columns{{"gfx", "LevelBundle_" + options.resolution},
                                                     {"common", "LevelBundle_Common"},
                                                     {"sfx", "sfx_" + platform}};
    engine::ValueMap record{{"objectId", engine::Value("hostLevel" + std::to_string(level))},
                            {"level", engine::Value(level)},
                            {"level_index", engine::Value(level)},
                            {"LevelName", engine::Value("Download " + std::to_string(level))},
                            {"MinRequiredEngineVersion", engine::Value("1.0.0")},
                            {"platform", engine::Value("all")},
                            {"isResourceLocal", engine::Value(false)},
                            {"bundle_version", engine::Value(1)},
                            {"UnlockStars", engine::Value(0)},
                            {"updatedAt", engine::Value("2023-11-14T22:13:20.000Z")}};
    const std::string count = std::to_string(parts.size());
    for (size_t k = 0; k < parts.size(); ++k) {
        // at() throws for a tag without a column, so a new kind of part in LevelArchive needs an
        // entry in `columns` as well.
        const std::string column = columns.at(parts[k].tag);
        const std::string name = column + ".zip";
        // The bytes are moved out of partBytes, so this can run only once for a prepared download.
        // The route labels count from one: "part 1/3" to "part 3/3".
        files.push_back({folder + name, "part " + std::to_string(k + 1) + "/" + count, std::move(partBytes[k]),
                         "application/zip"});
        record[column] = fileObject(name, base + folder + name);
    }
    // Without a picture neither the file nor the column is added, so the record does not name a
    // URL that would answer 404.
    if (!buttonPicture.empty()) {
        const std::string column = "LevelButton_" + options.resolution;
        files.push_back({folder + column + ".png", "button", buttonPicture, "image/png"});
        record[column] = fileObject(column + ".png", base + folder + column + ".png");
    }
    engine::ValueVector results = rows;
    results.emplace_back(std::move(record));
    // Turned into text once; each request for the table gets this same body.
    levelsBody = jsonText(engine::Value(engine::ValueMap{{"results", engine::Value(std::move(results))}}));
}

double LoopbackStub::Impl::serverSeconds() const {
    // A clock given in the options replaces the system clock, which lets a caller fix the time
    // that the analytics answer reports.
    if (options.clockSeconds) {
        return options.clockSeconds();
    }
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// "init" or "events" of a path "/ga/<key>/init" or "/ga/<key>/events" (a key without '/');
// empty for any other path.
std::string_view gameAnalyticsCall(std::string_view path) {
    // For "/ga/abc/init" `rest` is "abc/init", the slash stands at 3 and the call is "init". An
    // empty key puts the slash at 0 and is refused. With a further slash, as in "abc/x/init", the
    // remainder "x/init" equals neither word.
    const std::string_view prefix = kGameAnalyticsPrefix;
    const std::string_view rest = path.substr(0, prefix.size()) == prefix ? path.substr(prefix.size()) : std::string_view();
    const size_t slash = rest.find('/');
    if (slash == 0 || slash == std::string_view::npos) {
        return {};
    }
    const std::string_view call = rest.substr(slash + 1);
    return call == "init" || call == "events" ? call : std::string_view();
}

// Tries analytics, then the backend tables, then the served files. Each path under the backend
// prefix is settled inside its own block, with a JSON 404 at the end, so it never reaches the file
// list.
Answer LoopbackStub::Impl::answer(const httplib::Request& request) const {
    static const std::string tablePrefix = std::string(kParsePrefix) + "classes/";
    const std::string& path = request.path;
    if (const std::string_view call = request.method == "POST" ? gameAnalyticsCall(path) : std::string_view();
        !call.empty()) {
        if (call == "events") {
            return {"ga events", 200, "{}", kJson};
        }
        const double seconds = serverSeconds();
        // A clock that is no date (not finite, or beyond any calendar) is answered as 0.
        const bool usable = std::isfinite(seconds) && std::fabs(seconds) < 1.0e15;
        // Converting a double outside the integer's range is undefined, so the check has to come
        // before the cast. floor rounds down below zero too: -0.5 gives -1.
        const int64_t whole = usable ? static_cast<int64_t>(std::floor(seconds)) : 0;
        return {"ga init", 200, R"({"enabled":true,"server_ts":)" + std::to_string(whole) + "}", kJson};
    }
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    if (path.rfind(kParsePrefix, 0) == 0) {
        const std::string_view table =
            request.method == "GET" ? segmentAfter(path, tablePrefix, isNameCharacter) : std::string_view();
        // An empty levelsBody means that no download level was asked for; the table then answers
        // 404 and not an empty list. settingsBody works the same way.
        if (!table.empty() && table == LevelConfigHandler::kTableName && !levelsBody.empty()) {
            return {"levels", 200, levelsBody, kJson};
        }
        if (!table.empty() && table == GameCommonSettings::kTableName && !settingsBody.empty()) {
            return {"settings", 200, settingsBody, kJson};
        }
        // The added slash keeps out a longer name that merely begins like the leaderboard's path.
        if (path == leaderboardPath() || path.rfind(leaderboardPath() + "/", 0) == 0) {
            // The table is mutable, so this const method can change it. The lock that handle holds
            // is what keeps such changes to one request at a time.
            return leaderboard.answer(request);
        }
        if (request.method == "GET" && path == remindersPath()) {
            // No reminder records are configured: an empty table, honestly.
            return {"notifications", 200, R"({"results":[]})", kJson};
        }
        return {"table", 404, R"({"code":101,"error":"not here"})", kJson};
    }
    if (request.method == "GET") {
        for (const ServedFile& file : files) {
            if (file.path == path) {
                return {file.route, 200, file.body, file.contentType};
            }
        }
    }
    return notFound("other");
}

void LoopbackStub::Impl::handle(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard<std::mutex> turn(answerMutex);
    // Counted under the lock, so the numbers follow the order of the answers. With maxRequests 3
    // the fourth request is the first one refused; refused requests are part of `requests` as
    // well.
    const int number = ++requests;
    Answer made;
    if (number > options.maxRequests) {
        ++refused;
        made = {"refused", 503, "too many requests", "text/plain"};
    } else {
        made = answer(request);
    }
    response.status = made.status;
    response.set_content(made.body, made.contentType.c_str());
    // Held while the observer runs, so once setRequestObserver returns, the old observer is no
    // longer being called. An observer must not call setRequestObserver itself, as this mutex
    // cannot be locked twice by one thread.
    const std::lock_guard<std::mutex> lock(observerMutex);
    if (observer) {
        observer(made.route, made.status);
    }
}

LoopbackStub::LoopbackStub(StubOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

// The thread must be joined before the members go: it uses them, and destroying a std::thread that
// is still joinable terminates the process.
LoopbackStub::~LoopbackStub() { stop(); }

bool LoopbackStub::start(std::string& error) {
    Impl& impl = *m_impl;
    // `started` is not reset by stop, so a stub that has run cannot be started a second time.
    if (impl.started) {
        error = "the stub was started before";
        return false;
    }
    // The preparation comes before the bind, so a missing level or file is reported without a port
    // having been taken.
    if (impl.options.downloadLevel && !impl.prepareDownload(error)) {
        return false;
    }
    if (impl.options.moreGames && !impl.prepareMoreGames(error)) {
        return false;
    }
    // Connections stay open for the next request: the host starts one transfer at a time, so one
    // connection carries its requests in the order they were started. A second worker serves a
    // client's new connection while an old one still sits open; the answers are still made one at
    // a time (`handle`), in the order the requests reach it.
    impl.server.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    impl.server.set_keep_alive_max_count(kRequestsPerConnection);
    impl.server.set_tcp_nodelay(true);
    const httplib::Server::Handler handler = [&impl](const httplib::Request& request, httplib::Response& response) {
        impl.handle(request, response);
    };
    // One pattern that matches any path sends each of these methods to handle, so unknown paths
    // are counted and observed too.
    const std::string any = ".*";
    impl.server.Get(any, handler).Post(any, handler).Put(any, handler).Patch(any, handler).Delete(any, handler);
    impl.server.Options(any, handler);
    // This takes the port, but requests are served only from listen_after_bind on. The gap is
    // where the tables that need the port number are built.
    impl.port = impl.server.bind_to_any_port(kHost);
    if (impl.port <= 0) {
        impl.port = -1;
        error = "no port can be bound on " + std::string(kHost);
        return false;
    }
    if (impl.options.downloadLevel) {
        impl.buildLevelsTable(impl.shippedRows);
    }
    if (impl.options.moreGames) {
        impl.buildSettingsTable();
    }
    // From here on the thread may read the files and the table texts, so whatever fills them has
    // to stand above this line.
    impl.started = true;
    impl.thread = std::thread([&impl] {
        impl.server.listen_after_bind();
        // Reached however the loop ended, also when it never got to run, so neither
        // waitUntilListening nor stop waits for a loop that is gone.
        impl.listenEnded = true;
    });
    if (!impl.waitUntilListening()) {
        error = "the server on " + std::string(kHost) + " did not start listening";
        // The thread exists at this point even though the server is not running, so it has to be
        // joined before the failure is returned.
        stop();
        return false;
    }
    return true;
}

bool LoopbackStub::Impl::waitUntilListening() const {
    // Ends when the loop runs, when it has already ended, or after kStartWaitMs sleeps of one
    // millisecond, so a start that fails early does not use up the whole wait.
    for (int waited = 0; !server.is_running() && !listenEnded && waited < kStartWaitMs; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server.is_running();
}

void LoopbackStub::stop() {
    Impl& impl = *m_impl;
    // There is nothing to join before the thread was started or after an earlier stop, so a second
    // call, such as the destructor's, returns here.
    if (!impl.thread.joinable()) {
        return;
    }
    // A stop before the loop runs would not reach it, so it waits for the loop; the loop ends
    // on the closed socket.
    bool stopped = false;
    while (!impl.listenEnded) {
        // is_running is looked at again each millisecond, and `stopped` makes sure the server is
        // told to stop only once while the loop winds down.
        if (!stopped && impl.server.is_running()) {
            impl.server.stop();
            stopped = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl.thread.join();
}

int LoopbackStub::port() const { return m_impl->port; }

// Holds a usable port only after start has bound one; before that the text ends in -1. The two
// URLs built on it end with a slash, because their prefixes do.
std::string LoopbackStub::baseUrl() const { return "http://" + std::string(kHost) + ":" + std::to_string(port()); }

std::string LoopbackStub::gameAnalyticsUrl() const { return baseUrl() + kGameAnalyticsPrefix; }

std::string LoopbackStub::parseUrl() const { return baseUrl() + kParsePrefix; }

bool LoopbackStub::writeConfigurationPlist(const fs::path& file) const {
    const std::string text = engine::plist::write(engine::Value(engine::ValueMap{
        {ConfigurationKeys::GA_BASE_URL, engine::Value(gameAnalyticsUrl())},
        {ConfigurationKeys::PARSE_BASE_URL_RELEASE, engine::Value(parseUrl())}}));
    // Written beside the target and then renamed over it, so a failed write leaves an existing
    // file at the target as it was.
    const fs::path partial = file.string() + ".partial";
    {
        // The block closes the stream before the rename. The flush brings a write error to light
        // here, where it can still be returned; the stream's destructor would not report it.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            return false;
        }
    }
    std::error_code ec;
    fs::rename(partial, file, ec);
    return !ec;
}

int LoopbackStub::requestCount() const { return m_impl->requests.load(); }

int LoopbackStub::refusedCount() const { return m_impl->refused.load(); }

void LoopbackStub::setRequestObserver(RequestObserver observer) {
    // The same lock that handle holds around the call, so the function is not replaced while a
    // worker is inside it.
    const std::lock_guard<std::mutex> lock(m_impl->observerMutex);
    m_impl->observer = std::move(observer);
}

bool LoopbackStub::isDownloadIndexFree(const fs::path& resources, int level, std::string& why) {
    // The tests go from cheap to costly: the range, then the bundled folder, then the catalogue,
    // which has to be read and parsed.
    if (level < 0 || level > LevelConfigHandler::kMaxLevelId) {
        why = "level " + std::to_string(level) + " lies outside 0 to " + std::to_string(LevelConfigHandler::kMaxLevelId);
        return false;
    }
    std::error_code ec;
    const fs::path bundled = resources / "levels" / ("level" + std::to_string(level));
    // symlink_status does not follow a link, so even a link to nowhere under that name counts as a
    // bundled level.
    if (fs::exists(fs::symlink_status(bundled, ec))) {
        why = "level " + std::to_string(level) + " is bundled ('" + bundled.string() + "')";
        return false;
    }
    engine::ValueVector rows;
    if (!readShippedRows(resources, rows, why)) {
        return false;
    }
    for (const engine::Value& row : rows) {
        // A row without an id reads as 0, so one such row is enough to make level 0 taken.
        if (rowLevel(row) == level) {
            why = "level " + std::to_string(level) + " is in the shipped catalogue";
            return false;
        }
    }
    return true;
}

bool LoopbackStub::shippedDayWaits(const fs::path& resources, std::map<int, int>& days, std::string& why) {
    engine::ValueVector rows;
    if (!readShippedRows(resources, rows, why)) {
        return false;
    }
    // Cleared only after the catalogue was read, so a failure leaves the caller's map as it was.
    days.clear();
    // A row waits for days when it says whether they must be in a row; a missing, null or
    // container value reads as none, as the catalogue reads it.
    auto present = [](const engine::ValueMap& row, const char* key) -> const engine::Value* {
        // The pointer leads into the row itself and is valid while `rows` is unchanged; a null
        // pointer stands for a missing or null column alike.
        const auto found = row.find(key);
        return found == row.end() || found->second.isNull() ? nullptr : &found->second;
    };
    for (const engine::Value& row : rows) {
        const int level = rowLevel(row);
        // The level is tested first because a row that is no map gives -1 and must not reach
        // asValueMap.
        if (level < 0 || present(row.asValueMap(), "UnlockDaysIsConsecutive") == nullptr) continue;
        const engine::Value* count = present(row.asValueMap(), "UnlockDays");
        const bool scalar = count != nullptr && !count->isMap() && !count->isVector() &&
                            count->getType() != engine::Value::Type::IntKeyMap;
        // Stored by level, so when two rows share one the later row's days remain. A row that has
        // the consecutive flag but no usable count is entered with 0 and is not left out.
        days[level] = scalar ? count->asInt() : 0;
    }
    return true;
}

}  // namespace slothost
