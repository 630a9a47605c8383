#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Json.h"
#include "engine/base/Types.h"
#include "hud/meters/MeterConfigData.h"
#include "level/settings/GameplaySettingsData.h"
#include "levelassets/AnimationDataParser.h"
#include "levelassets/GameModeOptionViewData.h"
#include "levelassets/LevelAssetsData.h"
#include "levelassets/LevelAssetsJsonKeys.h"
#include "levelassets/PopAndDropAnimationDataParser.h"
#include "levelassets/ReelBGAnimation.h"
#include "levelassets/TileSoundNames.h"

// Turns a level's parsed presentation document into its LevelAssetsData: every section in a fixed
// order, every rule a settings rule (fatal for a bundled file, a refusal inside a validation
// scope), then the three preloading lists derived from what was read. Sections the file leaves
// out keep the record's defaults; the spin settings always start from the game-wide ones.
class LevelAssetsParser {
public:
    using SoundMember = rapidjson::Value::ConstMemberIterator;
    // A bank sub-key reader called on this parser: (parser, bank, member).
    using SoundParser = std::function<void(const LevelAssetsParser*, SoundsBank&, const SoundMember&)>;

    explicit LevelAssetsParser(const GameplaySettingsData& gameplaySettingsData);

    // The document's root must be an object.
    LevelAssetsData parseLevelAssetsData(const rapidjson::Document& document) const;

    // Section readers, in the order the document is read; each writes only its own fields.
    void parseTensionData(LevelAssetsData& data, const rapidjson::Value& document) const;
    std::map<int, TileViewProperties> parseTileViewsData(const rapidjson::Value& document) const;
    void parseGameModeViewData(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseGridLayerCsbData(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseSoundBanks(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseLevelAnimationSounds(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseBigWinData(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseSpinCountToShowLevelRandomAnimation(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseTeaserStrip(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseGameModeOptionsViewData(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseSpinSettings(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseMeterConfigData(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseLevelWideTransformAnimation(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseTransformPositionAnimation(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseTransformIntoGridAnimation(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parseTransformerTileIntoGridAnimation(LevelAssetsData& data, const rapidjson::Value& document) const;
    void parsePopAndDropAnimationData(LevelAssetsData& data, const rapidjson::Value& document) const;

    // Bank sub-key readers; each fills one part of the bank from the member's value.
    void parseSoundLineWins(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundSpinButtonPressed(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundSpinButtonAuto(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundReelStop(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundSpecialReelStop(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundReelNudge(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundSymbolsAnimations(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundSymbolsExpansions(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundTriggers(SoundsBank& bank, const SoundMember& member) const;
    void parseSoundReelSpin(SoundsBank& bank, const SoundMember& member) const;
    void parseCongratulationPopUpSound(SoundsBank& bank, const SoundMember& member) const;
    void parseFreeSpinPopUpSound(SoundsBank& bank, const SoundMember& member) const;
    void parseBonusPopUpSound(SoundsBank& bank, const SoundMember& member) const;

    // Value readers.
    float parseBigWinDataValue(const rapidjson::Value& value, const char* key) const;
    // `section` names the object in refusals of its names.
    std::shared_ptr<TransformIntoGridAnimationData> parseTransformIntoGridAnimationData(
        const rapidjson::Value& value,
        const std::string& section = level_assets_json_keys::kTransformIntoGridAnimationKey) const;
    float parseTransformIntoGridAnimationDuration(const rapidjson::Value& value) const;
    float parseTransformIntoGridAnimationInterval(const rapidjson::Value& value) const;
    std::shared_ptr<TransformerTileIntoGridAnimationData> parseTransformerTileIntoGridAnimationData(
        const rapidjson::Value& value) const;
    engine::Vec2 parseRelativeStartPosition(const rapidjson::Value& value) const;
    // A present, non-empty string.
    std::string getStringFromJson(const rapidjson::Value& value, const char* key) const;

    // Game mode option and meter readers.
    std::vector<std::string> parseGameModeOptionsViewTexts(const rapidjson::Value& value) const;
    bool parseShowMeterActivateButton(const rapidjson::Value& value) const;
    MeterConfigData::MeterTileConfigs parseMeterTileConfigs(const rapidjson::Value& value) const;
    std::string parseFlowSoundName(const rapidjson::Value& value) const;

    // Preloading lists, filled last from the record's other fields.
    void addPreloadingSpineAnimationFileNames(LevelAssetsData& data) const;
    void addPreloadingSounds(LevelAssetsData& data) const;

private:
    void addPreloadingTileViewSpineAnimationFileNames(LevelAssetsData& data) const;
    void addPreloadingTensonSequence(LevelAssetsData& data) const;
    void addPreloadingLevelWideTransformAnimationFileNames(LevelAssetsData& data) const;
    void addPreloadingTransformPositionAnimationFileNames(LevelAssetsData& data) const;
    void addPreloadingPopAndDropAnimationFileNames(LevelAssetsData& data) const;
    void addPreloadingTileViewSounds(LevelAssetsData& data) const;
    void addPreloadingLevelWideTransformAnimationSounds(LevelAssetsData& data) const;
    void addPreloadingTransformPositionAnimationSounds(LevelAssetsData& data) const;
    void addPreloadingTransformIntoGridAnimationSounds(LevelAssetsData& data) const;
    void addPreloadingTransformerTileIntoGridAnimationSounds(LevelAssetsData& data) const;
    void addPreloadingPopAndDropSoundFileNames(LevelAssetsData& data) const;
    // Append a name of the record when both its names are set.
    static void addPreloadingTransformAnimationFileName(std::vector<std::string>& names, const AnimationData& animation);
    static void addPreloadingTransformAnimationSounds(std::vector<std::string>& names, const AnimationData& animation);

    GameModeOptionViewData parseGameModeOptionViewData(const rapidjson::Value& option, std::string& gameModeName) const;
    MeterTileConfig parseMeterTileConfig(const rapidjson::Value& tile) const;
    void parseSingleSound(std::string& field, const SoundMember& member) const;
    using TileSoundInsert = void (TileSoundNames::*)(int32_t, const std::string&);
    void parseTileSounds(TileSoundNames& sounds, TileSoundInsert insert, const SoundMember& member) const;

    std::map<std::string, ReelBGAnimation> m_stringToReelBGAnimation;
    GameplaySettingsData m_gameplaySettingsData;
    AnimationDataParser m_animationDataParser;
    PopAndDropAnimationDataParser m_popAndDropAnimationDataParser;
    std::map<std::string, SoundParser> m_soundKeyToParser;
};
