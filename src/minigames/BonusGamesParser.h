#pragma once

#include "engine/base/Json.h"
#include "minigames/DuziZeviData.h"
#include "minigames/PickAnObjectData.h"
#include "minigames/WheelSpinData.h"

// Reads the logic files of the three fixed bonus game kinds. Every broken rule is a configuration
// rule (core/ConfigRule.h), and a record is returned only whole. Beyond the files' own rules it
// refuses data the games could not play: a card-flip deal of twelve cards that may hold no
// winning pair, a last card-flip level with a higher-win pair, a pick list with too few prizes.
class BonusGamesParser {
public:
    // The card-flip bonus deals this many cards, and the pick-an-object bonus shows this many objects.
    static constexpr size_t kCardsPerDeal = 12;
    static constexpr size_t kPickObjectCount = 5;

    DuziZeviData parseDuziZeviData(const rapidjson::Value& document) const;
    PickAnObjectData parsePickAnObjectData(const rapidjson::Value& document) const;
    WheelSpinData parseWheelSpinData(const rapidjson::Value& document) const;

    // The playability rules of the card-flip levels, also met by the game's built-in sets.
    static void checkPlayableCardLevels(const std::vector<std::vector<int32_t>>& levels);
};
