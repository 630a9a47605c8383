/*
 * Keeps the meter states of one level as a JSON document in memory and writes the whole document
 * to that level's file after each change. The document is nested as game mode, meters object,
 * meter name, and then the state and an optional bet. initialize() has to come first: it loads the
 * file, or starts with an empty document when the file is absent or damaged. After that
 * setGameModeName() picks the branch that reads and writes use. Values are answered from memory; a
 * failed write leaves memory ahead of the file until a later one succeeds.
 */
#include "spin/meters/MeterStateSerialiser.h"

#include <string>

#include "commonui/CommonModuleUtils.h"
#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "services/analytics/AnalyticsHandler.h"

// Can be moved but not copied, as rapidjson documents forbid copying; getJsonDoc() therefore hands
// its result over by move.
struct MeterStateSerialiser::Document {
    rapidjson::Document doc;
};

namespace {

constexpr const char* kLogTag = "MeterStateSerialiser";
// The slash at the end is needed: file names are appended directly behind it.
constexpr const char* kMetersFolder = "Meters/";
// Bets are whole credit amounts; anything at or above 2^63 cannot be one.
constexpr double kBetLimit = 9223372036854775808.0;

// Counts constructions and is not lowered on destruction, so log lines of successive instances
// carry different numbers.
int g_instanceCount = 0;

const char* boolText(bool value) { return value ? "true" : "false"; }

// Puts no separator in between, so the writable path has to end in one.
std::string metersDirectory(const engine::FileUtils& fileUtils) { return fileUtils.getWritablePath() + kMetersFolder; }

// Has no default case; a value outside the listed ones falls through to the text after the switch.
const char* fileStatusText(engine::FileStatus status) {
    switch (status) {
        case engine::FileStatus::OK:
            return "OK";
        case engine::FileStatus::NotExists:
            return "NotExists";
        case engine::FileStatus::OpenFailed:
            return "OpenFailed";
        case engine::FileStatus::ReadFailed:
            return "ReadFailed";
        case engine::FileStatus::NotInitialized:
            return "NotInitialized";
        case engine::FileStatus::TooLarge:
            return "TooLarge";
        case engine::FileStatus::ObtainSizeFailed:
            return "ObtainSizeFailed";
    }
    return "Undefined";
}

// The directory reported is the meters folder, not the file's own path, so a missing file can be
// told from a missing folder.
std::string getFileSystemStateLog(const engine::FileUtils& fileUtils, const std::string& fileName) {
    return CommonModuleUtils::getStdStringWithFormat("IsFileExist: %s, ", boolText(fileUtils.fileExists(fileName))) +
           CommonModuleUtils::getStdStringWithFormat("IsDirectoryExist: %s, ",
                                                     boolText(fileUtils.directoryExists(metersDirectory(fileUtils))));
}

// The parse error and the type are logged as the numbers of rapidjson's enums.
std::string getJsonDocStateLog(const rapidjson::Document& doc) {
    return CommonModuleUtils::getStdStringWithFormat("HasParseError: %s, ", boolText(doc.HasParseError())) +
           CommonModuleUtils::getStdStringWithFormat("ParseError: %d, ", static_cast<int>(doc.GetParseError())) +
           CommonModuleUtils::getStdStringWithFormat("ParseErrorOffset: %d, ", static_cast<int>(doc.GetErrorOffset())) +
           CommonModuleUtils::getStdStringWithFormat("Json Type: %d, ", static_cast<int>(doc.GetType()));
}

// Empty when every member has the shape the meter logic relies on; otherwise what is wrong.
std::string findDamage(const rapidjson::Document& doc) {
    // Checked first, since the content of a document that failed to parse says nothing. The checks
    // below go from the outside in, each making sure of a type before the next one looks inside
    // it; the first problem found ends the search.
    if (doc.HasParseError()) {
        return "not JSON";
    }
    if (!doc.IsObject()) {
        return "top level is not an object";
    }
    for (const auto& gameMode : doc.GetObject()) {
        // Built with the explicit length, because a JSON name may contain a zero character.
        const std::string modeName(gameMode.name.GetString(), gameMode.name.GetStringLength());
        if (!gameMode.value.IsObject()) {
            return "game mode " + modeName + " is not an object";
        }
        // The readers assert that this member exists, so a game mode without it has to be caught
        // here.
        const auto meters = gameMode.value.FindMember(MeterStateSerialiser::m_metersKey);
        if (meters == gameMode.value.MemberEnd() || !meters->value.IsObject()) {
            return "game mode " + modeName + " has no meters object";
        }
        for (const auto& meter : meters->value.GetObject()) {
            const std::string meterName(meter.name.GetString(), meter.name.GetStringLength());
            if (!meter.value.IsObject()) {
                return "meter " + meterName + " is not an object";
            }
            const auto state = meter.value.FindMember(MeterStateSerialiser::m_stateKey);
            // IsInt() comes before GetInt(), which may not be called on another type. A state
            // written as 50.0 is a double to rapidjson and counts as damage, as do -1 and 101.
            if (state == meter.value.MemberEnd() || !state->value.IsInt() || state->value.GetInt() < 0 ||
                state->value.GetInt() > 100) {
                return "meter " + meterName + " has no state from 0 to 100";
            }
            // A missing bet is fine: updateBeValue() leaves the member out when the bet is 0. A
            // bet that is there may be an integer or a double, and the upper limit keeps the later
            // conversion to int64_t within range.
            const auto bet = meter.value.FindMember(MeterStateSerialiser::m_betWhenExitPointReachedKey);
            if (bet != meter.value.MemberEnd() &&
                (!bet->value.IsNumber() || bet->value.GetDouble() < 0.0 || bet->value.GetDouble() >= kBetLimit)) {
                return "meter " + meterName + " has an invalid bet";
            }
        }
    }
    return std::string();
}

// Copies the text into the document's allocator, so the key outlives the string it came from. The
// fixed key names use StringRef instead, which does not copy.
rapidjson::Value jsonKey(const std::string& text, rapidjson::Document::AllocatorType& allocator) {
    return rapidjson::Value(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), allocator);
}

}  // namespace

