#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bonusengine/logic/BonusGameBox.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/logic/GenericBonusGameType.h"
#include "engine/base/Json.h"

// Reads a generic bonus game's logic document into its rounds and checks them with the
// validator. One instance serves the whole application: it holds only the type-name table.
//
// Every broken rule is a configuration rule (core/ConfigRule.h): a bundled file stops with the
// rule's message, a downloaded one parsed inside a ScopedConfigValidation throws it, and no
// partial list of rounds is ever returned. The parser checks every JSON type itself before
// reading, so no read reaches the JSON library's own checks.
class GenericBonusGameParser {
public:
    // A round's boxes may show at most this many positions, and a box weighs at most kMaxWeight:
    // bundle files are untrusted and these numbers size grids and weighted draws.
    static constexpr int64_t kMaxInstancesPerRound = 1000;
    static constexpr int64_t kMaxWeight = 1000000;
    // A multiplier a transition hands to the slot's wins or experience; the bonus factors and
    // counts have their bounds in core/CoinLimits.h and level/parser/ContentLimits.h.
    static constexpr int32_t kMaxModeMultiplier = 1000;

    GenericBonusGameParser();
    ~GenericBonusGameParser();
    GenericBonusGameParser(const GenericBonusGameParser&) = delete;
    GenericBonusGameParser& operator=(const GenericBonusGameParser&) = delete;

    // The rounds of the document in file order, validated with the transition flag (true when
    // the game hands free spins, multipliers or a game mode to the slot).
    std::vector<GenericBonusGameData> parseGenericBonusGameData(const rapidjson::Value& document,
                                                                bool isTransition) const;

    GenericBonusGameType parseGameType(const rapidjson::Value& value) const;
    int32_t parseCompletesRoundThreshold(const rapidjson::Value& value) const;
    int32_t parsePlayerPicks(const rapidjson::Value& value) const;
    int32_t parsePlayerMatches(const rapidjson::Value& value) const;
    // The boxes of one "Boxes" array; `round` gives the boxes' default match count.
    std::vector<BonusGameBox> parseBoxes(const rapidjson::Value& value, const GenericBonusGameData& round,
                                         bool isLastRound) const;

private:
    GenericBonusGameData parseRound(const rapidjson::Value& value, bool isLastRound) const;
    void parseRoundCount(const rapidjson::Value& value, GenericBonusGameData& round) const;
    BonusGameBox parseBox(const rapidjson::Value& value, const GenericBonusGameData& round, bool isLastRound) const;

    std::map<std::string, GenericBonusGameType> m_bonusGameNameToType;
};
