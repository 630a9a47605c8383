#pragma once

#include <string>

#include "core/Singleton.h"
#include "engine/base/Json.h"
#include "engine/services/Value.h"
#include "services/config/iParseHandler.h"

// Fetches a replacement for the game settings from the remote table "GameSettings" once per start.
// A text that passes every rule of the settings document is stored, as it came, in the writable
// folder and read from the next start on; the running game keeps the settings it started with.
// Nothing a remote table holds can stop the program or replace a good copy with a bad one.
class GameSettingsParseHandler : public iParseHandler, public Singleton<GameSettingsParseHandler> {
public:
    // Creates the handler if needed and sends the request.
    static void initialize();
    // The game keeps the handler for its whole run (a request in flight holds it); tests drop it
    // with destroyInstance().

    void loadParseData();

    void parseDataRetrievedSuccess(const std::string& className, const engine::Value& response) override;
    // The previous copy, or the bundled file, stays in use.
    void parseDataRetrievedFailed(const std::string& error) override;

    void parseRows(const engine::ValueVector& rows);
    void parseRow(const engine::ValueMap& row);
    void parseGameSettingsJsonString(const std::string& jsonString);
    // True when the text parses and passes every rule; otherwise logs why and answers false.
    bool validateJson(const std::string& jsonString) const;
    // Runs every section's rules over the document and discards the results.
    void validateGameSettingsJsonContent(const rapidjson::Document& document) const;
    bool createGameSettingsFile(const std::string& jsonString) const;

    // The writable path + "GameSettingsFromParse.json".
    static std::string getGameSettingsJsonPath();

private:
    friend class Singleton<GameSettingsParseHandler>;
    GameSettingsParseHandler() = default;
};
