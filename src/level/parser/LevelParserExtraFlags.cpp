// A tile's extra flags in one game mode: the reader of every flag and the rules on their
// combinations.

#include <climits>
#include <memory>

#include "level/extraflags/AffectedMetersExtraFlag.h"
#include "level/extraflags/ClassicNudgExtraFlag.h"
#include "level/parser/ContentLimits.h"
#include "level/extraflags/ExpandingExtraFlag.h"
#include "level/extraflags/ExpandingSingleExtraFlag.h"
#include "level/modes/GameMode.h"
#include "level/parser/LevelJsonKeys.h"
#include "level/parser/LevelParser.h"
#include "level/extraflags/MegaExtraFlag.h"
#include "level/extraflags/MultiplierExtraFlag.h"
#include "level/properties/PopAndDropProperty.h"
#include "level/extraflags/ReSpinExtraFlag.h"
#include "level/extraflags/ReelLocationExtraFlag.h"
#include "level/extraflags/RubyExtraFlag.h"
#include "level/parser/SettingsJson.h"
#include "level/extraflags/StackedExtraFlag.h"
#include "level/extraflags/StackedSingleExtraFlag.h"
#include "level/extraflags/StickyExtraFlag.h"
#include "level/extraflags/TapTileExtraFlag.h"
#include "level/extraflags/TransformerExtraFlag.h"

using settings_json::arrayValue;
using settings_json::boolValue;
using settings_json::findMember;
using settings_json::intValue;
using settings_json::requireAtMost;
using settings_json::requireBool;
using settings_json::requireInt;
using settings_json::requireMember;
using settings_json::stringOf;
using settings_json::stringValue;
using namespace level_json_keys;

