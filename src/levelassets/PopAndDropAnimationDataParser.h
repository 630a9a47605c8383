#pragma once

#include "engine/base/Json.h"
#include "levelassets/AnimationDataParser.h"
#include "levelassets/PopAndDropAnimationData.h"

// Reads the optional "PopAndDropAnimation" section: an array of one-member objects, each a game
// mode name with its animation data object, no game mode twice. Stateless.
class PopAndDropAnimationDataParser {
public:
    // `root` is the presentation document's root object; without the section the data is empty.
    PopAndDropAnimationData parse(const rapidjson::Value& root) const;

private:
    AnimationDataParser m_animationDataParser;
};
