/*
 * Fills the config of one round from its JSON object. The constructor binds each JSON key to a
 * parse method, which reads its value through a typed helper of config_reads and stores it in the
 * output. Symbols and the grid go through child parsers, while the box counts are checked here,
 * one by one and as a sum. validateParsedData then judges the config itself, not the JSON. The
 * parse methods are const and write only to the output, so one parser can read round after round.
 */
#include "bonusengine/parsers/RoundConfigParser.h"

#include <cstdint>
#include <string>

#include "bonusengine/logic/GenericBonusGameParser.h"
#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

namespace {

// The same cap as the logic boxes' instances: a round never has more slots than that.
constexpr int64_t kMaxSlots = GenericBonusGameParser::kMaxInstancesPerRound;

}  // namespace

// Keys without a shared constant are spelled twice: here, to bind the method, and again in that
// method's call to the reader. Rename both together, or the name handed to the reader no longer
// fits the key in the file.
RoundConfigParser::RoundConfigParser() {
    addFieldParser(kCsbFileKey, &RoundConfigParser::parseCsbFile);
    addFieldParser("match_counter", &RoundConfigParser::parseMatchCounter);
    addFieldParser("symbols", &RoundConfigParser::parseSymbols);
    addFieldParser("grid", &RoundConfigParser::parseGrid);
    addFieldParser(kBoxesKey, &RoundConfigParser::parseBoxes);
    addFieldParser(kBackgroundKey, &RoundConfigParser::parseBackground);
    addFieldParser("hud_index", &RoundConfigParser::parseHUDIndex);
    addFieldParser("hud_animated", &RoundConfigParser::parseHUDAnimated);
    addFieldParser("round_over_csb", &RoundConfigParser::parseRoundOverCsb);
    addFieldParser("completes_round_csb", &RoundConfigParser::parseCompletesRoundCsb);
    addFieldParser("round_over_sfx", &RoundConfigParser::parseRoundOverSfx);
    // Binding the key is what gives "comment" a reader of its own; the text is kept in the config
    // like other fields.
    addFieldParser(kCommentKey, &RoundConfigParser::parseComment);
    addFieldParser("show_level_up_reward", &RoundConfigParser::parseShowLevelUpReward);
    addFieldParser("show_extra_pick_reward", &RoundConfigParser::parseShowExtraPickReward);
    addFieldParser(kAppearAnimationKey, &RoundConfigParser::parseAppearAnimation);
    addFieldParser(kDisappearAnimationKey, &RoundConfigParser::parseDisappearAnimation);
    addFieldParser(kAppearSfxKey, &RoundConfigParser::parseAppearSfx);
    addFieldParser(kDisappearSfxKey, &RoundConfigParser::parseDisappearSfx);
    addFieldParser("scale_content", &RoundConfigParser::parseContentScale);
    addFieldParser("delay_before_end", &RoundConfigParser::parseEndDelay);
    addFieldParser(kBackgroundMusicKey, &RoundConfigParser::parseBackgroundMusic);
    addFieldParser("override_bg_music", &RoundConfigParser::parseOverrideBgMusic);
}

// Catches what the parse methods cannot: they see only values that are present. parseBoxes refuses
// an empty array, but a round with no "boxes" key at all is found by the second rule here.
void RoundConfigParser::validateParsedData(const BonusGameRoundAssetsConfig& data) const {
    CONFIG_RULE(!data.m_csbFile.empty(), "CSB file should be specified");
    CONFIG_RULE(!data.m_boxesPerIndex.empty(), "'boxes' indices array is empty");
}

void RoundConfigParser::parseCsbFile(const Value& value, Config& output) const {
    output.m_csbFile = readAssetName(value, kCsbFileKey);
}

void RoundConfigParser::parseMatchCounter(const Value& value, Config& output) const {
    output.m_matchCounterCsb = readAssetName(value, "match_counter");
}

// An empty array passes and adds no symbols, since not every round has to have them.
void RoundConfigParser::parseSymbols(const Value& value, Config& output) const {
    CONFIG_RULE(value.IsArray(), "'symbols' should be an array");
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        // Each element has to be an object before the symbol parser sees it; elementKey carries
        // the index, so the reader is told which element it is working on.
        output.m_symbols.push_back(m_symbolParser.parse(readObject(value[i], elementKey("symbols", i))));
    }
}