namespace {

// Shared by the sticky Direction reader and the classic nudge reader, the two flags here that are
// refused unless the grid is rectangular.
constexpr const char* kRectangularGridMessage = "Rows per reel should be equal, i.e. grid should be rectangular.";

// The algorithm types a multiplier tile may use. The list is closed: a new line-based type has to
// be added here, otherwise validateExtraFlagCombinations refuses multiplier tiles that use it.
bool isWinLineAlgorithm(AlgorithmType type) {
    return type == AlgorithmType::LeftToRight || type == AlgorithmType::RightToLeft ||
           type == AlgorithmType::NonConsecutiveWinLine;
}

// Reads either a random step or a fixed one. {"Random": true} passes, and so does {"Reel": 1,
// "Row": 0}, with or without "Random": false beside it. {"Random": true, "Reel": 1} and a lone
// {"Random": false} both fail the shape rule at the end.
StickyExtraFlag::Direction parseStickyExtraFlagDirection(const rapidjson::Value& directionJson) {
    const rapidjson::Value* random = findMember(directionJson, "Random");
    const rapidjson::Value* reel = findMember(directionJson, kReelKey);
    const rapidjson::Value* row = findMember(directionJson, kRowKey);

    StickyExtraFlag::Direction direction;
    direction.isConfigured = true;
    direction.isRandom = random != nullptr && boolValue(*random, "Sticky Direction Random");
    // INT_MAX marks a part that was not written, which leaves 0 usable as a real step. For a
    // random direction both parts keep this marker, so isRandom has to be looked at before doing
    // arithmetic with them.
    direction.reel = reel != nullptr ? intValue(*reel, "Sticky Direction Reel") : INT_MAX;
    direction.row = row != nullptr ? intValue(*row, "Sticky Direction Row") : INT_MAX;
    // Either a random step or a fixed one: a fixed step needs both of its parts.
    const bool oneShape = direction.isRandom ? (reel == nullptr && row == nullptr) : (reel != nullptr && row != nullptr);
    SETTINGS_RULE(oneShape, "If Random is defined then both Reel and Row should not be defined and vice versa.");
    return direction;
}

// The type is tested before GetBool because rapidjson asserts when GetBool is called on a value of
// another type.
bool parseStickyExtraFlagWinDependency(const rapidjson::Value& value) {
    SETTINGS_RULE(value.IsBool(), "Sticky extra flag involved in win not a bool");
    return value.GetBool();
}

// RandomCount and Positions are independent, so a text may give both and both are kept. The rule
// at the end needs at least one of them to be usable: a RandomCount of 0 passes with one position
// beside it, but fails with an empty Positions list.
StickyExtraFlag::Start parseStickyExtraFlagStart(const rapidjson::Value& startJson) {
    StickyExtraFlag::Start start;
    start.isConfigured = true;
    if (const rapidjson::Value* randomCount = findMember(startJson, "RandomCount")) {
        start.randomCount = intValue(*randomCount, "Sticky Start RandomCount");
    }
    if (const rapidjson::Value* positions = findMember(startJson, "Positions")) {
        for (const rapidjson::Value& position : arrayValue(*positions, "Sticky Start Positions").GetArray()) {
            SETTINGS_RULE(position.IsObject() && position.HasMember(kReelKey) && position.HasMember(kRowKey),
                          "Both Reel and Row should be specified for sticky tile start positions, "
                          "if they are not randomly positoned.");
            // The reel goes first and the row second. Both are plain integers, so swapping them
            // would still compile.
            start.tilePositions.emplace_back(intValue(position[kReelKey], "Sticky Start Reel"),
                                             intValue(position[kRowKey], "Sticky Start Row"));
        }
    }
    SETTINGS_RULE(start.randomCount > 0 || !start.tilePositions.empty(),
                  "Start paramter of Sticky Extra flag is misconfigured."
                  "Either set random positions count or set exact positions.");
    return start;
}

// Used by both shapes of the Multiplier flag. The IsObject test has to come first, since
// rapidjson's HasMember asserts on anything that is not an object. The lower bound of 1 keeps a
// multiplier from wiping out a win or turning it negative.
int parseMultiplierValue(const rapidjson::Value& valueJson) {
    SETTINGS_RULE(valueJson.IsObject() && valueJson.HasMember("Value"),
                  "Value for multiplier not defined in Json Multiplier extra flag");
    const int value = intValue(valueJson["Value"], "Multiplier Value");
    SETTINGS_RULE(value >= 1, "Multiplier value should be greater or equal to 1");
    return value;
}

// Reads a whole percentage from 1 to 100, both ends included. A value with no chance of being
// drawn has to be left out of the text, because 0 is refused.
int parseMultiplierProbability(const rapidjson::Value& valueJson) {
    SETTINGS_RULE(valueJson.IsObject() && valueJson.HasMember(kProbabilityKey),
                  "Probability for multiplier not defined in Json Multiplier extra flag");
    const int probability = intValue(valueJson[kProbabilityKey], "Multiplier Probability");
    SETTINGS_RULE(probability >= 1, "Probability value should be greater than 0");
    SETTINGS_RULE(probability <= 100, "Probability value should  not be greater than 100");
    return probability;
}

// One value on its own: its probability is kept as written and need not be 100.
std::map<int, int> parseSingleValueProbability(const rapidjson::Value& valueJson) {
    const int value = parseMultiplierValue(valueJson);
    return {{value, parseMultiplierProbability(valueJson)}};
}

// Builds the value-to-percentage map for the list shape, whose percentages must add up to exactly
// 100. Values 2 and 5 with probabilities 70 and 30 give {2: 70, 5: 30}; with 70 and 20 the sum is
// 90 and the rule fails. An empty list fails the same way, with a sum of 0.
std::map<int, int> parseMultipleValueProbabilities(const rapidjson::Value& valuesJson) {
    std::map<int, int> valueProbabilities;
    long long sum = 0;
    for (const rapidjson::Value& valueJson : arrayValue(valuesJson, "Multiplier ValueProbabilities").GetArray()) {
        const int value = parseMultiplierValue(valueJson);
        const int probability = parseMultiplierProbability(valueJson);
        // Without this rule a repeated value would slip past the sum check: emplace keeps the
        // first entry and ignores the second, while sum counts both. Value 2 written twice with 50
        // each would total 100 and leave a map that holds only 50.
        SETTINGS_RULE(valueProbabilities.count(value) == 0, "Values should be unique");
        valueProbabilities.emplace(value, probability);
        sum += probability;
    }
    SETTINGS_RULE(sum == 100, "sum of probability values should be 100.");
    return valueProbabilities;
}

// Shared by Stacked and StackedSingle. Heights keep their written order and repeats, and each one
// must lie between 1 and the row limit for a reel.
std::vector<int> parseStackedTileHeight(const rapidjson::Value& stackedJson) {
    std::vector<int> heights;
    for (const rapidjson::Value& height : arrayValue(requireMember(stackedJson, "Height"), "Height").GetArray()) {
        heights.push_back(intValue(height, "Height"));
        SETTINGS_RULE(heights.back() > 0, "height should be positive");
        requireAtMost(heights.back(), content_limits::kMaxRowsPerReel, "Height value");
    }
    // An empty Height array passes through the loop without touching a rule, so it has to be
    // caught here.
    SETTINGS_RULE(!heights.empty(), "Stacked tile should have height");
    return heights;
}

}  // namespace

