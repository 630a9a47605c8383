#pragma once

#include <string>

#include "lobby/LevelPartsModel.h"

// One game of the catalogue, built from one row of the table "Levels": what unlocks it, which
// bundle version it wants, its name and where its downloads come from. Records are built by the
// catalogue and not changed afterwards, except the parts description (new button graphics) and
// the parts URL (cleared when the parts file names no known button design); the catalogue and the
// downloaders share them through shared pointers.
class LevelConfigModel {
public:
    LevelConfigModel() = default;

    // Reads a parts file into m_levelPartsModel. False, with the record unchanged, when the file
    // cannot be read, is not valid JSON or holds a member of the wrong type.
    bool setPartsInfo(const std::string& path);

    int m_unlockGems = 0;
    int m_unlockStars = 0;
    int m_levelId = 0;
    int m_levelIndex = 0;  // lobby order
    int m_bundleVersion = 0;
    bool m_isResourceLocal = false;  // the bundle ships in "levels/level%d/" and is never downloaded
    bool m_isJackpotEnabled = false;
    bool m_hasUnlockDays = false;
    bool m_isUnlockDaysConsecutive = false;
    int m_unlockDays = 0;
    int m_unlockPopupLimit = 0;             // day-unlock prompts per day
    int m_unlockDaysNotificationTime = 60;  // minutes until the day-unlock reminder
    int m_daysPostInstall = 0;              // days after the install before the game is shown
    std::string m_levelButtonUrl;
    std::string m_levelButtonPartsUrl;
    std::string m_levelBundleUrl;
    std::string m_levelBundleCommonUrl;
    std::string m_levelBundleSfxUrl;
    std::string m_bonusBundleUrl;
    std::string m_bonusBundleCommonUrl;
    std::string m_bonusBundleSfxUrl;
    std::string m_jackpotJsonUrl;
    std::string m_platform;   // "all", "Android" or "Amazon"
    std::string m_updatedAt;  // the row's change stamp on the backend
    std::string m_minRequiredEngineVersion;
    std::string m_levelName;
    LevelPartsModel m_levelPartsModel;
};
