/*
 * Fills a level's record from its JSON document, one section reader after another, and ends with
 * the preloading lists, which depend on the earlier results. Each reader looks up its own key and,
 * for an optional section that is absent, leaves the record's default in place. Values are checked
 * by settings rules before they reach the record, and readers that collect several entries build
 * them in a local container that is moved in at the end. The two grid animation sections share one
 * value reader, and both big win sections share another.
 */
#include "levelassets/LevelAssetsParser.h"

#include <utility>

#include "level/modes/GameMode.h"
#include "level/parser/SettingsJson.h"
#include "level/spinsettings/SpinSettingsPerTypeParser.h"
#include "levelassets/AssetNameRule.h"
#include "levelassets/LevelAnimationSoundsParser.h"
#include "levelassets/LevelAssetsJsonKeys.h"
#include "levelassets/TileViewsSection.h"

using namespace level_assets_json_keys;
using namespace settings_json;

namespace {

constexpr const char* kRootName = "LevelAssetsConfig";
constexpr const char* kCsbExtension = ".csb";
constexpr float kMinTeaserStrip = 1.0f;
constexpr float kMaxTeaserStrip = 10.0f;

// The member names of one set of three thresholds. The regular and the high RTP sections name
// their members differently, so passing the names in lets one reader serve both.
struct BigWinKeys {
    const char* bigWin;
    const char* megaWin;
    const char* megaramaWin;
};

// The thresholds are checked here with the rules and messages of BigWinData itself, so that a
// downloaded file breaking them is refused instead of reaching the record's fatal check.
BigWinData readBigWinData(const LevelAssetsParser& parser, const rapidjson::Value& object, const BigWinKeys& keys) {
    const float bigWin = parser.parseBigWinDataValue(object, keys.bigWin);
    const float megaWin = parser.parseBigWinDataValue(object, keys.megaWin);
    const float megaramaWin = parser.parseBigWinDataValue(object, keys.megaramaWin);
    // Together the three rules demand 0 < bigWin < megaWin < megaramaWin, with no equal
    // neighbours: 10, 20, 30 passes, 10, 10, 30 stops at the second rule, and a bigWin of 0 stops
    // at the first.
    SETTINGS_RULE(bigWin > 0.0f, "Big win value should be non negative.");
    SETTINGS_RULE(megaWin > bigWin, "Mega win value should be greater than big win value.");
    SETTINGS_RULE(megaramaWin > megaWin, "Win value should be greater than mega win value.");
    BigWinData data;
    data.setBigWinData(bigWin, megaWin, megaramaWin);
    return data;
}

// Reads one required coordinate; the caller supplies both messages so that a refusal can name the
// axis. The range includes its ends, so -1 and 1 pass and 1.5 is refused. The test is made on the
// value after narrowing to float, which is the value that gets stored.
float unitCoordinate(const rapidjson::Value& position, const char* key, const std::string& missing,
                     const std::string& outOfRange) {
    const rapidjson::Value* member = findMember(position, key);
    SETTINGS_RULE(member != nullptr, missing);
    const float coordinate = static_cast<float>(numberValue(*member, key));
    SETTINGS_RULE(coordinate >= -1.0f && coordinate <= 1.0f, outOfRange);
    return coordinate;
}

}  // namespace

// The settings are copied into the parser, so later changes to the caller's object do not reach
// levels parsed afterwards. The sound table stores member function pointers, and the parser to
// call them on is passed as the first argument at each call. No entry is therefore tied to one
// parser object, and a new bank sub-key needs a row here as well as its method.
LevelAssetsParser::LevelAssetsParser(const GameplaySettingsData& gameplaySettingsData)
    : m_stringToReelBGAnimation{{"ScaleIn", ReelBGAnimation::ScaleIn}},
      m_gameplaySettingsData(gameplaySettingsData),
      m_soundKeyToParser{
          {kLineWinsKey, &LevelAssetsParser::parseSoundLineWins},
          {kSpinButtonPressedKey, &LevelAssetsParser::parseSoundSpinButtonPressed},
          {kSpinButtonAutoKey, &LevelAssetsParser::parseSoundSpinButtonAuto},
          {kReelStopKey, &LevelAssetsParser::parseSoundReelStop},
          {kSpecialReelStopKey, &LevelAssetsParser::parseSoundSpecialReelStop},
          {kReelNudgeKey, &LevelAssetsParser::parseSoundReelNudge},
          {kSymbolAnimationSoundsKey, &LevelAssetsParser::parseSoundSymbolsAnimations},
          {kSymbolExpansionSoundsKey, &LevelAssetsParser::parseSoundSymbolsExpansions},
          {kTriggersKey, &LevelAssetsParser::parseSoundTriggers},
          {kReelSpinKey, &LevelAssetsParser::parseSoundReelSpin},
          {kCongratulationPopUpSoundKey, &LevelAssetsParser::parseCongratulationPopUpSound},
          {kFreeSpinPopUpSoundKey, &LevelAssetsParser::parseFreeSpinPopUpSound},
          {kBonusPopUpSoundKey, &LevelAssetsParser::parseBonusPopUpSound},
      } {}