// Fills the table that setExtraFlagsForTile uses to dispatch on a flag's JSON key. It has to run
// before any tile with flags is read, because a key missing from the table is refused as an
// invalid name. A new flag needs an entry here and a const member reader with the same parameters.
// The assignment replaces the old contents, so a second call does no harm.
void LevelParser::buildExtraFlagParsers() {
    m_extraFlagNameToParser = {
        {"NotSubstituteWild", &LevelParser::parseNotSubstituteWildFlag},
        {"Ruby", &LevelParser::parseRubyExtraFlag},
        {"TapTile", &LevelParser::parseTapTileExtraFlag},
        {"Expanding", &LevelParser::parseExpandingExtraFlag},
        {"ExpandingSingle", &LevelParser::parseExpandingSingleExtraFlag},
        {"Wild", &LevelParser::parseWildExtraFlag},
        {"Sticky", &LevelParser::parseStickyExtraFlag},
        {"Multiplier", &LevelParser::parseMultiplierExtraFlag},
        {"ReSpin", &LevelParser::parseReSpinExtraFlag},
        {"Stacked", &LevelParser::parseStackedExtraFlag},
        {"StackedSingle", &LevelParser::parseStackedSingleExtraFlag},
        {"ReelLocation", &LevelParser::parseReelLocationExtraFlag},
        {"Mystery", &LevelParser::parseMysteryExtraFlag},
        {"ClassicNudge", &LevelParser::parseClassicNudgeExtraFlag},
        {"AffectedMeters", &LevelParser::parseAffectedMetersExtraFlag},
        {"Mega", &LevelParser::parseMegaExtraFlag},
        {"Transformer", &LevelParser::parseTransformerExtraFlag},
    };
}

// Chooses the flag section for the game mode, lets the readers fill a local container, checks the
// result and only then hands it to the tile. The tile's win rule and probabilities must be set
// beforehand, as the checks read them. The level data must already hold this mode's properties,
// and for a mega tile its row counts too, since both are looked up with at(), which throws on a
// missing name.
void LevelParser::setExtraFlagsForTile(SlotTile& tile, const std::string& gameModeName,
                                       const rapidjson::Value& tileJson) const {
    const rapidjson::Value* extraFlagsJson = findMember(tileJson, kExtraFlagsKey);
    if (extraFlagsJson == nullptr) {
        // Without an ExtraFlags key the tile is left untouched and none of the checks below run.
        return;
    }
    SETTINGS_RULE(extraFlagsJson->IsObject(), "JSON: ExtraFlags should be an object");
    const std::string& defaultName = GameMode::getDefaultGameModeName();
    // The default section is demanded even when the requested game mode has a section of its own.
    SETTINGS_RULE(extraFlagsJson->HasMember(defaultName),
                  "Default game mode section is required if a tile has an extra flag.");
    // A game mode's own section replaces the default one as a whole; the two are not merged. If
    // the default has Wild and Sticky and the mode's section has only Wild, the tile is not sticky
    // in that mode. An empty object therefore switches the flags off for one mode.
    const rapidjson::Value& flagsJson =
        (*extraFlagsJson)[extraFlagsJson->HasMember(gameModeName) ? gameModeName : defaultName];
    SETTINGS_RULE(flagsJson.IsObject(), "JSON: the extra flags of a game mode should be an object");

    // Readers run in document order, so a reader that looks at other flags sees only the ones
    // written before its own.
    ExtraflagsContainer flags;
    for (const auto& member : flagsJson.GetObject()) {
        auto parser = m_extraFlagNameToParser.find(stringOf(member.name));
        SETTINGS_RULE(parser != m_extraFlagNameToParser.end(), "Tile configured with invalid extra flag name.");
        parser->second(*this, flags, member.value);
    }

    // Runs after the last reader, so these rules do not depend on the order in which the keys were
    // written.
    validateExtraFlagCombinations(tile, flags, flagsJson, tileJson);
    if (flags.megaExtraFlag) {
        validateMegaExtraFlag(flags);
        // This has to come before the position check: it proves that the reel count is at least 1,
        // and the position check casts the count to an unsigned type, where a negative number
        // would become huge.
        validateMegaTileProbabilities(tile.probabilities, flags.megaExtraFlag->reelCount);
        validateMegaTilePosition(tile.probabilities, flags.megaExtraFlag->reelCount, gameModeName);
    }
    validatePopAndDrop(gameModeName, flags);

    // The move comes last, so a rule that stops the read leaves the tile's earlier flags in place.
    tile.extraFlags = std::move(flags);
}

