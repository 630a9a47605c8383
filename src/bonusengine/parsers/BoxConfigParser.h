/*
 * Declares a two-level reader for box kinds: the outer parser handles the box's scene, sounds and
 * reward count, and a nested parser handles each reward display. Every field method has the same
 * signature, taking the JSON value of its key and the record to fill, which lets the constructor
 * register them all in one table. The methods are const and write nothing but the record passed
 * in.
 */
#pragma once

#include <string_view>

#include "bonusengine/config/BonusGameBoxAssetsConfig.h"
#include "bonusengine/parsers/BoxRewardElementConfigParser.h"
#include "bonusengine/parsers/IConfigParser.h"

// Reads one box kind (an element of the assets file's "boxes"). Each reward display given in the
// object replaces that kind's default display as a whole; the others keep their default scenes.
class BoxConfigParser : public IConfigParser<BonusGameBoxAssetsConfig> {
public:
    BoxConfigParser();

    // Checks what the field methods cannot see one by one: that a scene was named at all and that
    // the reward count is at least 1.
    void validateParsedData(const BonusGameBoxAssetsConfig& data) const override;

private:
    using Value = rapidjson::Value;
    using Config = BonusGameBoxAssetsConfig;

    void parseCsbFile(const Value& value, Config& output) const;
    void parseBackground(const Value& value, Config& output) const;
    void parseOpenSfx(const Value& value, Config& output) const;
    void parseRevealSfx(const Value& value, Config& output) const;
    void parseFlashSfx(const Value& value, Config& output) const;
    void parseHighlightSfx(const Value& value, Config& output) const;
    // Stores any 32-bit integer; the lower limit belongs to validateParsedData.
    void parseDesignedRewardsCount(const Value& value, Config& output) const;
    void parseCoinsRewardItemConfig(const Value& value, Config& output) const;
    void parseGemsRewardItemConfig(const Value& value, Config& output) const;
    void parseRubiesRewardItemConfig(const Value& value, Config& output) const;
    void parseOutcomeMultiplierRewardItemConfig(const Value& value, Config& output) const;
    void parseNextRoundOutcomeMultiplierRewardItemConfig(const Value& value, Config& output) const;
    void parseExtraPicksRewardItemConfig(const Value& value, Config& output) const;
    void parseNextRoundPicksRewardItemConfig(const Value& value, Config& output) const;
    void parseJackpotRewardItemConfig(const Value& value, Config& output) const;
    // Expects a display object like the reward methods around it, not true or false.
    void parseCompletesRoundItemConfig(const Value& value, Config& output) const;
    void parseLevelUpItemConfig(const Value& value, Config& output) const;
    void parseWinAllItemConfig(const Value& value, Config& output) const;
    void parseFreeSpinsRewardItemConfig(const Value& value, Config& output) const;
    void parseMultiplierRewardItemConfig(const Value& value, Config& output) const;
    void parseXPMultiplierRewardItemConfig(const Value& value, Config& output) const;
    void parseGameModeRewardItemConfig(const Value& value, Config& output) const;
    void parseComment(const Value& value, Config& output) const;

    // `value` is the display object itself, not the box that contains it; `key` is used just for
    // the message when it is not an object.
    BoxRewardElementConfig parseReward(const Value& value, std::string_view key) const;

    // Held as a member so that its key table is built once with this parser and not again for each
    // display.
    BoxRewardElementConfigParser m_rewardElementParser;
};
