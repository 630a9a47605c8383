#include "bonusengine/parsers/ReelConfigParser.h"

#include "bonusengine/parsers/BonusGameJsonKeys.h"
#include "bonusengine/parsers/ConfigValueReads.h"

using namespace bonus_game_json_keys;
using namespace config_reads;

ReelConfigParser::ReelConfigParser() {
    addFieldParser(kSpinSpeedKey, &ReelConfigParser::parseSpinSpeed);
    addFieldParser(kSpinDurationKey, &ReelConfigParser::parseSpinDuration);
    addFieldParser("spin_music", &ReelConfigParser::parseSpinMusic);
    addFieldParser(kSpinStartSfxKey, &ReelConfigParser::parseSpinStartSfx);
    addFieldParser(kSpinStopSfxKey, &ReelConfigParser::parseSpinStopSfx);
    addFieldParser("click_sfxs", &ReelConfigParser::parseClickSfxs);
    addFieldParser(kCommentKey, &ReelConfigParser::parseComment);
}

void ReelConfigParser::validateParsedData(const BonusGameGridReelConfig& data) const {
    CONFIG_RULE(data.m_spinDuration.min > 0.0f && data.m_spinDuration.min <= data.m_spinDuration.max,
                "'vertical_wheel' grid has invalid spin_time bounds should be (0, +)");
}

void ReelConfigParser::parseSpinSpeed(const Value& value, Config& output) const {
    output.m_spinSpeed = readNumber(value, kSpinSpeedKey);
}

void ReelConfigParser::parseSpinDuration(const Value& value, Config& output) const {
    output.m_spinDuration =
        readNumberOrBounds(value, kSpinDurationKey, "'spin_duration' should be set [min, max] or as single value");
}

void ReelConfigParser::parseSpinMusic(const Value& value, Config& output) const {
    output.m_spinMusic = readAssetName(value, "spin_music");
}

void ReelConfigParser::parseSpinStartSfx(const Value& value, Config& output) const {
    output.m_spinStartSfx = readAssetName(value, kSpinStartSfxKey);
}

void ReelConfigParser::parseSpinStopSfx(const Value& value, Config& output) const {
    output.m_spinStopSfx = readAssetName(value, kSpinStopSfxKey);
}

void ReelConfigParser::parseClickSfxs(const Value& value, Config& output) const {
    const Value& sounds = readArray(value, "click_sfxs");
    for (rapidjson::SizeType i = 0; i < sounds.Size(); ++i) {
        output.m_clickSfxs.push_back(readAssetName(sounds[i], elementKey("click_sfxs", i)));
    }
}

void ReelConfigParser::parseComment(const Value& value, Config& output) const {
    output.m_comment = readString(value, kCommentKey);
}
