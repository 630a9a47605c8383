/*
 * Loads the bonus game JSON of a level and keeps the parsed records in maps keyed by level index.
 * Control runs from loadBonusGameLayers, which looks for each game's file in the given folders,
 * through loadBonusGameFile, which logs the file name on a failure, to readBonusGameFile, which
 * picks the loader by game name. Three fixed names have one record per level; other names are
 * generic games, stored by level and name in two maps, one for rounds and one for assets. A level
 * has to be loaded before its records are read.
 */
#include "minigames/BonusGamesManager.h"

#include <algorithm>
#include <utility>

#include "core/ConfigRule.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/services/FileUtils.h"

namespace {

// "<folder><name>.json" and "<folder><name>-Assets.json": plain joins, so that no name, however
// long, is cut or read as a format.
std::string gameFileName(const std::string& folder, const std::string& name, const char* suffix) {
    return folder + name + suffix;
}

std::string readFile(const std::string& fileName) {
    std::string text;
    const engine::FileStatus status = engine::FileUtils::getInstance()->readContents(fileName, text);
    CONFIG_RULE(status == engine::FileStatus::OK, "Bonus game json cannot be read");
    return text;
}

rapidjson::Document parseDocument(const std::string& text, const char* message) {
    rapidjson::Document document;
    CONFIG_RULE(engine::parseJson(document, text).empty(), message);
    return document;
}

// Shared lookup of the three getters with one record per level. The reference points into the map:
// it stays valid while other levels are added, shows new contents if the same level is loaded
// again, and dangles after clear.
template <typename Map>
const typename Map::mapped_type& findLevelRecord(const Map& map, int levelIndex, const char* missing) {
    GAME_ASSERT(levelIndex >= 0, "Level index can't be negative.");
    auto it = map.find(levelIndex);
    GAME_ASSERT(it != map.end(), missing);
    return it->second;
}

}  // namespace

BonusGamesManager::BonusGamesManager(const GenericBonusGameParser& genericParser)
    : m_genericBonusGameParser(genericParser) {}

// The emptiness test comes first because front() on an empty string is undefined. The explicit
// length 3 puts the zero byte into the search set; without it the set would end before that byte.
// "PickAnObject" passes, while "..", ".hidden" and "a/b" are refused.
bool BonusGamesManager::isPlainFileName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void BonusGamesManager::loadBonusGameLayers(const std::set<std::string>& folders,
                                            const std::list<BonusGameInfo>& bonusGames,
                                            const std::vector<std::string>& gameModeNames, int levelIndex) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    for (const BonusGameInfo& info : bonusGames) {
        // Tested inside the loop, so a level without bonus games passes even with no folders.
        CONFIG_RULE(!folders.empty(), "Bonus game json does not exist");
        CONFIG_RULE(isPlainFileName(info.name), "Bonus game name is not a plain file name");
        bool found = false;
        // The search does not stop at the first hit. When two folders hold the same game, a fixed
        // kind keeps the record of the later folder, since its loader overwrites, and a generic
        // game keeps the first, since its loader returns early.
        for (const std::string& folder : folders) {
            const std::string logicFile = gameFileName(folder, info.name, ".json");
            if (!files->fileExists(logicFile)) {
                continue;
            }
            loadBonusGameFile(folder, logicFile, info, gameModeNames, levelIndex);
            found = true;
        }
        CONFIG_RULE(found, "Bonus game json does not exist");
    }
}

void BonusGamesManager::loadBonusGameFile(const std::string& folder, const std::string& logicFile,
                                          const BonusGameInfo& info, const std::vector<std::string>& gameModeNames,
                                          int levelIndex) {
    try {
        readBonusGameFile(folder, logicFile, info, gameModeNames, levelIndex);
    } catch (const engine::ContractViolation& violation) {
        // The rule's message names the key; the file it broke in is only known here.
        engine::log(engine::LogLevel::Warn, "BonusGamesManager", "bonus game file %s is refused: %s",
                    logicFile.c_str(), violation.what());
        // Rethrown, so the load stops at this file; games stored by earlier passes of the loop
        // stay in the maps.
        throw;
    }
}

