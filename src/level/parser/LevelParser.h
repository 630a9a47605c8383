#pragma once

#include <functional>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "level/data/AlgorithmType.h"
#include "level/modes/GameModePropertyContainer.h"
#include "level/data/LevelData.h"
#include "level/modes/TransitionType.h"

class GenericBonusGameParser;
class IWinlineAlgorithm;
class IWinRule;
class Meter;
class MeterExitPoint;
class MetersProperty;
class TransformProperty;
struct ExternalTrigger;
struct ExtraflagsContainer;

// Turns one level configuration document ("LevelConfig.json") into a LevelData. Sections are
// read in a fixed order, each relying on the ones before it. Every configuration rule is a
// contract check: a level that breaks one cannot be loaded, and a parse that stops leaves no
// half-built level behind. One parser serves the whole application, one level at a time.
class LevelParser {
public:
    // Reads one extra flag's member into the tile's container; changes nothing else.
    using ExtraFlagParser = std::function<void(const LevelParser&, ExtraflagsContainer&, const rapidjson::Value&)>;

    explicit LevelParser(const GenericBonusGameParser& genericBonusGameParser);
    LevelParser(const LevelParser&) = delete;
    LevelParser& operator=(const LevelParser&) = delete;

    void parseLevelData(const rapidjson::Document& jsonDoc);
    // Parses the document text first; text that is not JSON is a contract violation, after a
    // log line with the reason and the offset.
    void parseLevelDataFromText(const std::string& documentText);

    // Valid until the next parse: callers that keep a level copy it.
    const LevelData& getLevelData() const { return m_levelData; }

    // True when, in every game mode, every reel has the row count of that mode's first reel.
    bool isGridRectangularInAllGameModes() const;

    TransitionType stringToTransition(const std::string& name) const;
    AlgorithmType stringToAlgorithmType(const std::string& name) const;
    // A new win-line algorithm for the four win-line types; the caller hands it to the rule that
    // owns it. Scatter and Precise have none.
    IWinlineAlgorithm* getWinlineAlgorithmByType(AlgorithmType type) const;

    // Property readers: each reads the value of one property key and adds the property to
    // `properties`, replacing one of the same type.
    void setFreeSpinCountProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    // The name later becomes a file name, so it must be a plain one; `gameModeName` is the mode
    // the property is for and names it in the refusal.
    void setBonusGameNameProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties,
                                  const std::string& gameModeName) const;
    void setPopAndDropProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setFixedBetProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setMultiplierProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setXpMultiplierProperty(const rapidjson::Value& jsonNode, GameModePropertyContainer& properties) const;
    void setEmptySpaceAboveAndBelowProperty(const rapidjson::Value& jsonNode,
                                            GameModePropertyContainer& properties) const;

    // The "Transform" property of a game mode; its target tile is looked up among the tiles of
    // `gameModeName`, so the tiles must have been parsed.
    std::shared_ptr<TransformProperty> parseTransformProperty(const std::string& gameModeName,
                                                              const rapidjson::Value& transformJson) const;

    // Every tile name of the last parse's "Tiles" with its id, also of tiles that no game mode
    // holds. Valid until the next parse.
    const std::map<std::string, int>& getTileNameToTileId() const { return m_tileNameToTileId; }

    // A name that can be joined to a folder without leaving it: not empty, no path separator,
    // no "..", no leading dot, no NUL.
    static bool isPlainFileName(const std::string& name);

    // Transition vocabulary shared by triggers, meter exit points and external triggers.
    //
    // Reads the member that the already-set transition type requires. `owner` describes the
    // trigger or exit point for refusals that need to say which one it is.
    void processTransitionType(AbstractTrigger& trigger, const rapidjson::Value& json, const std::string& owner) const;
    AbstractTrigger::RewardOptions getRewardOptionsForTrigger(TransitionType type,
                                                              const rapidjson::Value& rewardOptionsJson) const;
    GameModeProperty::Type getHiddenSelectionRewardTypeByString(const std::string& param) const;
    // The reward names a hidden-selection trigger may offer; exact, case-sensitive names.
    static const std::map<std::string, GameModeProperty::Type>& stringToHiddenSelectionRewardTypeMap();
    // A new list of the offered game modes; each must be one of `gameModeNames`.
    AbstractTrigger::GameModeOptionsPtr getGameModeOptionsForTrigger(const rapidjson::Value& json, TransitionType type,
                                                                     const std::vector<std::string>& gameModeNames) const;
    // The properties a transition's target game mode `targetGameMode` receives: what
    // json["ActionProperties"] gives, every other kind taken from `defaults`. A "Transform" target
    // is resolved among the tiles of every game mode of `level`; without a level its form is
    // checked and it is left out.
    GameModePropertyContainer getGameModePropertiesForTrigger(const rapidjson::Value& json,
                                                              const GameModePropertyContainer& defaults,
                                                              const std::string& targetGameMode,
                                                              const LevelData* level) const;

    // External triggers. The first reads what does not depend on a level; the second completes
    // a trigger for the level being opened, whose game modes and tiles it resolves against.
    // Every rule the first stops on is a settings rule: text from outside must not be able to end
    // the program, so it is read inside a ScopedSettingsValidation, which turns a broken rule into
    // an exception. It changes nothing in the parser.
    ExternalTrigger parseExternalTrigger(const rapidjson::Document& document) const;
    ExternalTrigger getExternalTriggerWithDefaultGameModeProperties(const ExternalTrigger& trigger,
                                                                    const LevelData& levelData,
                                                                    const rapidjson::Document& document) const;

    // Tiles of the level being parsed, matched by id.
    bool isTileDefinedForGameMode(int tileId, const std::string& gameModeName) const;
    const SlotTile& getTileInGameMode(int tileId, const std::string& gameModeName) const;