// Works on two views of the same tile: the parsed flags tell what is switched on, while the raw
// JSON supplies the number of keys written and the tile's algorithm.
void LevelParser::validateExtraFlagCombinations(const SlotTile& tile, const ExtraflagsContainer& flags,
                                                const rapidjson::Value& flagsJson,
                                                const rapidjson::Value& tileJson) const {
    const bool expanding = flags.expandingExtraFlag != nullptr;
    const bool expandingSingle = flags.expandingSingleExtraFlag != nullptr;
    SETTINGS_RULE(!(expanding && expandingSingle),
                  "A Tile can only be configured with 1 of the Expanding Flags, Expanding or ExpandingSingle.");

    // The "only flag" rules count the keys written, whatever their values.
    if (flags.rubyExtraFlag) {
        // "Ruby": true beside "Wild": false is refused, since two keys are written. "Ruby": false
        // creates no flag object, so this block is skipped and other flags may stand next to it.
        SETTINGS_RULE(flagsJson.MemberCount() <= 1, "Ruby has to be the only extra flag");
        SETTINGS_RULE(!tile.winrule, "Ruby should not have a paytable");
    }
    if (flags.tapTileExtraFlag) {
        SETTINGS_RULE(flagsJson.MemberCount() <= 1, "TapTile has to be the only extra flag");
        SETTINGS_RULE(!tile.winrule, "TapTile should not have a paytable");
    }
    SETTINGS_RULE(!(flags.stackedExtraFlag && flags.stackedSingleExtraFlag),
                  "A Tile should not be able to be configured as Stacked and StackedSingle");

    const rapidjson::Value* algorithmJson = findMember(tileJson, kAlgorithmKey);
    if ((expanding || expandingSingle) && algorithmJson != nullptr) {
        const AlgorithmType type = stringToAlgorithmType(stringValue(*algorithmJson, kAlgorithmKey));
        SETTINGS_RULE(type != AlgorithmType::Scatter && type != AlgorithmType::Precise,
                      "A Tile with Scatter or Precise algorithm can not be configured with Expanding or "
                      "ExpandingSingle flag.");
        SETTINGS_RULE(!flags.stackedExtraFlag && !flags.stackedSingleExtraFlag,
                      "A Tile should not be able to be configured as stacked and expanding");
        SETTINGS_RULE(!flags.stickyExtraFlag, "Sticky tile cannot be expanding or expansing single");
    }

    if (flags.multiplierExtraFlag) {
        // This tests the parsed value and not the key, so a multiplier beside "NotSubstituteWild":
        // false is accepted.
        SETTINGS_RULE(!flags.notSubstituteWild,
                      "Multiplier extra flag cannot be added if notSubstituteWild flag is present");
        // A multiplier scales line wins, so its tile needs a line algorithm; none is none.
        SETTINGS_RULE(algorithmJson != nullptr, "Multiplier tile should have a win line based algorithm");
        const AlgorithmType type = stringToAlgorithmType(stringValue(*algorithmJson, kAlgorithmKey));
        SETTINGS_RULE(isWinLineAlgorithm(type), "Multiplier tile should have a win line based algorithm");
    }

    // Wild and NotSubstituteWild are compared by value, the expanding flags by presence. A mystery
    // tile with "Wild": false passes, but one with "Expanding": false fails, because writing that
    // key already sets the flag.
    if (flags.isMystery) {
        SETTINGS_RULE(!expanding, "Mystery tile cannot be expanding");
        SETTINGS_RULE(!expandingSingle, "Mystery tile cannot be expanding single");
        SETTINGS_RULE(!flags.isWild, "Mystery tile cannot be wild");
        SETTINGS_RULE(!flags.notSubstituteWild, "Mystery tile cannot be notSubstituteWild");
        SETTINGS_RULE(!flags.stackedExtraFlag, "Mystery tile cannot be stacked");
        SETTINGS_RULE(!flags.stickyExtraFlag, "Mystery tile cannot be sticky");
    }
}

