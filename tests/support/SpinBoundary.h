#pragma once

#include <string>
#include <vector>

#include "engine/services/Value.h"

namespace engine {
class KeyValueStore;
}

// What "the store sits at a spin boundary" means, so that any test or tool can check a store file
// left by a killed process. The record is the player's progress as the game stores it (credits,
// gems, XP, stars, bet, sessions, spins, max-bet flag, purchases), written as one line of
// "key=value" fields in a fixed order; a boundary log holds one such line per boundary, oldest
// first. A store is at a boundary when its record equals one line of the log.
namespace spin_boundary {

// The record of stored values; a key that is missing reads "<absent>".
std::string recordLine(const engine::ValueMap& stored);
std::string recordLine(const engine::KeyValueStore& store);
// One field of a record line, "" when the line has none.
std::string field(const std::string& line, const std::string& key);

// The complete lines of a log: a last line without its newline was cut short by a kill.
std::vector<std::string> readLog(const std::string& path);
// Appends one line at once (one write call), so a kill leaves every earlier line whole.
bool appendLine(int fd, const std::string& line);

struct Verdict {
    bool parsed = false;  // the file exists and reads as the store reads it: a plist dictionary
    std::string problem;  // why not, when it does not
    std::string record;
    int boundary = -1;  // index of the first equal log line; -1 when none
    bool atBoundary() const { return parsed && boundary >= 0; }
};
Verdict check(const std::string& storeFile, const std::vector<std::string>& boundaries);

}  // namespace spin_boundary
