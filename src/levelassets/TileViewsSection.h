#pragma once

#include <map>

#include "engine/base/Json.h"
#include "levelassets/TileViewProperties.h"

// Reads the required "TileViews" section of a presentation document (its root object). The
// section must be a non-empty array; its first element alone picks the form: with "Properties"
// the current form, without it the legacy form (later elements are not inspected for the choice).
std::map<int, TileViewProperties> parseTileViewsSection(const rapidjson::Value& document);