MeterStateSerialiser::MeterStateSerialiser()
    : m_fileUtils(engine::FileUtils::getInstance()),
      m_jsonDoc(std::make_unique<Document>()),
      m_instanceNumber(++g_instanceCount) {
    // A new rapidjson document is null, and looking up members needs an object.
    m_jsonDoc->doc.SetObject();
    GAME_ASSERT(m_fileUtils->createDirectory(metersDirectory(*m_fileUtils)), "Could not create the directory");
}

MeterStateSerialiser::~MeterStateSerialiser() = default;

std::string MeterStateSerialiser::getFilePath(int levelIndex) const {
    // Built from the integer alone, so no outside text ever reaches the path.
    return metersDirectory(*m_fileUtils) + "Level" + std::to_string(levelIndex) + ".json";
}

// May be called again for another level: the document in memory is then replaced, either by the
// new file's content or by an empty object.
void MeterStateSerialiser::initialize(int levelIndex) {
    m_currentFileName = getFilePath(levelIndex);
    const bool wasFileExistBefore = m_fileUtils->fileExists(m_currentFileName);
    AnalyticsHandler::postCrashlyticsCustomLog(CommonModuleUtils::getStdStringWithFormat(
        "Initialize MeterStateSerialiser for levelIndex: %s, ", std::to_string(levelIndex).c_str()));
    AnalyticsHandler::postCrashlyticsCustomLog(
        CommonModuleUtils::getStdStringWithFormat("WasFileExistBefore: %s, ", boolText(wasFileExistBefore)));

    bool keepContent = false;
    if (wasFileExistBefore) {
        // Read into a separate document, so damaged content does not get into m_jsonDoc.
        Document read = getJsonDoc();
        const std::string damage = findDamage(read.doc);
        if (damage.empty()) {
            // Swapping exchanges the allocators along with the values, so the memory behind the
            // loaded members stays with them.
            m_jsonDoc->doc.Swap(read.doc);
            keepContent = true;
        } else {
            setDamagedFileAside(damage);
        }
    } else if (m_fileUtils->directoryExists(m_currentFileName)) {
        // Something that is not a file holds the name; the write below reports the failure.
        engine::log(engine::LogLevel::Error, kLogTag, "%s is a folder, not a meter file", m_currentFileName.c_str());
    }
    if (!keepContent) {
        createEmptyFileForCurrentLevel();
    }
    // Set even when the empty file could not be written: the document in memory works without it,
    // and the next serialise() tries the file again.
    m_isInitialized = true;
    postCrashlyticsLog("After Initialization");
}