void LevelParser::parseNotSubstituteWildFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    flags.notSubstituteWild = boolValue(json, "NotSubstituteWild");
}

// The object is created only for true, so a non-null pointer means the tile really is a ruby. The
// checks that test the pointer rely on this.
void LevelParser::parseRubyExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    if (boolValue(json, "Ruby")) {
        flags.rubyExtraFlag = std::make_shared<RubyExtraFlag>();
    }
}

// Follows the same convention as Ruby: false leaves the pointer empty, and the tile then counts as
// an ordinary one.
void LevelParser::parseTapTileExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    if (boolValue(json, "TapTile")) {
        flags.tapTileExtraFlag = std::make_shared<TapTileExtraFlag>();
    }
}

// The value is not read: writing the key is what makes a tile expanding, even with false.
void LevelParser::parseExpandingExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value&) const {
    flags.expandingExtraFlag = std::make_shared<ExpandingExtraFlag>();
}

// As with Expanding, the key alone sets the flag. Writing both keys is refused later, even if one
// of them is false.
void LevelParser::parseExpandingSingleExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value&) const {
    flags.expandingSingleExtraFlag = std::make_shared<ExpandingSingleExtraFlag>();
}

void LevelParser::parseWildExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    flags.isWild = boolValue(json, "Wild");
}

// The four parts are optional, and a part left out keeps the default from StickyExtraFlag. An
// empty object is therefore enough to make a tile sticky.
void LevelParser::parseStickyExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject(), "JSON: Sticky should be an object");
    auto sticky = std::make_shared<StickyExtraFlag>();
    if (const rapidjson::Value* duration = findMember(json, "Duration")) {
        sticky->duration = intValue(*duration, "Sticky Duration");
        // A duration of 0 is accepted; only negative numbers are refused.
        SETTINGS_RULE(sticky->duration >= 0,
                      "Sticky Duration " + std::to_string(sticky->duration) + " should not be negative");
    }
    if (const rapidjson::Value* direction = findMember(json, "Direction")) {
        // A moving tile is one block; a stacked-single tile splits into pieces.
        SETTINGS_RULE(!flags.stackedSingleExtraFlag, "Sticky with Direction can not be Stacked Single");
        // The condition covers the grids of the whole level and not only the game mode being read,
        // so those grids must be known before a tile with a sticky direction is parsed.
        SETTINGS_RULE(isGridRectangularInAllGameModes(), kRectangularGridMessage);
        sticky->directionData = parseStickyExtraFlagDirection(*direction);
    }
    if (const rapidjson::Value* involvedInWin = findMember(json, kInvolvedInWinKey)) {
        sticky->isWinDependent = parseStickyExtraFlagWinDependency(*involvedInWin);
    }
    if (const rapidjson::Value* start = findMember(json, kStartKey)) {
        sticky->startData = parseStickyExtraFlagStart(*start);
    }
    flags.stickyExtraFlag = std::move(sticky);
}

