#pragma once

#include <optional>
#include <string>

#include "engine/services/Value.h"

// The configuration tables of the small ads modules (rate prompt, share): a property list whose
// "results" are rows, one of which is this platform's. Static only; main thread.
class ModuleTable {
public:
    // The row of this platform in the file at `path` (searched through the search paths when
    // relative): the first "android" row, else the last "all" row (both in any letter case),
    // else an empty row; none when the file has no "results" list.
    static std::optional<engine::ValueMap> readPlatformRow(const std::string& path);
    // Whether a remote answer has the table's shape; one log line naming the table when not.
    static bool isTableAnswer(const std::string& tableName, const engine::Value& answer);
    // Replaces writable path + `fileName` atomically, so a failed write leaves the last copy;
    // the write goes to the crash-report context. False, with one log line, when it fails.
    static bool write(const std::string& fileName, const engine::ValueMap& table);

    // The days to wait between two showings, a member of the ads modules' tables.
    static constexpr const char* kDaysWaitKey = "DaysWait";

    // Members of a row; absent or of another type: 0, false, "".
    static int integerOf(const engine::ValueMap& row, const char* key);
    static bool flagOf(const engine::ValueMap& row, const char* key);
    static std::string textOf(const engine::ValueMap& row, const char* key);

    ModuleTable() = delete;
};