// A missing file is an error here, so callers check for it first. A parse error is not: the
// document comes back with the error set, for findDamage() to judge.
MeterStateSerialiser::Document MeterStateSerialiser::getJsonDoc() const {
    if (!m_fileUtils->fileExists(m_currentFileName)) {
        // Logged before the assertion, so the state of the file system is on record if the
        // assertion stops the app.
        AnalyticsHandler::postCrashlyticsCustomLog(getFileSystemStateLog(*m_fileUtils, m_currentFileName));
        GAME_ASSERT(m_fileUtils->fileExists(m_currentFileName), "JSON file is missing.");
    }
    Document result;
    const std::string text = m_fileUtils->readText(m_currentFileName);
    engine::parseJson(result.doc, text);
    if (result.doc.HasParseError()) {
        AnalyticsHandler::postCrashlyticsCustomLog(getJsonDocStateLog(result.doc));
    }
    return result;
}

void MeterStateSerialiser::setDamagedFileAside(const std::string& reason) {
    engine::log(engine::LogLevel::Error, kLogTag, "%s is damaged (%s); its meters restart", m_currentFileName.c_str(),
                reason.c_str());
    // Has to come before the rename, because the log line reads the file under its current name.
    postCrashlyticsLog("Damaged file set aside: " + reason);
    const std::string aside = m_currentFileName + ".bad";
    // A failed rename is just logged. initialize() goes on to write an empty document under the
    // same name, so the damaged content is then replaced without a copy.
    if (!m_fileUtils->renameFile(m_currentFileName, aside)) {
        engine::log(engine::LogLevel::Error, kLogTag, "could not keep %s aside as %s", m_currentFileName.c_str(),
                    aside.c_str());
    }
}

// The document in memory is emptied whether or not the write succeeds; the result tells about the
// write.
bool MeterStateSerialiser::createEmptyFileForCurrentLevel() {
    m_jsonDoc->doc.SetObject();
    return saveDoc();
}

// Writes the game modes and meters of the whole level, not just the one that changed.
bool MeterStateSerialiser::saveDoc() {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    m_jsonDoc->doc.Accept(writer);
    if (m_fileUtils->writeText(m_currentFileName, std::string_view(buffer.GetString(), buffer.GetSize()))) {
        return true;
    }
    // The write is atomic: the previous file is intact and the document in memory is ahead of
    // it; the next change writes the whole document again.
    engine::log(engine::LogLevel::Error, kLogTag, "Couldnt write in a file: %s", m_currentFileName.c_str());
    postCrashlyticsLog("Couldnt write in a file");
    return false;
}

// Creates nothing in the document; the game mode's object appears with its first serialise().
void MeterStateSerialiser::setGameModeName(const std::string& gameModeName) { m_gameModeName = gameModeName; }

