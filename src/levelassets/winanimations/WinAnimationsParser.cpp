/*
 * Turns the parsed document into a map of border records. Each element's type name is looked up
 * first and selects the method that reads the rest; that method looks up the border's name and
 * stores the record under its id. An unknown name is logged before the assertion stops the game.
 */
#include "levelassets/winanimations/WinAnimationsParser.h"

#include <memory>

#include "engine/base/Assert.h"
#include "levelassets/winanimations/CircularWinBorderAnimationData.h"
#include "services/analytics/AnalyticsHandler.h"

// Matching is exact, including case. A new border needs an enumerator and an entry here.
WinAnimationsParser::WinAnimationsParser()
    : m_stringToWinBorderAnimationType{{"Circular", WinBorderAnimationType::Circular}},
      m_stringToWinBorderAnimationId{{"MagicalLightning", WinBorderAnimationId::MagicalLightning}} {}

WinAnimationsData WinAnimationsParser::parseWinAnimationsData(const rapidjson::Document& document) const {
    WinAnimationsData data;
    parseWinBorderAnimationsData(data, document);
    return data;
}

void WinAnimationsParser::parseWinBorderAnimationsData(WinAnimationsData& data,
                                                       const rapidjson::Document& document) const {
    // The document must hold this array and each element its keys with the right types:
    // rapidjson's accessors assert this and return no error.
    for (const rapidjson::Value& element : document["WinBorderAnimations"].GetArray()) {
        const std::string typeName = element["BorderAnimationType"].GetString();
        const auto type = m_stringToWinBorderAnimationType.find(typeName);
        if (type == m_stringToWinBorderAnimationType.end()) {
            AnalyticsHandler::postCrashlyticsCustomLog("WinAnimations JSON: unknown BorderAnimationType " + typeName);
        }
        GAME_ASSERT(type != m_stringToWinBorderAnimationType.end(), "WinBorderAnimationType doesn't exist");
        // A further type needs its own branch here, or its elements would add nothing to the map.
        if (type->second == WinBorderAnimationType::Circular) {
            parseCircularWinBorderAnimationData(data, element);
        }
    }
}

void WinAnimationsParser::parseCircularWinBorderAnimationData(WinAnimationsData& data,
                                                              const rapidjson::Value& element) const {
    const std::string name = element["AnimationName"].GetString();
    const auto id = m_stringToWinBorderAnimationId.find(name);
    if (id == m_stringToWinBorderAnimationId.end()) {
        AnalyticsHandler::postCrashlyticsCustomLog("WinAnimations JSON: unknown AnimationName " + name);
    }
    GAME_ASSERT(id != m_stringToWinBorderAnimationId.end(), "WinBorderAnimation doesn't exist");
    const int lineBegin = element["LineBeginFrameCount"].GetInt();
    const int lineEnding = element["LineEndingFrameCount"].GetInt();
    const int curveBegin = element["CurveBeginFrameCount"].GetInt();
    const int curveEnding = element["CurveEndingFrameCount"].GetInt();
    // The name is both lookup key and sheet name, so "MagicalLightning" selects the id and is
    // stored for finding the pictures.
    data[id->second] =
        std::make_shared<CircularWinBorderAnimationData>(id->second, lineBegin, lineEnding, curveBegin, curveEnding, name);
}
