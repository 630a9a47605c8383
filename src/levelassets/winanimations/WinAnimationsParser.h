#pragma once

#include <map>
#include <string>

#include "engine/base/Json.h"
#include "levelassets/winanimations/WinAnimationsData.h"
#include "levelassets/winanimations/WinBorderAnimationId.h"
#include "levelassets/winanimations/WinBorderAnimationType.h"

// Reads the code-drawn win borders from the win animations document. Only the names of its two
// tables are accepted, so every border name that leaves here names a known sprite sheet.
class WinAnimationsParser {
public:
    WinAnimationsParser();

    WinAnimationsData parseWinAnimationsData(const rapidjson::Document& document) const;
    // Elements in order; a later border with the same id replaces the earlier one.
    void parseWinBorderAnimationsData(WinAnimationsData& data, const rapidjson::Document& document) const;
    void parseCircularWinBorderAnimationData(WinAnimationsData& data, const rapidjson::Value& element) const;

private:
    std::map<std::string, WinBorderAnimationType> m_stringToWinBorderAnimationType;
    std::map<std::string, WinBorderAnimationId> m_stringToWinBorderAnimationId;
};