int MeterStateSerialiser::getState(const std::string& meterName, int defaultState) const {
    // This log line reads the file again; the state returned below comes from memory.
    postCrashlyticsLog("Current state");
    GAME_ASSERT(m_isInitialized, "MeterStateSerialiser should be initialized");
    int result = defaultState;
    const rapidjson::Document& doc = m_jsonDoc->doc;
    const auto gameMode = doc.FindMember(m_gameModeName.c_str());
    if (gameMode != doc.MemberEnd()) {
        const auto meters = gameMode->value.FindMember(m_metersKey);
        // Holds because findDamage() turns away files without this member and
        // generateMissingMembers() adds it to each new game mode.
        GAME_ASSERT(meters != gameMode->value.MemberEnd(), "gameMode should have meters member");
        const auto meter = meters->value.FindMember(meterName.c_str());
        if (meter != meters->value.MemberEnd()) {
            const auto state = meter->value.FindMember(m_stateKey);
            GAME_ASSERT(state != meter->value.MemberEnd(), "meter should have state member");
            GAME_ASSERT(state->value.IsInt(), "State value must be an integer.");
            result = state->value.GetInt();
        }
    }
    // Covers the default as well: a default state outside 0 to 100 asserts when nothing is stored.
    GAME_ASSERT(result >= 0, "State must be greater or equal 0");
    GAME_ASSERT(result <= 100, "State must be lower or equal 100 ");
    return result;
}

// An absent game mode, an absent meter and a meter without a bet member all give 0, so a caller
// cannot tell them apart.
int64_t MeterStateSerialiser::getBetWhenExitPointReached(const std::string& meterName) const {
    GAME_ASSERT(m_isInitialized, "MeterStateSerialiser should be initialized");
    const rapidjson::Document& doc = m_jsonDoc->doc;
    const auto gameMode = doc.FindMember(m_gameModeName.c_str());
    if (gameMode == doc.MemberEnd()) {
        return 0;
    }
    const auto meters = gameMode->value.FindMember(m_metersKey);
    GAME_ASSERT(meters != gameMode->value.MemberEnd(), "gameMode should have meters member");
    const auto meter = meters->value.FindMember(meterName.c_str());
    if (meter == meters->value.MemberEnd()) {
        return 0;
    }
    const auto bet = meter->value.FindMember(m_betWhenExitPointReachedKey);
    if (bet == meter->value.MemberEnd()) {
        return 0;
    }
    // GetDouble() accepts integers as well as doubles. Whole amounts up to 2^53 pass through a
    // double exactly.
    return static_cast<int64_t>(bet->value.GetDouble());
}

// Writes the file once per call, so a spin that changes three meters writes it three times. The
// result of the write is not passed on to the caller.
void MeterStateSerialiser::serialise(const std::string& meterName, int state, int64_t betWhenExitPointReached) {
    GAME_ASSERT(state >= 0, "State must be greater or equal 0");
    GAME_ASSERT(state <= 100, "State must be lower or equal 100 ");
    GAME_ASSERT(betWhenExitPointReached >= 0, "Bet must be greater or equal 0");
    GAME_ASSERT(m_isInitialized, "MeterStateSerialiser should be initialized");
    // Has to come first: the two updates after it expect the whole path down to the meter to
    // exist.
    generateMissingMembers(meterName, state);
    updateStateValue(meterName, state);
    updateBeValue(meterName, betWhenExitPointReached);
    saveDoc();
}

void MeterStateSerialiser::generateMissingMembers(const std::string& meterName, int state) {
    rapidjson::Document& doc = m_jsonDoc->doc;
    auto& allocator = doc.GetAllocator();
    auto gameMode = doc.FindMember(m_gameModeName.c_str());
    if (gameMode == doc.MemberEnd()) {
        doc.AddMember(jsonKey(m_gameModeName, allocator), rapidjson::Value(rapidjson::kObjectType), allocator);
        // Looked up again because AddMember() may move the members to new storage, which
        // invalidates iterators taken before. The same goes for the two levels below.
        gameMode = doc.FindMember(m_gameModeName.c_str());
    }
    auto meters = gameMode->value.FindMember(m_metersKey);
    if (meters == gameMode->value.MemberEnd()) {
        // The key is referenced, not copied, so the constant has to live as long as the document.
        gameMode->value.AddMember(rapidjson::StringRef(m_metersKey), rapidjson::Value(rapidjson::kObjectType),
                                  allocator);
        meters = gameMode->value.FindMember(m_metersKey);
    }
    auto meter = meters->value.FindMember(meterName.c_str());
    if (meter == meters->value.MemberEnd()) {
        meters->value.AddMember(jsonKey(meterName, allocator), rapidjson::Value(rapidjson::kObjectType), allocator);
        meter = meters->value.FindMember(meterName.c_str());
    }
    // Adds the member when it is missing; an existing state is left for updateStateValue() to
    // overwrite.
    if (!meter->value.HasMember(m_stateKey)) {
        meter->value.AddMember(rapidjson::StringRef(m_stateKey), rapidjson::Value(state), allocator);
    }
}

