#pragma once

#include <memory>
#include <string>

#include "engine/base/Json.h"

struct JackpotModel;

// The rules of a game's jackpot file, shared by the live jackpots and the simulation tool. A
// file comes from the content or a download, so a broken rule or a wrong JSON type is a
// refusal with its message, never an assertion.
class JackpotParser {
public:
    // Stores `gameId` first, then checks and stores the members in file order; on the first
    // broken rule its message goes into `error` and the answer is false (the fields stored so
    // far stay as stored). On success `error` is left untouched.
    static bool parseAndMakeJackpotModel(const rapidjson::Document& json, const std::shared_ptr<JackpotModel>& model,
                                         int gameId, std::string& error);

    JackpotParser() = delete;
};