void RoundConfigParser::parseGrid(const Value& value, Config& output) const {
    // Plain assignment, where symbols and boxes append: nothing of a grid stored earlier is merged
    // into the new one.
    output.m_gridConfig = m_gridParser.parse(readObject(value, "grid"));
}

// Element i of the array is the count for box index i, so the position carries meaning. [3, 0, 2]
// stores three entries and asks for five slots; the 0 has to stay, or the 2 would move to index 1.
void RoundConfigParser::parseBoxes(const Value& value, Config& output) const {
    CONFIG_RULE(value.IsArray() && !value.Empty(), "'boxes' is not array or is empty");
    for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
        const int32_t count = readInt(value[i], elementKey(kBoxesKey, i));
        // Zero is allowed and leaves that index without slots; a negative count could also hide an
        // excess from the sum below, as 5 and -5 add up to 0.
        CONFIG_RULE(count >= 0, "boxes amount cannot be negative");
        // Bounds a single count before it is stored. This alone is not enough: a count equal to
        // the cap followed by a 1 passes here twice and is refused only by the sum after the loop.
        CONFIG_RULE(count <= kMaxSlots, "'boxes' counts should be at most " + std::to_string(kMaxSlots));
        output.m_boxesPerIndex.push_back(count);
    }
    // Over the whole list, so that "boxes" given twice cannot pass the cap half by half.
    CONFIG_RULE(output.slotCount() <= kMaxSlots, "the 'boxes' of a round should sum to at most " + std::to_string(kMaxSlots));
}

void RoundConfigParser::parseBackground(const Value& value, Config& output) const {
    output.m_background = readAssetName(value, kBackgroundKey);
}

// Whether a HUD with this index exists cannot be told from one round, so only the type is checked.
void RoundConfigParser::parseHUDIndex(const Value& value, Config& output) const {
    output.m_hudIndex = readInt(value, "hud_index");
}

void RoundConfigParser::parseHUDAnimated(const Value& value, Config& output) const {
    output.m_hudAnimated = readBool(value, "hud_animated");
}

void RoundConfigParser::parseRoundOverCsb(const Value& value, Config& output) const {
    output.m_roundOverCsb = readAssetName(value, "round_over_csb");
}

void RoundConfigParser::parseCompletesRoundCsb(const Value& value, Config& output) const {
    output.m_completesRoundCsb = readAssetName(value, "completes_round_csb");
}

void RoundConfigParser::parseRoundOverSfx(const Value& value, Config& output) const {
    output.m_roundOverSfx = readAssetName(value, "round_over_sfx");
}

void RoundConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}

void RoundConfigParser::parseShowLevelUpReward(const Value& value, Config& output) const {
    output.m_showLevelUpReward = readBool(value, "show_level_up_reward");
}

void RoundConfigParser::parseShowExtraPickReward(const Value& value, Config& output) const {
    output.m_showExtraPickReward = readBool(value, "show_extra_pick_reward");
}

// Animation names are read as plain strings, unlike the scenes and sounds of this round, which go
// through readAssetName. Keep the two readers apart when adding a field.
void RoundConfigParser::parseAppearAnimation(const Value& value, Config& output) const {
    output.m_appearAnimationName = readString(value, kAppearAnimationKey);
}

void RoundConfigParser::parseDisappearAnimation(const Value& value, Config& output) const {
    output.m_disappearAnimationName = readString(value, kDisappearAnimationKey);
}

void RoundConfigParser::parseAppearSfx(const Value& value, Config& output) const {
    output.m_appearSfx = readAssetName(value, kAppearSfxKey);
}

void RoundConfigParser::parseDisappearSfx(const Value& value, Config& output) const {
    output.m_disappearSfx = readAssetName(value, kDisappearSfxKey);
}

void RoundConfigParser::parseContentScale(const Value& value, Config& output) const {
    output.m_scaleContent = readBool(value, "scale_content");
}

void RoundConfigParser::parseEndDelay(const Value& value, Config& output) const {
    output.m_endDelay = readNumber(value, "delay_before_end");
}

void RoundConfigParser::parseBackgroundMusic(const Value& value, Config& output) const {
    output.m_backgroundMusic = readAssetName(value, kBackgroundMusicKey);
}

// Stored independently of the music name, so the order of the two keys in the file does not matter
// and either may be given without the other.
void RoundConfigParser::parseOverrideBgMusic(const Value& value, Config& output) const {
    output.m_overrideBgMusic = readBool(value, "override_bg_music");
}
