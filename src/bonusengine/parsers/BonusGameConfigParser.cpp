/*
 * Builds a bonus game's assets record from JSON. The constructor ties each top-level key to a
 * member function; plain fields are read with the config_reads helpers, while HUDs, boxes, rounds
 * and the success popup are handed to parsers of their own. validateParsedData checks the rules
 * that span several fields: each round's HUD index and box list against the game-wide lists, and
 * manual shuffle orders against the round's slots. These rules need the complete record, since no
 * single field reader sees both sides.
 */
#include "bonusengine/parsers/BonusGameConfigParser.h"

#include <cstdint>
#include <optional>

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"
#include "bonusengine/parsers/ManualShuffleParameters.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

namespace {

using ShuffleStrategy = BonusGameGridAssetsConfig::ShuffleStrategy;

// A manual shuffle's list replaces the dealt order outright: it must give one index per slot,
// each below `bound` (the slots for the logic boxes, the box kinds for the looks).
void requireManualOrder(ShuffleStrategy strategy, const std::string& parameters, const char* key, size_t round,
                        int64_t slots, int64_t bound, const char* boundName) {
    // With any other strategy the parameters are left unread here, so they need not be a list of
    // indices.
    if (strategy != ShuffleStrategy::MANUAL) {
        return;
    }
    const std::string where = "round " + std::to_string(round) + ": the manual '" + key + "'";
    const std::optional<std::vector<int32_t>> indices = readManualShuffleParameters(parameters);
    // This has to come before the size check and the loop, which dereference the optional.
    CONFIG_RULE(indices.has_value(), where + " should be integers separated by commas");
    CONFIG_RULE(static_cast<int64_t>(indices->size()) == slots,
                where + " should list " + std::to_string(slots) + " indices, one per slot, not " +
                    std::to_string(indices->size()));
    // The bound is exclusive: with 4 slots and 2 box kinds, the looks "0,1,1,0" pass, while
    // "0,1,2,0" stops at the 2. Repeated indices are let through, which the looks need whenever
    // there are more slots than box kinds.
    for (int32_t index : *indices) {
        CONFIG_RULE(index >= 0 && index < bound, where + " has the index " + std::to_string(index) +
                                                     ", outside [0, " + std::to_string(bound) + ") of the " +
                                                     boundName);
    }
}

}  // namespace

// Keys written as literals here are repeated in their readers below, so both spellings have to
// change together; the others come from the shared constants.
BonusGameConfigParser::BonusGameConfigParser() {
    addFieldParser(kCsbFileKey, &BonusGameConfigParser::parseCsbFile);
    addFieldParser(kAppearAnimationKey, &BonusGameConfigParser::parseAppearAnimation);
    addFieldParser(kDisappearAnimationKey, &BonusGameConfigParser::parseDisappearAnimation);
    addFieldParser("round_switch_animation", &BonusGameConfigParser::parseRoundSwitchAnimation);
    addFieldParser(kBackgroundMusicKey, &BonusGameConfigParser::parseBackgroundMusic);
    addFieldParser(kAppearSfxKey, &BonusGameConfigParser::parseAppearSfx);
    addFieldParser(kDisappearSfxKey, &BonusGameConfigParser::parseDisappearSfx);
    addFieldParser("round_switch_sfx", &BonusGameConfigParser::parseRoundSwitchSfx);
    addFieldParser("huds", &BonusGameConfigParser::parseHUDs);
    addFieldParser(kBoxesKey, &BonusGameConfigParser::parseBoxes);
    addFieldParser("rounds", &BonusGameConfigParser::parseRounds);
    addFieldParser("preload_resources", &BonusGameConfigParser::parsePreloadResources);
    addFieldParser("success_popup", &BonusGameConfigParser::parseSuccessPopup);
    addFieldParser("show_hud_topbar", &BonusGameConfigParser::parseShowHUDTopBar);
    addFieldParser(kCommentKey, &BonusGameConfigParser::parseComment);
}