// Works on a local record and returns it only after the last reader has finished, so a refusal
// thrown midway discards what was read so far and the caller never sees a half-filled level.
LevelAssetsData LevelAssetsParser::parseLevelAssetsData(const rapidjson::Document& document) const {
    // Called for its check alone, and the result is dropped: the readers below look up members by
    // name, which needs an object as the root.
    objectValue(document, kRootName);
    LevelAssetsData data;
    parseTensionData(data, document);
    data.tileIdToTileViewPropertiesMap = parseTileViewsData(document);
    parseGameModeViewData(data, document);
    parseGridLayerCsbData(data, document);
    parseSoundBanks(data, document);
    parseLevelAnimationSounds(data, document);
    parseBigWinData(data, document);
    parseSpinCountToShowLevelRandomAnimation(data, document);
    parseTeaserStrip(data, document);
    parseGameModeOptionsViewData(data, document);
    parseSpinSettings(data, document);
    parseMeterConfigData(data, document);
    parseLevelWideTransformAnimation(data, document);
    parseTransformPositionAnimation(data, document);
    parseTransformIntoGridAnimation(data, document);
    parseTransformerTileIntoGridAnimation(data, document);
    parsePopAndDropAnimationData(data, document);
    // Last: the lists read the views, banks and animations filled above.
    addPreloadingSpineAnimationFileNames(data);
    addPreloadingSounds(data);
    return data;
}

void LevelAssetsParser::parseTensionData(LevelAssetsData& data, const rapidjson::Value& document) const {
    data.hasTensionSequence = false;
    // The flag turns true only after the name has passed the asset name check, so code that finds
    // it set can rely on a checked name.
    if (const rapidjson::Value* tension = findMember(document, kTensionSequenceKey)) {
        data.tensionSequenceName = stringValue(*tension, kTensionSequenceKey);
        requirePlainAssetName(data.tensionSequenceName, kTensionSequenceKey, kTensionSequenceKey);
        data.hasTensionSequence = true;
    }
}

std::map<int, TileViewProperties> LevelAssetsParser::parseTileViewsData(const rapidjson::Value& document) const {
    return parseTileViewsSection(document);
}

void LevelAssetsParser::parseGameModeViewData(LevelAssetsData& data, const rapidjson::Value& document) const {
    const rapidjson::Value* section = findMember(document, kGameModeViewDataKey);
    if (section == nullptr) {
        return;
    }
    // Collected aside, because the rule about the default game mode can only be judged once all
    // elements are in.
    std::map<std::string, GameModeViewData> views;
    for (const rapidjson::Value& element : arrayValue(*section, kGameModeViewDataKey).GetArray()) {
        GameModeViewData view;
        view.gameModeName = requireString(element, kNameKey);
        const rapidjson::Value* reelBG = findMember(element, kReelBGKey);
        SETTINGS_RULE(reelBG != nullptr, "GameModeViewData doesn't contain ReelBG image name");
        view.reelBGImageName = stringValue(*reelBG, kReelBGKey);
        if (const rapidjson::Value* animation = findMember(element, kReelBGAnimKey)) {
            // Only the names in the constructor's table are accepted, with exact case: "ScaleIn"
            // is found, "scaleIn" is refused. An element without this member keeps the view's
            // default animation.
            auto it = m_stringToReelBGAnimation.find(stringValue(*animation, kReelBGAnimKey));
            SETTINGS_RULE(it != m_stringToReelBGAnimation.end(), "ReelBG Animation doesn't exist");
            view.reelBGAnimation = it->second;
        }
        // A later element of the same game mode replaces the earlier one.
        views[view.gameModeName] = view;
    }
    // Applies only when the section exists. A file without it was accepted above, while an empty
    // array, or one that lists just other game modes, is refused here.
    SETTINGS_RULE(views.count(GameMode::m_defaultGameModeName) != 0,
                  "GameModeView Data not found for Default GameMode");
    data.gameModeNameToGameModeViewData = std::move(views);
}