private:
    void resetParseState();
    void parseGameModes(const rapidjson::Document& jsonDoc);
    void parseGameModeProperties(const std::string& gameModeName, const rapidjson::Value& propertiesJson,
                                 GameModePropertyContainer& properties) const;
    void parseMainData(const rapidjson::Document& jsonDoc);
    void parseRowCountsPerReel(const rapidjson::Document& jsonDoc);
    void parseWinlinesData(const rapidjson::Document& jsonDoc);
    void parseWinGroupData(const rapidjson::Document& jsonDoc);
    bool isGameModeName(const std::string& name) const;
    // A pay table row must pay something: a reward that is not negative, and a reward or a
    // jackpot above 0. `owner` names the tile or win group. A count-based row also needs a
    // count of at least 1 (`count` is null for a precise row).
    static void checkPayingRow(const std::string& owner, const int* count, int reward, int jackpot);
    // A precise row or rule names a place of the game mode's grid `rowsPerReel`.
    static void checkPrecisePlace(const std::string& owner, int reel, int row, const Row& rowsPerReel);

    // Tiles and their pay tables.
    using GroupRules = std::map<std::string, std::shared_ptr<IWinRule>>;
    // Per game mode, per reel: the indexes of the most valuable tiles that can appear there.
    using BestTiles = std::map<std::string, std::map<size_t, std::set<size_t>>>;
    void parseTilesData(const rapidjson::Document& jsonDoc);
    void parseProbability(const rapidjson::Value& value, std::vector<float>& probabilities, size_t reelCount) const;
    // `gameModeName` is the mode whose tile set the tile joins: precise places are on its grid.
    void setPayTableForTile(SlotTile& tile, const rapidjson::Value& tileJson, const std::string& gameModeName) const;
    void setGroupPayTableForTile(SlotTile& tile, const rapidjson::Value& tileJson, GroupRules& groupRules) const;
    void setMostHighValueSymbolsIndexes(const SlotTile& tile, const std::string& gameModeName,
                                        const std::vector<SlotTile>& tileSet, BestTiles& bestTiles) const;
    void validateGameModeExtraFlags(const SlotTile& tile, const std::string& gameModeName) const;
    void assertStickyDataIntegrity(const std::vector<SlotTile>& tileSet, const std::string& gameModeName) const;
    static bool isStickyTileDirectionOutOfLimits(const SlotTile& tile, const Row& rowsPerReel);
    void validateTilesData(const rapidjson::Value& tilesJson) const;

    // Extra flags, one table entry per document key.
    void buildExtraFlagParsers();
    void setExtraFlagsForTile(SlotTile& tile, const std::string& gameModeName, const rapidjson::Value& tileJson) const;
    void validateExtraFlagCombinations(const SlotTile& tile, const ExtraflagsContainer& flags,
                                       const rapidjson::Value& flagsJson, const rapidjson::Value& tileJson) const;
    void parseNotSubstituteWildFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseRubyExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseTapTileExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseExpandingExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseExpandingSingleExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseWildExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseStickyExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseMultiplierExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseReSpinExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseStackedExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseStackedSingleExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseReelLocationExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseMysteryExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseClassicNudgeExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseAffectedMetersExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseMegaExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void parseTransformerExtraFlag(ExtraflagsContainer& flags, const rapidjson::Value& json) const;
    void validateMegaExtraFlag(const ExtraflagsContainer& flags) const;
    void validateMegaTileProbabilities(const std::vector<float>& probabilities, int reelCount) const;
    void validateMegaTilePosition(const std::vector<float>& probabilities, int reelCount,
                                  const std::string& gameModeName) const;
    void validatePopAndDrop(const std::string& gameModeName, const ExtraflagsContainer& flags) const;

    // Transform property and transformer tiles, after all tile sets are known.
    int parseTileTransformationProbability(const rapidjson::Value& json) const;
    std::string parseTransformToTileName(const rapidjson::Value& json) const;
    int getTransformToTileId(const std::vector<SlotTile>& tileSet, const std::string& name) const;
    void parseTransformGameMode(const rapidjson::Document& jsonDoc);
    void populateTransformToTileIds(const rapidjson::Document& jsonDoc);
    void validateTransfomerExtraFlags() const;
    int getTransformerTileCountInGameMode(const std::string& gameModeName) const;
    void assertTransformerDataIntegrity(const std::vector<SlotTile>& tileSet) const;
    int parseTransformationProbabilityPerSpin(const rapidjson::Value& json) const;
    std::shared_ptr<TransformProperty> parseTransformPropertyForTiles(const std::vector<SlotTile>& tileSet,
                                                                      const rapidjson::Value& transformJson) const;
    // The rules of a "Transform" object that hold whatever level it is used in.
    void validateTransformPropertyForm(const rapidjson::Value& transformJson) const;

    // Meters, read twice: the second pass lets exit points see meters of game modes listed later.
    void parseGameModeMeterPropertiesTwice(const rapidjson::Document& jsonDoc);
    void parseGameModeMeterProperties(const rapidjson::Document& jsonDoc);
    std::shared_ptr<MetersProperty> parseMeterProperty(const rapidjson::Value& metersJson,
                                                       const std::string& gameModeName) const;
    std::vector<MeterExitPoint> parseExitPoints(const rapidjson::Value& exitPointsJson, int start,
                                                const std::string& gameModeName) const;
    // A tile fills meters of the game mode it is spun in; each name must be one of them.
    void validateAffectedMeters() const;

    // Triggers and the level-wide priority rules.
    struct BonusModePriorityInfo {
        int maxBonusGamePriority = 0;
        int minOtherPriority = 2147483647;
    };
    void parseTriggersData(const rapidjson::Document& jsonDoc);
    // A game mode entered by a transition ends when its free spins run out or its bonus game is
    // over, so the properties it is entered with must give one of them (a hidden selection of
    // free spins gives the count when the player picks). Game-mode and generic popups choose
    // elsewhere and are not checked. `owner` names the transition in the refusal.
    static void checkTransitionTargetCanEnd(const AbstractTrigger& transition,
                                            const GameModePropertyContainer& properties, const std::string& owner);
    // `gameModeName` is the mode the trigger watches; `owner` names the trigger in refusals.
    void setTriggerRuleForTrigger(Trigger& trigger, const rapidjson::Value& triggerJson,
                                  const GameModePropertyContainer& defaults, const std::string& gameModeName,
                                  const std::string& owner) const;
    bool arePrioritiesUnique() const;
    bool isBonusHigherPriority() const;
    static std::vector<int> extractTriggerPriorities(const std::vector<Trigger>& triggers);
    std::shared_ptr<const std::vector<Meter>> extractMetersForGameMode(const std::string& gameModeName) const;
    static std::vector<int> extractMeterPriorities(const std::vector<Meter>& meters);
    static void getTriggersPriorityInfo(const std::vector<Trigger>& triggers, BonusModePriorityInfo& info);
    static void getMetersPriorityInfo(const std::vector<Meter>& meters, BonusModePriorityInfo& info);

    // The bonus games that the level's triggers and meter exit points can start.
    void parseBonusGameNames();

    const GenericBonusGameParser& m_genericBonusGameParser;
    std::vector<std::pair<TransitionType, std::string>> m_stringToTransition;
    std::vector<std::pair<AlgorithmType, std::string>> m_stringToAlgorithmType;
    std::map<std::string, int> m_tileNameToTileId;
    std::vector<std::string> m_gameModeNames;
    std::map<std::string, ExtraFlagParser> m_extraFlagNameToParser;
    LevelData m_levelData;
};
