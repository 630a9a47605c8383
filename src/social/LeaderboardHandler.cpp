/*
 * Exchanges leaderboard rows and reminders with the backend through ParseHandler. An operation
 * stores its callback in a member slot for its kind and sends a request with a tag; the answer
 * comes back through parseDataRetrievedSuccess or parseDataRetrievedFailed, where the tag picks
 * the slot. A slot is emptied before its callback runs, so a callback may start the next request
 * of the same kind. There is one slot for each kind, so a second request made before the answer
 * replaces the first one's callback. Uploads depend on an earlier player lookup, which decides
 * between updating a row and creating one.
 */
#include "social/LeaderboardHandler.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <functional>

#include "commonui/CommonModuleUtils.h"
#include "commonui/LocalizationHandler.h"
#include "engine/base/Assert.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/Value.h"
#include "services/config/ParseHandler.h"
#include "services/notifications/LocalNotificationHandler.h"
#include "social/Leaderboard/LeaderboardDialog.h"

namespace {

constexpr const char* kTag = "LeaderboardHandler";
// These tags tell the answers apart: a request sent under a tag that neither
// parseDataRetrievedSuccess nor failed compares against would never reach its callback.
constexpr const char* kGetPlayerData = "get_player_data";
constexpr const char* kPostPlayerData = "post_player_data";
constexpr const char* kPutPlayerData = "put_player_data";
constexpr const char* kDeletePlayerData = "delete_player_data";
constexpr const char* kGetTopN = "get_top_n";
constexpr const char* kGetPlayerRank = "get_player_rank";
constexpr const char* kLoadNotifications = "load_notifications";
constexpr IHttpTransfer::Priority kRowPriority = IHttpTransfer::PRIORITY_HIGH;
constexpr IHttpTransfer::Priority kNotificationsPriority = IHttpTransfer::PRIORITY_NORMAL;

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

template <class Fill>
std::string writeJson(Fill fill) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    fill(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Passes the length, so a text with a zero byte inside is written whole; the writer also escapes
// quotes and backslashes.
void writeString(Writer& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

// An id from an answer becomes part of a request path: letters and digits only.
bool isSafeRowId(const std::string& id) {
    // The empty check is needed because all_of is true for an empty range. The unsigned char
    // parameter matters too: isalnum is undefined for negative values, which a plain char can
    // hold.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A missing name gives a shared null value instead of an error, so callers test isNull, isVector
// or isNumber on the result. Otherwise the reference points into `value` and must not outlive it.
const engine::Value& member(const engine::Value& value, const char* name) {
    static const engine::Value none;
    const auto& map = value.asValueMap();
    const auto found = map.find(name);
    return found == map.end() ? none : found->second;
}

using RowParser = std::function<void(sLeaderboardData&, const engine::Value&)>;

// Maps each field name of a backend record to the code that stores it. To read a new field, add an
// entry here; parseRow needs no change.
const std::map<std::string, RowParser>& rowParsers() {
    static const std::map<std::string, RowParser> parsers{
        {"objectId", [](sLeaderboardData& row, const engine::Value& v) { row.parseId = v.asString(); }},
        {"coins", [](sLeaderboardData& row, const engine::Value& v) {
             // Goes through a double, which holds every whole number exactly only up to 2^53; a
             // fraction is cut off.
             row.coins = static_cast<int64_t>(v.asDouble());
         }},
        {"stars", [](sLeaderboardData& row, const engine::Value& v) { row.stars = v.asInt(); }},
        {"gems", [](sLeaderboardData& row, const engine::Value& v) {
             row.gems = static_cast<int64_t>(v.asDouble());
         }},
        {"sessions_total", [](sLeaderboardData& row, const engine::Value& v) { row.sessionsTotal = v.asInt(); }},
        {"spins_total", [](sLeaderboardData& row, const engine::Value& v) { row.spinsTotal = v.asInt(); }},
        {"purchases", [](sLeaderboardData& row, const engine::Value& v) {
             // Purchases keep their duplicates, while platforms below go through addPlatform,
             // which drops them.
             for (const engine::Value& item : v.asValueVector()) {
                 row.purchases.push_back(item.asString());
             }
         }},
        {"platforms", [](sLeaderboardData& row, const engine::Value& v) {
             for (const engine::Value& item : v.asValueVector()) {
                 row.addPlatform(item.asString());
             }
         }},
        {"player_id", [](sLeaderboardData& row, const engine::Value& v) { row.playerId = v.asString(); }},
        {"fb_id", [](sLeaderboardData& row, const engine::Value& v) { row.fbId = v.asString(); }},
        {"game_date_last", [](sLeaderboardData& row, const engine::Value& v) {
             // The date arrives as an object with its text under "iso". Without that text
             // gameDateLast stays empty and ranks after any date when all other scores are equal.
             const engine::Value& iso = member(v, "iso");
             if (!iso.isNull()) {
                 row.gameDateLast = iso.asString();
             }
         }},
    };
    return parsers;
}

using NotificationParser = std::function<void(sLocalNotificationData&, const engine::Value&)>;

const std::map<std::string, NotificationParser>& notificationParsers() {
    static const std::map<std::string, NotificationParser> parsers{
        {"objectId", [](sLocalNotificationData& data, const engine::Value& v) { data.notificationId = v.asString(); }},
        {"interval_seconds", [](sLocalNotificationData& data, const engine::Value& v) {
             data.intervalSeconds = v.asInt();
         }},
        {"texts", [](sLocalNotificationData& data, const engine::Value& v) {
             for (const engine::Value& item : v.asValueVector()) {
                 const std::string key = LeaderboardHandler::kNotificationTextPrefix + item.asString();
                 // The key comes from the backend: one we do not ship is left out, not looked up.
                 if (!LocalizationHandler::hasLocalizedValue(key)) {
                     engine::log(engine::LogLevel::Warn, kTag, "reminder text key without a text skipped");
                     continue;
                 }
                 // The text is resolved while the record is parsed, so a language chosen later
                 // shows only after the records are loaded again.
                 data.texts.push_back(LocalizationHandler::getLocalizedValue(key, 0));
             }
         }},
        {"module", [](sLocalNotificationData& data, const engine::Value& v) { data.module = v.asString(); }},
    };
    return parsers;
}

// The clock is read in whole seconds, hence the fixed .000 for the milliseconds. With a four-digit
// year the text takes 24 characters, which fits the buffer with its closing zero.
std::string utcDateText() {
    const std::time_t now = engine::Clock::nowTime();
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%dT%H:%M:%S.000Z", &parts);
    return text;
}

}  // namespace

// Walks the fields that arrived, not the ones expected: an unknown field is ignored, and an absent
// one leaves the struct's default, such as 0 coins.
sLeaderboardData LeaderboardHandler::parseRow(const engine::Value& row) {
    sLeaderboardData data;
    for (const auto& [name, value] : row.asValueMap()) {
        const auto parser = rowParsers().find(name);
        if (parser != rowParsers().end()) {
            parser->second(data, value);
        }
    }
    return data;
}

sLocalNotificationData LeaderboardHandler::parseNotification(const engine::Value& record) {
    sLocalNotificationData data;
    for (const auto& [name, value] : record.asValueMap()) {
        const auto parser = notificationParsers().find(name);
        if (parser != notificationParsers().end()) {
            parser->second(data, value);
        }
    }
    return data;
}

// The id has to be stored before requestPlayerData, which builds its query from it. An empty id
// fails that lookup, but the reminders are still requested, as they do not depend on the player.
void LeaderboardHandler::initialize(const std::string& playerId) {
    LeaderboardHandler* instance = getInstance();
    instance->m_playerID = playerId;
    instance->m_isInitialized = true;
    instance->requestPlayerData();
    if (!instance->canSend(kLoadNotifications)) {
        return;
    }
    ParseHandler::performGetRequest(kNotificationsPath, {{"where", R"({"module":"Leaderboard"})"}},
                                    kLoadNotifications, instance, kNotificationsPriority);
}

const std::string& LeaderboardHandler::getCurrentPlayerId() { return getInstance()->m_playerID; }

// On false the failure has already been reported through failed, so callers just return. For that
// to reach the caller's callback, the callback must be in its slot before this is called; it then
// runs before the requesting method returns.
bool LeaderboardHandler::canSend(const std::string& tag) {
    if (ParseHandler::getInstance()->isInitialized()) {
        return true;
    }
    // A start without the backend's settings (a tool, a test of another part): the request
    // fails as an unreachable backend would.
    engine::log(engine::LogLevel::Warn, kTag, "no backend client set up: \"%s\" not sent", tag.c_str());
    failed(tag);
    return false;
}

void LeaderboardHandler::requestPlayerData() {
    if (m_playerID.empty()) {
        ENGINE_SOFT_ASSERT(false, "PlayerID is invalid");
        failed(kGetPlayerData);
        return;
    }
    // Built with the writer, not by joining strings, so a quote in the id cannot break the query.
    // The id abc gives {"player_id":"abc"}.
    const std::string where = writeJson([this](Writer& writer) {
        writer.StartObject();
        writer.Key("player_id");
        writeString(writer, m_playerID);
        writer.EndObject();
    });
    if (!canSend(kGetPlayerData)) {
        return;
    }
    ParseHandler::performGetRequest(kTablePath, {{"where", where}}, kGetPlayerData, this, kRowPriority);
}

void LeaderboardHandler::loadTopN(int64_t count, int64_t offset, const TopNCallback& callback) {
    ENGINE_SOFT_ASSERT(count >= 1 && count <= kMaxRows,
                       "Amount of requested records should be in [1, 1000] regarding Parse API limitation");
    ENGINE_SOFT_ASSERT(offset >= 0, "Request 'offset' parameter can't be negative");
    LeaderboardHandler* instance = getInstance();
    instance->m_topNCallback = callback;
    if (!instance->canSend(kGetTopN)) {
        return;
    }
    // The values sent are clamped whatever the asserts above do: a count of 0 goes out as 1 and an
    // offset of -5 as 0. The backend orders by coins alone, highest first; onTopN settles ties
    // among the rows it gets.
    ParseHandler::performGetRequest(kTablePath,
                                    {{"order", "-coins"},
                                     {"limit", std::to_string(std::clamp<int64_t>(count, 1, kMaxRows))},
                                     {"skip", std::to_string(std::max<int64_t>(offset, 0))}},
                                    kGetTopN, instance, kRowPriority);
}

// Uploads at once when the player's row has been looked up before; otherwise looks it up first,
// because only that tells whether a row exists to update.
void LeaderboardHandler::postProgress(const sLeaderboardData& row, const PostCallback& callback) {
    LeaderboardHandler* instance = getInstance();
    instance->m_postCallback = callback;
    if (instance->m_bPlayerDataGot) {
        instance->postPlayerProgress(row);
        return;
    }
    // Row and callback are captured by value, since the answer can arrive after the caller's
    // objects are gone. This uses the player-data slot, so it replaces a loadPlayerData callback
    // that is still waiting.
    loadPlayerData([row, callback](LeaderboardHandler* handler, const sLeaderboardData*, bool success) {
        if (success) {
            // onPlayerData has set m_bPlayerDataGot and m_parseID by now, which postPlayerProgress
            // relies on.
            handler->postPlayerProgress(row);
            return;
        }
        handler->m_postCallback = nullptr;  // answered here, never again by a later upload
        if (callback) {
            callback(handler, false);
        }
    });
}

void LeaderboardHandler::loadPlayerData(const PlayerDataCallback& callback) {
    LeaderboardHandler* instance = getInstance();
    instance->m_playerDataCallback = callback;
    instance->requestPlayerData();
}

void LeaderboardHandler::deleteProgress(const DeleteCallback& callback) {
    LeaderboardHandler* instance = getInstance();
    instance->m_deleteCallback = callback;
    // Refuses an empty id as well as a malformed one, so the path below always names a single row.
    // The assert concerns only the empty case, where no row is known; both cases answer the
    // callback with false.
    if (!isSafeRowId(instance->m_parseID)) {
        ENGINE_SOFT_ASSERT(!instance->m_parseID.empty(),
                           "Player parseID is invalid. Player might be not registred or data isn't got. Use POST");
        instance->failed(kDeletePlayerData);
        return;
    }
    if (!instance->canSend(kDeletePlayerData)) {
        return;
    }
    ParseHandler::performDeleteRequest(std::string(kTablePath) + "/" + instance->m_parseID, {}, kDeletePlayerData,
                                       instance, kRowPriority);
}

// The rank is the number of rows with more coins, plus one. For a score of 500 the filter is
// {"coins":{"$gt":500}}; if 4 rows match, onward through the answer the callback gets 5. Players
// with equal coins therefore share a rank.
void LeaderboardHandler::getPlayerRank(int64_t score, const RankCallback& callback) {
    LeaderboardHandler* instance = getInstance();
    instance->m_rankCallback = callback;
    const std::string where = writeJson([score](Writer& writer) {
        writer.StartObject();
        writer.Key("coins");
        writer.StartObject();
        writer.Key("$gt");
        writer.Int64(score);
        writer.EndObject();
        writer.EndObject();
    });
    if (!instance->canSend(kGetPlayerRank)) {
        return;
    }
    // A limit of 0 asks for no rows and count for the number of matches, so the answer stays small
    // however many players are ahead.
    ParseHandler::performGetRequest(kTablePath, {{"where", where}, {"limit", "0"}, {"count", "1"}}, kGetPlayerRank,
                                    instance, kRowPriority);
}

// The player id comes from the handler, not from row.playerId, and the date is the time of this
// call, not row.gameDateLast. Capturing `row` by reference is fine because writeJson runs the
// lambda before it returns.
std::string LeaderboardHandler::getPostData(const sLeaderboardData& row) const {
    return writeJson([this, &row](Writer& writer) {
        writer.StartObject();
        writer.Key("player_id");
        writeString(writer, m_playerID);
        writer.Key("fb_id");
        writeString(writer, row.fbId);
        writer.Key("coins");
        writer.Int64(row.coins);
        writer.Key("stars");
        writer.Int(row.stars);
        writer.Key("gems");
        writer.Int64(row.gems);
        writer.Key("sessions_total");
        writer.Int(row.sessionsTotal);
        writer.Key("spins_total");
        writer.Int(row.spinsTotal);
        writer.Key("purchases");
        writer.StartArray();
        for (const std::string& purchase : row.purchases) {
            writeString(writer, purchase);
        }
        writer.EndArray();
        writer.Key("platforms");
        writer.StartArray();
        for (const std::string& platform : row.platforms) {
            writeString(writer, platform);
        }
        writer.EndArray();
        // The backend's date type is written as an object with a type mark and the ISO text, the
        // same shape the row parser reads back.
        writer.Key("game_date_last");
        writer.StartObject();
        writer.Key("__type");
        writer.String("Date");
        writer.Key("iso");
        writeString(writer, utcDateText());
        writer.EndObject();
        writer.EndObject();
    });
}

// A known row id leads to a PUT on that row, an empty one to a POST that creates it. The lookup
// must have succeeded first, because until then an empty id does not mean that the player has no
// row.
void LeaderboardHandler::postPlayerProgress(const sLeaderboardData& row) {
    GAME_ASSERT(m_bPlayerDataGot, "Player data not requested yet!");
    const std::string body = getPostData(row);
    if (!m_parseID.empty()) {
        if (!isSafeRowId(m_parseID)) {
            engine::log(engine::LogLevel::Error, kTag, "the backend's row id is not a plain id: nothing uploaded");
            failed(kPutPlayerData);
            return;
        }
        if (!canSend(kPutPlayerData)) {
            return;
        }
        ParseHandler::performPutRequest(std::string(kTablePath) + "/" + m_parseID, {}, body, kPutPlayerData, this,
                                        kRowPriority);
        return;
    }
    // Until the first POST is answered m_parseID is still empty, so sending another would create a
    // second row for the same player. The row passed in this time is not sent.
    if (m_isPostInProgress) {
        return;  // the outstanding POST answers the post slot
    }
    if (!canSend(kPostPlayerData)) {
        return;
    }
    // Set before the request goes out, so that an answer arriving during the call can still clear
    // it.
    m_isPostInProgress = true;
    ParseHandler::performPostRequest(kTablePath, {}, body, kPostPlayerData, this, kRowPriority);
}

// Routes an answer by its tag. Queries carry their rows in the results list, while a created row's
// id and the rank count sit beside it at the top level, so those branches read `value` itself.
void LeaderboardHandler::parseDataRetrievedSuccess(const std::string& tag, const engine::Value& value) {
    const engine::Value& results = member(value, ParseHandler::kResultsKey);
    if (tag == kGetTopN) {
        onTopN(results);
    } else if (tag == kGetPlayerData) {
        onPlayerData(results);
    } else if (tag == kPostPlayerData) {
        m_isPostInProgress = false;
        if (!member(value, "createdAt").isNull()) {
            // Keeping the new row's id turns the next upload into a PUT.
            m_parseID = member(value, "objectId").asString();
        }
        // The slot is emptied before the call: a callback that starts another upload fills it
        // again, and clearing it afterwards would lose that new callback.
        if (PostCallback callback = std::exchange(m_postCallback, nullptr)) {
            callback(this, true);
        }
    } else if (tag == kPutPlayerData) {
        if (PostCallback callback = std::exchange(m_postCallback, nullptr)) {
            callback(this, true);
        }
    } else if (tag == kDeletePlayerData) {
        // Both are reset, so the next postProgress looks the player up again instead of sending a
        // PUT to the deleted row.
        m_parseID.clear();
        m_bPlayerDataGot = false;
        if (DeleteCallback callback = std::exchange(m_deleteCallback, nullptr)) {
            callback(this, true);
        }
    } else if (tag == kGetPlayerRank) {
        const engine::Value& count = member(value, "count");
        // An answer without a count counts as a failure, so the callback gets -1 and not a made-up
        // first place.
        if (!count.isNumber()) {
            failed(tag);
            return;
        }
        if (RankCallback callback = std::exchange(m_rankCallback, nullptr)) {
            callback(this, count.asInt64() + 1);
        }
    } else if (tag == kLoadNotifications) {
        onNotifications(results);
    }
}

// An answer without a list is a failure, but an empty list is a success with no rows. Entries that
// are not maps are dropped, so fewer rows than requested can arrive.
void LeaderboardHandler::onTopN(const engine::Value& results) {
    if (!results.isVector()) {
        failed(kGetTopN);
        return;
    }
    std::vector<sLeaderboardData> rows;
    for (const engine::Value& row : results.asValueVector()) {
        if (row.isMap()) {
            rows.push_back(parseRow(row));
        }
    }
    TopNCallback callback = std::exchange(m_topNCallback, nullptr);
    if (!callback) {
        return;
    }
    // Applies the full tie-break of hasBiggerScoreThen within the rows received; rows equal in all
    // its fields keep the backend's order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const sLeaderboardData& a, const sLeaderboardData& b) { return a.hasBiggerScoreThen(b); });
    callback(this, rows, true);
}

void LeaderboardHandler::onPlayerData(const engine::Value& results) {
    if (!results.isVector()) {
        failed(kGetPlayerData);
        return;
    }
    const engine::ValueVector& rows = results.asValueVector();
    const auto first = std::find_if(rows.begin(), rows.end(), [](const engine::Value& row) { return row.isMap(); });
    if (rows.empty() || first == rows.end()) {
        // No row is still a success: the player is simply not registered yet. The callback gets a
        // null row with true, and the empty id makes the next upload a POST.
        m_bPlayerDataGot = true;
        m_parseID.clear();
        if (PlayerDataCallback callback = std::exchange(m_playerDataCallback, nullptr)) {
            callback(this, nullptr, true);
        }
        return;
    }
    m_bPlayerDataGot = true;
    const sLeaderboardData row = parseRow(*first);
    // Must be stored before the callback runs, because the one from postProgress uploads at once
    // and picks PUT or POST by this id.
    m_parseID = row.parseId;
    if (PlayerDataCallback callback = std::exchange(m_playerDataCallback, nullptr)) {
        // The pointer is to a local, so the callback has to copy what it wants to keep.
        callback(this, &row, true);
    }
}

void LeaderboardHandler::onNotifications(const engine::Value& results) {
    if (!results.isVector()) {
        return;  // the records loaded before stay
    }
    // Only a valid list replaces the old records; an empty one leaves no reminders to schedule.
    m_notifications.clear();
    for (const engine::Value& record : results.asValueVector()) {
        if (!record.isMap()) {
            continue;
        }
        sLocalNotificationData data = parseNotification(record);
        // The device refuses an empty key and a delay that is not positive.
        if (data.notificationId.empty() || data.intervalSeconds <= 0) {
            engine::log(engine::LogLevel::Warn, kTag, "reminder record without an id or a positive interval skipped");
            continue;
        }
        m_notifications.emplace(data.notificationId, std::move(data));
    }
}

// Uses the records loaded so far and does nothing when there are none. Each call cancels the
// notification under a record's id before registering it anew, with a freshly drawn text and the
// current numbers.
void LeaderboardHandler::scheduleNotifications(int64_t rank, int32_t level, int64_t coins) {
    for (const auto& [id, record] : getInstance()->m_notifications) {
        LocalNotificationHandler::cancelNotification(id);
        std::string text = record.getRandomText();
        // Fills the placeholders a text may contain: with rank 7, "You are __rank__" becomes "You
        // are 7".
        CommonModuleUtils::replace(text, "__rank__", std::to_string(rank));
        CommonModuleUtils::replace(text, "__level__", std::to_string(level));
        CommonModuleUtils::replace(text, "__coins__", std::to_string(coins));
        LocalNotificationHandler::registerLocalNotification(id, text, record.intervalSeconds, true);
    }
}

// The error text is expected to be a JSON object that carries the request's tag. Without a
// readable tag nothing tells which request failed, so no slot is answered.
void LeaderboardHandler::parseDataRetrievedFailed(const std::string& error) {
    rapidjson::Document document;
    if (!engine::parseJson(document, error).empty() || !document.IsObject()) {
        return;
    }
    const auto tag = document.FindMember("tag");
    if (tag == document.MemberEnd() || !tag->value.IsString()) {
        return;
    }
    failed(std::string(tag->value.GetString(), tag->value.GetStringLength()));
}

// Answers the slot of the failed request. It also runs directly when a request is refused before
// sending or its answer has the wrong shape. The reminders' tag matches no branch: nobody waits
// for them, and the records already loaded stay.
void LeaderboardHandler::failed(const std::string& tag) {
    if (tag == kGetTopN) {
        if (TopNCallback callback = std::exchange(m_topNCallback, nullptr)) {
            callback(this, {}, false);
        }
    } else if (tag == kGetPlayerData) {
        if (PlayerDataCallback callback = std::exchange(m_playerDataCallback, nullptr)) {
            // The null row comes with false here; with true it would mean that the player has no
            // row yet.
            callback(this, nullptr, false);
        }
    } else if (tag == kPostPlayerData || tag == kPutPlayerData) {
        m_isPostInProgress = false;
        if (PostCallback callback = std::exchange(m_postCallback, nullptr)) {
            callback(this, false);
        }
    } else if (tag == kDeletePlayerData) {
        if (DeleteCallback callback = std::exchange(m_deleteCallback, nullptr)) {
            callback(this, false);
        }
    } else if (tag == kGetPlayerRank) {
        if (RankCallback callback = std::exchange(m_rankCallback, nullptr)) {
            // Real ranks start at 1, so -1 cannot be mistaken for one.
            callback(this, -1);
        }
    }
}

// Both callbacks go either to the dialog or, when it cannot be built, to reportError, so the
// caller needs no result to check.
void LeaderboardHandler::showLeaderboardPopup(engine::Node* container, unsigned int rowCount,
                                              const LeaderboardDataLoadedCallback& onDataLoaded,
                                              const LeaderboardPopupCloseCallback& onClose) {
    GAME_ASSERT(container != nullptr, "container!=nullptr");
    LeaderboardDialog* dialog = LeaderboardDialog::create(rowCount, onDataLoaded, onClose);
    if (dialog == nullptr) {
        // Without its scenes the dialog cannot show: it ends as on a panel's error.
        engine::log(engine::LogLevel::Error, kTag, "the leaderboard dialog could not be built");
        LeaderboardDialog::reportError(kCantLoadErrorKey, onDataLoaded, onClose);
        return;
    }
    if (!dialog->isClosed()) {  // a panel may have failed while the dialog was being built
        container->addChild(dialog);
    }
}
