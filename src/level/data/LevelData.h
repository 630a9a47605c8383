#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "level/data/BonusGameInfo.h"
#include "level/modes/GameModePropertyContainer.h"
#include "level/data/PayTableRowByCount.h"
#include "level/data/Row.h"
#include "level/data/SlotTile.h"
#include "level/data/Trigger.h"
#include "level/data/Winlines.h"

// One level's parsed definition. Plain value record: copies are member-wise and share the
// objects held by shared pointer (rows, win lines, properties, rules); nothing changes it after
// parsing. Maps keyed by game-mode name iterate in name order; gameModeNames keeps file order.
struct LevelData {
    std::string minEngineVersion;
    float rewardMultiplier = 0.0f;
    std::vector<std::string> gameModeNames;
    std::map<std::string, std::shared_ptr<Row>> rowCountsPerReel;
    std::map<std::string, std::shared_ptr<Winlines>> winlines;
    std::map<std::string, GameModePropertyContainer> gameModeNameToGameModeProperties;
    std::map<std::string, std::vector<Trigger>> triggers;
    std::map<std::string, std::vector<SlotTile>> tiles;
    std::list<BonusGameInfo> bonusGamesInfo;
    std::map<std::string, std::vector<PayTableRowByCount>> winGroupsPaytables;
    std::map<std::string, bool> isAnyNudgeTileDefinedInLevel;
};