void LevelAssetsParser::parseGridLayerCsbData(LevelAssetsData& data, const rapidjson::Value& document) const {
    const rapidjson::Value* section = findMember(document, kGridLayerDataKey);
    if (section == nullptr) {
        return;
    }
    SETTINGS_RULE(section->IsArray(), "GridLayerData has to be an array");
    GridLayerCsbData gridLayerCsbData;
    for (const rapidjson::Value& element : section->GetArray()) {
        const std::string gameModeName = getStringFromJson(element, kGameModeNameKey);
        const std::string baseName = getStringFromJson(element, kGridLayerCsbFileNameKey);
        // The bare name is checked before the extension is joined on; "ReelGrid" is then stored as
        // "ReelGrid.csb". These full scene names are what the manager's validate hands to its
        // caller.
        requirePlainAssetName(baseName, kGridLayerDataKey, kGridLayerCsbFileNameKey);
        // The file names the scene without its extension, always.
        gridLayerCsbData.addData(gameModeName, baseName + kCsbExtension);
    }
    data.gridLayerCsbData = std::move(gridLayerCsbData);
}

void LevelAssetsParser::parseLevelAnimationSounds(LevelAssetsData& data, const rapidjson::Value& document) const {
    if (const rapidjson::Value* section = findMember(document, kLevelAnimationSoundsKey)) {
        LevelAnimationSoundsParser(data).parseLevelAnimationSounds(*section);
    }
}

// The regular thresholds fill both slots, so a level without the high RTP section uses one set for
// both: 10, 20, 30 regular also becomes 10, 20, 30 high. The high RTP section then overwrites its
// own slot only. The regular section has to be handled first, because the second block demands
// that it is configured; a file with the high RTP section alone is refused.
void LevelAssetsParser::parseBigWinData(LevelAssetsData& data, const rapidjson::Value& document) const {
    if (const rapidjson::Value* regular = findMember(document, kBigWinDataKey)) {
        SETTINGS_RULE(!data.bigWinDataPerRtp.getRegularBigWinData().isConfigured(),
                      "Big win data should not be configured");
        const BigWinData bigWinData = readBigWinData(*this, *regular, {kBigWinKey, kMegaWinKey, kMegaramaWinKey});
        data.bigWinDataPerRtp = BigWinDataPerRtp(bigWinData, bigWinData);
    }
    if (const rapidjson::Value* highRtp = findMember(document, kBigWinDataHighRtpKey)) {
        SETTINGS_RULE(data.bigWinDataPerRtp.getRegularBigWinData().isConfigured(), "Big win data should be configured");
        data.bigWinDataPerRtp.getHighRtpBigWinData() =
            readBigWinData(*this, *highRtp, {kBigWinHighRtpKey, kMegaWinHighRtpKey, kMegaramaWinHighRtpKey});
    }
}

void LevelAssetsParser::parseSpinCountToShowLevelRandomAnimation(LevelAssetsData& data,
                                                                 const rapidjson::Value& document) const {
    if (const rapidjson::Value* count = findMember(document, kSpinCountKey)) {
        const int spinCount = intValue(*count, kSpinCountKey);
        // Zero is refused along with negative counts, so 1 is the smallest value a file can set.
        // Leaving the member out is the way to keep the default.
        SETTINGS_RULE(spinCount > 0, "SpinCountToShowLevelRandomAnimation should be greater then 0");
        data.spinCountToShowLevelRandomAnimation = spinCount;
    }
}

void LevelAssetsParser::parseTeaserStrip(LevelAssetsData& data, const rapidjson::Value& document) const {
    if (const rapidjson::Value* teaser = findMember(document, kTeaserStripKey)) {
        const float multiplier = static_cast<float>(numberValue(*teaser, kTeaserStripKey));
        // Both ends belong to the range: 1 and 10 pass, 0.5 and 10.5 are refused. The comparison
        // is made on the narrowed float that is stored.
        SETTINGS_RULE(multiplier >= kMinTeaserStrip && multiplier <= kMaxTeaserStrip,
                      "Teaser Strip value should be 1 and 10 range.");
        data.teaserStripMultiplier = multiplier;
    }
}

void LevelAssetsParser::parseSpinSettings(LevelAssetsData& data, const rapidjson::Value& document) const {
    // Always called: without the section the level takes the game-wide settings unchanged.
    data.spinSettingsPerType = SpinSettingsPerTypeParser(document, m_gameplaySettingsData.spinSettingsPerType).parse();
}

void LevelAssetsParser::parseLevelWideTransformAnimation(LevelAssetsData& data,
                                                         const rapidjson::Value& document) const {
    if (const rapidjson::Value* section = findMember(document, kLevelWideTransformAnimationKey)) {
        // One animation parser serves several sections, so the section's key is passed along with
        // the object to tell it which one it is reading.
        data.levelWideTransformAnimation = m_animationDataParser.parse(*section, kLevelWideTransformAnimationKey);
    }
}

void LevelAssetsParser::parseTransformPositionAnimation(LevelAssetsData& data, const rapidjson::Value& document) const {
    if (const rapidjson::Value* section = findMember(document, kTransformPositionAnimationKey)) {
        data.transformPositionAnimation = m_animationDataParser.parse(*section, kTransformPositionAnimationKey);
    }
}