void BonusGamesManager::readBonusGameFile(const std::string& folder, const std::string& logicFile,
                                          const BonusGameInfo& info, const std::vector<std::string>& gameModeNames,
                                          int levelIndex) {
    const std::string text = readFile(logicFile);
    if (info.name == "PickAnObject") {
        loadPickAnObjectData(text, levelIndex);
    } else if (info.name == "WheelSpin") {
        loadWheelSpinData(text, levelIndex);
    } else if (info.name == "DuziZevi") {
        loadDuziZeviData(text, levelIndex);
    } else {
        // A name outside the three fixed ones needs a second file in the same folder: folder
        // "lvl/" and name "Foo" read "lvl/Foo.json" for the rounds and "lvl/Foo-Assets.json" for
        // the assets.
        const std::string assetsFile = gameFileName(folder, info.name, "-Assets.json");
        CONFIG_RULE(engine::FileUtils::getInstance()->fileExists(assetsFile), "Bonus game assets json does not exist");
        loadGenericBonusGameLayer(text, readFile(assetsFile), levelIndex, info);
        CONFIG_RULE(areTransitionRewardGameModesValid(getGenericBonusGameData(levelIndex, info.name), gameModeNames),
                    "The game mode defined in GenericTransition JSON of the trigger is not defined as a game mode in "
                    "Level Config JSON");
    }
}

// Parsing and checking finish before insert_or_assign runs, so a failure leaves an earlier record
// of the level alone and a success replaces it. The PickAnObject and WheelSpin loaders work the
// same way.
void BonusGamesManager::loadDuziZeviData(const std::string& text, int levelIndex) {
    const rapidjson::Document document = parseDocument(text, "DuziZevi json file contains error.");
    m_duziZeviData.insert_or_assign(levelIndex, m_bonusGamesParser.parseDuziZeviData(document));
}

void BonusGamesManager::loadPickAnObjectData(const std::string& text, int levelIndex) {
    const rapidjson::Document document = parseDocument(text, "PickAnObject json file contains error.");
    m_pickAnObjectData.insert_or_assign(levelIndex, m_bonusGamesParser.parsePickAnObjectData(document));
}

void BonusGamesManager::loadWheelSpinData(const std::string& text, int levelIndex) {
    const rapidjson::Document document = parseDocument(text, "WheelSpin json file contains error.");
    m_wheelSpinData.insert_or_assign(levelIndex, m_bonusGamesParser.parseWheelSpinData(document));
}

void BonusGamesManager::loadGenericBonusGameLayer(const std::string& logicText, const std::string& assetsText,
                                                  int levelIndex, const BonusGameInfo& info) {
    // A generic game already stored for this level is kept as it is, so loading the level again
    // costs no second parse. Changed file contents are taken up only after clear.
    auto level = m_genericBonusGameAssetsConfigs.find(levelIndex);
    if (level != m_genericBonusGameAssetsConfigs.end() && level->second.count(info.name) != 0) {
        return;
    }
    const rapidjson::Document document = parseDocument(logicText, "GenericBonusGame json file contains error.");
    GenericRounds rounds = m_genericBonusGameParser.parseGenericBonusGameData(
        document, info.source == BonusGameSource::GenericTransition);
    BonusGameAssetsConfig assets = m_bonusGameConfigParser.parseString(assetsText);

    // Both records are checked against each other before either is stored, so the two maps
    // always agree on a level's games.
    CONFIG_RULE(assets.m_roundConfigs.size() == rounds.size(), "amount of rounds differs in generic and assets jsons");
    // The size rule above keeps the index valid for both lists. Only the totals of a round are
    // compared: assets counts of 2 and 3 match boxes with 4 and 1 instances, as both make 5. The
    // sums are 64-bit so that adding many 32-bit counts does not overflow.
    for (size_t round = 0; round < rounds.size(); ++round) {
        int64_t assetsBoxes = 0;
        for (int32_t count : assets.m_roundConfigs[round].m_boxesPerIndex) {
            assetsBoxes += count;
        }
        int64_t logicBoxes = 0;
        for (const BonusGameBox& box : rounds[round].boxes) {
            logicBoxes += box.instances;
        }
        CONFIG_RULE(assetsBoxes == logicBoxes, "amount of boxes differs in generic and assets jsons - 'boxes'");
    }
    m_genericBonusGame[levelIndex].insert_or_assign(info.name, std::move(rounds));
    m_genericBonusGameAssetsConfigs[levelIndex].insert_or_assign(info.name, std::move(assets));
}