// Accepts two shapes. With ValueProbabilities the list is used, and a Value or Probability written
// beside it is not read. Otherwise the object itself is the single entry: {"Value": 3,
// "Probability": 40} gives {3: 40}. InvolvedInWin sits in the outer object in both shapes.
void LevelParser::parseMultiplierExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject(), "JSON: Multiplier should be an object");
    auto multiplier = std::make_shared<MultiplierExtraFlag>();
    if (const rapidjson::Value* values = findMember(json, "ValueProbabilities")) {
        multiplier->valueProbabilities = parseMultipleValueProbabilities(*values);
    } else {
        multiplier->valueProbabilities = parseSingleValueProbability(json);
    }
    if (const rapidjson::Value* involvedInWin = findMember(json, kInvolvedInWinKey)) {
        multiplier->isWinDependent = boolValue(*involvedInWin, "Multiplier InvolvedInWin");
    }
    flags.multiplierExtraFlag = std::move(multiplier);
}

// Max, Min and Random are each required; nothing falls back to a default as it does for Sticky.
// Both counts are capped by the same content limit.
void LevelParser::parseReSpinExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    auto reSpin = std::make_shared<ReSpinExtraFlag>();
    reSpin->max = requireInt(json, "Max");
    reSpin->min = requireInt(json, "Min");
    requireAtMost(reSpin->max, content_limits::kMaxReSpinCount, "ReSpin Max value");
    requireAtMost(reSpin->min, content_limits::kMaxReSpinCount, "ReSpin Min value");
    reSpin->isRandom = requireBool(json, "Random");
    flags.reSpinExtraFlag = std::move(reSpin);
}

// Differs from the StackedSingle reader only in the flag it sets; the rules on heights are common
// to both, so a change in parseStackedTileHeight affects the two flags together.
void LevelParser::parseStackedExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    auto stacked = std::make_shared<StackedExtraFlag>();
    stacked->heights = parseStackedTileHeight(json);
    flags.stackedExtraFlag = std::move(stacked);
}

void LevelParser::parseStackedSingleExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    auto stackedSingle = std::make_shared<StackedSingleExtraFlag>();
    stackedSingle->heights = parseStackedTileHeight(json);
    flags.stackedSingleExtraFlag = std::move(stackedSingle);
}

// The reels are kept as written, with their order and any repeats.
void LevelParser::parseReelLocationExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    auto reelLocation = std::make_shared<ReelLocationExtraFlag>();
    for (const rapidjson::Value& reel : arrayValue(json, "ReelLocation").GetArray()) {
        reelLocation->reels.push_back(intValue(reel, "ReelLocation reel"));
    }
    flags.reelLocationExtraFlag = std::move(reelLocation);
}

void LevelParser::parseMysteryExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    flags.isMystery = boolValue(json, "Mystery");
}

// A missing Direction is treated like a written 0. The number is turned into the flag's own
// direction type by ClassicNudgExtraFlag, so a change to that mapping belongs there and not here.
void LevelParser::parseClassicNudgeExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    SETTINGS_RULE(isGridRectangularInAllGameModes(), kRectangularGridMessage);
    int documentDirection = 0;
    if (const rapidjson::Value* direction = findMember(json, "Direction")) {
        // IsInt guards the GetInt calls behind it, which rapidjson only allows on an integer. A
        // value written as 1.0 is parsed as a double and is refused here.
        const bool valid = direction->IsInt() && direction->GetInt() >= -1 && direction->GetInt() <= 1;
        SETTINGS_RULE(valid, "Only -1, 0, 1 values are valid for direction");
        documentDirection = direction->GetInt();
    }
    auto nudge = std::make_shared<ClassicNudgExtraFlag>();
    nudge->direction = ClassicNudgExtraFlag::directionFromDocument(documentDirection);
    flags.classicNudgExtraFlag = std::move(nudge);
}

