/*
 * Takes the remote answer through a chain of narrowing steps: response to rows, rows to a single
 * row, row to its text column, text to a validated file. Each step returns early when the data
 * does not have the shape the next one expects, so the write at the end is reached only by a text
 * that GameSettingsParser accepted in full. The stored file is the sole output; no parsed record
 * leaves this code.
 */
#include "level/settings/GameSettingsParseHandler.h"

#include "engine/base/Assert.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"
#include "level/settings/GameSettingsJsonPathProvider.h"
#include "level/settings/GameSettingsParser.h"
#include "level/parser/SettingsRule.h"
#include "services/config/ParseHandler.h"

namespace {

constexpr const char* kLogTag = "GameSettings";
constexpr const char* kClassName = "GameSettings";
constexpr int kRowLimit = 100;
constexpr const char* kGameSettingsJsonColumn = "GameSettingsJson";

}  // namespace

void GameSettingsParseHandler::initialize() { getInstance()->loadParseData(); }

// Passes itself as the receiver of the answer. The limit of 100 rather than 1 matters to
// parseRows, which can notice a surplus row only if the request lets more than one through.
void GameSettingsParseHandler::loadParseData() { ParseHandler::getParseClassData(kClassName, this, kRowLimit); }

void GameSettingsParseHandler::parseDataRetrievedSuccess(const std::string& className, const engine::Value& response) {
    (void)className;
    if (!response.isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "remote table \"%s\" answered with something other than a table",
                    kClassName);
        return;
    }
    const engine::ValueMap& map = response.asValueMap();
    auto results = map.find(ParseHandler::kResultsKey);
    if (results == map.end() || !results->second.isVector()) {
        return;
    }
    parseRows(results->second.asValueVector());
}

void GameSettingsParseHandler::parseDataRetrievedFailed(const std::string& error) { (void)error; }

void GameSettingsParseHandler::parseRows(const engine::ValueVector& rows) {
    if (rows.empty()) {
        return;
    }
    if (rows.size() > 1) {
        // Which row is meant cannot be told: keep the copy there is.
        engine::log(engine::LogLevel::Error, kLogTag,
                    "There is more than one row in the parse GameSettings json table");
        return;
    }
    if (!rows.front().isMap()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "remote table \"%s\": the row is not a map", kClassName);
        return;
    }
    parseRow(rows.front().asValueMap());
}

void GameSettingsParseHandler::parseRow(const engine::ValueMap& row) {
    auto column = row.find(kGameSettingsJsonColumn);
    if (column == row.end()) {
        return;
    }
    if (!column->second.isString()) {
        engine::log(engine::LogLevel::Warn, kLogTag, "remote table \"%s\": \"%s\" is not a text", kClassName,
                    kGameSettingsJsonColumn);
        return;
    }
    const std::string jsonString = column->second.asString();
    if (jsonString.empty()) {
        return;
    }
    parseGameSettingsJsonString(jsonString);
}

void GameSettingsParseHandler::parseGameSettingsJsonString(const std::string& jsonString) {
    // The check has to come before the write, because the write goes to the one path where an
    // earlier accepted copy may already lie.
    if (validateJson(jsonString)) {
        createGameSettingsFile(jsonString);
    }
}

bool GameSettingsParseHandler::validateJson(const std::string& jsonString) const {
    try {
        // Declared ahead of the first rule so that it is in force for the rules below, those
        // inside the parser included. A broken rule then reaches the catch block as an exception
        // and becomes a plain false.
        ScopedSettingsValidation validation;
        SETTINGS_RULE(!jsonString.empty(), "!jsonString.empty()");
        rapidjson::Document document;
        const std::string jsonError = engine::parseJson(document, jsonString);
        if (!jsonError.empty()) {
            engine::log(engine::LogLevel::Warn, kLogTag, "remote game settings are not valid JSON: %s", jsonError.c_str());
            return false;
        }
        validateGameSettingsJsonContent(document);
        return true;
    } catch (const engine::ContractViolation& violation) {
        engine::log(engine::LogLevel::Warn, kLogTag, "remote game settings refused: %s", violation.what());
        return false;
    }
}

void GameSettingsParseHandler::validateGameSettingsJsonContent(const rapidjson::Document& document) const {
    // The first broken rule leaves by exception and skips the rest, so reaching the end is itself
    // the proof that the three sections hold.
    const GameSettingsParser parser;
    parser.parseGameSettingsData(document);
    parser.parseSimulationData(document);
    parser.parseGameplayData(document);
}

bool GameSettingsParseHandler::createGameSettingsFile(const std::string& jsonString) const {
    const std::string path = getGameSettingsJsonPath();
    const bool written = engine::FileUtils::getInstance()->writeText(path, jsonString);
    if (!written) {
        engine::log(engine::LogLevel::Error, kLogTag, "cannot store the remote game settings at %s", path.c_str());
    }
    return written;
}

std::string GameSettingsParseHandler::getGameSettingsJsonPath() {
    return GameSettingsJsonPathProvider::getDownloadedGameSettingsJsonPath();
}
