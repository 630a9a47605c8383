#pragma once

#include <functional>
#include <string>

#include "engine/services/Value.h"

// The special offers' remote tables ("SpecialOffer", "SpecialOfferSettings",
// "SpecialOfferButton") are checked with the rules of their parsers before they are used or kept:
// a downloaded table must never stop the program, and a bad one must not stop every later start.
// Our shipped files are parsed outside these checks, so a broken rule there stays an assertion.
namespace special_offer_tables {

// The message of the first rule `parse` breaks under the scoped rule check; "" when none.
std::string brokenRule(const std::function<void()>& parse);

// Parses the cache at `path` with `parse` (which answers whether the table had "results"). A
// missing cache answers false quietly; one that breaks a rule is set aside as ".bad" with one log
// line and answers false, so that the caller reads its shipped file.
bool readCachedTable(const std::string& path, const std::function<bool(engine::ValueMap&)>& parse);

// Keeps a table the backend sent as the cache at `path` (atomically) when `check` breaks no rule
// on it; else one log line naming the table and the rule, and the earlier cache stays.
bool cacheRemoteTable(const std::string& tableName, const engine::Value& value, const std::string& path,
                      const std::function<void(engine::ValueMap&)>& check);

}  // namespace special_offer_tables