void LevelAssetsParser::parseTransformIntoGridAnimation(LevelAssetsData& data, const rapidjson::Value& document) const {
    if (const rapidjson::Value* section = findMember(document, kTransformIntoGridAnimationKey)) {
        // No section name is given, so the default argument in the header supplies this section's
        // key. The transformer tile reader passes its own key to the same method.
        data.transformIntoGridAnimationData = parseTransformIntoGridAnimationData(*section);
    }
}

void LevelAssetsParser::parseTransformerTileIntoGridAnimation(LevelAssetsData& data,
                                                              const rapidjson::Value& document) const {
    if (const rapidjson::Value* section = findMember(document, kTransformerTileIntoGridAnimationKey)) {
        data.transformerTileIntoGridAnimationData = parseTransformerTileIntoGridAnimationData(*section);
    }
}

void LevelAssetsParser::parsePopAndDropAnimationData(LevelAssetsData& data, const rapidjson::Value& document) const {
    // Hands over the whole document instead of a section, leaving the look-up to the helper. The
    // result is assigned on each parse, so the helper also decides what a level without this
    // animation gets.
    data.popAndDropAnimationData = m_popAndDropAnimationDataParser.parse(document);
}

// Reads a single threshold, which has no default: a section that names only two of the three is
// refused. Nothing is compared here; the order of the values is checked by readBigWinData once it
// has all three.
float LevelAssetsParser::parseBigWinDataValue(const rapidjson::Value& value, const char* key) const {
    const rapidjson::Value* member = findMember(value, key);
    SETTINGS_RULE(member != nullptr, "BigWinData is not configured correct.");
    return static_cast<float>(numberValue(*member, key));
}

// The timing members sit beside the animation's own members in one object, so the same value is
// read three times. With both timing members left out, the result has kDefaultDuration and an
// interval of 0.
std::shared_ptr<TransformIntoGridAnimationData> LevelAssetsParser::parseTransformIntoGridAnimationData(
    const rapidjson::Value& value, const std::string& section) const {
    const float duration = parseTransformIntoGridAnimationDuration(value);
    const float interval = parseTransformIntoGridAnimationInterval(value);
    const AnimationData animationData = m_animationDataParser.parse(value, section);
    return std::make_shared<TransformIntoGridAnimationData>(animationData, duration, interval);
}

float LevelAssetsParser::parseTransformIntoGridAnimationDuration(const rapidjson::Value& value) const {
    const rapidjson::Value* duration = findMember(value, kDurationKey);
    return duration == nullptr ? TransformIntoGridAnimationData::kDefaultDuration
                               : static_cast<float>(numberValue(*duration, kDurationKey));
}

float LevelAssetsParser::parseTransformIntoGridAnimationInterval(const rapidjson::Value& value) const {
    const rapidjson::Value* interval = findMember(value, kIntervalKey);
    return interval == nullptr ? 0.0f : static_cast<float>(numberValue(*interval, kIntervalKey));
}

std::shared_ptr<TransformerTileIntoGridAnimationData> LevelAssetsParser::parseTransformerTileIntoGridAnimationData(
    const rapidjson::Value& value) const {
    // The part common to both grid animations is read first, under this section's key, so a
    // refused name is reported for the right section. The larger record is then built from that
    // part plus the start position, which has no default and must be present.
    const std::shared_ptr<TransformIntoGridAnimationData> projectiles =
        parseTransformIntoGridAnimationData(value, kTransformerTileIntoGridAnimationKey);
    const rapidjson::Value* start = findMember(value, kProjectileStartKey);
    SETTINGS_RULE(start != nullptr, "TransformerTileIntoGridAnimation should have projectileRelativeStartPosition");
    return std::make_shared<TransformerTileIntoGridAnimationData>(*projectiles, parseRelativeStartPosition(*start));
}

// Also used for the flow particles of meter tiles. x is checked before y, so when both are wrong
// the message is about x. For example, x 0.5 and y -1 give Vec2(0.5, -1), while x 2 is refused
// whatever y holds.
engine::Vec2 LevelAssetsParser::parseRelativeStartPosition(const rapidjson::Value& value) const {
    const float x = unitCoordinate(value, kXKey, "RelativeStartPosition should have x", "x must be in range [-1.0, 1.0]");
    const float y = unitCoordinate(value, kYKey, "RelativeStartPosition should have y", "y must be in range [-1.0, 1.0]");
    return engine::Vec2(x, y);
}

// Adds the empty check on top of requireString and puts the key into the message: an empty value
// under a key "Scene" is refused with JSON: "Scene" should not be empty.
std::string LevelAssetsParser::getStringFromJson(const rapidjson::Value& value, const char* key) const {
    const std::string text = requireString(value, key);
    SETTINGS_RULE(!text.empty(), std::string("JSON: \"") + key + "\" should not be empty");
    return text;
}