// A box with an empty mode name is passed over. Names are compared exactly, and the first unknown
// one ends the search, so with an empty gameModeNames a single named mode is enough to return
// false.
bool BonusGamesManager::areTransitionRewardGameModesValid(const GenericRounds& rounds,
                                                          const std::vector<std::string>& gameModeNames) {
    for (const GenericBonusGameData& round : rounds) {
        for (const BonusGameBox& box : round.boxes) {
            const std::string& mode = box.transitionReward.gameMode;
            if (!mode.empty() && std::find(gameModeNames.begin(), gameModeNames.end(), mode) == gameModeNames.end()) {
                return false;
            }
        }
    }
    return true;
}

// Ends the life of the records the getters returned by reference. Generic games are parsed anew on
// their next load, because the early return in loadGenericBonusGameLayer no longer finds them.
void BonusGamesManager::clear() {
    m_duziZeviData.clear();
    m_pickAnObjectData.clear();
    m_wheelSpinData.clear();
    m_genericBonusGame.clear();
    m_genericBonusGameAssetsConfigs.clear();
}

// Looks at generic games alone, the ones with assets: a level that has just a WheelSpin record
// returns false.
bool BonusGamesManager::isBonusGameDefinedForLevel(int levelIndex) const {
    GAME_ASSERT(levelIndex >= 0, "Level Number can't be negative.");
    auto it = m_genericBonusGameAssetsConfigs.find(levelIndex);
    return it != m_genericBonusGameAssetsConfigs.end() && !it->second.empty();
}

// Appends to resources without clearing it, so one list can gather several levels. A level with no
// generic game adds nothing and is not an error.
void BonusGamesManager::fillPreLoadingResources(int levelIndex,
                                                std::vector<std::vector<std::string>>& resources) const {
    auto level = m_genericBonusGameAssetsConfigs.find(levelIndex);
    if (level == m_genericBonusGameAssetsConfigs.end()) {
        return;
    }
    for (const auto& [name, assets] : level->second) {
        resources.push_back(assets.m_preloadResources);
    }
}

// hasDuziZeviData is true as soon as some level has a record, so it does not prove that this level
// has one. The same holds for the next two getters and their has methods.
const DuziZeviData& BonusGamesManager::getDuziZeviData(int levelIndex) const {
    return findLevelRecord(m_duziZeviData, levelIndex, "Zezi Zere bonus game json not found for level index");
}

const PickAnObjectData& BonusGamesManager::getPickAnObjectData(int levelIndex) const {
    return findLevelRecord(m_pickAnObjectData, levelIndex, "Pick An Object bonus game json not found for level index");
}

const WheelSpinData& BonusGamesManager::getWheelSpinData(int levelIndex) const {
    return findLevelRecord(m_wheelSpinData, levelIndex, "Wheel Spin bonus game json not found for level index");
}

const BonusGamesManager::GenericRounds& BonusGamesManager::getGenericBonusGameData(int levelIndex,
                                                                                   const std::string& name) const {
    GAME_ASSERT(levelIndex >= 0, "Level Number can't be negative.");
    auto level = m_genericBonusGame.find(levelIndex);
    GAME_ASSERT(level != m_genericBonusGame.end(), "Genric Bonus Game json not found");
    auto it = level->second.find(name);
    GAME_ASSERT(it != level->second.end(), "Genric Bonus Game json not found");
    return it->second;
}

// Partner of getGenericBonusGameData: loading stores the two records as a pair with equal round
// counts, so a round index taken from one is valid in the other.
const BonusGameAssetsConfig& BonusGamesManager::getGenericBonusGameAssetsConfig(int levelIndex,
                                                                                const std::string& name) const {
    auto level = m_genericBonusGameAssetsConfigs.find(levelIndex);
    GAME_ASSERT(level != m_genericBonusGameAssetsConfigs.end(), "Genric Bonus Game Assets not found for levelIndex");
    auto it = level->second.find(name);
    GAME_ASSERT(it != level->second.end(), "Genric Bonus Game Assets not found for levelIndex");
    return it->second;
}