void BonusGameConfigParser::validateParsedData(const BonusGameAssetsConfig& data) const {
    // An empty name counts as "not set" for requireBonusAssetName, so this rule is what makes the
    // scene file mandatory.
    CONFIG_RULE(!data.m_csbFile.empty(), "CSB file should be specified");
    // Sizes are converted to int64_t to keep the comparisons below signed; compared with a size_t,
    // an index of -1 would turn into a huge number.
    const int64_t huds = static_cast<int64_t>(data.m_hudConfigs.size());
    const int64_t boxKinds = static_cast<int64_t>(data.m_boxConfigs.size());
    for (size_t i = 0; i < data.m_roundConfigs.size(); ++i) {
        const BonusGameRoundAssetsConfig& round = data.m_roundConfigs[i];
        // With two HUDs, index 1 passes and index 2 fails.
        CONFIG_RULE(round.m_hudIndex < huds, "'hud_index' is out of bounds");
        // m_boxesPerIndex runs parallel to the game's box kinds, so adding a kind to "boxes" means
        // extending this list in every round.
        CONFIG_RULE(static_cast<int64_t>(round.m_boxesPerIndex.size()) == boxKinds,
                    "each round should specify 'boxes' for each index");
        const BonusGameGridAssetsConfig& grid = round.m_gridConfig;
        const int64_t slots = round.slotCount();
        // Both orders need one entry per slot but differ in range: with 6 slots and 3 box kinds,
        // the logic boxes take indices 0 to 5 and the looks 0 to 2.
        requireManualOrder(grid.m_boxesShuffleStrategy, grid.m_boxesShuffleParameters, kShuffleParametersKey, i, slots,
                           slots, "round's slots");
        requireManualOrder(grid.m_assetsShuffleStrategy, grid.m_assetsShuffleParameters, kAssetsShuffleParametersKey,
                           i, slots, boxKinds, "box kinds");
    }
}

// Parses each array element with the given sub-parser and appends the result in file order, so an
// element's position in the JSON is its index in the list. An empty array adds nothing.
template <typename Parser, typename Record>
void BonusGameConfigParser::appendRecords(const Value& value, const char* key, const Parser& parser,
                                          std::vector<Record>& list) {
    CONFIG_RULE(value.IsArray(), "'" + std::string(key) + "' should be an array");
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        // elementKey combines the list's key with the position, so the name passed to readObject
        // identifies the element rather than just the list.
        list.push_back(parser.parse(readObject(value[i], elementKey(key, i))));
    }
}

void BonusGameConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void BonusGameConfigParser::parseAppearAnimation(const Value& value, Config& output) const {
    // Animation names are read as plain strings, unlike the scene, music and sound names, which go
    // through readAssetName.
    output.m_appearAnimationName = readString(value, kAppearAnimationKey);
}

void BonusGameConfigParser::parseDisappearAnimation(const Value& value, Config& output) const {
    output.m_disappearAnimationName = readString(value, kDisappearAnimationKey);
}

void BonusGameConfigParser::parseRoundSwitchAnimation(const Value& value, Config& output) const {
    output.m_roundSwitchAnimationName = readString(value, "round_switch_animation");
}

void BonusGameConfigParser::parseBackgroundMusic(const Value& value, Config& output) const {
    output.m_backgroundMusic = readAssetName(value, kBackgroundMusicKey);
}

void BonusGameConfigParser::parseAppearSfx(const Value& value, Config& output) const {
    output.m_appearSfx = readAssetName(value, kAppearSfxKey);
}

void BonusGameConfigParser::parseDisappearSfx(const Value& value, Config& output) const {
    output.m_disappearSfx = readAssetName(value, kDisappearSfxKey);
}

void BonusGameConfigParser::parseRoundSwitchSfx(const Value& value, Config& output) const {
    output.m_roundSwitchSfx = readAssetName(value, "round_switch_sfx");
}

void BonusGameConfigParser::parseHUDs(const Value& value, Config& output) const {
    appendRecords(value, "huds", m_hudParser, output.m_hudConfigs);
}

void BonusGameConfigParser::parseBoxes(const Value& value, Config& output) const {
    appendRecords(value, kBoxesKey, m_boxParser, output.m_boxConfigs);
}

void BonusGameConfigParser::parseRounds(const Value& value, Config& output) const {
    // Rounds are not compared with the HUD and box lists at this point, because those may stand
    // later in the document; validateParsedData does it.
    appendRecords(value, "rounds", m_roundParser, output.m_roundConfigs);
}

void BonusGameConfigParser::parsePreloadResources(const Value& value, Config& output) const {
    CONFIG_RULE(value.IsArray(), "value should be an array");
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        // Each entry is read as an asset name, like the single file fields, under a key that
        // includes its position.
        output.m_preloadResources.push_back(readAssetName(value[i], elementKey("preload_resources", i)));
    }
}

void BonusGameConfigParser::parseSuccessPopup(const Value& value, Config& output) const {
    // The popup is a single object rather than a list, so its parsed record is assigned whole
    // instead of being appended.
    output.m_successPopupConfig = m_successPopupParser.parse(readObject(value, "success_popup"));
}

void BonusGameConfigParser::parseShowHUDTopBar(const Value& value, Config& output) const {
    output.m_showHudTopBar = readBool(value, "show_hud_topbar");
}

void BonusGameConfigParser::parseComment(const Value& value, Config& output) const {
    // The text is kept in the record, and no rule in validateParsedData depends on it.
    output.m_comment = readString(value, kCommentKey);
}
