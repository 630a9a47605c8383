#pragma once

#include <functional>
#include <map>
#include <string>

#include "support/ZipWriter.h"

namespace test_support {

// The parts of a level bundle by the tag its downloader gives them ("gfx", "common", "sfx").
using BundleParts = std::map<std::string, ZipEntries>;

// A shipped level folder (resources/levels/level<level>/) packed as the parts a download of it
// served as game `servedAs` brings: its gfx/HDR/ files (its tile sheet also under the served
// id's name, the sheet the game loads for it), its own files with its BonusGame/ folder, and a
// sound part with one file (the shipped levels play the shared sounds).
BundleParts shippedLevelParts(int level, int servedAs);

// Replaces the content of the entry `name` of the part; false when the part has no such entry.
bool changeEntry(BundleParts& parts, const std::string& tag, const std::string& name,
                 const std::function<std::string(const std::string&)>& change);

}  // namespace test_support
