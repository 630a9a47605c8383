#pragma once

#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "bonusengine/config/BonusGameAssetsConfig.h"
#include "bonusengine/logic/GenericBonusGameData.h"
#include "bonusengine/logic/GenericBonusGameParser.h"
#include "bonusengine/parsers/BonusGameConfigParser.h"
#include "level/data/BonusGameInfo.h"
#include "minigames/BonusGamesParser.h"

// The bonus games of every level selected so far, read from the level's bundle when the level is
// selected and handed to the bonus games a spin opens. One lives in the game factory for the
// whole run, on the main thread. Every broken rule is a configuration rule: a record is parsed and
// checked whole before it is stored, so a refused file leaves what was stored before.
class BonusGamesManager {
public:
    using GenericRounds = std::vector<GenericBonusGameData>;

    // `genericParser` belongs to the game factory and outlives the manager.
    explicit BonusGamesManager(const GenericBonusGameParser& genericParser);
    BonusGamesManager(const BonusGamesManager&) = delete;
    BonusGamesManager& operator=(const BonusGamesManager&) = delete;
    // For a manager of its own that reads files without touching this one's games.
    const GenericBonusGameParser& getGenericBonusGameParser() const { return m_genericBonusGameParser; }

    // Loading, when a level is selected. Folders end in "/" and are searched in text order, so a
    // level folder comes before its "BonusGame/" folder.
    void loadBonusGameLayers(const std::set<std::string>& folders, const std::list<BonusGameInfo>& bonusGames,
                             const std::vector<std::string>& gameModeNames, int levelIndex);
    void readBonusGameFile(const std::string& folder, const std::string& logicFile, const BonusGameInfo& info,
                           const std::vector<std::string>& gameModeNames, int levelIndex);
    void loadDuziZeviData(const std::string& text, int levelIndex);
    void loadPickAnObjectData(const std::string& text, int levelIndex);
    void loadWheelSpinData(const std::string& text, int levelIndex);
    void loadGenericBonusGameLayer(const std::string& logicText, const std::string& assetsText, int levelIndex,
                                   const BonusGameInfo& info);
    static bool areTransitionRewardGameModesValid(const GenericRounds& rounds,
                                                  const std::vector<std::string>& gameModeNames);
    void clear();

    // Preloading of generic bonus games' sprite sheets.
    bool isBonusGameDefinedForLevel(int levelIndex) const;
    // One entry per generic bonus game of the level, in name order. The assets parser already
    // refused entries that could climb out of the resource folders.
    void fillPreLoadingResources(int levelIndex, std::vector<std::vector<std::string>>& resources) const;

    // The records a spin's bonus game reads.
    bool hasDuziZeviData() const { return !m_duziZeviData.empty(); }
    bool hasPickAnObjectData() const { return !m_pickAnObjectData.empty(); }
    bool hasWheelSpinData() const { return !m_wheelSpinData.empty(); }
    const DuziZeviData& getDuziZeviData(int levelIndex) const;
    const PickAnObjectData& getPickAnObjectData(int levelIndex) const;
    const WheelSpinData& getWheelSpinData(int levelIndex) const;
    const GenericRounds& getGenericBonusGameData(int levelIndex, const std::string& name) const;
    const BonusGameAssetsConfig& getGenericBonusGameAssetsConfig(int levelIndex, const std::string& name) const;

    // A bonus game name becomes a file name: it must be one plain name in its folder.
    static bool isPlainFileName(const std::string& name);

private:
    void loadBonusGameFile(const std::string& folder, const std::string& logicFile, const BonusGameInfo& info,
                           const std::vector<std::string>& gameModeNames, int levelIndex);

    const GenericBonusGameParser& m_genericBonusGameParser;
    BonusGamesParser m_bonusGamesParser;
    BonusGameConfigParser m_bonusGameConfigParser;
    std::map<int, DuziZeviData> m_duziZeviData;
    std::map<int, PickAnObjectData> m_pickAnObjectData;
    std::map<int, WheelSpinData> m_wheelSpinData;
    std::map<int, std::map<std::string, GenericRounds>> m_genericBonusGame;
    std::map<int, std::map<std::string, BonusGameAssetsConfig>> m_genericBonusGameAssetsConfigs;
};