void MeterStateSerialiser::updateStateValue(const std::string& meterName, int state) {
    // operator[] on a missing member asserts in rapidjson instead of adding it, so this relies on
    // generateMissingMembers().
    rapidjson::Value& meters = m_jsonDoc->doc[m_gameModeName.c_str()][m_metersKey];
    meters[meterName.c_str()][m_stateKey].SetInt(state);
}

// Removes the old bet and adds the new one if it is above 0. After a bet of 500, a call with 0
// leaves the meter without the member, which getBetWhenExitPointReached() reads as 0.
void MeterStateSerialiser::updateBeValue(const std::string& meterName, int64_t bet) {
    rapidjson::Document& doc = m_jsonDoc->doc;
    const auto gameMode = doc.FindMember(m_gameModeName.c_str());
    GAME_ASSERT(gameMode != doc.MemberEnd(), "Game mode do not exist in meter serialised data");
    const auto meters = gameMode->value.FindMember(m_metersKey);
    GAME_ASSERT(meters != gameMode->value.MemberEnd(), "Meter field do not exist in meter serialised data");
    const auto meter = meters->value.FindMember(meterName.c_str());
    GAME_ASSERT(meter != meters->value.MemberEnd(), "Meter do not exist in meter serialised data");
    // EraseMember keeps the order of the other members (RemoveMember would not).
    if (meter->value.HasMember(m_betWhenExitPointReachedKey)) {
        meter->value.EraseMember(m_betWhenExitPointReachedKey);
    }
    GAME_ASSERT(!meter->value.HasMember(m_betWhenExitPointReachedKey),
                "Old bet when exit point reached should be removed.");
    if (bet > 0) {
        // Stored as a double, which matches the GetDouble() used for checking and reading it.
        meter->value.AddMember(rapidjson::StringRef(m_betWhenExitPointReachedKey),
                               rapidjson::Value(static_cast<double>(bet)), doc.GetAllocator());
    }
}

// Puts the parse state of the document in memory next to the content of the file on disk, so one
// line shows where the two differ.
void MeterStateSerialiser::postCrashlyticsLog(const std::string& message) const {
    std::string line =
        CommonModuleUtils::getStdStringWithFormat("MeterStateSerialiser %d %s: ", m_instanceNumber, message.c_str());
    line += getJsonDocStateLog(m_jsonDoc->doc);
    line += getFileSystemStateLog(*m_fileUtils, m_currentFileName);
    std::string content;
    // Before initialize() there is no file name; the read is skipped and the status says so.
    const engine::FileStatus status = m_currentFileName.empty() ? engine::FileStatus::NotInitialized
                                                                : m_fileUtils->readContents(m_currentFileName, content);
    line += CommonModuleUtils::getStdStringWithFormat("FileStatus: %s, ", fileStatusText(status));
    line += CommonModuleUtils::getStdStringWithFormat("FileContentLength: %d, ", static_cast<int>(content.size()));
    line += CommonModuleUtils::getStdStringWithFormat("FileName: %s, ", m_currentFileName.c_str());
    line += CommonModuleUtils::getStdStringWithFormat("FileContent: %s, ", content.c_str());
    AnalyticsHandler::postCrashlyticsCustomLog(line);
}