void LevelParser::parseAffectedMetersExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    auto affectedMeters = std::make_shared<AffectedMetersExtraFlag>();
    for (const rapidjson::Value& meterJson : arrayValue(json, "AffectedMeters").GetArray()) {
        SETTINGS_RULE(meterJson.IsObject(), "JSON: an AffectedMeters element should be an object");
        SETTINGS_RULE(meterJson.HasMember("MeterName"), "Meter name not defined");
        SETTINGS_RULE(meterJson.HasMember("EffectAmount"), "Effect amount not defined");
        // The reference points into the container, and adding another element may invalidate it.
        // It is filled completely before the next pass of the loop and must not be kept beyond
        // that.
        AffectedMeter& meter = affectedMeters->affectedMeters.emplace_back();
        meter.meterName = stringValue(meterJson["MeterName"], "MeterName");
        meter.effectAmount = intValue(meterJson["EffectAmount"], "EffectAmount");
    }
    flags.affectedMetersExtraFlag = std::move(affectedMeters);
}

// Each count is checked for presence, then for type, and only then read. RowCount is capped here
// against a fixed limit. The range of ReelCount depends on how many reels the tile has, so it is
// left to validateMegaTileProbabilities.
void LevelParser::parseMegaExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject(), "JSON: Mega should be an object");
    SETTINGS_RULE(json.HasMember("ReelCount"), "ReelCount parameter is not specified in Mega extra flag");
    SETTINGS_RULE(json["ReelCount"].IsInt(), "ReelCount paramater in Mega extra flag should be an integer");
    SETTINGS_RULE(json.HasMember("RowCount"), "RowCount parameter is not specified in Mega extra flag");
    SETTINGS_RULE(json["RowCount"].IsInt(), "RowCount paramater in Mega extra flag should be an integer");
    const int rowCount = json["RowCount"].GetInt();
    requireAtMost(rowCount, content_limits::kMaxRowsPerReel, "Mega RowCount value");
    // The reel count is the first argument and the row count the second; both are int, so the
    // compiler would not notice a swap.
    flags.megaExtraFlag = std::make_shared<MegaExtraFlag>(json["ReelCount"].GetInt(), rowCount);
}

// The keys read here directly are mandatory, so leaving one out fails instead of falling back to a
// default. The two helper readers receive the whole Transformer object and look up what they need
// in it themselves.
void LevelParser::parseTransformerExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const {
    SETTINGS_RULE(json.IsObject(), "JSON: Transformer should be an object");
    auto transformer = std::make_shared<TransformerExtraFlag>();

    SETTINGS_RULE(json.HasMember("ActivationProbability"), "Transformer ActivationProbability is not specified");
    const rapidjson::Value& activation = json["ActivationProbability"];
    SETTINGS_RULE(activation.IsInt(), "Transformer ActivationProbability has to be an integer");
    transformer->activationProbability = activation.GetInt();
    // Both ends are allowed. Unlike a multiplier's probability, 0 is valid here.
    SETTINGS_RULE(transformer->activationProbability >= 0 && transformer->activationProbability <= 100,
                  "Transformer ActivationProbability should be within [0, 100] range");

    transformer->tileTransformationProbability = parseTileTransformationProbability(json);
    transformer->transformToTileName = parseTransformToTileName(json);

    SETTINGS_RULE(json.HasMember("IsInvolvedInWin"), "IsInvolvedInWin has to be specified");
    SETTINGS_RULE(json["IsInvolvedInWin"].IsBool(), "IsInvolvedInWin has to be a boolean");
    transformer->isWinDependent = json["IsInvolvedInWin"].GetBool();

    SETTINGS_RULE(json.HasMember("NeighborsOnly"), "NeighborsOnly has to be specified");
    SETTINGS_RULE(json["NeighborsOnly"].IsBool(), "NeighborsOnly has to be a boolean");
    transformer->affectsNeighborsOnly = json["NeighborsOnly"].GetBool();

    flags.transformerExtraFlag = std::move(transformer);
}

// Lists the flags that cannot share a tile with Mega. Wild, NotSubstituteWild, Multiplier, ReSpin,
// ReelLocation and Transformer are not refused. A new flag that does not work with a multi-reel
// block needs its own line here.
void LevelParser::validateMegaExtraFlag(const ExtraflagsContainer& flags) const {
    SETTINGS_RULE(!flags.expandingExtraFlag, "Mega tile cannot be expanding");
    SETTINGS_RULE(!flags.expandingSingleExtraFlag, "Mega tile cannot be expanding single");
    SETTINGS_RULE(!flags.stackedExtraFlag, "Mega tile cannot be stacked");
    SETTINGS_RULE(!flags.stackedSingleExtraFlag, "Mega tile cannot be stacked single");
    SETTINGS_RULE(!flags.rubyExtraFlag, "Mega tile cannot be a ruby tile");
    SETTINGS_RULE(!flags.tapTileExtraFlag, "Mega tile cannot be a tap tile");
    SETTINGS_RULE(!flags.classicNudgExtraFlag, "Mega tile cannot be a classic nudge tile");
    SETTINGS_RULE(!flags.isMystery, "Mega tile cannot be a mystery tile");
    SETTINGS_RULE(!flags.stickyExtraFlag, "Mega tile cannot be sticky");
    SETTINGS_RULE(!flags.affectedMetersExtraFlag, "Mega tile cannot affect a meter");
}

// Takes one probability per reel. With 5 reels and a reel count of 3 the loop starts at 5 - 3 + 1
// = 3, so reels 3 and 4 must have probability 0 and the block may start on reels 0 to 2. A count
// of 1 starts at 5 and checks nothing; a count of 5 leaves only reel 0.
void LevelParser::validateMegaTileProbabilities(const std::vector<float>& probabilities, int reelCount) const {
    const size_t reels = probabilities.size();
    // Must precede the loop, whose start is an unsigned subtraction: a count of 7 on 5 reels would
    // wrap around to a huge index. Testing for at least 1 first keeps a negative count away from
    // the cast. With an empty probability list no count passes.
    SETTINGS_RULE(reelCount >= 1 && static_cast<size_t>(reelCount) <= reels,
                  "Invalid range for the mega tile reel count");
    // The block is drawn on its leftmost reel and must fit to the right of it.
    for (size_t reel = reels - static_cast<size_t>(reelCount) + 1; reel < reels; ++reel) {
        SETTINGS_RULE(probabilities[reel] == 0.0f,
                      "Mega tile with defined reel count cannot appear on this reel or it will exceed grid bounds");
    }
}

// Checks that the reels under the block are as tall as the reel it starts on, for each reel where
// it can start. With row counts 3, 3, 4, 4, 4 and a reel count of 2, starting on reel 0 is fine,
// but a nonzero probability on reel 1 fails because the block would also cover reel 2, with 4 rows
// against 3.
void LevelParser::validateMegaTilePosition(const std::vector<float>& probabilities, int reelCount,
                                           const std::string& gameModeName) const {
    const Row& rows = *m_levelData.rowCountsPerReel.at(gameModeName);
    for (size_t reel = 0; reel < probabilities.size(); ++reel) {
        // The comparison with zero is exact, as in validateMegaTileProbabilities, so even a tiny
        // probability counts as a possible start.
        if (probabilities[reel] == 0.0f) {
            continue;
        }
        // The second bound keeps both indexes inside the row list even if there are more
        // probabilities than reels with a row count, because reel is smaller than covered.
        for (size_t covered = reel + 1; covered < reel + static_cast<size_t>(reelCount) && covered < rows.size();
             ++covered) {
            SETTINGS_RULE(rows[covered] == rows[reel], "Mega tile cannot appear on reels with different heights");
        }
    }
}

// Looks at the properties of the mode being read, although the flags may come from the default
// section. A tile that expands by default therefore fails in a mode with PopAndDrop switched on,
// unless that mode has its own section without the expanding flags.
void LevelParser::validatePopAndDrop(const std::string& gameModeName, const ExtraflagsContainer& flags) const {
    const GameModePropertyContainer& properties = m_levelData.gameModeNameToGameModeProperties.at(gameModeName);
    // The property is looked up only after hasProperty confirms it, since the result is
    // dereferenced at once. A PopAndDrop property with the value false counts the same as none.
    if (!properties.hasProperty(GameModeProperty::Type::PopAndDrop) ||
        !properties.getProperty<PopAndDropProperty>(GameModeProperty::Type::PopAndDrop)->getValue()) {
        return;
    }
    SETTINGS_RULE(!flags.expandingExtraFlag && !flags.expandingSingleExtraFlag,
                  "PopAndDropFeature is not compatible with Expanding/ExpandingSingle extraflags");
}
